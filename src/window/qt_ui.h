// SPDX-License-Identifier: MIT
// The platform interface on the desktop: real Qt dialogs, the system clipboard, the main
// window's status bar and a busy cursor.
#pragma once

#include <QPointer>

#include "app/ui.h"

namespace app::window {

class MainWindow;

class QtUi final : public Ui {
public:
    // The window that owns the dialogs, the menus and the status bar. Until then dialogs
    // have no parent and notes go to stderr only.
    void attach(MainWindow* window);

    std::optional<std::string> openFile(const FileDialogRequest& request) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::optional<std::int32_t> chooseColour(std::int32_t initial) override;
    void messageBox(const std::string& text, const std::string& title, MessageIcon icon) override;
    std::optional<MenuId> popupMenu(MenuId menu) override;
    void setClipboardImage(const QImage& image) override;
    void clearClipboard() override;
    void status(const std::string& text) override;
    void progress(const std::string& what, double fraction) override;
    void done() override;
    void showWindow(UiWindow which) override;

private:
    void showMessage(const QString& text);

    QPointer<MainWindow> m_window;
    bool m_busy = false;
    QString m_progressText;  // the status text progress() last showed
};

// "Desc|pattern|Desc|pattern" to Qt's "Desc (pattern);;Desc (pattern)"; patterns joined by
// ';' become space-separated.
QString toQtFilter(const std::string& filter);

}  // namespace app::window
