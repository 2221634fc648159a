// SPDX-License-Identifier: MIT
#include "golden/golden_case.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include <QByteArray>
#include <QCryptographicHash>

#include "e2e/run_script.h"
#include "results/csv.h"
#include "results/result_row.h"
#include "support/image_set_fixture.h"
#include "support/sample_set.h"

namespace golden {

namespace fs = std::filesystem;
using testing_support::readText;
using testing_support::writeText;

namespace {

// The image set of the sample: what a case gets when it names no sample files.
const std::vector<std::string> kSampleImageSet = {"Open_all.txt", "lane1.bmp", "lane2.bmp",
                                                  "lane3.bmp"};
// The program's own stderr lines; the rest (Qt's notes about the platform) varies by machine.
const std::vector<std::string> kOwnStderr = {
    "dialog: ", "message: ", "popup: ", "script:", "status: "};
// Takes the place of the work folder's path in both captured streams, so the expectations hold
// wherever a case is replayed.
constexpr char kWorkMarker[] = "<work>";
constexpr char kDigestSuffix[] = ".sha256";
constexpr char kTableName[] = "Edie.csv";

// The search resumes behind the inserted text, so a `to` that contains `from` is not replaced
// again: "a" to "aa" turns "aba" into "aabaa".
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    // An empty `from` is found at every position, and with a non-empty `to` the loop would never
    // end.
    if (from.empty()) return text;
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string ownStderr(const std::string& err) {
    std::string kept;
    for (const std::string& line : testing_support::lines(err)) {
        // rfind limited to position 0 is a prefix test: "status: " further along a line does not
        // keep it.
        const bool own = std::any_of(kOwnStderr.begin(), kOwnStderr.end(),
                                     [&](const auto& p) { return line.rfind(p, 0) == 0; });
        if (own) kept += line + "\n";
    }
    return kept;
}

// Keys are relative paths with '/' on every platform, in sorted order. A missing folder gives an
// empty map, so a case without expected/ expects no files; folders themselves leave no entry.
std::map<std::string, std::string> filesUnder(const fs::path& folder) {
    std::map<std::string, std::string> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        files[fs::relative(entry.path(), folder).generic_string()] = readText(entry.path());
    }
    return files;
}

// Where two texts first differ, as "line N: expected ... got ...", or as a byte offset for
// binary files.
std::string firstDifference(const std::string& expected, const std::string& got) {
    const auto binary = [](const std::string& s) { return s.find('\0') != std::string::npos; };
    // A NUL byte in either text is enough to treat both as binary.
    if (binary(expected) || binary(got)) {
        // The four-iterator form stops at the end of the shorter text: for 3 bytes that begin a
        // text of 5, the offset reported is 3. Offsets count from 0, line numbers below from 1.
        const auto at = std::mismatch(expected.begin(), expected.end(), got.begin(), got.end());
        return std::to_string(expected.size()) + " bytes expected, " + std::to_string(got.size()) +
               " written, first difference at byte " + std::to_string(at.first - expected.begin());
    }
    const auto e = testing_support::lines(expected), g = testing_support::lines(got);
    for (std::size_t i = 0; i < std::max(e.size(), g.size()); ++i) {
        const std::string el = i < e.size() ? e[i] : "(no line)";
        const std::string gl = i < g.size() ? g[i] : "(no line)";
        if (el != gl)
            return "line " + std::to_string(i + 1) + ": expected \"" + el + "\", got \"" + gl +
                   "\"";
    }
    // Callers pass only texts that differ, so when every line matches the difference must lie in
    // what splitting into lines drops.
    return "same lines, different line ends";
}

void expectText(std::vector<std::string>& problems, const std::string& what, const fs::path& file,
                const std::string& got) {
    // A missing expectation is a problem in itself, even when the program wrote nothing.
    if (!fs::exists(file)) {
        problems.push_back(what + ": no expectation " + file.filename().string());
        return;
    }
    const std::string expected = readText(file);
    if (expected != got) problems.push_back(what + ": " + firstDifference(expected, got));
}

}  // namespace

// Looks only at the direct subfolders of `root`. The sort matters because directory iteration has
// no specified order.
std::vector<std::string> caseNames(const fs::path& root) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root))
        if (entry.is_directory() && fs::exists(entry.path() / "session.kymo"))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

