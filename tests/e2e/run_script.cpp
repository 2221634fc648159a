// SPDX-License-Identifier: MIT
#include "e2e/run_script.h"

#include <sstream>

#include <QProcess>

#include "support/image_set_fixture.h"

namespace e2e {

// Starts the built program as a child process on a script file, with the given folder as its
// working directory, so relative file names in a script resolve there. runScript stores its text
// and hands over to runScriptFile, which waits for the end and then splits the output into lines;
// runScriptKilledAfter handles its own process and reports only whether the kill came first.
std::string kymolanePath() {
    return KYMO_BIN_PATH;
}

ScriptRun runScript(const std::filesystem::path& folder, const std::string& script) {
    const auto file = folder / "session.kymo";
    testing_support::writeText(file, script);
    return runScriptFile(folder, file);
}

ScriptRun runScriptFile(const std::filesystem::path& folder, const std::filesystem::path& file,
                        int timeoutMs) {
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(folder.string()));
    process.start(QString::fromStdString(kymolanePath()),
                  {"--script", QString::fromStdString(file.string())});
    ScriptRun run;
    // On this path exitCode keeps its default of -1 and out stays empty.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        run.err = "timed out";
        return run;
    }
    // After a crash the exit code means nothing, so -1 replaces it.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    std::istringstream out(process.readAllStandardOutput().toStdString());
    for (std::string line; std::getline(out, line);) run.out.push_back(line);
    run.err = process.readAllStandardError().toStdString();
    return run;
}

bool runScriptKilledAfter(const std::filesystem::path& folder, const std::filesystem::path& file,
                          const std::string& script, std::chrono::milliseconds delay) {
    testing_support::writeText(file, script);
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(folder.string()));
    process.start(QString::fromStdString(kymolanePath()),
                  {"--script", QString::fromStdString(file.string())});
    process.waitForStarted();
    const bool ended = process.waitForFinished(static_cast<int>(delay.count()));
    if (!ended) process.kill();  // SIGKILL
    // Waits for the killed process to be gone, so it no longer writes when the caller looks at the
    // folder.
    process.waitForFinished();
    return !ended;
}

}  // namespace e2e
