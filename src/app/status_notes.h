// SPDX-License-Identifier: MIT
// The note the status bar shows, kept in the model: what the last command said about what it
// did, what went wrong or what it found nothing to do for. A note lasts until the next command
// ends; a command that says nothing clears it, so no note outlives its cause (a note about a
// box that holds no number goes when the box is typed into again). The platform is told of a
// cleared note by an empty status text.
//
// The form reaches the platform through this class, which hands every call on unchanged and
// keeps the note.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ui.h"

namespace app {

class StatusNotes : public Ui {
public:
    explicit StatusNotes(Ui& platform) : m_platform(platform) {}

    // The note shown now, empty when none.
    const std::string& note() const { return m_note; }
    // Every note of the last (or the running) command in order, for a window that shows more
    // than the last one.
    const std::vector<std::string>& commandNotes() const { return m_commandNotes; }

    // A user command (menu entry, text change, click, stepper, scroll, press, release) starts
    // and ends; commands run from inside another count as part of it.
    void beginCommand();
    void endCommand();

    // Told of every answer a dialog gets (a text, a path, a colour's value; none when
    // cancelled), for a session being recorded.
    std::function<void(const std::optional<std::string>&)> answered;

    std::optional<std::string> openFile(const FileDialogRequest& request) override {
        return told(m_platform.openFile(request));
    }
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override {
        return told(m_platform.inputBox(prompt, title, defaultText));
    }
    std::optional<std::int32_t> chooseColour(std::int32_t initial) override {
        const std::optional<std::int32_t> colour = m_platform.chooseColour(initial);
        if (answered)
            answered(colour ? std::optional<std::string>(std::to_string(*colour)) : std::nullopt);
        return colour;
    }
    void messageBox(const std::string& text, const std::string& title, MessageIcon icon) override {
        m_platform.messageBox(text, title, icon);
    }
    std::optional<MenuId> popupMenu(MenuId menu) override { return m_platform.popupMenu(menu); }
    void setClipboardImage(const QImage& image) override { m_platform.setClipboardImage(image); }
    void clearClipboard() override { m_platform.clearClipboard(); }
    void status(const std::string& text) override;
    void progress(const std::string& what, double fraction) override {
        m_platform.progress(what, fraction);
    }
    void done() override { m_platform.done(); }
    void showWindow(UiWindow which) override { m_platform.showWindow(which); }

private:
    std::optional<std::string> told(std::optional<std::string> answer) {
        if (answered) answered(answer);
        return answer;
    }
    Ui& m_platform;
    std::string m_note;
    std::vector<std::string> m_commandNotes;
    int m_depth = 0;
    bool m_toldInCommand = false;
};

// Marks one user command for the notes, for as long as it lives.
class CommandScope {
public:
    explicit CommandScope(StatusNotes& notes) : m_notes(notes) { m_notes.beginCommand(); }
    ~CommandScope() { m_notes.endCommand(); }
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

private:
    StatusNotes& m_notes;
};

}  // namespace app
