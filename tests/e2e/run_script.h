// SPDX-License-Identifier: MIT
// Runs the real program on a script, headless, and collects what it says.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

// A path as a script's `answer` gives it: in double quotes, so spaces stay in it.
inline std::string quoted(const std::filesystem::path& p) {
    return "\"" + p.string() + "\"";
}

struct ScriptRun {
    int exitCode = -1;
    std::vector<std::string> out;  // stdout lines
    std::string err;
};

// Writes the script into `folder`/session.kymo and runs `kymolane --script` on it there.
ScriptRun runScript(const std::filesystem::path& folder, const std::string& script);

// Runs `kymolane --script FILE` in `folder` on a file that is already there (or a pipe, a
// device, a folder); a run that takes longer than `timeoutMs` is killed and says so.
ScriptRun runScriptFile(const std::filesystem::path& folder, const std::filesystem::path& file,
                        int timeoutMs = 120000);

// Writes `script` into `file` and runs `kymolane --script` on it in `folder`, killing it with
// SIGKILL after `delay`; false when it had ended by then.
bool runScriptKilledAfter(const std::filesystem::path& folder, const std::filesystem::path& file,
                          const std::string& script, std::chrono::milliseconds delay);

// The path of the built program.
std::string kymolanePath();

}  // namespace e2e
