// SPDX-License-Identifier: MIT
// Sessions killed (SIGKILL) at random moments of the wave series and the text exports: the
// Line with "Plot eta in line mode" (out/eta_i.bmp), the Click (h-s) (out/out.txt and
// out/Spacing_lane_N.bmp) and traj2txt in both formats (traj.txt, traj_k.txt). Each series
// draws more onto its panel, so no one file is the "new" one; instead every final name must
// hold the file of before the session, stay absent when it was absent, or hold a complete
// file of its kind. The next complete session leaves no partial file behind.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include <QByteArray>
#include <QImage>

#include "e2e/run_script.h"
#include "support/image_set_fixture.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using testing_support::readText;

constexpr int kKills = 12;
constexpr int kRounds = 20;
// The lanes: L = h + 4 m and T = (w + 4) / 60 min make a column one second and a row one metre.
constexpr int kWidth = 400, kHeight = 160;

std::string token(const fs::path& p) {
    return "\"" + p.string() + "\"";
}

// Lane `lane`: vehicles creeping downstream at half a row per column, each `gap` seconds and
// metres behind the one before, so every click and every line meets leaders and followers.
QImage creepingLane(int lane) {
    const int gap = lane == 1 ? 10 : 14;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int c = 20; c < kHeight + kWidth / 2; c += gap + gap / 2)
        for (int x = 0; x < kWidth; ++x) {
            const int y = c - x / 2;
            if (y >= 0 && y < kHeight) image.setPixel(x, y, qRgb(0, 0, 0));
        }
    return image;
}

// ---- What a complete file of each kind looks like.

std::uint32_t le32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// Why `bytes` is not a complete bitmap; empty when it is one: its header's file size is its
// length and it decodes at the header's dimensions.
std::string bitmapFault(const std::string& bytes) {
    if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0) return "no bitmap header";
    if (le32(bytes, 2) != bytes.size())
        return "the header says " + std::to_string(le32(bytes, 2)) + " bytes";
    const auto width = static_cast<std::int32_t>(le32(bytes, 18));
    const auto height = static_cast<std::int32_t>(le32(bytes, 22));
    QImage image;
    if (!image.loadFromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), "BMP"))
        return "it does not decode";
    if (image.width() != width || image.height() != std::abs(height))
        return "it decodes at " + std::to_string(image.width()) + " x " +
               std::to_string(image.height());
    return {};
}

// A number as a print item writes it: a blank or minus, no zero before the point, a blank.
const std::string kItem = R"([ -](?:\d+|\d*\.\d+)(?:E[+-]\d{2,})? )";
// A number as the pairs of traj.txt write it.
const std::string kPlain = R"(-?\d+(?:\.\d+)?(?:E[+-]\d{2,})?)";

// Whether `line` is `items` print items, each starting at a print zone (every 14 columns),
// the padding between them blank and the last one ending the line.
bool printZoneRecord(const std::string& line, int items) {
    static const std::regex item(kItem);
    std::size_t at = 0;
    int found = 0;
    for (auto m = std::sregex_iterator(line.begin(), line.end(), item); m != std::sregex_iterator();
         ++m) {
        const auto start = static_cast<std::size_t>(m->position());
        if (start % 14 != 0 || line.find_first_not_of(' ', at) < start) return false;
        at = start + static_cast<std::size_t>(m->length());
        ++found;
    }
    return found == items && at == line.size();
}

enum class Kind { Bitmap, Spacings, Mathematica, Columns };

