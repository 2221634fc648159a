// SPDX-License-Identifier: MIT
#include "batch/set_measure.h"

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

#include "app/list_file.h"
#include "basic/files.h"
#include "basic/messages.h"
#include "basic/numtext.h"
#include "follow/cursor.h"
#include "follow/loop_intervals.h"
#include "follow/platoon_geometry.h"
#include "measure/crossing.h"
#include "measure/edie_result.h"
#include "measure/edie_text.h"
#include "measure/line.h"
#include "model/lane_images.h"
#include "model/measurement_memory.h"
#include "results/edie_rows.h"
#include "surface/surface.h"
#include "wave/wave_estimate.h"

namespace batch {

namespace {

using results::Kind;
using results::ResultRow;
using results::Status;

// As File/Open reads a list: at most this many bytes and lane images.
constexpr std::size_t kMaxListBytes = std::size_t{1} << 20;
// The batches' limits, as the window keeps them.
constexpr double kMaxPixelSteps = 32767;
constexpr int kMaxBatchAreas = 150;
constexpr int kPlatoonWalkLimit = 5000;
constexpr surface::Colour kPathColour = surface::kMagenta;

// The number a box shows for a list item, read back as the box is read: the item as the
// program writes numbers, or the item itself when it is none.
std::optional<double> boxNumber(const std::string& item) {
    // A number goes through the program's own number text and back, so digits that numberText
    // leaves out are lost here as well. An item that is no number fails the second parse too and
    // gives nullopt.
    const std::optional<double> v = basic::parseNumber(item);
    return basic::parseNumber(v ? basic::numberText(*v) : item);
}

// A platoon or loop region yields a series of rows, so its result kind names one area or interval
// of that series.
results::Kind kindOf(const PlannedMeasurement& planned) {
    switch (planned.kind) {
        case RegionKind::Square:
            return Kind::Square;
        case RegionKind::Trapezoid:
            return Kind::Trapezoid;
        case RegionKind::Line:
            return Kind::Line;
        case RegionKind::Platoon:
            return Kind::PlatoonArea;
        case RegionKind::Loop:
            return Kind::LoopInterval;
    }
    // The cases above cover the whole enum, so only a value outside it gets here.
    return Kind::Square;
}

// Serves both a single refused measurement and a whole refused set. Only the fields that identify
// the row are filled; the measured values keep their defaults.
ResultRow refusedRow(const std::string& set, const PlannedMeasurement& planned,
                     const std::string& why) {
    ResultRow r;
    r.time = results::timeStamp(std::chrono::system_clock::now());
    r.set = set;
    r.lane = planned.lane;
    r.kind = kindOf(planned);
    r.status = Status::Refused;
    r.reason = why;
    return r;
}

// Measures all regions on one set. open() has to succeed first, because it fills the list and the
// scales that the rest relies on. Lane pictures, wave estimates and the series number are kept
// from one region to the next, so the regions run in file order and an object serves one run()
// only.
class SetMeasurer {
public:
    // The regions are held by reference and must outlive the object.
    SetMeasurer(const std::filesystem::path& listFile,
                const std::vector<PlannedMeasurement>& regions)
        : m_listFile(listFile), m_regions(regions) {}

    SetResult run() {
        // A set that cannot be opened still gives one refused row for each region, so none is
        // missing from the table.
        if (const std::optional<std::string> why = open())
            return refusedSet(m_listFile.string(), m_regions, *why);
        for (const PlannedMeasurement& planned : m_regions) measure(planned);
        // Moves the rows out, which leaves the object spent.
        return std::move(m_result);
    }

private:
    // Reads the list and loads lane 1 for the scales; nullopt when the set can be measured.
    std::optional<std::string> open() {
        std::string why;
        const std::optional<std::string> content =
            basic::readRegularFile(m_listFile, kMaxListBytes, why);
        if (!content) return "cannot read the list file: " + why;
        basic::Expected<app::ImageList> list = app::parseImageList(*content, model::kMaxLaneImages);
        if (!list) return "list file not opened: " + basic::describe(list.problem());
        m_list = *std::move(list);
        const std::optional<double> length = boxNumber(m_list.lengthText);
        const std::optional<double> duration = boxNumber(m_list.durationText);
        // Both values are divisors below, so zero is refused here with the text from the list.
        if (!length || *length == 0)
            return "the length L (\"" + m_list.lengthText + "\") is no number other than 0";
        if (!duration || *duration == 0)
            return "the duration T (\"" + m_list.durationText + "\") is no number other than 0";
        // Lane 1 is needed even when no region uses it: its size sets the scales for all lanes of
        // the set.
        const surface::Surface* first = lane(1, why);
        if (!first) return why;
        m_scales.segLength = *length;
        // Pixels per minute along the picture: a width of 600 with T = 10 gives 60.
        m_scales.tf = first->width() / *duration;
        // Pixels per metre of road: a height of 300 with L = 600 gives 0.5.
        m_scales.xf = first->height() / m_scales.segLength;
        // The tests above stop only texts and zeros; this one judges the finished factors, which
        // also depend on the picture's size.
        if (!m_scales.usable())
            return basic::describe(
                basic::scalesNotUsable(m_scales.segLength, m_scales.tf, m_scales.xf));
        return std::nullopt;
    }

