// SPDX-License-Identifier: MIT
#include "window/log_window.h"

#include <algorithm>
#include <set>

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/log_table.h"

namespace app::window {

namespace {
// Shows the measurement log file as a table and keeps it current by polling. A timer calls
// refresh(), which rereads the file only when its path, size or modification time differs from
// what was last shown. Copying takes the selected rows from the table, not from the file, so it
// yields what the user sees.
constexpr int kPollMs = 500;
}

LogWindow::LogWindow(const Form& form, QWidget* parent)
    : QWidget(parent, Qt::Window), m_form(form) {
    setObjectName(QStringLiteral("measurementLog"));
    setWindowTitle(tr("Measurement log \u2014 Kymolane"));
    m_path = new QLabel(this);
    m_path->setObjectName(QStringLiteral("logPath"));
    m_path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("logTable"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // copySelection relies on this: selectedRows() reports only rows selected across all columns.
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    auto* copy = new QPushButton(tr("&Copy rows as CSV"), this);
    connect(copy, &QPushButton::clicked, this, &LogWindow::copySelection);
    auto* shortcut = new QShortcut(QKeySequence::Copy, m_table);
    connect(shortcut, &QShortcut::activated, this, &LogWindow::copySelection);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_path, 1);
    buttons->addWidget(copy);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_table, 1);
    resize(640, 420);

    m_poll = new QTimer(this);
    connect(m_poll, &QTimer::timeout, this, &LogWindow::refresh);
    m_poll->start(kPollMs);
    // Fills the table at once instead of after the first timer interval.
    refresh();
}

// Until the log has a path of its own, the window watches Edie.txt in the form's current
// directory.
std::filesystem::path LogWindow::logPath() const {
    if (!m_form.edieLog.path().empty()) return m_form.edieLog.path();
    return m_form.currentDir / "Edie.txt";
}

void LogWindow::refresh() {
    const std::filesystem::path path = logPath();
    const QString name = QString::fromStdString(path.string());
    const QFileInfo info(name);
    // -1 keeps a missing file apart from an empty one, whose size is 0.
    const qint64 size = info.exists() ? info.size() : -1;
    if (path == m_shownPath && size == m_shownSize && info.lastModified() == m_shownTime) return;
    m_shownPath = path;
    m_shownSize = size;
    m_shownTime = info.lastModified();
    m_path->setText(name);

    QFile file(name);
    std::vector<LogRow> rows;
    if (file.open(QIODevice::ReadOnly)) rows = logRows(file.readAll().toStdString());
    // Must be read before the row count changes, since new rows move the maximum. An empty table
    // counts as at the end, so the first fill shows the newest rows; a user who has scrolled up
    // stays there.
    const bool atEnd =
        m_table->verticalScrollBar()->value() == m_table->verticalScrollBar()->maximum();
    std::size_t columns = 0;
    for (const LogRow& r : rows) columns = std::max(columns, r.size());
    m_table->setColumnCount(static_cast<int>(columns));
    m_table->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < columns; ++j) {
            // Rows shorter than the widest are padded with empty text, which also overwrites what
            // a reused cell showed before.
            const QString text =
                j < rows[i].size() ? QString::fromStdString(rows[i][j]) : QString();
            QTableWidgetItem* item = m_table->item(static_cast<int>(i), static_cast<int>(j));
            if (!item) {
                item = new QTableWidgetItem;
                m_table->setItem(static_cast<int>(i), static_cast<int>(j), item);
            }
            // Existing items are kept and only changed texts are set, so a growing log does not
            // repaint cells that stay the same.
            if (item->text() != text) item->setText(text);
        }
    if (atEnd) m_table->scrollToBottom();
}

void LogWindow::copySelection() {
    // The set puts the rows in table order, whatever order they were selected in: clicking row 7
    // and then row 2 copies 2 before 7.
    std::set<int> selected;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        selected.insert(index.row());
    std::vector<LogRow> rows;
    for (int r : selected) {
        LogRow row;
        for (int c = 0; c < m_table->columnCount(); ++c) {
            const QTableWidgetItem* item = m_table->item(r, c);
            row.push_back(item ? item->text().toStdString() : std::string());
        }
        while (!row.empty() && row.back().empty()) row.pop_back();
        // By now the padding is gone: a two-field row in a table of four columns is copied as two
        // fields.
        rows.push_back(std::move(row));
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(csvOf(rows)));
}

}  // namespace app::window
