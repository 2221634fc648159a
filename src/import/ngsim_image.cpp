// SPDX-License-Identifier: MIT
#include "import/ngsim_image.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/form.h"
#include "app/image_set.h"
#include "app/measurement_log.h"
#include "basic/messages.h"
#include "basic/numtext.h"
#include "import/colour_map.h"
#include "import/lane_images.h"
#include "import/ngsim_chunks.h"
#include "import/touching.h"

namespace import {

namespace {

using app::TextId;

// Turns a trajectory file into lane images in one pass over its records. NGSIMpic checks the
// window and the image sizes, opens the file and then resets the form. Next it skips to the window
// start and samples every fifth record, joining it to the previous sample when both belong to the
// same vehicle. Drawing converts minutes and metres to window units and hands each segment to the
// image and to the TouchingColumns behind the closing report, while SpeedColours supplies the
// colours. Oddities met on the way are gathered and told together at the end.
constexpr double kLengthM = 640;
// At the import's own resolution (ImportState's factors multiply them).
constexpr double kTf = 450;  // window units per minute: 30 pixels
constexpr double kXf = 5;    // window units per metre: 1/3 pixel
constexpr int kSamplingStep = 5;
constexpr double kTruckClass = 3;
constexpr int kStatLanes = 11;  // lane identifiers 0..10
constexpr long kProgressEvery = 1 << 16;

// The slot lane identifier `lane` draws into: 1..8 give slots 0..7 (8 is the zoom view's
// slot, which has no lane image of its own); anything else -1.
int laneSlot(double lane) {
    // The range test comes first, so the cast only meets values from 1 to 8. A fraction such as
    // 2.5 fails the floor test and gives -1.
    if (lane >= 1 && lane <= 8 && lane == std::floor(lane)) return static_cast<int>(lane) - 1;
    return -1;
}

// Metres along the road of a local y in feet: statute miles, then kilometres.
double metresOfFeet(double feet) {
    // 5280 ft make one mile, 1609.344 m; 2100 ft come to 640.08 m, just past kLengthM.
    return 1000 * 1.609344 * (feet / 5280);
}

std::string laneText(double lane) {
    return "lane " + basic::numberText(lane);
}

// speedColour of the speeds met lately: three sines a drawn record would be most of the
// drawing's time, and a vehicle keeps its speed, or comes back to it, for many records.
class SpeedColours {
public:
    std::optional<surface::Colour> operator()(double velocityFtS) {
        const auto bits = std::bit_cast<std::uint64_t>(velocityFtS);
        // The product's top kBits bits pick one of 1024 entries. Two speeds that share an entry
        // replace each other, which costs a recomputation but never gives a wrong colour, as the
        // full bits are compared next.
        Entry& e = m_entries[(bits * 0x9E3779B97F4A7C15u) >> (64 - kBits)];
        // `used` is needed because speed 0.0 has all bits zero and would match an entry never
        // filled, returning its empty colour.
        if (!e.used || e.bits != bits) e = {bits, true, speedColour(velocityFtS)};
        return e.colour;
    }

private:
    static constexpr int kBits = 10;
    struct Entry {
        std::uint64_t bits = 0;
        bool used = false;
        // Empty for a speed without a colour; that answer is cached as well.
        std::optional<surface::Colour> colour;
    };
    std::array<Entry, std::size_t{1} << kBits> m_entries{};
};

// Ties one set of scales to the two receivers of a segment. It holds references, so the form and
// the touching columns must outlive it.
class Drawing {
public:
    Drawing(app::Form& form, double tf, double xf, double maxH, TouchingColumns& touching)
        : m_form(form), m_tf(tf), m_xf(xf), m_maxH(maxH), m_touching(touching) {}

    // Point (t minutes, y metres) in window units.
    double xOf(double tMin) const { return m_tf * tMin; }
    // Window y grows downwards: 0 m lies at maxH, the bottom edge, and kLengthM at 0, the top.
    double yOf(double yM) const { return m_maxH - m_xf * yM; }

