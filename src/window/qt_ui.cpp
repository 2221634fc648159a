// SPDX-License-Identifier: MIT
#include "window/qt_ui.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QStatusBar>

#include "window/main_window.h"

namespace app::window {

namespace {

// Answers the program's requests for dialogs, menus, clipboard and status notes with Qt's own,
// converting text between std::string and QString on the way in and out. A dialog the user cancels
// comes back as std::nullopt. progress(), status() and done() share the busy flag and the last
// progress text: the first progress() puts up a busy cursor, later calls only refresh the text,
// and done() takes the cursor down and clears the bar unless a note has replaced the text.
QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// Dialogs without a title of their own carry the program's name.
QString titleOr(const std::string& title) {
    return title.empty() ? QStringLiteral("Kymolane") : qs(title);
}

QMessageBox::Icon toQtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case MessageIcon::Critical:
            return QMessageBox::Critical;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

// Parts are taken two at a time, so a description without a pattern at the end is dropped.
// "Bitmaps|*.bmp;*.dib" becomes "Bitmaps (*.bmp *.dib)"; simplified() removes doubled or outer
// spaces around the patterns.
QString toQtFilter(const std::string& filter) {
    const QStringList parts = qs(filter).split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        entries << QStringLiteral("%1 (%2)").arg(parts[i], patterns.simplified());
    }
    return entries.join(QStringLiteral(";;"));
}

void QtUi::attach(MainWindow* window) {
    m_window = window;
}

std::optional<std::string> QtUi::openFile(const FileDialogRequest& request) {
    QString start = request.folder.empty() ? QDir::currentPath() : qs(request.folder);
    // With a preset name the start path names a file inside the folder; Qt then opens the dialog
    // in that folder with the name filled in.
    if (!request.presetName.empty()) start = QDir(start).filePath(qs(request.presetName));
    const QString file = request.save
                             ? QFileDialog::getSaveFileName(m_window, titleOr(request.title), start,
                                                            toQtFilter(request.filter))
                             : QFileDialog::getOpenFileName(m_window, titleOr(request.title), start,
                                                            toQtFilter(request.filter));
    if (file.isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(file).toStdString();
}

std::optional<std::string> QtUi::inputBox(const std::string& prompt, const std::string& title,
                                          const std::string& defaultText) {
    // The flag tells a cancelled box from an accepted empty one: the first gives nullopt, the
    // second an empty string.
    bool ok = false;
    const QString text = QInputDialog::getText(m_window, titleOr(title), qs(prompt),
                                               QLineEdit::Normal, qs(defaultText), &ok);
    if (!ok) return std::nullopt;
    return text.toStdString();
}

std::optional<std::int32_t> QtUi::chooseColour(std::int32_t initial) {
    const QColor colour = QColorDialog::getColor(QColor(surface::toRgb(initial)), m_window);
    if (!colour.isValid()) return std::nullopt;
    // Red goes in the lowest byte: red 255, green 128, blue 0 gives 255 + 256 * 128 = 33023.
    return colour.red() + 256 * colour.green() + 65536 * colour.blue();
}

void QtUi::messageBox(const std::string& text, const std::string& title, MessageIcon icon) {
    QMessageBox box(toQtIcon(icon), titleOr(title), qs(text), QMessageBox::Ok, m_window);
    box.exec();
}

std::optional<MenuId> QtUi::popupMenu(MenuId menu) {
    if (!m_window) return std::nullopt;
    return m_window->popupMenu(menu);
}

void QtUi::setClipboardImage(const QImage& image) {
    QGuiApplication::clipboard()->setImage(image);
}

void QtUi::clearClipboard() {
    QGuiApplication::clipboard()->clear();
}

void QtUi::status(const std::string& text) {
    if (!text.empty()) std::cerr << text << '\n';  // empty: the note is cleared
    // Forgetting the progress text makes done() leave this note on the bar, and makes the next
    // progress() show its text even if the percentage has not moved.
    m_progressText.clear();
    showMessage(qs(text));
}

void QtUi::progress(const std::string& what, double fraction) {
    // Qt stacks override cursors, so only the first call of an operation sets one; done() restores
    // exactly once.
    if (!m_busy) QApplication::setOverrideCursor(Qt::BusyCursor);
    m_busy = true;
    // Clamped before rounding, so 0.126 shows 13 and 1.3 shows 100.
    const int percent = static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * 100));
    const QString text = QStringLiteral("%1 %2 %").arg(qs(what)).arg(percent);
    // Showing a text repaints the bar at once, so calls that would not change the percentage stop
    // here.
    if (text == m_progressText) return;
    m_progressText = text;
    showMessage(text);
}

void QtUi::done() {
    if (m_busy) QApplication::restoreOverrideCursor();
    m_busy = false;
    // A note posted during the operation stays; only the progress text goes.
    if (!m_progressText.isEmpty() && m_window) m_window->statusBar()->clearMessage();
    m_progressText.clear();
}

void QtUi::showWindow(UiWindow which) {
    if (m_window) m_window->showWindow(which);
}

// The operation holds the event loop, so the bar is painted at once rather than queued.
void QtUi::showMessage(const QString& text) {
    if (!m_window) return;
    QStatusBar* bar = m_window->statusBar();
    bar->showMessage(text);
    bar->repaint();
}

}  // namespace app::window