    // Lane image `number` (from 1), loaded on first use; nullptr with the reason when the set
    // has no such lane or its picture cannot be loaded.
    surface::Surface* lane(int number, std::string& why) {
        // The parser has already ruled out numbers below 1, so after this test `number - 1` is an
        // index within the list's count.
        if (number > m_list.count) {
            why = "the set has " + std::to_string(m_list.count) + " lane image" +
                  (m_list.count == 1 ? "" : "s") + ", no lane " + std::to_string(number);
            return nullptr;
        }
        // Creates an empty slot on first use. If loading fails the slot stays empty, so a later
        // region on this lane tries again and gets its own reason.
        auto& slot = m_lanes[number];
        if (!slot) {
            auto s = std::make_unique<surface::Surface>();
            const std::string& name = m_list.names[number - 1];
            // A lane without a file name is no error: it is measured on a surface into which no
            // picture was loaded.
            if (!name.empty()) {
                // Names in the list are taken relative to the list's own folder, not to the
                // current directory.
                if (const basic::Status loaded = s->load(m_listFile.parent_path() / name);
                    !loaded) {
                    why = "lane image " + std::to_string(number) +
                          " not loaded: " + basic::describe(loaded.problem());
                    return nullptr;
                }
            }
            // Coordinates are converted to pixels by colPx and rowPx before they reach the
            // surface.
            s->setScaleMode(surface::ScaleMode::Pixels);
            slot = std::move(s);
        }
        return slot.get();
    }

    // Leaves the status to the caller, which knows how the measurement ended.
    ResultRow newRow(const PlannedMeasurement& planned, Kind kind) const {
        ResultRow r;
        r.time = results::timeStamp(std::chrono::system_clock::now());
        r.set = m_listFile.string();
        r.lane = planned.lane;
        r.kind = kind;
        return r;
    }

    void refuse(const PlannedMeasurement& planned, Kind kind, const std::string& why) {
        ResultRow r = refusedRow(m_listFile.string(), planned, why);
        r.kind = kind;
        m_result.rows.push_back(std::move(r));
        // This flag makes the command return 1. Rows that are merely not logged or outside the
        // limits do not set it.
        m_result.failed = true;
    }

    // A point of the regions file in lane-image pixels.
    double colPx(const PlannedMeasurement& planned, double x) const {
        // Pixels pass unchanged. Minutes go through this set's scales, so one region can fall on
        // different columns in different sets.
        return planned.units == Units::Pixels ? x : m_scales.columnOfTime(x);
    }
    double rowPx(const PlannedMeasurement& planned, double y) const {
        return planned.units == Units::Pixels ? y : m_scales.rowOfDistance(y);
    }

    // The row of one Edie measurement, and whether it would be logged.
    ResultRow edieRow(const PlannedMeasurement& planned, Kind kind, const measure::EdieResult& e) {
        ResultRow r = results::edieRow(kind, planned.lane, e, m_scales);
        // Made only for its time stamp and set name; the measured fields come from
        // results::edieRow.
        const ResultRow named = newRow(planned, kind);
        r.time = named.time;
        r.set = named.set;
        const std::optional<double> qmax = basic::parseNumber(planned.options.qmax);
        // A bad Qmax does not refuse the measurement. The row keeps its values and only its status
        // says that it was not logged.
        if (!qmax) {
            r.status = Status::NotLogged;
            r.reason = "the flow limit Qmax (\"" + planned.options.qmax + "\") is not a number";
        } else if (!measure::loggable(e, *qmax)) {
            r.status = Status::OutsideLimits;
            r.reason = measure::outsideLimitsText(e, *qmax);
        }
        return r;
    }

