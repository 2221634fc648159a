// SPDX-License-Identifier: MIT
#include "import/track_image.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "app/form.h"
#include "app/image_set.h"
#include "basic/messages.h"
#include "basic/numtext.h"
#include "import/colour_map.h"
#include "import/lane_images.h"
#include "import/touching.h"
#include "import/track_reader.h"

namespace import {

namespace {

namespace fs = std::filesystem;
using app::TextId;

constexpr int kSamplingStep = 5;
constexpr double kPictureScale = 1.5;
// At the import's own resolution (ImportState's distance factor multiplies it).
constexpr double kHeightWu = kPictureScale * 3000;

// The track files of a folder: names beginning with "rw" (case-sensitive) and ending in
// ".txt" (in any case, as the folder pattern "*.txt" matches), sorted by name so every
// platform draws them in the same order.
std::vector<fs::path> trackFiles(const fs::path& folder, std::string& error) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), last; !ec && it != last; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::string ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        std::error_code fileEc;
        if (name.rfind("rw", 0) == 0 && ext == ".txt" && it->is_regular_file(fileEc))
            files.push_back(it->path());
    }
    if (ec) error = "cannot list '" + folder.string() + "': " + ec.message();
    std::sort(files.begin(), files.end());
    return files;
}

// Draws one track file's vehicle; what it passed over goes to the problems.
class TrackDrawer {
public:
    TrackDrawer(app::Form& form, const TrackParameters& p, double widthWu, double heightWu,
                TouchingColumns& touching)
        : m_form(form),
          m_p(p),
          m_xs(widthWu / (p.trackEnd - p.trackStart)),
          m_ys(heightWu / p.trackLength),
          m_heightWu(heightWu),
          m_touching(touching) {}

    // Segments drawn so far.
    long segments() const { return m_segments; }

    // Draws the vehicle of `file`, trajectory number `trajectory` for the touching report.
    void draw(const fs::path& file, std::int64_t trajectory, Problems& skippedFiles,
              Problems& skippedLines) {
        m_trajectory = trajectory;
        const std::string name = file.filename().string();
        TrackFile track;
        TrackRecord r;
        const bool started = startAt(track, file, r, skippedFiles);
        if (!started) {
            skippedLines.merge(track.problems(), name + " ");
            return;
        }

        double p = r.t - m_p.trackStart, q = r.y;
        int previousLane = r.lane;
        const int firstLane = r.lane;
        int changedLane = 0;
        while (!track.atEnd() && r.t <= m_p.trackEnd) {
            const double tp = r.t - m_p.trackStart;
            const double y = std::max(r.y, q);
            segment(r.lane, p, q, tp, y, kBlue);
            if (r.lane != previousLane) {
                laneChangeDots(m_form, r.lane - 1, previousLane - 1, x(p), yOf(q));
                previousLane = r.lane;
                changedLane = r.lane;
            }
            if (changedLane != 0) segment(firstLane, p, q, tp, y, kRed);
            p = tp;
            q = y;
            readFurther(track, r);
        }
        skippedLines.merge(track.problems(), name + " ");
        if (const basic::Status read = track.readStatus(); !read)
            skippedFiles.note(basic::describe(read.problem()));
        if (changedLane == 0) return;

        // The part before the first change, in red in the image of the lane moved into last.
        TrackFile again;
        Problems ignored;
        if (!startAt(again, file, r, ignored)) return;
        p = r.t - m_p.trackStart;
        q = r.y;
        previousLane = r.lane;
        while (!again.atEnd() && r.t <= m_p.trackEnd && r.lane == previousLane) {
            const double tp = r.t - m_p.trackStart;
            const double y = std::max(r.y, q);
            segment(changedLane, p, q, tp, y, kRed);
            p = tp;
            q = y;
            readFurther(again, r);
        }
    }

private:
    // Opens the file and reads records until one has t >= trackStart; false (with a note)
    // when the file cannot be read or ends first.
    bool startAt(TrackFile& track, const fs::path& file, TrackRecord& r, Problems& skipped) {
        const std::string name = file.filename().string();
        if (const basic::Status opened = track.open(file, m_p.trackOffset); !opened) {
            skipped.note(name + ": " + basic::describe(opened.problem()));
            return false;
        }
        while (readTrackRecord(track, r))
            if (r.t >= m_p.trackStart) return true;
        skipped.note(name + ": it ends at line " + std::to_string(track.linesRead()) +
                     " before a record at or after trackStart (" +
                     basic::numberText(m_p.trackStart) + " s)");
        return false;
    }
    static void readFurther(TrackFile& track, TrackRecord& r) {
        for (int i = 0; i < kSamplingStep && readTrackRecord(track, r); ++i) {
        }
    }
    double x(double tp) const { return m_xs * tp; }
    double yOf(double y) const { return m_heightWu - m_ys * y; }
    void segment(int lane, double p, double q, double tp, double y, surface::Colour c) {
        m_form.pic[lane - 1]->line(x(p), yOf(q), x(tp), yOf(y), c);
        constexpr double kWu = surface::kWindowUnitsPerPixel;
        m_touching.segment(lane - 1, m_trajectory, x(p) / kWu, yOf(q) / kWu, x(tp) / kWu,
                           yOf(y) / kWu);
        ++m_segments;
    }

