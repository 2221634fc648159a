// SPDX-License-Identifier: MIT
#include "app/session_recording.h"

#include <chrono>

#include "app/menus.h"
#include "basic/messages.h"
#include "basic/numtext.h"
#include "model/boxes.h"
#include "results/result_row.h"

namespace app {

namespace {

// Writes a session as script lines into one file. The script opens with the lines of stateLines,
// which bring a fresh replay to the form's present state; after that each RecordedCommand hands in
// its line when it is destroyed, and SessionRecording puts the waiting pointer move and dialog
// answers in front of it. The form, the answer hook in form.notes and each running RecordedCommand
// share ownership of the recording, so it can outlive its own stop, when its file is already
// closed.
std::string checkName(CheckId id) {
    return id == CheckId::Check1 ? "Check1" : "Check3";
}

// The lines that bring a replay, fresh after its start-up, to the state of `form`.
std::string stateLines(const Form& form) {
    std::string lines;
    if (!form.listFile.empty()) lines += "answer " + scriptToken(form.listFile.string()) + "\n";
    const model::Boxes fresh;
    for (int i = 0; i < model::kTextCount; ++i) {
        const auto id = static_cast<TextId>(i);
        if (id == TextId::Text3 || id == TextId::Text1_0) continue;  // a readout; the lane shown
        // Only boxes that differ from a newly made set are written, since the replay starts with
        // those values anyway.
        if (form.text(id).text != fresh.text(id).text)
            lines += "type " + std::string(model::textName(id)) + " " +
                     scriptToken(form.text(id).text) + "\n";
    }
    for (const CheckId id : {CheckId::Check1, CheckId::Check3}) {
        const bool now = (id == CheckId::Check1 ? form.Check1 : form.Check3).checked;
        if (now != (id == CheckId::Check1 ? fresh.Check1 : fresh.Check3).checked)
            lines += std::string(now ? "check " : "uncheck ") + checkName(id) + "\n";
    }
    for (const MenuDef& def : menuTable()) {
        // Modes are left to the loop below, so that the mode is chosen after all other entries are
        // set.
        if (!def.checkable || modeNumber(def.id) >= 0) continue;
        // The same line is written whether the mark was gained or lost, which relies on the entry
        // switching its mark each time it is chosen.
        if (form.menu(def.id).checked != def.checkedAtStart)
            lines += "menu " + std::string(def.name) + "\n";
    }
    // Only the mode now checked gets a line; the start mode that lost its mark gets none, as
    // choosing another mode is what replaces it.
    for (const MenuId mode : kModeEntries)
        if (form.menu(mode).checked && !menuDef(mode).checkedAtStart)
            lines += "menu " + std::string(menuDef(mode).name) + "\n";
    return lines;
}

}  // namespace

std::string scriptToken(const std::string& text) {
    // Empty text needs the quotes too, or the token would vanish from its line. The text say "hi"
    // becomes "say \"hi\"" with the outer quotes included.
    if (!text.empty() && text.find_first_of(" \t\"\\") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

std::string pictureName(PicRef ref) {
    return std::string(ref.qk ? "picLg(" : "pic(") + std::to_string(ref.index) + ")";
}

std::string buttonName(MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            return "left";
        case MouseButton::Right:
            return "right";
        case MouseButton::Middle:
            return "middle";
        case MouseButton::None:
            break;
    }
    return "none";
}

std::shared_ptr<SessionRecording> SessionRecording::start(const Form& form,
                                                          const std::filesystem::path& file,
                                                          std::string& error) {
    auto recording = std::make_shared<SessionRecording>();
    const std::string head = "# Recorded by kymolane, " +
                             results::timeStamp(std::chrono::system_clock::now()) +
                             ": replay with kymolane --script\n" + stateLines(form);
    // The state lines go in as the file is started, so they stand before any command. On failure
    // the new object is dropped and the caller gets only the error text.
    if (const basic::Status started = recording->m_script.start(file, head); !started) {
        error = basic::describe(started.problem());
        return nullptr;
    }
    return recording;
}

void SessionRecording::write(const std::string& line) {
    // A RecordedCommand that is still alive when the recording stops calls in here afterwards;
    // with the file closed its line is dropped.
    if (m_script.isOpen()) (void)m_script.append(line + "\n");
}

void SessionRecording::command(const std::string& line) {
    // The order is move, answers, command, because a replay needs the pointer in place and the
    // answers queued before the command runs. Moves A and B followed by a release give B and then
    // the release; the exchange empties m_move, so B is not written again.
    if (m_move) write(*std::exchange(m_move, std::nullopt));
    if (!m_answers.empty()) {
        // Each answer already ends with its line break, so the text is appended directly; write
        // would add an empty line.
        if (m_script.isOpen()) (void)m_script.append(m_answers);
        m_answers.clear();
    }
    write(line);
}

void SessionRecording::answer(const std::string& line) {
    m_answers += line + "\n";
}

void SessionRecording::stop() {
    // A move still waiting has no command to follow it and is dropped.
    m_move.reset();
    m_script.close();
}

void mnuRecordSession_Click(Form& form) {
    FileDialogRequest request;
    request.title = "Record session";
    request.filter = "Scripts (*.kymo)|*.kymo";
    request.presetName = "session.kymo";
    request.folder = form.currentDir.string();
    request.save = true;
    const std::optional<std::string> chosen = form.ui.openFile(request);
    if (!chosen) return;
    std::string error;
    std::shared_ptr<SessionRecording> recording =
        SessionRecording::start(form, std::filesystem::path(*chosen), error);
    if (!recording) {
        form.ui.status("The session cannot be recorded: " + error + ".");
        return;
    }
    // The earlier recording is stopped only now that the new one has started, so a cancelled
    // dialog or a failed start leaves it running.
    if (form.recording) form.recording->stop();
    form.recording = std::move(recording);
    // The hook takes its own share from form.recording, as the local pointer has just been moved
    // from. That share keeps the recording alive until the hook is replaced or cleared.
    form.notes.answered = [recording = form.recording](const std::optional<std::string>& a) {
        recording->answer(a ? "answer " + scriptToken(*a) : "cancel");
    };
    form.menu(MenuId::mnuStopRecording).visible = true;
    form.ui.status("Recording the session to '" + form.recording->file().string() +
                   "': File > Stop recording ends it.");
}

void mnuStopRecording_Click(Form& form) {
    if (!form.recording) return;
    // The path is copied because file() returns a reference into the recording, which may be gone
    // after the reset below.
    const std::filesystem::path file = form.recording->file();
    form.recording->stop();
    form.recording.reset();
    form.notes.answered = nullptr;
    form.menu(MenuId::mnuStopRecording).visible = false;
    form.ui.status("The session was recorded in '" + file.string() +
                   "': kymolane --script replays it.");
}

// The recording is fixed when the command begins. A command that starts the first recording finds
// none here, so its own line is not in the new script.
RecordedCommand::RecordedCommand(Form& form, std::string line)
    : m_recording(form.recording), m_line(std::move(line)) {}

RecordedCommand::~RecordedCommand() {
    if (m_recording) m_recording->command(m_line);
}

}  // namespace app
