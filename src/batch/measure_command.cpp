// SPDX-License-Identifier: MIT
#include "batch/measure_command.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "basic/files.h"
#include "basic/messages.h"
#include "basic/numtext.h"
#include "basic/pending_file.h"
#include "basic/text_log.h"
#include "batch/regions.h"
#include "batch/set_measure.h"
#include "results/csv.h"
#include "results/result_row.h"

namespace batch {

// Runs the batch from the command line to the finished table. The arguments become a list of sets,
// worker threads measure them, and the calling thread writes the lines in set order, so the table
// does not depend on which thread is quickest. Workers and writer share an atomic index, a map of
// finished texts and one mutex. The regions file is read before the table is opened, and the table
// is opened before a set is measured, so bad input or an unusable destination ends the run early.
// The earlier table is copied aside just before the new one takes its name.
const char* const kMeasureUsage =
    "usage: kymolane measure --regions REGIONS.csv [--out results.csv] [-j N] SET...\n"
    "  SET      a list file, or a folder: every Open_all.txt under it is a set\n"
    "  --regions REGIONS.csv   the measurements made on every set\n"
    "  --out FILE              the results table (default results.csv; - for standard output)\n"
    "  -j N, --jobs N          sets measured at a time (default: the number of cores)\n";

namespace {

namespace fs = std::filesystem;

// The limit is 16 * 1,048,576 = 16,777,216 bytes, handed to the reader of the regions file.
constexpr std::size_t kMaxRegionsBytes = std::size_t{16} << 20;
constexpr char kListFileName[] = "Open_all.txt";

struct Arguments {
    std::string regions;
    std::string out = "results.csv";
    // 0 means that -j was not given. The parser refuses a typed 0, so the two cases cannot be
    // confused.
    unsigned jobs = 0;
    std::vector<std::string> sets;
    bool help = false;
};

// On nullopt the reason is already on `err`; the caller only adds the usage text and returns 2.
// The loop starts at 1 because argv[0] is the command's name.
std::optional<Arguments> parseArguments(int argc, char** argv, std::ostream& err) {
    Arguments a;
    bool regionsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Moves `i` on to the value, so the main loop does not see it again as a set. The value is
        // taken whatever it begins with, which is how `--out -` gets through.
        const auto value = [&](std::string& into) {
            if (i + 1 == argc) {
                err << "kymolane measure: " << arg << " needs a value\n";
                return false;
            }
            into = argv[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            a.help = true;
        } else if (arg == "--regions") {
            if (!value(a.regions)) return std::nullopt;
            regionsGiven = true;
        } else if (arg == "--out" || arg == "-o") {
            if (!value(a.out)) return std::nullopt;
        } else if (arg == "-j" || arg == "--jobs") {
            std::string n;
            if (!value(n)) return std::nullopt;
            const std::optional<double> v = basic::parseNumber(n);
            // `!v` must come first, since the other tests read the number. 2.5 fails because its
            // floor is 2, and the range test keeps the cast below within what an unsigned can
            // hold.
            if (!v || *v != std::floor(*v) || *v < 1 || *v > 4096) {
                err << "kymolane measure: -j takes a whole number of sets from 1 to 4096, not '"
                    << n << "'\n";
                return std::nullopt;
            }
            a.jobs = static_cast<unsigned>(*v);
        } else if (arg.starts_with('-') && arg != "-") {
            err << "kymolane measure: unknown option '" << arg << "'\n";
            return std::nullopt;
        } else {
            // A lone "-" also arrives here and is looked up as a path like the others.
            a.sets.emplace_back(arg);
        }
    }
    // Help is answered before the required arguments are checked, so `measure --help` works alone.
    // A bad option on the same line has already returned nullopt.
    if (a.help) return a;
    if (!regionsGiven) {
        err << "kymolane measure: --regions REGIONS.csv is needed\n";
        return std::nullopt;
    }
    if (a.sets.empty()) {
        err << "kymolane measure: no SET given\n";
        return std::nullopt;
    }
    return a;
}

// One set to measure: the argument it comes from and its list file, or why there is none.
struct SetJob {
    // Goes into the first column of the table, exactly as it was typed.
    std::string source;
    fs::path listFile;
    // Either this or listFile is filled. A job with a problem is not measured but still yields
    // refused rows.
    std::string problem;
};

// The sets of the arguments in order: a file is a set, a folder gives each Open_all.txt
// under it in name order, anything else is a set that fails.
std::vector<SetJob> findSets(const std::vector<std::string>& arguments) {
    // Duplicates are not removed: a set reached through two arguments is measured and listed
    // twice.
    std::vector<SetJob> jobs;
    for (const std::string& source : arguments) {
        std::error_code ec;
        const fs::file_status st = fs::status(source, ec);
        if (fs::is_directory(st)) {
            std::vector<fs::path> lists;
            fs::recursive_directory_iterator it(source,
                                                fs::directory_options::skip_permission_denied, ec);
            // `!ec` ends the walk when opening the folder or a step fails; increment(ec) reports
            // the failure there instead of throwing.
            for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
                // Kept apart from `ec`, so one entry whose type cannot be read is passed over and
                // does not end the whole walk.
                std::error_code fileEc;
                if (it->path().filename() == kListFileName && it->is_regular_file(fileEc))
                    lists.push_back(it->path());
            }
            if (ec) {
                // The lists found before the error are dropped. The folder becomes one failed set,
                // not a partial result that looks complete.
                jobs.push_back({source, {}, "the folder cannot be listed: " + ec.message()});
                continue;
            }
            // Directory order is unspecified, so sorting is what makes the table repeatable. Paths
            // compare part by part: a/Open_all.txt comes before a-b/Open_all.txt, although '-'
            // sorts before '/' as text.
            std::sort(lists.begin(), lists.end());
            if (lists.empty())
                jobs.push_back({source, {}, std::string("the folder holds no ") + kListFileName});
            for (const fs::path& list : lists) jobs.push_back({source, list, {}});
        } else if (fs::exists(st)) {
            jobs.push_back({source, fs::path(source), {}});
        } else {
            jobs.push_back({source, {}, "no such file or folder"});
        }
    }
    return jobs;
}

// "1 h 02 min", "3 min 05 s", "12 s".
std::string duration(double seconds) {
    // Rounds to the nearest second before the unit is chosen: 3599.6 becomes 3600 and prints as "1
    // h 00 min", not as 60 minutes. A negative time counts as 0.
    const long s = static_cast<long>(std::max(0.0, seconds) + 0.5);
    char text[48];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%ld h %02ld min", s / 3600, s / 60 % 60);
    else if (s >= 60)
        std::snprintf(text, sizeof text, "%ld min %02ld s", s / 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%ld s", s);
    return text;
}

// The progress line: sets done, the rate and the time left, rewritten in place.
class Progress {
public:
    Progress(std::ostream& err, bool shown, std::size_t total)
        : m_err(err), m_shown(shown), m_total(total), m_start(Clock::now()) {}
    // Called by the writing thread alone, so the class needs no lock of its own.
    void done(std::size_t n) {
        if (!m_shown) return;
        const auto now = Clock::now();
        // Redraws at most every 100 ms, however fast the sets finish. The last set skips this
        // test, so the line ends on the full count.
        if (n < m_total && now - m_last < std::chrono::milliseconds(100)) return;
        m_last = now;
        const double elapsed = std::chrono::duration<double>(now - m_start).count();
        // The average since the start, not the recent speed. The test avoids a division by zero
        // when the clock has not moved yet.
        const double rate = elapsed > 0 ? n / elapsed : 0;
        std::string line = "\rmeasure: " + std::to_string(n) + "/" + std::to_string(m_total) +
                           " sets, " + basic::formatFixed(rate, 1) + " sets/s";
        // With 30 of 120 sets done in 60 s the rate is 0.5, so 90 / 0.5 = 180 s prints as "3 min
        // 00 s left".
        if (rate > 0 && n < m_total) line += ", " + duration((m_total - n) / rate) + " left";
        // Erases to the end of the line; otherwise the tail of a longer earlier text would stay
        // visible.
        line += "\x1b[K";
        m_err << line << std::flush;
    }
    // Leaves the rewritten line, so that the next message starts on a line of its own.
    void finish() {
        if (m_shown) m_err << "\n";
    }

private:
    using Clock = std::chrono::steady_clock;
    std::ostream& m_err;
    bool m_shown;
    std::size_t m_total;
    Clock::time_point m_start;
    Clock::time_point m_last{};
};

// The rows of one set with its source in front.
std::string setLines(const SetJob& job, const SetResult& result) {
    std::string text;
    for (const results::ResultRow& row : result.rows) {
        std::vector<std::string> fields = results::rowFields(row);
        // The header in runMeasureCommand gets its `source` column at the same place; the two must
        // change together.
        fields.insert(fields.begin(), job.source);
        text += results::csvLine(fields);
    }
    return text;
}

// Measures the sets on `jobs` threads and hands each set's lines to `write` in set order; a
// set's pictures are freed as soon as it is measured. Returns the number of failed sets.
template <class Write>
std::size_t measureAll(const std::vector<SetJob>& sets,
                       const std::vector<PlannedMeasurement>& regions, unsigned jobs,
                       Progress& progress, Write write) {
    // Guards `finished` and `failed`. `next` is atomic instead, and `written` is used by the
    // calling thread alone.
    std::mutex mutex;
    std::condition_variable ready;
    std::map<std::size_t, std::string> finished;  // measured, waiting for an earlier set
    std::atomic<std::size_t> next{0};
    std::size_t failed = 0, written = 0;

    const auto worker = [&] {
        // Each fetch hands out a different index, so no set is measured twice. A worker stops once
        // its index is past the end.
        for (std::size_t i = next++; i < sets.size(); i = next++) {
            const SetJob& job = sets[i];
            SetResult result;
            try {
                // A job with a problem takes the same path as a measured one, so its refused rows
                // keep their place in the table.
                result = job.problem.empty() ? measureSet(job.listFile, regions)
                                             : refusedSet({}, regions, job.problem);
            } catch (const std::bad_alloc&) {
                // A set too large for the memory left fails alone; the others go on.
                result = refusedSet(job.listFile.string(), regions,
                                    "memory ran out while measuring this set");
            }
            // The text is built before the lock is taken, so formatting does not hold up the other
            // workers.
            std::string lines = setLines(job, result);
            std::lock_guard lock(mutex);
            if (result.failed) ++failed;
            finished.emplace(i, std::move(lines));
            // One wake-up is enough because only the calling thread waits. It is sent for sets out
            // of turn too; the wait condition sorts those out.
            ready.notify_one();
        }
    };
    std::vector<std::thread> threads;
    // `jobs` must be at least 1, or the wait below would never end. The caller's clamp sees to
    // that.
    for (unsigned t = 0; t < jobs; ++t) threads.emplace_back(worker);
    {
        std::unique_lock lock(mutex);
        while (written < sets.size()) {
            // Waits for the next set in order, not for just any set. If set 2 finishes before set
            // 0, its text stays in the map.
            ready.wait(lock, [&] { return finished.count(written) > 0; });
            // Writes all that is now in sequence: with 1, 2 and 4 finished and 1 due, it writes 1
            // and 2, then waits for 3.
            while (finished.count(written)) {
                std::string lines = std::move(finished[written]);
                finished.erase(written);
                ++written;
                // The text has been moved out of the map, so a slow write need not block workers
                // that are storing results.
                lock.unlock();
                write(lines);
                progress.done(written);
                lock.lock();
            }
        }
    }
    // The threads use this function's locals, so they must end before it returns. After the joins
    // `failed` can be read without the lock.
    for (std::thread& t : threads) t.join();
    return failed;
}

}  // namespace

int runMeasureCommand(int argc, char** argv, std::ostream& out, std::ostream& err,
                      bool showProgress) {
    const std::optional<Arguments> args = parseArguments(argc, argv, err);
    if (!args) {
        err << kMeasureUsage;
        return 2;
    }
    if (args->help) {
        out << kMeasureUsage;
        return 0;
    }
    std::string why;
    const std::optional<std::string> text =
        basic::readRegularFile(args->regions, kMaxRegionsBytes, why);
    if (!text) {
        err << "kymolane measure: cannot read the regions file '" << args->regions << "': " << why
            << "\n";
        return 2;
    }
    const ParsedRegions regions = parseRegions(*text);
    if (!regions.error.empty()) {
        err << "kymolane measure: " << args->regions << ": " << regions.error << "\n";
        return 2;
    }

    const std::vector<SetJob> sets = findSets(args->sets);
    // hardware_concurrency may return 0 when the number is unknown; one core is then assumed.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // No more threads than sets, and at least one: 16 cores and 3 sets give 3 threads.
    const unsigned jobs = static_cast<unsigned>(std::min<std::size_t>(
        args->jobs ? args->jobs : cores, std::max<std::size_t>(sets.size(), 1)));

    std::vector<std::string> header = results::columnNames();
    header.insert(header.begin(), "source");
    const std::string headerLine = results::csvLine(header);

    const bool toStdout = args->out == "-";
    std::optional<basic::PendingFile> table;
    if (!toStdout) {
        // Opened before the measuring, so a long run is not spent on a table that cannot be
        // created.
        table.emplace(fs::path(args->out));
        if (!table->isOpen()) {
            err << "kymolane measure: cannot create the table: " << table->error() << "\n";
            return 4;
        }
    }
    std::ostream& sink = toStdout ? out : table->out();
    sink << headerLine;
    Progress progress(err, showProgress, sets.size());
    const std::size_t failed =
        measureAll(sets, regions.measurements, jobs, progress, [&](const std::string& lines) {
            sink << lines;
            // Lets a program reading the output see each set as soon as it is written.
            if (toStdout) sink.flush();
        });
    progress.finish();

    std::string kept;
    if (!toStdout) {
        // The table this run replaces is kept, never lost.
        const basic::FileKind kind = basic::fileKind(args->out);
        if (kind.kind == basic::FileKind::Kind::Regular && kind.size > 0) {
            // Must come before complete(), which gives the new table this name. An empty earlier
            // file is not kept.
            const basic::KeptCopy copy =
                basic::keepTimedCopy(args->out, std::chrono::system_clock::now());
            if (!copy.error.empty()) {
                err << "kymolane measure: the earlier table '" << args->out << "' cannot be kept ("
                    << copy.error << "): it is left as it was and "
                    << "the results are not written\n";
                // Returning without complete() is what leaves the earlier table in place.
                return 4;
            }
            kept = copy.path.string();
        }
        if (const basic::Status done = table->complete(); !done) {
            err << "kymolane measure: the table cannot be written: "
                << basic::describe(done.problem()) << "\n";
            return 4;
        }
    }
    // The summary goes to `err`, so it does not mix with a table on standard output.
    err << "kymolane measure: " << sets.size() << " set" << (sets.size() == 1 ? "" : "s")
        << " measured with " << regions.measurements.size() << " measurement"
        << (regions.measurements.size() == 1 ? "" : "s") << " each";
    // Counts sets, not rows: a set with three refused measurements counts once.
    if (failed) err << "; " << failed << " failed (see the reason column)";
    if (!toStdout) err << "; wrote '" << args->out << "'";
    if (!kept.empty()) err << " (the earlier table was kept as '" << kept << "')";
    err << "\n";
    return failed ? 1 : 0;
}

}  // namespace batch
