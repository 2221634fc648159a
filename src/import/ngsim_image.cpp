// SPDX-License-Identifier: MIT
#include "import/ngsim_image.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/image_set.h"
#include "app/measurement_log.h"
#include "basic/numtext.h"
#include "import/colour_map.h"
#include "import/lane_images.h"
#include "import/ngsim_reader.h"

namespace import {

namespace {

using app::TextId;

constexpr double kLengthM = 640;
constexpr double kTf = 450;  // window units per minute: 30 pixels
constexpr double kXf = 5;    // window units per metre: 1/3 pixel
constexpr int kSamplingStep = 5;
constexpr double kTruckClass = 3;
constexpr int kStatLanes = 11;  // lane identifiers 0..10
constexpr long kProgressEvery = 1 << 16;

// The slot lane identifier `lane` draws into: 1..8 give slots 0..7 (8 is the zoom view's
// slot, which has no lane image of its own); anything else -1.
int laneSlot(double lane) {
    if (lane >= 1 && lane <= 8 && lane == std::floor(lane)) return static_cast<int>(lane) - 1;
    return -1;
}

// Metres along the road of a local y in feet: statute miles, then kilometres.
double metresOfFeet(double feet) {
    return 1000 * 1.609344 * (feet / 5280);
}

std::string laneText(double lane) {
    return "lane " + basic::numberText(lane);
}

class Drawing {
public:
    Drawing(app::Form& form, double maxH) : m_form(form), m_maxH(maxH) {}

    // Point (t minutes, y metres) in window units.
    double xOf(double tMin) const { return kTf * tMin; }
    double yOf(double yM) const { return m_maxH - kXf * yM; }

