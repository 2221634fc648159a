// SPDX-License-Identifier: MIT
// A platform interface for tests: dialogs take queued answers, everything asked is recorded.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/ui.h"

namespace testing_support {

// Stands in for the user, so code that opens dialogs can run without a screen. A test queues its
// answers first; the file, input and colour dialogs then take them from the front in the order
// they are shown. Messages, status notes and the clipboard image are stored for the test to
// inspect afterwards.
class FakeUi : public app::Ui {
public:
    std::deque<std::optional<std::string>> answers;  // nullopt: cancel
    std::vector<std::string> asked;                  // titles of the dialogs shown
    std::vector<std::string> messages;               // message boxes
    std::vector<std::string> statuses;               // status-bar notes
    std::vector<app::FileDialogRequest> fileRequests;
    QImage clipboard;

    std::optional<std::string> openFile(const app::FileDialogRequest& r) override {
        fileRequests.push_back(r);
        return next(r.title);
    }
    std::optional<std::string> inputBox(const std::string&, const std::string& title,
                                        const std::string&) override {
        return next(title);
    }
    std::optional<std::int32_t> chooseColour(std::int32_t) override {
        // Colours use the same queue as the other dialogs, so their answer must be queued in turn
        // as a decimal number in text; std::stoi throws on anything else.
        auto a = next("colour");
        if (!a) return std::nullopt;
        return std::stoi(*a);
    }
    void messageBox(const std::string& text, const std::string&, app::MessageIcon) override {
        messages.push_back(text);
    }
    // Acts like a menu closed without a choice; it neither uses an answer nor records the call.
    std::optional<app::MenuId> popupMenu(app::MenuId) override { return std::nullopt; }
    void setClipboardImage(const QImage& image) override { clipboard = image; }
    void clearClipboard() override { clipboard = QImage(); }
    void status(const std::string& text) override { statuses.push_back(text); }

    // True when some status note contains the text.
    bool toldAbout(const std::string& part) const {
        for (const auto& s : statuses)
            if (s.find(part) != std::string::npos) return true;
        return false;
    }

private:
    std::optional<std::string> next(const std::string& title) {
        asked.push_back(title);
        // With no answer left the dialog counts as cancelled. Its title is already recorded, so a
        // test can still notice a dialog it did not expect.
        if (answers.empty()) return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

}  // namespace testing_support