    void measure(const PlannedMeasurement& planned) {
        const Kind kind = kindOf(planned);
        std::string why;
        // The surface is shared by all regions on the lane, so anything drawn on it would still be
        // there for the next one.
        surface::Surface* s = lane(planned.lane, why);
        if (!s) return refuse(planned, kind, why);
        // Every gesture starts on a cleared drawing layer.
        s->cls();
        // Only the platoon gets the surface to change, because it paints its path; the others take
        // it as const.
        switch (planned.kind) {
            case RegionKind::Square:
                return square(planned, *s);
            case RegionKind::Trapezoid:
                return trapezoid(planned, *s);
            case RegionKind::Line:
                return line(planned, *s);
            case RegionKind::Platoon:
                return platoon(planned, *s);
            case RegionKind::Loop:
                return loop(planned, *s);
        }
    }

    // Shared by square and trapezoid, which differ only in how they build the four corners. The
    // wave speed is 0 because neither kind uses one.
    void region(const PlannedMeasurement& planned, Kind kind, const surface::Surface& s,
                const measure::Quad& q) {
        const measure::EdieResult e =
            measure::measureRegion(s, q, m_scales, {measure::CornerRule::FourSides, 0, {}});
        m_result.rows.push_back(edieRow(planned, kind, e));
    }

    void square(const PlannedMeasurement& planned, const surface::Surface& s) {
        // Narrowed to single precision before the comparison: 100.000001 and 100.000002 become the
        // same float, so that box counts as having no width.
        const float xa = basic::toSingle(colPx(planned, planned.x1));
        const float xb = basic::toSingle(colPx(planned, planned.x2));
        if (xa == xb) return refuse(planned, Kind::Square, "the box has no width");
        region(planned, Kind::Square, s,
               measure::Quad::fromBox(xa, basic::toSingle(rowPx(planned, planned.y1)), xb,
                                      basic::toSingle(rowPx(planned, planned.y2))));
    }

    // P1 and P2 as the first drag leaves them, the far side at x3 as the second stage puts it.
    void trapezoid(const PlannedMeasurement& planned, const surface::Surface& s) {
        measure::Quad q;
        q.X[0] = basic::toSingle(colPx(planned, planned.x1));
        q.Y[0] = basic::toSingle(rowPx(planned, planned.y1));
        q.X[1] = basic::toSingle(colPx(planned, planned.x2));
        q.Y[1] = basic::toSingle(rowPx(planned, planned.y2));
        // Dereferenced without a test because the parser refuses a trapezoid without x3.
        q.X[2] = basic::toSingle(colPx(planned, *planned.x3));
        q.Y[2] = q.Y[1];
        // Shifts P1 by the same amount as P2, which keeps the slanted sides parallel. With x1 =
        // 100, x2 = 150 and x3 = 400 this is 400 - 150 + 100 = 350.
        q.X[3] = q.X[2] - q.X[1] + q.X[0];
        q.Y[3] = q.Y[0];
        region(planned, Kind::Trapezoid, s, q);
    }

    void line(const PlannedMeasurement& planned, const surface::Surface& s) {
        measure::Segment seg{basic::toSingle(colPx(planned, planned.x1)),
                             basic::toSingle(rowPx(planned, planned.y1)),
                             basic::toSingle(colPx(planned, planned.x2)),
                             basic::toSingle(rowPx(planned, planned.y2))};
        measure::SideCount count;
        measure::countSideOnto(s, seg, {measure::kLineSnapPx, false}, {}, count);
        // The counting may move the ends, so everything below uses the segment it returns and not
        // the points of the file.
        seg = count.segment;
        ResultRow r = newRow(planned, Kind::Line);
        // Only the first two corners are real; the zeros fill the quad, and the 2 below says how
        // many to take.
        measure::Quad ends{{seg.xa, seg.xb, 0, 0}, {seg.ya, seg.yb, 0, 0}};
        r.corners = results::cornersOf(ends, m_scales, 2);
        const int n = static_cast<int>(count.crossings.size());
        r.count = n;
        r.status = Status::Measured;
        // The row is still written with its corners and a count of 0, but it returns before the
        // flow is worked out. The set does not count as failed.
        if (n == 0) {
            r.status = Status::NotLogged;
            r.reason = "no trajectory crosses the line";
            m_result.rows.push_back(std::move(r));
            return;
        }
        double T, speed;
        // A vertical line lies at one instant and has no duration to divide by, so fixed values
        // stand in for it. The test is made on the returned segment, not on the points given.
        if (seg.xb - seg.xa != 0.0f) {
            T = measure::lineDurationS(seg, m_scales);
            speed = measure::lineSpeedKmh(seg, m_scales);
        } else {
            // Makes the flow below the same for each count: 3600 * n / (n / 999) = 3600 * 999 =
            // 3,596,400.
            T = n / 999.0;
            speed = 999;
        }
        r.lineSpeedKmH = speed;
        r.lineDurationS = T;
        // Vehicles per second turned into vehicles per hour: 10 crossings in 60 s give 600.
        r.qVehH = 3600 * (n / T);
        results::putLineFlowBounds(r, count, T, seg, m_scales);
        m_result.rows.push_back(std::move(r));
    }

