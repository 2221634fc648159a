// SPDX-License-Identifier: MIT
// The platform interface of a scripted session: dialogs take queued answers, messages and
// notes go to the error stream.
#pragma once

#include <deque>
#include <optional>
#include <ostream>
#include <string>

#include "app/ui.h"

namespace app::script {

class ScriptUi : public Ui {
public:
    explicit ScriptUi(std::ostream& err) : m_err(err) {}

    // The answer to the next dialog (a path, a text, a colour); nullopt queues a cancel.
    void queueAnswer(std::optional<std::string> answer) { m_answers.push_back(std::move(answer)); }
    const QImage& clipboard() const { return m_clipboard; }

    std::optional<std::string> openFile(const FileDialogRequest& request) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::optional<std::int32_t> chooseColour(std::int32_t initial) override;
    void messageBox(const std::string& text, const std::string& title, MessageIcon icon) override;
    std::optional<MenuId> popupMenu(MenuId menu) override;
    void setClipboardImage(const QImage& image) override { m_clipboard = image; }
    void clearClipboard() override { m_clipboard = QImage(); }
    void status(const std::string& text) override;

private:
    std::optional<std::string> nextAnswer(const std::string& dialog);

    std::ostream& m_err;
    std::deque<std::optional<std::string>> m_answers;
    QImage m_clipboard;
};

// A colour answer: a value R + 256 G + 65536 B or #RRGGBB.
std::optional<std::int32_t> parseColourAnswer(const std::string& text);

}  // namespace app::script
