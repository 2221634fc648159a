// SPDX-License-Identifier: MIT
// The platform behind one interface: dialogs, message boxes, the pop-up menu, the clipboard
// and the status bar. The window implements it with real Qt dialogs, the script runner with
// queued answers, tests with a fake that records what was asked. Core code never opens a
// dialog any other way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QImage>

#include "app/menus.h"

namespace app {

struct FileDialogRequest {
    std::string title;
    std::string filter;      // "Description|pattern|Description|pattern"
    std::string presetName;  // the file name preset in the dialog
    std::string folder;      // the folder it opens in
    bool save = false;       // a file to write (which may not exist yet), not one to read
};

enum class MessageIcon { None, Information, Exclamation, Critical };

// The buttons of a pointer event, as the window reports them.
enum class MouseButton { None = 0, Left = 1, Right = 2, Middle = 4 };

// Windows beside the main one that only the desktop has.
enum class UiWindow { MeasurementLog, Guide, About, NewellShifts };

class Ui {
public:
    virtual ~Ui() = default;

    // The chosen file's full path, or nullopt when cancelled.
    virtual std::optional<std::string> openFile(const FileDialogRequest& request) = 0;
    // The text typed, or nullopt when cancelled.
    virtual std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) = 0;
    // A colour value R + 256 G + 65536 B, or nullopt when cancelled.
    virtual std::optional<std::int32_t> chooseColour(std::int32_t initial) = 0;
    virtual void messageBox(const std::string& text, const std::string& title,
                            MessageIcon icon) = 0;
    // Shows the entries of `menu` as a pop-up at the pointer; the chosen entry, if any.
    virtual std::optional<MenuId> popupMenu(MenuId menu) = 0;
    virtual void setClipboardImage(const QImage& image) = 0;
    virtual void clearClipboard() = 0;

    // A note for the user about what just went wrong or what the system did on its own (the
    // window's status bar; stderr in a scripted session). Not the status line Text3.
    virtual void status(const std::string& text) = 0;
    // A long operation starts (busy cursor) or reports its progress (0..1); done() ends it.
    virtual void progress(const std::string& /*what*/, double /*fraction*/) {}
    virtual void done() {}
    // Opens (or brings to the front) one of the desktop's other windows; elsewhere nothing.
    virtual void showWindow(UiWindow /*which*/) {}
};

}  // namespace app
