// SPDX-License-Identifier: MIT
#include "badinput/bad_input.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <sstream>

#include <QBuffer>
#include <QImage>

namespace badinput {

namespace {

// Gives the bad-input tests the means to provoke a failure and to judge the run afterwards. One
// part builds input: BMP headers written byte by byte, vehicle records, and a folder in which
// nothing can be created. Another reads a finished run: its exit status, its notes on stderr and
// its pictures. Session joins them: it writes good results, runs the bad steps in the same script
// and compares the files. These two sides are shared by SetUp and firstResultsKept, which
// regenerates the expected pictures instead of storing them.
constexpr int kLaneW = 300, kLaneH = 100;

// Writes the low byte first, as BMP headers need: 24 becomes 18 00 in hex. The string must already
// reach past at + 1, since nothing here makes it grow.
void put16(std::string& s, std::size_t at, std::uint16_t v) {
    s[at] = static_cast<char>(v & 0xff);
    s[at + 1] = static_cast<char>(v >> 8);
}
void put32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

// Collects status and message lines in the order they were printed, without their prefixes; other
// stderr lines are left out.
std::vector<std::string> notes(const e2e::ScriptRun& run) {
    std::vector<std::string> found;
    for (const std::string& line : testing_support::lines(run.err))
        for (const char* prefix : {"status: ", "message: "})
            if (line.rfind(prefix, 0) == 0) found.push_back(line.substr(std::strlen(prefix)));
    return found;
}

}  // namespace

::testing::AssertionResult survived(const e2e::ScriptRun& run, int code) {
    if (run.exitCode == code) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "exit status " << run.exitCode << " (wanted " << code << ", -1 is a crash or a "
           << "time-out); stderr:\n"
           << run.err;
}

::testing::AssertionResult told(const e2e::ScriptRun& run,
                                const std::vector<std::string>& fragments) {
    for (const std::string& note : notes(run)) {
        bool all = true;
        // The fragments have to meet in a single note; finding them spread over two notes does not
        // count.
        for (const std::string& f : fragments) all = all && note.find(f) != std::string::npos;
        if (all) return ::testing::AssertionSuccess();
    }
    auto failure = ::testing::AssertionFailure() << "no note holds all of:";
    for (const std::string& f : fragments) failure << " [" << f << "]";
    return failure << "\nstderr:\n" << run.err;
}

std::string fill(std::string text, const std::string& key, const std::string& value) {
    // The search goes on behind the inserted value, so a value that contains the key is not
    // expanded again and the loop ends. The key must not be empty.
    for (std::size_t at = text.find(key); at != std::string::npos;
         at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

// GoogleTest does not take blanks or punctuation in the name of a parameterised test. "# of areas:
// eta click" becomes "OfAreasEtaClick". Descriptions that differ only in punctuation or in the
// case of a word's first letter would give the same name, and names in a suite must differ.
std::string testName(const std::string& description) {
    std::string name;
    bool wordStart = true;
    for (char c : description) {
        const bool alnum = std::isalnum(static_cast<unsigned char>(c)) != 0;
        if (alnum)
            name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        wordStart = !alnum;
    }
    return name;
}

// The quotes keep a path with blanks, such as one in "track files 5", together as one token.
std::string token(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

std::string bmpBytes(int w, int h) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    testing_support::laneImage(w, h, 1).convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
    return bytes.toStdString();
}

std::string bmpClaiming(std::int32_t w, std::int32_t h) {
    // 14 bytes of file header and 40 of info header, then 16 zero bytes of pixel data, however
    // many pixels the header claims.
    std::string s(54 + 16, '\0');
    s[0] = 'B';
    s[1] = 'M';
    put32(s, 2, static_cast<std::uint32_t>(s.size()));
    put32(s, 10, 54);
    put32(s, 14, 40);
    // A negative side is stored as its two's complement: -1 becomes FF FF FF FF.
    put32(s, 18, static_cast<std::uint32_t>(w));
    put32(s, 22, static_cast<std::uint32_t>(h));
    put16(s, 26, 1);
    put16(s, 28, 24);
    return s;
}

std::string os2BmpClaiming(std::uint16_t w, std::uint16_t h) {
    // 14 bytes of file header and 12 of OS/2 header, so the pixel data starts at 26.
    std::string s(26 + 16, '\0');
    s[0] = 'B';
    s[1] = 'M';
    put32(s, 2, static_cast<std::uint32_t>(s.size()));
    put32(s, 10, 26);
    put32(s, 14, 12);
    put16(s, 18, w);
    put16(s, 20, h);
    put16(s, 22, 1);
    put16(s, 24, 24);
    return s;
}

long long largestChildBytes() {
    // This is a maximum over the children already waited for, so it does not fall: after one large
    // child, a smaller one leaves it unchanged.
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<long long>(usage.ru_maxrss) * 1024;  // Linux counts kilobytes
}

Unwritable::Unwritable(fs::path folder, std::vector<std::string> files,
                       std::vector<std::string> folders)
    : m_folder(std::move(folder)), m_permissions(geteuid() != 0) {
    if (m_permissions) {
        // Reading and searching stay allowed, so a set that is already in the folder can still be
        // opened.
        fs::permissions(m_folder, fs::perms::owner_read | fs::perms::owner_exec);
        return;
    }
    // Opening a folder for writing fails with EISDIR, and making a folder where a file stands
    // fails with EEXIST; the reason functions return the matching texts.
    for (const std::string& f : files) fs::create_directories(m_folder / f);
    for (const std::string& f : folders) testing_support::writeText(m_folder / f, "in the way");
}

// Write permission has to come back before the owner of the folder can delete its contents, so
// this object must go first. The error code overload keeps the destructor from throwing.
Unwritable::~Unwritable() {
    std::error_code ec;
    if (m_permissions) fs::permissions(m_folder, fs::perms::owner_all, ec);
}

std::string Unwritable::fileReason() const {
    return reason(m_permissions ? EACCES : EISDIR);
}

std::string Unwritable::logReason() const {
    return m_permissions ? ": " + reason(EACCES) : " is a folder, not a regular file";
}

std::string Unwritable::folderReason() const {
    return reason(m_permissions ? EACCES : EEXIST);
}

std::string reason(int error) {
    return std::strerror(error);
}

void writeNgsimFile(const fs::path& file) {
    std::ostringstream text;
    for (int vehicle = 1; vehicle <= 3; ++vehicle)
        for (int frame = 0; frame < 200; ++frame)
            text << vehicle << ' ' << frame << " 200 "
                 << 1113433135300LL + (frame + 20 * vehicle) * 100 << " 10 " << 100 + 3 * frame
                 << " 0 0 15 6 2 30 0 " << vehicle << " 0 0 0 0\n";
    testing_support::writeText(file, text.str());
}

fs::path writeTrackFolder(const fs::path& base) {
    const fs::path folder = base / "track files 5";
    fs::create_directories(folder);
    testing_support::writeText(folder / "parameters.txt", "0\n3000\n0\n60\n");
    std::ostringstream track;
    track << "header\n";
    // The last of the 600 records is at time 59900 and position 2995, just under the 3000 in
    // parameters.txt.
    for (int i = 0; i < 600; ++i) track << i * 100 << " 0 0 " << i * 5 << "\n";
    testing_support::writeText(folder / "rw1.txt", track.str());
    return folder;
}

// A picture that cannot be read has no rows, so the result is 0, the same as for an all-white one.
int inkPixels(const fs::path& picture) {
    const QImage image(QString::fromStdString(picture.string()));
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) != 0xffffff) ++ink;
    return ink;
}

void Session::SetUp() {
    for (const fs::path& f : {first(), second()}) {
        fs::create_directories(f);
        testing_support::writeImageSet(f, 2, kLaneW, kLaneH, 500, 15);
    }
}

// The text typed into Text3 gives the saved pictures their "first" prefix, which firstResultsKept
// looks for.
std::string Session::prologue(const fs::path& folder) {
    return "answer " + token(folder / "Open_all.txt") +
           "\n"
           "menu mnuSquare\ndrag pic(0) 30 10 200 80\n"
           "type Text3 first\nmenu mnuSave\n";
}

// The bad steps run in the same process as the prologue, with its set still open.
e2e::ScriptRun Session::run(const std::string& badSteps) {
    return e2e::runScript(runFolder(), prologue(first()) + badSteps);
}

::testing::AssertionResult Session::firstResultsKept() const {
    const auto log = testing_support::lines(testing_support::readText(first() / "Edie.txt"));
    // The size is tested first, because the later terms index three lines. Of the record, just the
    // leading lane number is compared, not the measured values.
    const bool logKept = log.size() >= 3 &&
                         log[0] == " Lane         Speed         Density       Flow          X1" &&
                         log[1] == "**NEW SQUARE:**" && log[2].rfind(" 1 ", 0) == 0;
    if (!logKept) {
        auto failure = ::testing::AssertionFailure() << "first/Edie.txt lost its first lines:";
        for (const std::string& line : log) failure << "\n  " << line;
        return failure;
    }
    for (int lane = 1; lane <= 2; ++lane) {
        const fs::path saved = first() / ("first_Lane_" + std::to_string(lane) + ".bmp");
        const QImage image(QString::fromStdString(saved.string()));
        const QImage want = testing_support::laneImage(kLaneW, kLaneH, lane);
        // QImage comparison also looks at the format, hence the conversion. A missing file loads
        // as a null image, which differs from the wanted one too.
        if (image.convertToFormat(QImage::Format_RGB32) != want)
            return ::testing::AssertionFailure() << saved << " is gone or changed";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace badinput