    void segment(int slot, double t0, double y0, double t1, double y1, surface::Colour c) {
        if (slot < 0) return;
        m_form.pic[slot]->line(xOf(t0), yOf(y0), xOf(t1), yOf(y1), c);
    }

private:
    app::Form& m_form;
    double m_maxH;
};

}  // namespace

void NGSIMpic(app::Form& form, const std::filesystem::path& file) {
    const std::string what = "NGSIM file '" + file.string() + "'";
    const auto startMin = form.number(TextId::Text1_1);
    const auto endMin = form.number(TextId::Text1_2);
    if (!startMin || !endMin || !(*endMin > *startMin)) {
        form.ui.status(what + " not imported: the window start and end (Text1(1) \"" +
                       form.text(TextId::Text1_1).text + "\", Text1(2) \"" +
                       form.text(TextId::Text1_2).text +
                       "\") must be minutes with the end after the start.");
        return;
    }
    const double start = 60 * *startMin;
    const double end = 60 * *endMin;
    const double maxW = basic::roundHalfEven((end - start) * kTf / 60);
    const double maxH = kXf * kLengthM;
    if (maxW / surface::kWindowUnitsPerPixel > kMaxImportWidthPx) {
        form.ui.status(what + " not imported: a window of " + basic::numberText(end - start) +
                       " s makes lane images wider than " + basic::numberText(kMaxImportWidthPx) +
                       " pixels.");
        return;
    }
    NgsimReader reader;
    if (std::string error = reader.open(file); !error.empty()) {
        form.ui.status(what + " not imported: " + error + ".");
        return;
    }

    form.currentDir = file.parent_path();
    app::changeText(form, TextId::txtNfileName, file.filename().string());
    app::restartMeasurementLog(form, app::LogHeader::LaneSpeedDensityFlow);
    app::changeText(form, TextId::Text4, basic::numberText(kLengthM));
    form.segLength = kLengthM;  // also when the duration box kept the scales from changing
    form.ML = kImportedLanes;
    form.tf = kTf;
    form.xf = kXf;
    form.import.MaxH = maxH;
    form.import.MaxW = maxW;
    if (form.hasSlot(form.ActivePic)) {
        form.pic[form.ActivePic]->setVisible(false);
        form.picLg[form.ActivePic]->setVisible(false);
    }
    form.ActivePic = 0;
    prepareLaneImages(form, maxW, maxH);
    form.NotLoadedYet = false;
    auto& count = form.import.laneVehicles;
    auto& meanLength = form.import.laneMeanLengthFt;
    count.fill(0);
    meanLength.fill(0);

    std::vector<std::string> notes;
    Problems noLane;
    long zoomViewRecords = 0;
    long unknownSpeeds = 0;  // drawn records whose speed has no colour on the scale
    NgsimRecord firstUnknownSpeed;
    form.ui.progress("Importing " + what, 0);
    NgsimRecord rec;
    if (!reader.next(rec)) {
        notes.push_back("it holds no record, nothing is drawn");
    } else {
        double t0 = rec.globalTimeMs();
        bool found = false;
        double t = 0;
        while (reader.next(rec)) {
            t = (rec.globalTimeMs() - t0) / 1000;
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
            t0 = rec.globalTimeMs();
            t = 0;
            Drawing draw(form, maxH);
            bool havePrevious = false;
            double previousId = 0, tp = 0, yp = 0, previousLane = 0;
            long sampled = 0;
            while (!reader.atEnd() && t <= end - start) {
                const double tMin = t / 60;
                const double y = metresOfFeet(rec.localYFt());
                const double lane = rec.laneId();
                const int slot = laneSlot(lane);
                if (slot < 0) {
                    noLane.add(rec.line, laneText(lane) + " has no lane image");
                } else if (slot == kImportedLanes) {
                    ++zoomViewRecords;
                }
                if (havePrevious && rec.vehicleId() == previousId) {
                    surface::Colour colour = kRed;
                    if (rec.vehicleClass() != kTruckClass) {
                        const std::optional<surface::Colour> bySpeed =
                            speedColour(rec.velocityFtS());
                        if (!bySpeed && unknownSpeeds++ == 0) firstUnknownSpeed = rec;
                        colour = bySpeed.value_or(kUnknownSpeed);
                    }
                    draw.segment(slot, tp, yp, tMin, y, colour);
                    if (lane != previousLane) {
                        laneChangeDots(form, slot, laneSlot(previousLane), draw.xOf(tp),
                                       draw.yOf(yp));
                        previousLane = lane;
                    }
                    tp = tMin;
                    yp = y;
                } else {
                    havePrevious = true;
                    previousId = rec.vehicleId();
                    tp = tMin;
                    yp = y;
                    previousLane = lane;
                    if (lane >= 0 && lane < kStatLanes && lane == std::floor(lane)) {
                        const auto i = static_cast<std::size_t>(lane);
                        meanLength[i] = basic::toSingle(
                            (static_cast<double>(count[i]) * meanLength[i] + rec.lengthFt()) /
                            (static_cast<double>(count[i]) + 1));
                        count[i] = basic::toSingle(static_cast<double>(count[i]) + 1);
                    }
                }
                for (int i = 0; i < kSamplingStep && reader.next(rec); ++i) {
                }
                t = (rec.globalTimeMs() - t0) / 1000;
                if (++sampled % kProgressEvery == 0)
                    form.ui.progress("Importing " + what, reader.fractionRead());
            }
        }
    }

    bakeLaneImages(form);
    std::string means;
    for (int lane = 1; lane <= kImportedLanes; ++lane)
        means += basic::numberText(meanLength[static_cast<std::size_t>(lane)]) + " ; ";
    app::changeText(form, TextId::Text3, means);
    app::changeText(form, TextId::Text1_0, basic::numberText(form.ML - 1.0));
    form.ui.done();

    if (!reader.readError().empty()) notes.push_back(reader.readError());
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
    if (notes.empty()) return;
    std::string text = what + ": ";
    for (std::size_t i = 0; i < notes.size(); ++i) text += (i ? "; " : "") + notes[i];
    form.ui.status(text + ".");
}

}  // namespace import
