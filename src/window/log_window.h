// SPDX-License-Identifier: MIT
// View ▸ Measurement log: Edie.txt of the current folder as a live table. It reads the file
// again whenever it changed (size or time), keeps to the last row while the user is there,
// and copies the selected rows as CSV.
#pragma once

#include <filesystem>

#include <QDateTime>
#include <QWidget>

#include "app/form.h"

class QLabel;
class QTableWidget;
class QTimer;

namespace app::window {

class LogWindow final : public QWidget {
    Q_OBJECT
public:
    LogWindow(const Form& form, QWidget* parent);
    // Reads the log again when it changed.
    void refresh();
    // The selected rows as CSV on the clipboard.
    void copySelection();
    QTableWidget* table() const { return m_table; }

private:
    std::filesystem::path logPath() const;

    const Form& m_form;
    QLabel* m_path = nullptr;
    QTableWidget* m_table = nullptr;
    QTimer* m_poll = nullptr;
    std::filesystem::path m_shownPath;
    qint64 m_shownSize = -1;
    QDateTime m_shownTime;
};

}  // namespace app::window