CaseSetup readCaseSetup(const fs::path& folder) {
    CaseSetup setup;
    const fs::path file = folder / "case.txt";
    // case.txt is optional: without it the case has no sample files or generated set, must exit
    // with 0 and leaves stderr unchecked.
    if (!fs::exists(file)) return setup;
    int number = 0;
    for (const std::string& line : testing_support::lines(readText(file))) {
        ++number;
        std::istringstream in(line);
        std::string word;
        // Blank and '#' lines are skipped only after being counted, so the number in an error is
        // the line's place in the file.
        if (!(in >> word) || word[0] == '#') continue;
        const auto fail = [&] {
            throw std::runtime_error(file.string() + ":" + std::to_string(number) +
                                     ": cannot read \"" + line + "\"");
        };
        if (word == "sample") {
            // Names add up over several "sample" lines. The default set comes in only while the
            // list is still empty, so a bare "sample" after "sample lane1.bmp" adds nothing.
            for (std::string name; in >> name;) setup.sampleFiles.push_back(name);
            if (setup.sampleFiles.empty()) setup.sampleFiles = kSampleImageSet;
        } else if (word == "lanes") {
            setup.generatedSet = true;
            // All five values must be there in this order: "lanes 3 400 200 500" lacks the
            // duration and throws.
            if (!(in >> setup.lanes >> setup.width >> setup.height >> setup.length >>
                  setup.duration))
                fail();
        } else if (word == "exit") {
            if (!(in >> setup.exitCode)) fail();
        } else if (word == "stderr") {
            setup.pinStderr = true;
        } else {
            fail();
        }
    }
    return setup;
}

std::string sha256Hex(const std::string& bytes) {
    // fromRawData borrows the string's bytes without copying them; that holds because the hash is
    // finished before `bytes` can go away. toHex gives lower-case digits, the form compare()
    // matches exactly.
    return QCryptographicHash::hash(
               QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())),
               QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

std::map<std::string, std::string> fileDigests(const fs::path& folder) {
    std::map<std::string, std::string> digests;
    for (const auto& [name, bytes] : filesUnder(folder)) digests[name] = sha256Hex(bytes);
    return digests;
}

