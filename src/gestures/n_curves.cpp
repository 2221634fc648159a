// SPDX-License-Identifier: MIT
#include "gestures/n_curves.h"

#include <algorithm>
#include <numeric>
#include <sstream>
#include <vector>

#include "app/form.h"
#include "basic/messages.h"
#include "basic/numtext.h"
#include "counts/counts_csv.h"
#include "counts/cumulative_counts.h"
#include "gestures/counting.h"
#include "qk/graph_panels.h"
#include "sweep/stats.h"

namespace gestures {
namespace {

constexpr char kTitle[] = "Cumulative Counts";
constexpr char kPrompt[] =
    "Distance x1 [m] of the counting line, or x1 and x2 for two lines (x1 < x2); "
    "optionally q0=FLOW [veh/h] for the oblique curve";
// The panel's frame width, pixels.
constexpr double kPanelWidth = 400;

// The lane is 1-based, as in "Counts_lane_2.csv". Counts at one line and at two lines of the same
// lane share this name.
std::string csvName(int lane) {
    return "Counts_lane_" + std::to_string(lane) + ".csv";
}

std::string fixed(double v, int decimals) {
    return basic::formatFixed(v, decimals);
}

// Shows rows of (t, y, z) in the panel: y as blue circles on the left scale, z as a red line.
void showPanel(app::Form& form, const std::vector<std::array<double, 3>>& rows,
               const std::string& yLabel, const std::string& zLabel) {
    // Without rows the panel is left as it is; the last row index passed below would be -1.
    if (rows.empty()) return;
    sweep::Table table(static_cast<int>(rows.size()), 3);
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < 3; ++c)
            table.at(static_cast<int>(i), c) = static_cast<float>(rows[i][std::size_t(c)]);
    double xMax = -1, yMax = -1, zMax = -1;
    // The fourth argument is the index of the last row, not the number of rows: 12 rows pass 11.
    qk::drawGraph(form, form.ActivePic, table, static_cast<int>(rows.size()) - 1, "t, s", yLabel,
                  zLabel, kPanelWidth, xMax, yMax, zMax, 0, 1, 2);
}

// Gives a sentence with a leading blank to append to the note, so a file that cannot be written is
// told beside the counts and does not hide them.
std::string written(const app::Form& form, const std::string& name, const std::string& text) {
    const basic::Status ok = counts::writeCsv(form.currentDir / name, text);
    if (!ok) return " " + basic::refusal(ok.problem(), "the counts are not written");
    return " Wrote " + name + ".";
}

// Counts at one distance, then builds the plotted rows, the note and the file from that one
// result. A given q0 replaces the fitted one in the curve, the note and the file alike.
void oneLine(app::Form& form, double x, std::optional<double> q0Given) {
    const int lane = form.ActivePic + 1;
    const auto line = counts::countLine(*form.pic[form.ActivePic], form, x, countRules(form));
    if (!line) {
        form.ui.status(basic::refusal(line.problem(), "no N-curve is drawn"));
        return;
    }
    const bool fitted = !q0Given;
    const double q0 = q0Given ? *q0Given : counts::fittedFlowVph(*line);
    std::vector<std::array<double, 3>> rows;
    // Starts at 0, so the curve is only ever raised: oblique values 0.5, -1.5 and 0.2 give a
    // lowest of -1.5 and are plotted as 2, 0 and 1.7, while values that are all positive stay as
    // they are.
    double lowest = 0;
    // A first pass finds the lowest value, which the second must know before it can shift its
    // first row. The crossing at position i is vehicle i + 1, so N is 1 at the first time.
    for (std::size_t i = 0; i < line->timesS.size(); ++i)
        lowest = std::min(lowest, counts::obliqueCount(int(i + 1), line->timesS[i], q0));
    for (std::size_t i = 0; i < line->timesS.size(); ++i) {
        const double t = line->timesS[i];
        rows.push_back({t, double(i + 1), counts::obliqueCount(int(i + 1), t, q0) - lowest});
    }
    showPanel(form, rows, "N", "N - q0 t");
    std::string note = "N-curve of lane " + std::to_string(lane) + " at " + basic::numberText(x) +
                       " m: " + std::to_string(line->timesS.size()) + " vehicles";
    // front and back must not be called on an empty list; a line that no vehicle crosses is told
    // as 0 vehicles without times.
    if (!line->timesS.empty())
        note += " from " + fixed(line->timesS.front(), 1) + " s to " +
                fixed(line->timesS.back(), 1) + " s";
    note += "; oblique curve with q0 = " + fixed(q0, 0) + " veh/h" +
            (fitted ? " (fitted to N)" : "") + ".";
    form.ui.status(note + written(form, csvName(lane), counts::countsCsv(*line, q0)));
}

// Counts at both distances and samples both curves at the same times, so that each row holds a
// complete pair and the number of vehicles between the lines can be followed from row to row.
void twoLines(app::Form& form, double x1, double x2) {
    const int lane = form.ActivePic + 1;
    const auto c = counts::countTwoLines(*form.pic[form.ActivePic], form, x1, x2, countRules(form));
    if (!c) {
        form.ui.status(basic::refusal(c.problem(), "no N-curves are drawn"));
        return;
    }
    // The crossing times of both lines are merged, since either curve can step at any of them.
    // Sorting puts the rows in time order and lets the search for the maximum run forward in time.
    std::vector<double> times = c->upstream.timesS;
    times.insert(times.end(), c->downstream.timesS.begin(), c->downstream.timesS.end());
    std::sort(times.begin(), times.end());
    std::vector<std::array<double, 3>> rows;
    // The search starts with the vehicles already between the lines at time 0. Only a larger
    // number replaces it, so the earliest time of the maximum is kept: 3 at the start, then 4 at
    // 12 s, 3, and 4 again at 20 s is told as at most 4 (at 12.0 s).
    int most = c->vehiclesAtStart;
    double mostAt = 0;
    for (double t : times) {
        rows.push_back({t, double(counts::countBy(c->upstream, t)),
                        double(counts::countBy(c->downstream, t))});
        const int between = counts::vehiclesBetween(*c, t);
        if (between > most) {
            most = between;
            mostAt = t;
        }
    }
    showPanel(form, rows, "N at x1", "N at x2");
    std::string note = "N-curves of lane " + std::to_string(lane) + " at " + basic::numberText(x1) +
                       " m and " + basic::numberText(x2) +
                       " m: " + std::to_string(c->upstream.timesS.size()) + " and " +
                       std::to_string(c->downstream.timesS.size()) + " vehicles; " +
                       std::to_string(c->vehiclesAtStart) + " between them at the start, " +
                       "at most " + std::to_string(most) + " (at " + fixed(mostAt, 1) + " s)";
    const auto& tt = c->travelTimesS;
    // An empty list has no smallest or largest element to dereference and would divide by zero in
    // the mean.
    if (!tt.empty()) {
        const auto [lo, hi] = std::minmax_element(tt.begin(), tt.end());
        // The 0.0 makes the sum a double; an integer 0 would cut off the fraction at each
        // addition.
        const double mean = std::accumulate(tt.begin(), tt.end(), 0.0) / double(tt.size());
        note += "; travel times of " + std::to_string(tt.size()) + " vehicles " + fixed(*lo, 1) +
                " to " + fixed(*hi, 1) + " s, mean " + fixed(mean, 1) + " s";
    }
    form.ui.status(note + "." + written(form, csvName(lane), counts::countsCsv(*c)));
}

}  // namespace

