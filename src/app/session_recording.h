// SPDX-License-Identifier: MIT
// File > Record session...: what the user does in the window, written as a script in the
// runner's language (README, Scripts), so that `kymolane --script` replays it. Only what a
// replay needs is written: menu entries, typed boxes, check boxes and buttons, stepper and
// scroll-bar moves, pointer presses and releases in the picture's own coordinates with the last
// move before each (a drag's end, the far side of a trapezoid), and the answers given to the
// dialogs a command opened, which the script queues before that command. Moves between gestures
// are not written. The script starts with the opening of the set and the boxes, check boxes,
// menu check marks and mode that differ from a fresh start, so a replay starts where the
// recording did. Each line is on the disk as soon as it is written.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/form.h"
#include "basic/text_log.h"

namespace app {

class SessionRecording {
public:
    // Starts the script `file` (replacing it) with the lines that bring a fresh replay to the
    // form's present state; nullptr with `error` set when it cannot be written.
    static std::shared_ptr<SessionRecording> start(const Form& form,
                                                   const std::filesystem::path& file,
                                                   std::string& error);

    // A command's line, written once the command has run, after the answers it took.
    void command(const std::string& line);
    // The answer a dialog got during the command running ("answer TEXT" or "cancel").
    void answer(const std::string& line);
    // A pointer move: only the last one before the next command is written.
    void move(const std::string& line) { m_move = line; }
    void stop();
    const std::filesystem::path& file() const { return m_script.path(); }

private:
    void write(const std::string& line);
    basic::TextLog m_script;
    std::string m_answers;
    std::optional<std::string> m_move;
};

// A script token: the text itself, or in double quotes (\" and \\ inside) when it holds a blank,
// a quote or nothing.
std::string scriptToken(const std::string& text);
// "pic(2)", "picLg(0)".
std::string pictureName(PicRef ref);
// "left", "right", "middle", "none".
std::string buttonName(MouseButton button);

// File > Record session...: asks for the script's name and starts recording there.
void mnuRecordSession_Click(Form& form);
// File > Stop recording: ends the script and tells where it is.
void mnuStopRecording_Click(Form& form);

// While a command of the window runs: its line is written when it ends, after the dialog
// answers it took; nothing when no recording is on.
class RecordedCommand {
public:
    RecordedCommand(Form& form, std::string line);
    ~RecordedCommand();
    RecordedCommand(const RecordedCommand&) = delete;
    RecordedCommand& operator=(const RecordedCommand&) = delete;

private:
    std::shared_ptr<SessionRecording> m_recording;
    std::string m_line;
};

}  // namespace app