// Why `bytes` is not a complete file of its kind; empty when it is one. A text file is a
// sequence of CR LF lines, each a whole record; the spacing file starts with its title line.
// Every export of these sessions holds at least one record.
std::string fault(Kind kind, const std::string& bytes) {
    if (kind == Kind::Bitmap) return bitmapFault(bytes);
    if (bytes.size() < 2 || bytes.compare(bytes.size() - 2, 2, "\r\n") != 0)
        return "the last line is cut short";
    static const std::regex pairs("data=\\{\\{" + kPlain + "," + kPlain + "\\}(?:, \\{" + kPlain +
                                  "," + kPlain + "\\})*\\};");
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", at);
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    std::size_t first = 0;
    if (kind == Kind::Spacings) {
        if (lines[0] != "Lane          Tme, s        Spacing(m)    Vleader(kph)")
            return "the title line is \"" + lines[0] + "\"";
        first = 1;
    }
    if (lines.size() == first) return "it holds no record";
    for (std::size_t i = first; i < lines.size(); ++i) {
        const bool whole = kind == Kind::Mathematica
                               ? std::regex_match(lines[i], pairs)
                               : printZoneRecord(lines[i], kind == Kind::Spacings ? 4 : 2);
        if (!whole) return "line " + std::to_string(i + 1) + " is \"" + lines[i] + "\"";
    }
    return {};
}

// ---- The files of the sessions, as names relative to the working folder.

// The kind of a file these sessions write, or none for any other file.
std::optional<Kind> kindOf(const std::string& name) {
    const fs::path p(name);
    if (p.extension() == ".part") return std::nullopt;
    if (name.starts_with("out/") && p.extension() == ".bmp") return Kind::Bitmap;
    if (name == "out/out.txt") return Kind::Spacings;
    if (name == "traj.txt") return Kind::Mathematica;
    if (p.parent_path().empty() && p.stem().string().starts_with("traj_") &&
        p.extension() == ".txt")
        return Kind::Columns;
    return std::nullopt;
}

using Contents = std::map<std::string, std::string>;

class InterruptedSeries : public ::testing::Test {
protected:
    fs::path work() const { return m_dir.path(); }

    void SetUp() override {
        std::string list = "2\n";
        for (int lane = 1; lane <= 2; ++lane) {
            const std::string name = "lane" + std::to_string(lane) + ".bmp";
            creepingLane(lane).save(QString::fromStdString((work() / name).string()), "BMP");
            list += name + "\n";
        }
        list += std::to_string(kHeight + 4) + "\n" + std::to_string((kWidth + 4) / 60.0) + "\n";
        testing_support::writeText(work() / "Open_all.txt", list);
    }

    // A session of `rounds` rounds, each: a Line at 45 degrees with the eta series of every
    // vehicle it crosses, both traj2txt exports of the line's box, and a Click (h-s) on a
    // follower in each lane. `row` moves the line and the clicks, so that sessions differ.
    std::string script(int row, int rounds) const {
        const std::string r = std::to_string(row), r2 = std::to_string(row + 40);
        std::string s = "answer " + token(work() / "Open_all.txt") +
                        "\nmenu mnuOpen\nmenu mnuPlot_eta_in_line_mode\n";
        for (int i = 0; i < rounds; ++i)
            s += "menu mnuLine\ndrag pic(0) 25 " + r + " 65 " + r2 +
                 "\nanswer 1\nmenu mnuTrajToTxt\nanswer 2\nmenu mnuTrajToTxt\n"
                 "menu mnuHeadSpace\npress pic(0) 40 " +
                 r2 + "\nrelease pic(0) 40 " + r2 + "\npress pic(1) 40 " + r2 +
                 "\nrelease pic(1) 40 " + r2 + "\n";
        return s;
    }

    // Every file of the kinds the sessions write, by name.
    Contents snapshot() const {
        Contents c;
        for (const auto& entry : fs::recursive_directory_iterator(work())) {
            const std::string name = fs::relative(entry.path(), work()).generic_string();
            if (entry.is_regular_file() && kindOf(name)) c[name] = readText(entry.path());
        }
        return c;
    }

    // Makes the files of those kinds exactly `c`.
    void restore(const Contents& c) const {
        for (const auto& [name, bytes] : snapshot()) fs::remove(work() / name);
        for (const auto& [name, bytes] : c) testing_support::writeText(work() / name, bytes);
    }