    void segment(int slot, std::int64_t trajectory, double t0, double y0, double t1, double y1,
                 surface::Colour c) {
        if (slot < 0) return;
        m_form.pic[slot]->line(xOf(t0), yOf(y0), xOf(t1), yOf(y1), c);
        // The image takes window units, the touching columns pixels, so the same end points are
        // divided here.
        constexpr double kWu = surface::kWindowUnitsPerPixel;
        m_touching.segment(slot, trajectory, xOf(t0) / kWu, yOf(y0) / kWu, xOf(t1) / kWu,
                           yOf(y1) / kWu);
    }

private:
    app::Form& m_form;
    double m_tf, m_xf;
    double m_maxH;
    TouchingColumns& m_touching;
};

}  // namespace

// Each refusal returns before the images, scales or log are touched, so a refused import leaves
// the earlier ones in place. New checks belong above the first change to the form.
void NGSIMpic(app::Form& form, const std::filesystem::path& file) {
    const std::string what = "NGSIM file '" + file.string() + "'";
    const auto startMin = form.number(TextId::Text1_1);
    const auto endMin = form.number(TextId::Text1_2);
    // Written as !(end > start), so that an empty window, with both equal, is refused too.
    if (!startMin || !endMin || !(*endMin > *startMin)) {
        form.ui.status(what + " not imported: the window start and end (Text1(1) \"" +
                       form.text(TextId::Text1_1).text + "\", Text1(2) \"" +
                       form.text(TextId::Text1_2).text +
                       "\") must be minutes with the end after the start.");
        return;
    }
    // The boxes hold minutes; the window is compared in seconds because record times are turned
    // from milliseconds into seconds.
    const double start = 60 * *startMin;
    const double end = 60 * *endMin;
    const double tf = kTf * form.import.timeResolution;
    const double xf = kXf * form.import.distanceResolution;
    // At resolution factor 1 a window of 3 minutes gives 180 * 450 / 60 = 1350 units, which is 90
    // pixels.
    const double maxW = basic::roundHalfEven((end - start) * tf / 60);
    const double maxH = xf * kLengthM;
    if (!holdsAPixelColumn(maxW)) {
        form.ui.status(what + " not imported: a window of " + basic::numberText(end - start) +
                       " s is too short for one pixel column of the lane images.");
        return;
    }
    if (maxW / surface::kWindowUnitsPerPixel > kMaxImportWidthPx) {
        form.ui.status(what + " not imported: a window of " + basic::numberText(end - start) +
                       " s makes lane images wider than " + basic::numberText(kMaxImportWidthPx) +
                       " pixels.");
        return;
    }
    if (const std::string why = tooLargeForImport(maxW, maxH); !why.empty()) {
        form.ui.status(what + " not imported: at this resolution " + why + ".");
        return;
    }
    NgsimChunkReader reader;
    if (const basic::Status opened = reader.open(file); !opened) {
        form.ui.status(what + " not imported: " + basic::describe(opened.problem()) + ".");
        return;
    }

    // The file is open, so the form may change now. The folder is set before the log restarts,
    // since the log goes there.
    form.currentDir = file.parent_path();
    app::changeText(form, TextId::txtNfileName, file.filename().string());
    const std::filesystem::path keptLog =
        app::restartMeasurementLog(form, app::LogHeader::LaneSpeedDensityFlow);
    app::changeText(form, TextId::Text4, basic::numberText(kLengthM));
    form.segLength = kLengthM;  // also when the duration box kept the scales from changing
    // These assignments follow the text change above, so the import's own scales are the ones that
    // stand.
    form.ML = kImportedLanes;
    form.tf = tf;
    form.xf = xf;
    form.MaxH = maxH;
    form.MaxW = maxW;
    // The old picture and its companion are hidden while ActivePic still names them; after the
    // reset to 0 they could no longer be found.
    if (form.hasSlot(form.ActivePic)) {
        form.pic[form.ActivePic]->setVisible(false);
        form.picLg[form.ActivePic]->setVisible(false);
    }
    form.ActivePic = 0;
    prepareLaneImages(form, maxW, maxH);
    // The zoom view's slot is blank already; the slots above it may hold a larger set's images.
    app::clearSlotsFrom(form, kImportedLanes + 1);
    form.NotLoadedYet = false;
    // References into the form: the counts and means outlast the import. Both are cleared because
    // the running mean below builds on them.
    auto& count = form.import.laneVehicles;
    auto& meanLength = form.import.laneMeanLengthFt;
    count.fill(0);
    meanLength.fill(0);

    // Takes its size from slot 0, so it has to come after prepareLaneImages.
    TouchingColumns touching(kImportedLanes, static_cast<int>(form.pic[0]->clientWidth()),
                             static_cast<int>(form.pic[0]->clientHeight()));
    std::int64_t trajectories = 0;
    long drawn = 0;
    std::vector<std::string> notes;
    Problems noLane;
    long zoomViewRecords = 0;
    long unknownSpeeds = 0;  // drawn records whose speed has no colour on the scale
    NgsimRecord firstUnknownSpeed;
    SpeedColours speedColours;
    form.ui.progress("Importing " + what, 0);
    if (!reader.next()) {
        notes.push_back("it holds no record, nothing is drawn");
    } else {
        double t0 = reader.record().globalTimeMs();
        // Tells the two ways out of the search apart: a record that reached the window start, or
        // the end of the file.
        bool found = false;
        double t = 0;
        while (reader.next()) {
            t = (reader.record().globalTimeMs() - t0) / 1000;
            if (t >= start) {
                found = true;
                break;
            }
        }
        if (!found) {
            notes.push_back("it ends at line " + std::to_string(reader.linesRead()) +
                            " before a record reaches the window start (" +
                            basic::numberText(start) +
                            " s after the first record), nothing is drawn");
        } else {
            // Time is counted anew from the record found, so that record is drawn at x = 0 and the
            // window ends at end - start.
            t0 = reader.record().globalTimeMs();
            t = 0;
            Drawing draw(form, tf, xf, maxH, touching);
            bool havePrevious = false;
            double previousId = 0, tp = 0, yp = 0, previousLane = 0;
            long sampled = 0;
            // Stops at the first sample later than the window, or once the current record is the
            // file's last, which is then not drawn.
            while (!reader.atEnd() && t <= end - start) {
                const NgsimRecord& rec = reader.record();
                const double tMin = t / 60;
                const double y = metresOfFeet(rec.localYFt());
                const double lane = rec.laneId();
                const int slot = laneSlot(lane);
                // A record without a slot still updates the trajectory below; only its drawing is
                // left out, so the next segment starts from its position.
                if (slot < 0) {
                    noLane.add(rec.line, laneText(lane) + " has no lane image");
                } else if (slot == kImportedLanes) {
                    ++zoomViewRecords;
                }
                // Only consecutive samples of one vehicle are joined; a change of identifier
                // starts a new trajectory, so no line runs between two vehicles.
                if (havePrevious && rec.vehicleId() == previousId) {
                    // Stays red for trucks, whose speed is not looked up and so never counts as
                    // unknown.
                    surface::Colour colour = kRed;
                    if (rec.vehicleClass() != kTruckClass) {
                        const std::optional<surface::Colour> bySpeed =
                            speedColours(rec.velocityFtS());
                        // The increment runs only for a speed without a colour. The first such
                        // record is copied, because `rec` is valid only until the next
                        // reader.next().
                        if (!bySpeed && unknownSpeeds++ == 0) firstUnknownSpeed = rec;
                        colour = bySpeed.value_or(kUnknownSpeed);
                    }
                    // The segment goes into the image of the lane just reached: from lane 2 to
                    // lane 3 it is drawn in lane 3's.
                    draw.segment(slot, trajectories, tp, yp, tMin, y, colour);
                    if (slot >= 0) ++drawn;
                    // Has to run before tp and yp move on, as the dots are placed at the previous
                    // sample.
                    if (lane != previousLane) {
                        laneChangeDots(form, slot, laneSlot(previousLane), draw.xOf(tp),
                                       draw.yOf(yp));
                        previousLane = lane;
                    }
                    tp = tMin;
                    yp = y;
                } else {
                    // A first sample only sets the starting point, so a vehicle sampled once draws
                    // nothing.
                    havePrevious = true;
                    ++trajectories;
                    previousId = rec.vehicleId();
                    tp = tMin;
                    yp = y;
                    previousLane = lane;
                    // A trajectory counts once, in the lane where it starts. The index is the lane
                    // identifier itself, not the slot, so 0, 9 and 10 are counted although they
                    // have no image.
                    if (lane >= 0 && lane < kStatLanes && lane == std::floor(lane)) {
                        const auto i = static_cast<std::size_t>(lane);
                        // Running mean with the old count: 2 vehicles of mean 15 ft and a new one
                        // of 18 ft give (2 * 15 + 18) / 3 = 16. The count must therefore be raised
                        // afterwards.
                        meanLength[i] = basic::toSingle(
                            (static_cast<double>(count[i]) * meanLength[i] + rec.lengthFt()) /
                            (static_cast<double>(count[i]) + 1));
                        count[i] = basic::toSingle(static_cast<double>(count[i]) + 1);
                    }
                }
                // The condition does the stepping. If the file ends early, record() stays at the
                // last record and atEnd() ends the outer loop.
                for (int i = 0; i < kSamplingStep && reader.next(); ++i) {
                }
                t = (reader.record().globalTimeMs() - t0) / 1000;
                // Reports once per 65536 samples, about 327680 records of the file.
                if (++sampled % kProgressEvery == 0)
                    form.ui.progress("Importing " + what, reader.fractionRead());
            }
        }
    }

    bakeLaneImages(form);
    std::string means;
    // Starts at 1 because the means are indexed by lane identifier.
    for (int lane = 1; lane <= kImportedLanes; ++lane)
        means += basic::numberText(meanLength[static_cast<std::size_t>(lane)]) + " ; ";
    app::changeText(form, TextId::Text3, means);
    // Slots count from 0, so seven lanes end at 6.
    app::changeText(form, TextId::Text1_0, basic::numberText(form.ML - 1.0));
    form.ui.done();

    // A read error part way through becomes a note; the segments drawn before it stay.
    if (const basic::Status read = reader.readStatus(); !read)
        notes.push_back(basic::describe(read.problem()));
    if (!reader.problems().empty()) notes.push_back(reader.problems().summary("line"));
    if (!noLane.empty()) notes.push_back(noLane.summary("record") + ", not drawn");
    if (zoomViewRecords > 0)
        notes.push_back(std::to_string(zoomViewRecords) +
                        " sampled records of lane 8 went to the zoom view's slot (image "
                        "number 8), which has no lane image of its own");
    if (unknownSpeeds > 0)
        notes.push_back(std::to_string(unknownSpeeds) + " drawn record" +
                        (unknownSpeeds == 1 ? " has a speed" : "s have speeds") +
                        " too large for the colour scale (first line " +
                        std::to_string(firstUnknownSpeed.line) + ": " +
                        basic::numberText(firstUnknownSpeed.velocityFtS()) +
                        " ft/s), drawn in black");
    if (!notes.empty()) {
        std::string text = what + ": ";
        for (std::size_t i = 0; i < notes.size(); ++i) text += (i ? "; " : "") + notes[i];
        form.ui.status(text + ".");
    }
    // The last note, the one the status bar keeps: what was made, and how well it resolves.
    form.ui.status(
        "From NGSIM: " + std::to_string(drawn) + " segments of " + std::to_string(trajectories) +
        " trajectories drawn into lane images 1 to " + std::to_string(kImportedLanes) + " at " +
        pixelSpanText(60 * surface::kWindowUnitsPerPixel / tf, surface::kWindowUnitsPerPixel / xf) +
        (form.edieLog.isOpen() ? "; the log is '" + form.edieLog.path().string() + "'"
                               : std::string("; no measurement log is open")) +
        (keptLog.empty() ? std::string("; ")
                         : " (the earlier one kept as '" + keptLog.string() + "'); ") +
        touchingReport(touching, kImportedLanes) + ".");
}

}  // namespace import