    // The value of a batch's box, or the reason it refuses: a number, and no more pixel steps
    // than a picture side holds where it counts steps.
    static std::optional<double> boxValue(const std::string& text, const char* label, bool steps,
                                          std::string& why) {
        // A text that is no number sets `why` and falls through to the end, where the empty
        // optional is returned.
        const std::optional<double> v = basic::parseNumber(text);
        if (!v) {
            why = std::string(label) + " (\"" + text + "\") is not a number";
        } else if (steps && *v > kMaxPixelSteps) {
            why = std::string(label) + " (\"" + text + "\") is more than " +
                  basic::numberText(kMaxPixelSteps) + " pixels";
            // Needed because `v` does hold a number here; returning it would let the value
            // through.
            return std::nullopt;
        }
        return v;
    }

    // The wave speed a platoon's areas follow, or why there is none. An estimate is made once
    // per lane, on the lane's picture as loaded, and written as a wave fit row where it is made.
    std::optional<double> waveSpeed(const PlannedMeasurement& planned, const surface::Surface& s,
                                    std::string& why) {
        // A given speed wins over the default. Neither case looks at the picture or adds a row.
        if (!planned.options.estimateWave)
            return planned.options.waveKmh.value_or(model::kDefaultWaveSpeedKmh);
        // `fresh` is true only for the first platoon on this lane that asks for an estimate. A
        // refusal is remembered as well, so later platoons get the same reason without a new
        // attempt.
        auto [known, fresh] = m_waves.try_emplace(planned.lane);
        EstimatedWave& w = known->second;
        if (fresh) {
            // measure() has just cleared the drawing layer and the platoon has not painted yet, so
            // no path is on the surface.
            const basic::Expected<wave::WaveEstimate> estimate =
                wave::estimateWave(s, std::nullopt, m_scales);
            if (estimate.hasValue()) {
                const wave::SpeedFit& fit = estimate->wave;
                w.kmh = fit.speedKmh;
                ResultRow r = newRow(planned, Kind::WaveFit);
                r.count = fit.vehicles;
                r.waveSpeedKmH = fit.speedKmh;
                r.waveLowKmH = fit.intervalKmh.low;
                r.waveHighKmH = fit.intervalKmh.high;
                // Comes before the rows of the platoon that asked for it, so a set can hold rows
                // that match no line of the regions file.
                m_result.rows.push_back(std::move(r));
            } else {
                w.refusal = basic::refusal(estimate.problem(), "no platoon batch is built");
            }
        }
        if (!w.kmh) why = w.refusal;
        return w.kmh;
    }

    void platoon(const PlannedMeasurement& planned, surface::Surface& s) {
        const RegionOptions& o = planned.options;
        std::string why;
        // dx is held to the step limit here, while loop() passes false for the same box.
        const std::optional<double> H = boxValue(o.dx, "dx [m]", true, why);
        if (!H) return refuse(planned, Kind::PlatoonArea, why);
        const std::optional<double> N = boxValue(o.vehs, "vehs in platoon", false, why);
        if (!N) return refuse(planned, Kind::PlatoonArea, why);
        const std::optional<double> areas = boxValue(o.areas, "# of areas", false, why);
        if (!areas) return refuse(planned, Kind::PlatoonArea, why);
        // 2.5 is refused because its floor differs. 0 is allowed and gives no area rows at all.
        if (*areas != std::floor(*areas) || *areas < 0 || *areas > kMaxBatchAreas)
            return refuse(planned, Kind::PlatoonArea,
                          "# of areas (\"" + o.areas + "\") is no whole number from 0 to " +
                              std::to_string(kMaxBatchAreas));
        // Read with leadingNumber, unlike the other boxes, so dt is not refused here for being no
        // number; loop() does refuse it.
        const double W = basic::leadingNumber(o.dt);
        if (W > kMaxPixelSteps)
            return refuse(planned, Kind::PlatoonArea,
                          "dt [sec] (\"" + o.dt + "\") is more than " +
                              basic::numberText(kMaxPixelSteps) + " pixels");

        const std::optional<double> wave = waveSpeed(planned, s, why);
        if (!wave) return refuse(planned, Kind::PlatoonArea, why);

        // Taken after the last refusal, so a refused batch uses up no number. The count starts at
        // 1 and is raised first, so the first batch of a set is series 2.
        const int series = ++m_series;
        const follow::WaveStep step = follow::waveStep(m_scales, *wave);
        // The areas are found from below the clicked trajectory, so the walk has to leave it
        // first.
        follow::Cursor c = follow::leaveTrajectoryDownwards(
            s, {colPx(planned, planned.x1), rowPx(planned, planned.y1)}, kPlatoonWalkLimit);
        for (int a = 1; a <= static_cast<int>(*areas); ++a) {
            // Starts from the cursor the previous round left, so each area builds on the one
            // before and the rounds cannot be reordered.
            c = follow::walkToFollower(s, c, step, kPlatoonWalkLimit);
            // The path along the follower is painted as it is walked: the steps read it.
            for (double i = 1; i <= W + 2; i += 1) {
                // W = 10 gives 12 steps, as i runs from 1 to W + 2. A W below -1 gives none.
                c = follow::stepForward(s, c);
                s.pset(c.x, c.y, kPathColour);
            }
            // Removes the painted path before the area is built and measured, so the path's own
            // pixels are not there to be read as picture.
            s.cls();
            const measure::Quad q = follow::platoonArea(s, c, step, {*H, *N, W});
            // Unlike the other kinds, this one measures by the entry and exit sides and passes on
            // the wave speed.
            const measure::EdieResult e = measure::measureRegion(
                s, q, m_scales, {measure::CornerRule::EntryExitSides, *wave, {}});
            ResultRow r = edieRow(planned, Kind::PlatoonArea, e);
            r.series = series;
            r.area = a;
            m_result.rows.push_back(std::move(r));
        }
    }

