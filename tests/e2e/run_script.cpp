// SPDX-License-Identifier: MIT
#include "e2e/run_script.h"

#include <cstdlib>
#include <sstream>

#include <QProcess>

#include "support/image_set_fixture.h"

namespace e2e {

std::string programFromEnv(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? value : "";
}

ScriptRun runScript(const std::filesystem::path& folder, const std::string& script) {
    const auto file = folder / "session.kymo";
    testing_support::writeText(file, script);
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(folder.string()));
    process.start(QString::fromStdString(programFromEnv("KYMO_BIN")),
                  {"--script", QString::fromStdString(file.string())});
    ScriptRun run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        run.err = "timed out";
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    std::istringstream out(process.readAllStandardOutput().toStdString());
    for (std::string line; std::getline(out, line);) run.out.push_back(line);
    run.err = process.readAllStandardError().toStdString();
    return run;
}

}  // namespace e2e