// Later layers overwrite earlier ones of the same name: sample files, then the generated set, then
// inputs/, then the script. So a case can replace a single sample file by putting its own into
// inputs/.
Outcome runCase(const fs::path& caseFolder, const fs::path& work) {
    const CaseSetup setup = readCaseSetup(caseFolder);
    for (const std::string& name : setup.sampleFiles)
        fs::copy_file(testing_support::sampleSet() / name, work / name,
                      fs::copy_options::overwrite_existing);
    if (setup.generatedSet)
        testing_support::writeImageSet(work, setup.lanes, setup.width, setup.height, setup.length,
                                       setup.duration);
    if (fs::is_directory(caseFolder / "inputs"))
        fs::copy(caseFolder / "inputs", work,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const std::string script = readText(caseFolder / "session.kymo");
    writeText(work / "session.kymo", script);

    // Taken after the whole setup and before the replay, so that inputs and session.kymo do not
    // count as output unless the program changes them.
    const auto before = fileDigests(work);
    const e2e::ScriptRun run = e2e::runScript(work, script);
    Outcome outcome;
    outcome.exitCode = run.exitCode;
    for (const std::string& line : run.out) outcome.out += line + "\n";
    outcome.out = replaceAll(outcome.out, work.string(), kWorkMarker);
    outcome.err = replaceAll(ownStderr(run.err), work.string(), kWorkMarker);
    // A file counts as written when it is new or its digest changed; one rewritten with the same
    // bytes does not. The reference is not const so that the bytes can be moved out of the
    // temporary map.
    for (auto& [name, bytes] : filesUnder(work)) {
        const auto was = before.find(name);
        if (was == before.end() || was->second != sha256Hex(bytes))
            outcome.written[name] = std::move(bytes);
    }
    // Only a table at the top of the work folder matches this key. Taking it out of `written`
    // keeps it from being compared byte for byte or saved as an expectation.
    if (const auto table = outcome.written.find(kTableName); table != outcome.written.end()) {
        outcome.table = std::move(table->second);
        outcome.written.erase(table);
    }
    return outcome;
}

// The table beside the log has its header and one logged row per record of the log (an Edie
// measurement, an eta or a spacing record: the lines that start with a lane number).
void expectTableOfLog(std::vector<std::string>& problems, const Outcome& outcome) {
    if (!outcome.table) return;
    // A log the replay did not write or change counts as no records, and the table may then hold
    // no logged rows. The header line " Lane ..." is not counted, as a letter follows its space.
    const auto log = outcome.written.find("Edie.txt");
    std::size_t records = 0;
    if (log != outcome.written.end())
        for (const std::string& line : testing_support::lines(log->second))
            if (line.size() > 1 && line[0] == ' ' &&
                std::isdigit(static_cast<unsigned char>(line[1])))
                ++records;
    // `pos` is carried from one readCsvRecord call to the next, so the header has to be read
    // before the rows.
    std::size_t pos = 0, logged = 0;
    std::string error;
    const auto header = results::readCsvRecord(*outcome.table, pos, error);
    if (!header || *header != results::columnNames()) {
        problems.push_back(std::string(kTableName) + ": no header row");
        return;
    }
    while (const auto row = results::readCsvRecord(*outcome.table, pos, error)) {
        // The width is checked before fields are picked by index, since at() would throw on a
        // short row. The first bad row ends the check, as the count would mean little after it.
        if (row->size() != header->size()) {
            problems.push_back(std::string(kTableName) + ": a row of " +
                               std::to_string(row->size()) + " fields");
            return;
        }
        // A wave fit and a fundamental diagram are logged as marker lines, not records.
        if (row->at(header->size() - 2) == "logged" && row->at(3) != "wave fit" &&
            row->at(3) != "fundamental diagram")
            ++logged;
    }
    if (logged != records)
        problems.push_back(std::string(kTableName) + ": " + std::to_string(logged) +
                           " logged rows, the log has " + std::to_string(records) + " records");
}

// Gathers every kind of difference instead of stopping at the first, so one run shows them all.
// Files are checked both ways: expected ones that are missing or differ, then written ones nobody
// expected.
std::vector<std::string> compare(const fs::path& caseFolder, const CaseSetup& setup,
                                 const Outcome& outcome) {
    std::vector<std::string> problems;
    expectTableOfLog(problems, outcome);
    if (outcome.exitCode != setup.exitCode)
        problems.push_back("exit status " + std::to_string(outcome.exitCode) + ", expected " +
                           std::to_string(setup.exitCode));
    expectText(problems, "stdout", caseFolder / "stdout.txt", outcome.out);
    if (setup.pinStderr) expectText(problems, "stderr", caseFolder / "stderr.txt", outcome.err);

    std::set<std::string> expectedNames;
    for (const auto& [name, bytes] : filesUnder(caseFolder / "expected")) {
        // "lane1.bmp.sha256" stands for the digest of lane1.bmp, unless the replay itself wrote a
        // file of that full name; then it is compared as an ordinary file.
        const bool digest = name.ends_with(kDigestSuffix) &&
                            !outcome.written.contains(name);  // a written .sha256 is a file
        const std::string target =
            digest ? name.substr(0, name.size() - std::string(kDigestSuffix).size()) : name;
        // The name goes in without the digest suffix, or the last loop would report a file pinned
        // by digest as unexpected.
        expectedNames.insert(target);
        const auto got = outcome.written.find(target);
        if (got == outcome.written.end()) {
            problems.push_back(target + ": expected to be written, but was not");
        } else if (digest) {
            // Drops the line end that writeExpectations() puts after the digest; without one,
            // find_first_of gives npos and the whole text is taken.
            const std::string want = bytes.substr(0, bytes.find_first_of("\r\n"));
            if (sha256Hex(got->second) != want)
                problems.push_back(target + ": SHA-256 " + sha256Hex(got->second) + ", expected " +
                                   want);
        } else if (got->second != bytes) {
            problems.push_back(target + ": " + firstDifference(bytes, got->second));
        }
    }
    for (const auto& [name, bytes] : outcome.written)
        if (!expectedNames.contains(name)) problems.push_back(name + ": written, but not expected");
    return problems;
}

// Saves what compare() reads, so comparing the same outcome afterwards finds no difference in the
// streams or files. The exit status is not saved: it stays as case.txt has it.
void writeExpectations(const fs::path& caseFolder, const CaseSetup& setup, const Outcome& outcome) {
    writeText(caseFolder / "stdout.txt", outcome.out);
    if (setup.pinStderr) writeText(caseFolder / "stderr.txt", outcome.err);
    const fs::path expected = caseFolder / "expected";
    // Clears the folder first, or files the program no longer writes would stay expected. Anything
    // put there by hand is lost as well.
    fs::remove_all(expected);
    for (const auto& [name, bytes] : outcome.written) {
        const fs::path file = expected / fs::path(name);
        // Written names can contain folders, as in "out/a.png", and these must exist before the
        // file is made.
        fs::create_directories(file.parent_path());
        // The limit itself is included: 65535 bytes are kept whole, 65536 become a digest.
        if (bytes.size() >= kDigestFrom) {
            writeText(file.string() + kDigestSuffix, sha256Hex(bytes) + "\n");
        } else {
            writeText(file, bytes);
        }
    }
}

}  // namespace golden