// Reads the answer word by word, so q0 may stand before or after the distances: "q0=1800 250"
// gives x1 = 250 and q0 = 1800. The order of two distances is not checked here.
std::optional<CountsRequest> parseCountsRequest(const std::string& answer) {
    std::istringstream in(answer);
    std::vector<double> distances;
    CountsRequest r;
    for (std::string word; in >> word;) {
        // True only when the word begins with "q0=", the three characters that substr(3) then
        // drops.
        if (word.rfind("q0=", 0) == 0) {
            const auto q0 = basic::parseNumber(word.substr(3));
            // A second q0 is refused, as is one whose value is no number.
            if (!q0 || r.q0) return std::nullopt;
            r.q0 = *q0;
            continue;
        }
        const auto x = basic::parseNumber(word);
        if (!x) return std::nullopt;
        distances.push_back(*x);
    }
    // Also refuses an empty answer and one with nothing but q0, so distances[0] below exists.
    if (distances.empty() || distances.size() > 2) return std::nullopt;
    r.x1 = distances[0];
    if (distances.size() == 2) r.x2 = distances[1];
    return r;
}

void mnuCumulativeCounts_Click(app::Form& form) {
    // The slot is tested first, because the picture can only be asked for through it. oneLine and
    // twoLines dereference the same image without testing again.
    if (!form.hasSlot(form.ActivePic) || !form.pic[form.ActivePic]->hasPicture()) {
        form.ui.status(basic::refusal(basic::noImageSet(), "no N-curve is drawn"));
        return;
    }
    // Offers the middle of the segment: a length of 600 m suggests 300.
    const auto answer = form.ui.inputBox(kPrompt, kTitle, basic::numberText(form.segLength / 2));
    // A cancelled dialog gives no answer at all, which is told apart from a text that cannot be
    // read.
    if (!answer) {
        form.ui.status("Cumulative Counts cancelled: no N-curve is drawn.");
        return;
    }
    const auto request = parseCountsRequest(*answer);
    if (!request) {
        form.ui.status("Cumulative Counts: '" + *answer +
                       "' is not one or two distances in metres (with q0=FLOW); no N-curve is "
                       "drawn.");
        return;
    }
    // The second distance decides the kind of count; q0 goes to the single line only.
    if (request->x2)
        twoLines(form, request->x1, *request->x2);
    else
        oneLine(form, request->x1, request->q0);
}

}  // namespace gestures
