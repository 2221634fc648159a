// SPDX-License-Identifier: MIT
#include "extract_command.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <QGuiApplication>

#include "app/list_file.h"
#include "basic/files.h"
#include "basic/messages.h"
#include "extract/extraction.h"
#include "extract/newell_pairs.h"
#include "extract/path_files.h"
#include "extract/score.h"

namespace kymomain {

namespace {

namespace fs = std::filesystem;

// Runs a command line that turns each lane bitmap of an image set into vector paths and writes
// them as files. The arguments are parsed first, then the list file, its two numbers and the
// optional vehicles file are read; a failure in any of these returns before anything is written.
// After that the lanes are handled one by one, and a lane that fails only marks the run as failed
// while the others go on. Each loaded lane's paths stay in memory until the end, because the
// combined file is written from them after the loop.
constexpr std::string_view kUsage =
    "usage: kymolane extract SET [--out DIR] [--score VEHICLES]\n"
    "  writes paths<N>.csv and pairs<N>.csv for each lane image N of the image set SET\n"
    "  (Open_all.txt) and paths_ngsim.txt for them all, into DIR (default: SET's folder);\n"
    "  with --score, holds the paths against the simulated vehicles of VEHICLES\n";

constexpr int kMaxLanes = 20;

struct Options {
    fs::path set;
    std::optional<fs::path> out;
    std::optional<fs::path> score;
};

// Starts at 2 because argv[0] is the program and argv[1] the command word. When --out or --score
// is given twice, the later value replaces the earlier one.
std::optional<Options> parse(int argc, char** argv, std::ostream& err) {
    Options o;
    bool haveSet = false;
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option in last place has no value, fails this test and ends in the last branch as
        // unexpected, since it starts with a dash. The value itself is taken as it stands, even
        // with a leading dash.
        if ((arg == "--out" || arg == "--score") && i + 1 < argc) {
            (arg == "--out" ? o.out : o.score) = fs::path(argv[++i]);
        } else if (!arg.starts_with('-') && !haveSet) {
            o.set = arg;
            haveSet = true;
        } else {
            err << "kymolane extract: unexpected argument '" << arg << "'\n";
            return std::nullopt;
        }
    }
    if (!haveSet) {
        err << "kymolane extract: which image set? (an Open_all.txt)\n";
        return std::nullopt;
    }
    return o;
}

std::optional<double> number(const std::string& text) {
    // std::stod throws when the text starts with no number or its value is out of a double's
    // range; both become nullopt, so the caller can report them.
    try {
        std::size_t used = 0;
        const double v = std::stod(text, &used);
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

std::string fixed(double v, int decimals) {
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", decimals, v);
    return b;
}

// Sets failed on an error and never clears it, so one flag can be passed through all the writes
// and still hold an early failure at the end.
void tellWritten(const basic::Status& status, const fs::path& file, std::ostream& out,
                 std::ostream& err, bool& failed) {
    if (status) {
        out << "  wrote " << basic::placedName(file) << "\n";
    } else {
        err << "kymolane extract: " << basic::describe(status.problem()) << "\n";
        failed = true;
    }
}

}  // namespace

int runExtract(int argc, char** argv, std::ostream& out, std::ostream& err) {
    // Pictures are decoded without a display; an explicit platform choice is kept.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Must come after setenv, as Qt picks its platform here, and before parse, as Qt takes the
    // options it knows itself out of argc and argv.
    QGuiApplication app(argc, argv);
    const std::optional<Options> options = parse(argc, argv, err);
    if (!options) {
        err << kUsage;
        return 2;
    }
    std::string error;
    const std::optional<std::string> listText =
        basic::readRegularFile(options->set, std::size_t(1) << 20, error);
    if (!listText) {
        err << "kymolane extract: cannot read " << options->set.string() << ": " << error << "\n";
        return 1;
    }
    const basic::Expected<app::ImageList> list = app::parseImageList(*listText, kMaxLanes);
    if (!list) {
        err << "kymolane extract: " << options->set.string() << ": "
            << basic::describe(list.problem()) << "\n";
        return 1;
    }
    const std::optional<double> length = number(list->lengthText);
    const std::optional<double> duration = number(list->durationText);
    // Written as !(x > 0) so that NaN, which std::stod accepts, is refused along with zero and
    // negative values.
    if (!length || !duration || !(*length > 0) || !(*duration > 0)) {
        err << "kymolane extract: " << options->set.string()
            << ": L and T must be positive numbers\n";
        return 1;
    }
    // Empty when no score was asked for, which differs from a vehicles file that lists no lanes:
    // then each loaded lane is still scored, against no vehicles.
    std::optional<std::vector<std::vector<extract::TruePath>>> truth;
    if (options->score) {
        auto read = extract::readSimulatedVehicles(*options->score);
        if (!read) {
            err << "kymolane extract: " << basic::describe(read.problem()) << "\n";
            return 1;
        }
        truth = *std::move(read);
    }
    // Empty for a bare file name such as Open_all.txt; the joined names are then relative to the
    // current directory.
    const fs::path folder = options->set.parent_path();
    const fs::path outDir = options->out.value_or(folder);
    if (options->out) {
        std::error_code ec;
        fs::create_directories(outDir, ec);
    }

    bool failed = false;
    // Sized once for all lanes and never resized, since forNgsim keeps pointers to its elements
    // until the combined file is written.
    std::vector<std::vector<extract::Path>> lanePaths(list->names.size());
    std::vector<extract::LanePaths> forNgsim;
    for (std::size_t i = 0; i < list->names.size(); ++i) {
        // Lanes are numbered from 1 by their place in the list: i = 0 gives lane 1, paths1.csv and
        // pairs1.csv. A lane that fails to load keeps its number, so later ones don't shift.
        const int lane = static_cast<int>(i) + 1;
        const fs::path bitmap = folder / list->names[i];
        surface::Surface picture;
        if (const basic::Status loaded = picture.load(bitmap); !loaded) {
            err << "kymolane extract: lane " << lane << ": " << basic::describe(loaded.problem())
                << "\n";
            failed = true;
            continue;
        }
        const int w = picture.clientWidth(), h = picture.clientHeight();
        const measure::Scales scales = extract::laneScales(w, h, *length, *duration);
        lanePaths[i] = extract::extractPaths(picture);
        const std::vector<extract::Path>& paths = lanePaths[i];
        std::size_t points = 0;
        for (const extract::Path& p : paths) points += p.points.size();
        const std::vector<extract::NewellPair> pairs = extract::newellPairs(paths, scales);
        out << "lane " << lane << " (" << list->names[i] << "): " << paths.size() << " paths, "
            << points << " points, " << pairs.size() << " leader-follower pairs";
        // Medians are told only when there are pairs to take them from.
        if (!pairs.empty()) {
            std::vector<double> taus, ds;
            for (const extract::NewellPair& p : pairs) {
                taus.push_back(p.tauS);
                ds.push_back(p.dM);
            }
            out << " (median tau " << fixed(extract::quartiles(taus).median, 3) << " s, d "
                << fixed(extract::quartiles(ds).median, 3) << " m)";
        }
        out << "\n";
        const fs::path pathsCsv = outDir / ("paths" + std::to_string(lane) + ".csv");
        tellWritten(extract::writePathsCsv(pathsCsv, paths, scales), pathsCsv, out, err, failed);
        const fs::path pairsCsv = outDir / ("pairs" + std::to_string(lane) + ".csv");
        tellWritten(extract::writePairsCsv(pairsCsv, pairs), pairsCsv, out, err, failed);
        forNgsim.push_back({lane, &paths, scales});

        if (truth) {
            static const std::vector<extract::TruePath> none;
            // Vehicles are matched to lanes by index, entry 0 to lane 1. A lane past the end of
            // the list is scored against the empty one.
            const std::vector<extract::TruePath>& vehicles = i < truth->size() ? (*truth)[i] : none;
            const extract::LaneScore s = extract::scorePaths(paths, vehicles, scales, w, h);
            out << "  score: recall " << s.foundVehicles << "/" << s.trueVehicles << " = "
                << fixed(100 * s.recall(), 2) << " %, precision " << s.matchedPaths << "/"
                << s.paths << " = " << fixed(100 * s.precision(), 2) << " %, error median "
                << fixed(s.medianErrorRows, 3) << " p95 " << fixed(s.p95ErrorRows, 3)
                << " px, row offset at the column's time median " << fixed(s.medianRowOffset, 3)
                << " p95 " << fixed(s.p95RowOffset, 3) << " rows, coverage mean "
                << fixed(100 * s.meanCoverage, 2) << " % min " << fixed(100 * s.minCoverage, 2)
                << " %\n";
        }
    }
    // Written even after a lane failed, from the lanes that did load; the exit status is still 1
    // then.
    const fs::path ngsim = outDir / "paths_ngsim.txt";
    tellWritten(extract::writeNgsimFile(ngsim, forNgsim), ngsim, out, err, failed);
    return failed ? 1 : 0;
}

}  // namespace kymomain
