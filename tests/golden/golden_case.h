// SPDX-License-Identifier: MIT
// Golden end-to-end cases: a folder per case holding a script, its inputs and every byte the
// program is expected to write when it replays the script. The folder layout is described in
// README.md (Development); this is the reading, running and comparing of one case.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace golden {

// What case.txt of a case folder asks for.
struct CaseSetup {
    // Files of the generated sample set copied into the work folder.
    std::vector<std::string> sampleFiles;
    // writeImageSet arguments (lanes, w, h, L, T), when the case asks for a generated set.
    bool generatedSet = false;
    int lanes = 0, width = 0, height = 0;
    double length = 0, duration = 0;
    int exitCode = 0;
    bool pinStderr = false;
};

// The folders under `root` that hold a session.kymo, by name.
std::vector<std::string> caseNames(const std::filesystem::path& root);

// case.txt of `folder`; throws std::runtime_error naming the line it cannot read.
CaseSetup readCaseSetup(const std::filesystem::path& folder);

// The files under `folder` by their path relative to it (generic form, '/' separated) with
// the SHA-256 of their bytes in lower-case hex.
std::map<std::string, std::string> fileDigests(const std::filesystem::path& folder);

std::string sha256Hex(const std::string& bytes);

// What one replay of a case left behind.
struct Outcome {
    int exitCode = -1;
    std::string out;  // stdout, the work folder's path written as <work>
    std::string err;  // the program's own stderr lines (message:, status:, popup:, script:)
    // Files created or changed by the replay, relative path to bytes.
    std::map<std::string, std::string> written;
    // The table Edie.csv beside the log, when written: its rows carry the time of measuring,
    // so it is checked against the log the case pins rather than pinned itself.
    std::optional<std::string> table;
};

// Prepares a fresh work folder from the case (sample files, generated set, inputs/) and
// replays its session.kymo there with `kymolane --script`.
Outcome runCase(const std::filesystem::path& caseFolder, const std::filesystem::path& work);

// Differences between an outcome and the case's expectations, one line each; empty when the
// outcome is the expected one byte for byte.
std::vector<std::string> compare(const std::filesystem::path& caseFolder, const CaseSetup& setup,
                                 const Outcome& outcome);

// Rewrites the case's expectations (stdout.txt, stderr.txt when pinned, expected/) from an
// outcome. Files above kDigestFrom bytes are kept as NAME.sha256 holding their digest.
inline constexpr std::size_t kDigestFrom = 64 * 1024;
void writeExpectations(const std::filesystem::path& caseFolder, const CaseSetup& setup,
                       const Outcome& outcome);

}  // namespace golden