    app::Form& m_form;
    TrackParameters m_p;
    double m_xs;
    double m_ys;
    double m_heightWu;
    TouchingColumns& m_touching;
    std::int64_t m_trajectory = 0;
    long m_segments = 0;
};

}  // namespace

fs::path trackFolder(const fs::path& baseFolder, int trackSet) {
    return baseFolder / ("track files " + std::to_string(trackSet));
}

void importTrackFiles(app::Form& form, const fs::path& baseFolder, int trackSet) {
    const fs::path folder = trackFolder(baseFolder, trackSet);
    const std::string what = "Track folder '" + folder.string() + "'";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        form.ui.status(what + " not imported: it does not exist.");
        return;
    }
    const basic::Expected<TrackParameters> read = readTrackParameters(folder / "parameters.txt");
    if (!read) {
        form.ui.status(what + " not imported: " + basic::describe(read.problem()) + ".");
        return;
    }
    const TrackParameters& p = *read;
    const double span = p.trackEnd - p.trackStart;
    if (!(span > 0) || !(p.trackLength > 0)) {
        form.ui.status(what +
                       " not imported: parameters.txt needs trackEnd after trackStart "
                       "and a trackLength above 0 (it holds " +
                       basic::numberText(p.trackOffset) + ", " + basic::numberText(p.trackLength) +
                       ", " + basic::numberText(p.trackStart) + ", " +
                       basic::numberText(p.trackEnd) + ").");
        return;
    }
    const double widthWu = basic::roundHalfEven(
        kPictureScale * (10 * ((15 * span) / (3600.0 / 2500))) * form.import.timeResolution);
    const double heightWu = kHeightWu * form.import.distanceResolution;
    if (!holdsAPixelColumn(widthWu)) {
        form.ui.status(what + " not imported: a window of " + basic::numberText(span) +
                       " s is too short for one pixel column of the lane images.");
        return;
    }
    if (widthWu / surface::kWindowUnitsPerPixel > kMaxImportWidthPx) {
        form.ui.status(what + " not imported: a window of " + basic::numberText(span) +
                       " s makes lane images wider than " + basic::numberText(kMaxImportWidthPx) +
                       " pixels.");
        return;
    }
    if (const std::string why = tooLargeForImport(widthWu, heightWu); !why.empty()) {
        form.ui.status(what + " not imported: at this resolution " + why + ".");
        return;
    }
    form.import.trackOffset = p.trackOffset;
    form.import.trackLength = p.trackLength;
    form.import.trackStart = p.trackStart;
    form.import.trackEnd = p.trackEnd;
    form.currentDir = folder;

    std::string listError;
    const std::vector<fs::path> files = trackFiles(folder, listError);
    prepareLaneImages(form, widthWu, heightWu);
    // The zoom view's slot is blank already; the slots above it may hold a larger set's images.
    app::clearSlotsFrom(form, kImportedLanes + 1);
    Problems skippedFiles, skippedLines;
    TouchingColumns touching(kImportedLanes, static_cast<int>(form.pic[0]->clientWidth()),
                             static_cast<int>(form.pic[0]->clientHeight()));
    TrackDrawer drawer(form, p, widthWu, heightWu, touching);
    form.ui.progress("Importing " + what, 0);
    for (std::size_t i = 0; i < files.size(); ++i) {
        drawer.draw(files[i], static_cast<std::int64_t>(i), skippedFiles, skippedLines);
        form.ui.progress("Importing " + what,
                         static_cast<double>(i + 1) / static_cast<double>(files.size()));
    }
    bakeLaneImages(form);
    app::changeText(form, TextId::Text1_0, basic::numberText(kImportedLanes - 1.0));
    form.ML = kImportedLanes;
    app::changeText(form, TextId::Text5_1, basic::numberText(span / 60));
    app::changeText(form, TextId::Text4, basic::numberText(0.3048 * p.trackLength));
    form.ui.done();

    std::vector<std::string> notes;
    if (!listError.empty()) notes.push_back(listError);
    if (files.empty() && listError.empty()) notes.push_back("it holds no track file (rw*.txt)");
    if (!skippedFiles.empty())
        notes.push_back("of " + std::to_string(files.size()) + " track files, " +
                        skippedFiles.summary("file"));
    if (!skippedLines.empty()) notes.push_back(skippedLines.summary("line"));
    if (!notes.empty()) {
        std::string text = what + ": ";
        for (std::size_t i = 0; i < notes.size(); ++i) text += (i ? "; " : "") + notes[i];
        form.ui.status(text + ".");
    }
    // The last note, the one the status bar keeps: what was made, and how well it resolves.
    constexpr double kWu = surface::kWindowUnitsPerPixel;
    form.ui.status("From Orvex: " + std::to_string(drawer.segments()) + " segments of " +
                   std::to_string(files.size()) + " track files of '" + folder.string() +
                   "' drawn into lane images 1 to " + std::to_string(kImportedLanes) + " at " +
                   pixelSpanText(kWu * span / widthWu, kWu * 0.3048 * p.trackLength / heightWu) +
                   "; " + touchingReport(touching, kImportedLanes) + ".");
}

}  // namespace import