    void loop(const PlannedMeasurement& planned, const surface::Surface& s) {
        std::string why;
        // No step limit applies, because dx and dt are scaled to lengths here and do not count
        // steps.
        const std::optional<double> dx = boxValue(planned.options.dx, "dx [m]", false, why);
        if (!dx) return refuse(planned, Kind::LoopInterval, why);
        const std::optional<double> dt = boxValue(planned.options.dt, "dt [sec]", false, why);
        if (!dt) return refuse(planned, Kind::LoopInterval, why);
        const int series = ++m_series;
        // Seconds to minutes to pixels, then a fifteenth of that: dt = 30 at 60 pixels per minute
        // is 30 pixels, so 2.
        const double dtp = *dt / 60 * m_scales.tf / 15;
        // Metres to pixels, then a fifteenth: dx = 50 at 0.5 pixels per metre is 25 pixels, so
        // about 1.67.
        const double dxp = *dx * m_scales.xf / 15;
        int a = 0;
        // The helper decides how many intervals there are; each one gives a row with the same
        // series and the next area number.
        for (const measure::Quad& interval : follow::loopIntervals(
                 colPx(planned, planned.x1), rowPx(planned, planned.y1), dtp, dxp)) {
            const measure::EdieResult e = measure::measureRegion(
                s, interval, m_scales, {measure::CornerRule::FourSides, 0, {}});
            ResultRow r = edieRow(planned, Kind::LoopInterval, e);
            r.series = series;
            r.area = ++a;
            m_result.rows.push_back(std::move(r));
        }
    }

    std::filesystem::path m_listFile;
    const std::vector<PlannedMeasurement>& m_regions;
    app::ImageList m_list;
    // Filled by open() from lane 1 and unchanged afterwards.
    measure::Scales m_scales;
    // Keyed by lane number from 1. The pictures live as long as this object, so they are freed
    // when measureSet returns.
    std::map<int, std::unique_ptr<surface::Surface>> m_lanes;
    // The wave speed estimated on a lane (by number), or why it was refused.
    struct EstimatedWave {
        // Empty when the estimate was refused; `refusal` then holds the reason.
        std::optional<double> kmh;
        std::string refusal;
    };
    std::map<int, EstimatedWave> m_waves;
    int m_series = 1;  // the series number a freshly opened set starts with
    SetResult m_result;
};

}  // namespace

SetResult measureSet(const std::filesystem::path& listFile,
                     const std::vector<PlannedMeasurement>& regions) {
    // The temporary keeps the lanes, estimates and rows of this one call, so calls on different
    // threads have only the constant regions in common here.
    return SetMeasurer(listFile, regions).run();
}

// `set` may be empty: measureAll passes no name when an argument led to no list file.
SetResult refusedSet(const std::string& set, const std::vector<PlannedMeasurement>& regions,
                     const std::string& why) {
    SetResult result;
    // One row for each region, in file order, so a failed set takes up as many rows as it has
    // planned measurements.
    for (const PlannedMeasurement& planned : regions)
        result.rows.push_back(refusedRow(set, planned, why));
    result.failed = true;
    return result;
}

}  // namespace batch