    // The partial files written since `since` (all of them by default).
    std::vector<fs::path> partialFiles(fs::file_time_type since = fs::file_time_type::min()) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::recursive_directory_iterator(work()))
            if (entry.path().extension() == ".part" && entry.last_write_time() >= since)
                found.push_back(entry.path());
        return found;
    }

    // Runs the script and kills the program after `delay`; false when it had ended by then.
    bool runKilledAfter(const std::string& text, std::chrono::milliseconds delay) const {
        return e2e::runScriptKilledAfter(work(), work() / "killed.kymo", text, delay);
    }

    testing_support::TempDir m_dir;
};

// What is wrong with the files `now` after a session that started from `start`: each name
// holds its file of before, is still absent, or holds a complete file of its kind.
std::vector<std::string> faults(const Contents& start, const Contents& now) {
    std::vector<std::string> found;
    for (const auto& [name, bytes] : start)
        if (!now.contains(name)) found.push_back(name + " is gone");
    for (const auto& [name, bytes] : now) {
        const auto was = start.find(name);
        if (was != start.end() && was->second == bytes) continue;
        const std::string why = fault(*kindOf(name), bytes);
        if (!why.empty())
            found.push_back(name + " is not complete (" + std::to_string(bytes.size()) +
                            " bytes): " + why);
    }
    return found;
}

TEST_F(InterruptedSeries, LeaveEveryFileAsItWasAbsentOrComplete) {
    // The files before: one complete session, elsewhere on the lanes.
    auto run = runScript(work(), script(30, 1));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Contents before = snapshot();
    // A complete session of the rounds the killed ones make writes complete files of every kind.
    const auto started = std::chrono::steady_clock::now();
    run = runScript(work(), script(40, kRounds));
    const auto lasted = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Contents complete = snapshot();
    for (const Kind kind : {Kind::Bitmap, Kind::Spacings, Kind::Mathematica, Kind::Columns}) {
        int n = 0;
        for (const auto& [name, bytes] : complete) n += *kindOf(name) == kind;
        ASSERT_GT(n, 0) << "no file of kind " << static_cast<int>(kind) << " is written";
    }
    ASSERT_EQ(faults({}, complete), std::vector<std::string>());
    // Cut short by a byte, or empty, none of them passes for complete.
    for (const auto& [name, bytes] : complete) {
        EXPECT_NE(fault(*kindOf(name), bytes.substr(0, bytes.size() - 1)), "") << name;
        EXPECT_NE(fault(*kindOf(name), ""), "") << name;
    }
    int changed = 0;
    for (const auto& [name, bytes] : complete)
        changed += !before.contains(name) || before.at(name) != bytes;
    ASSERT_GT(changed, 0) << "the sessions must write other files than the one before";

    // Moments within the timed session, from its start to its last write.
    std::mt19937 random(20261222);
    std::uniform_int_distribution<long> moment(0, std::min<long>(lasted.count(), 3000));
    int killed = 0, partial = 0;
    for (int i = 0; i < kKills; ++i) {
        // Every other session starts with the files of before, the others without any.
        const Contents start = i % 2 == 0 ? before : Contents();
        restore(start);
        const std::chrono::milliseconds delay(moment(random));
        SCOPED_TRACE("killed after " + std::to_string(delay.count()) + " ms, starting " +
                     (i % 2 == 0 ? "with" : "without") + " the files");
        const auto killedSession = fs::file_time_type::clock::now();
        // Twice the rounds: a session slower than the one timed is still killed while it works.
        killed += runKilledAfter(script(40, 2 * kRounds), delay);
        partial += !partialFiles(killedSession).empty();
        EXPECT_EQ(faults(start, snapshot()), std::vector<std::string>());
    }
    EXPECT_GT(killed, kKills / 2) << "most sessions must be killed while they measure";
    std::cout << "[          ] " << killed << " of " << kKills << " sessions killed, " << partial
              << " of them while a file was being written\n";

    // A complete session replaces whatever partial files the kills left.
    run = runScript(work(), script(40, 1));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(partialFiles(), std::vector<fs::path>());
    EXPECT_EQ(faults({}, snapshot()), std::vector<std::string>());
}

}  // namespace
}  // namespace e2e
