// SPDX-License-Identifier: MIT
#include "script/script_ui.h"

#include <charconv>

#include "basic/numtext.h"

namespace app::script {

// Plays the user's part in a scripted session: dialogs are answered from a first-in, first-out
// queue, and messages, popups and status notes become lines on the error stream. File, input and
// colour requests each take one entry through nextAnswer(), so answers must be queued in the order
// the dialogs will ask for them. An empty queue is reported and counts as a cancel, while a queued
// nullopt cancels without a line.
std::optional<std::string> ScriptUi::nextAnswer(const std::string& dialog) {
    if (m_answers.empty()) {
        m_err << "dialog: " << dialog << ": no answer queued, cancelled\n";
        return std::nullopt;
    }
    auto answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

std::optional<std::string> ScriptUi::openFile(const FileDialogRequest& request) {
    return nextAnswer("file-open dialog \"" + request.title + "\"");
}

std::optional<std::string> ScriptUi::inputBox(const std::string& prompt, const std::string& title,
                                              const std::string&) {
    return nextAnswer("input box \"" + title + "\" (" + prompt + ")");
}

std::optional<std::int32_t> ScriptUi::chooseColour(std::int32_t) {
    auto answer = nextAnswer("colour chooser");
    if (!answer) return std::nullopt;
    // The entry has already left the queue, so an unreadable colour uses it up.
    auto colour = parseColourAnswer(*answer);
    if (!colour) m_err << "dialog: colour chooser: \"" << *answer << "\" is no colour, cancelled\n";
    return colour;
}

void ScriptUi::messageBox(const std::string& text, const std::string&, MessageIcon) {
    m_err << "message: " << text << "\n";
}

std::optional<MenuId> ScriptUi::popupMenu(MenuId menu) {
    m_err << "popup: " << menuDef(menu).name << "\n";
    return std::nullopt;
}

void ScriptUi::status(const std::string& text) {
    // A cleared note is a bare "status:" line.
    m_err << (text.empty() ? "status:" : "status: " + text) << "\n";
}

std::optional<std::int32_t> parseColourAnswer(const std::string& text) {
    if (text.size() == 7 && text[0] == '#') {
        unsigned rgb = 0;
        auto [end, ec] = std::from_chars(text.data() + 1, text.data() + 7, rgb, 16);
        // from_chars stops at the first character that is no hex digit, so "#12G456" is caught by
        // the end test.
        if (ec != std::errc() || end != text.data() + 7) return std::nullopt;
        // Red moves from the high byte to the low one: "#FF8000" gives 255 + 256 * 128 = 33023.
        const unsigned r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
        return static_cast<std::int32_t>(r + 256 * g + 65536 * b);
    }
    auto v = basic::parseNumber(text);
    if (!v || *v < 0 || *v > 16777215 || *v != static_cast<std::int32_t>(*v)) return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

}  // namespace app::script
