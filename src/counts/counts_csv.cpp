// SPDX-License-Identifier: MIT
#include "counts/counts_csv.h"

#include <charconv>

#include "basic/pending_file.h"

namespace counts {
namespace {

// Fixed decimals, independent of the locale the window runs in.
std::string fixed(double v, int decimals) {
    char buf[64];
    // The locale plays no part in std::to_chars, so the decimal mark is a point and never a comma
    // that would split a CSV field.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    std::string s(buf, r.ptr);
    // A small negative value that rounds to zero keeps its sign: -0.0004 at three decimals comes
    // out as "-0.000". The sign is dropped so that the cell reads 0.000.
    if (s == "-0.000" || s == "-0.00" || s == "-0.0") s.erase(0, 1);
    return s;
}

}  // namespace

// The running number n is the count after each crossing, so the times must already be in order.
// The third crossing at 10 s with q0 = 720 veh/h gives 3 - 720 * 10 / 3600 = 1.000 in the last
// column.
std::string countsCsv(const CountLine& line, double q0Vph) {
    std::string out = "t_s,N,N_oblique\n";
    int n = 0;
    for (double t : line.timesS) {
        ++n;
        out += fixed(t, 3) + ',' + std::to_string(n) + ',' + fixed(obliqueCount(n, t, q0Vph), 3) +
               '\n';
    }
    return out;
}

// Merges two ascending lists of times; i and j are the crossings of x1 and x2 already written.
std::string countsCsv(const TwoLineCounts& c) {
    std::string out = "t_s,x_m,N_x1,N_x2,between,travel_time_s\n";
    const auto& t1 = c.upstream.timesS;
    const auto& t2 = c.downstream.timesS;
    std::size_t i = 0, j = 0;
    while (i < t1.size() || j < t2.size()) {
        // The test for an exhausted x2 list comes first, so t2[j] is not read past its end.
        const bool up = j >= t2.size() || (i < t1.size() && t1[i] <= t2[j]);
        const double t = up ? t1[i] : t2[j];
        std::string travel;
        if (up) {
            ++i;
        } else {
            // The first vehiclesAtStart crossings of x2 have no crossing of x1 to pair with, so k
            // is negative and the cell stays empty. With 2 at the start, j = 2 takes
            // travelTimesS[0].
            const long k = long(j) - c.vehiclesAtStart;
            if (k >= 0 && std::size_t(k) < c.travelTimesS.size())
                travel = fixed(c.travelTimesS[std::size_t(k)], 3);
            ++j;
        }
        // Taken after i or j has moved on, so the row's own crossing is included.
        const int between = c.vehiclesAtStart + int(i) - int(j);
        out += fixed(t, 3) + ',' + fixed(up ? c.upstream.xM : c.downstream.xM, 2) + ',' +
               std::to_string(i) + ',' + std::to_string(j) + ',' + std::to_string(between) + ',' +
               travel + '\n';
    }
    return out;
}

basic::Status writeCsv(const std::filesystem::path& path, const std::string& text) {
    basic::PendingFile file(path);
    if (!file.isOpen()) return file.status();
    file.out() << text;
    return file.complete();
}

}  // namespace counts
