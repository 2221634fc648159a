// SPDX-License-Identifier: MIT
// Replays a session headless: `kymolane --script FILE` (FILE "-" reads standard input).
// The script drives the real form model through the same entry points the window uses.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>

namespace app {
class Form;
}

namespace app::script {

// Watches a replay: the window of `kymolane --script FILE --show` follows the form with it.
class ScriptObserver {
public:
    virtual ~ScriptObserver() = default;
    // The form exists; start-up has not run yet.
    virtual void started(Form& form) = 0;
    // A command has run.
    virtual void afterCommand(Form& form) = 0;
    // The script has ended without error, before the form is unloaded.
    virtual void finished(Form& form) = 0;
};

// The longest script line, in bytes: a longer line is an error naming it.
inline constexpr std::size_t kMaxScriptLine = 65536;

// Runs the script read from `in`; `print` lines go to `out`, messages and errors to `err`.
// Returns the exit status: 0 after the window's unload, 2 for a script error or a script
// that could not be read to its end.
int runScript(std::istream& in, std::ostream& out, std::ostream& err,
              ScriptObserver* observer = nullptr);
// Runs the script in a file or pipe ("-" for standard input). A file that cannot be read, or
// not to its end, gives 2.
int runScriptFile(const std::string& file, std::ostream& out, std::ostream& err,
                  ScriptObserver* observer = nullptr);

}  // namespace app::script
