// SPDX-License-Identifier: MIT
#include "window/image_area.h"

#include <QGridLayout>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>

#include "app/image_view.h"
#include "events/events.h"

namespace app::window {

namespace {
// Passes scroll bar moves, wheel turns and viewport resizes to the form's view functions, then
// emits eventHandled after each. The way back is sync(), which copies the view's ranges and
// position onto the bars with their signals blocked. The form thus holds the position, and the
// bars only mirror it.
constexpr int kStepPx = 20;
}

ImageArea::ImageArea(Form& form, QWidget* parent) : QWidget(parent), m_form(form) {
    m_viewport = new QWidget(this);
    m_viewport->setObjectName(QStringLiteral("imageViewport"));
    // The viewport is a plain QWidget, so its resizes can be seen here only through a filter.
    m_viewport->installEventFilter(this);
    m_viewport->setMinimumSize(160, 120);
    m_hBar = new QScrollBar(Qt::Horizontal, this);
    m_hBar->setObjectName(QStringLiteral("HScroll3"));
    m_vBar = new QScrollBar(Qt::Vertical, this);
    m_vBar->setObjectName(QStringLiteral("VScroll4"));
    for (QScrollBar* bar : {m_hBar, m_vBar}) {
        bar->setSingleStep(kStepPx);
        connect(bar, &QScrollBar::valueChanged, this, &ImageArea::barMoved);
    }
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(m_viewport, 0, 0);
    grid->addWidget(m_vBar, 0, 1);
    grid->addWidget(m_hBar, 1, 0);
}

// Without the blockers, setting a value would emit valueChanged and run barMoved, which would
// scroll the form again from a half-updated pair of bars.
void ImageArea::sync() {
    const QSignalBlocker quietH(m_hBar);
    const QSignalBlocker quietV(m_vBar);
    // A scroll bar repaints whenever its page step is set, changed or not: set only changes,
    // or every pointer move would repaint both bars.
    const auto show = [](QScrollBar* bar, int max, int page, int value) {
        // The range goes first because setValue clamps to the range in force.
        if (bar->minimum() != 0 || bar->maximum() != max) bar->setRange(0, max);
        if (bar->pageStep() != page) bar->setPageStep(page);
        if (bar->value() != value) bar->setValue(value);
    };
    show(m_hBar, maxViewCol(m_form), std::max(1, m_form.view.areaWidthPx), viewCol(m_form));
    show(m_vBar, maxViewRow(m_form), std::max(1, m_form.view.areaHeightPx), viewRow(m_form));
}

void ImageArea::barMoved() {
    app::scrollImageTo(m_form, m_hBar->value(), m_vBar->value());
    emit eventHandled();
}

bool ImageArea::eventFilter(QObject* watched, QEvent* event) {
    // Wheel events of other watched objects are handled here and stopped; a resize of the viewport
    // is only observed and still passes on.
    if (event->type() == QEvent::Wheel && watched != m_viewport) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    if (watched == m_viewport && event->type() == QEvent::Resize) {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        app::imageAreaResized(m_form, size.width(), size.height());
        emit eventHandled();
    }
    return QWidget::eventFilter(watched, event);
}

// Wheel events over the pictures come here: the pictures do not take them.
void ImageArea::wheelEvent(QWheelEvent* event) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const QPoint delta = event->angleDelta();
    // Some systems turn Shift + wheel into a horizontal wheel themselves.
    const int eighths = delta.y() != 0 ? delta.y() : delta.x();
    const bool horizontal = shift || delta.y() == 0;
    // Qt reports eighths of a degree, 120 for a usual wheel notch: a delta of 120 gives 1.0 step,
    // a fine 30 gives 0.25.
    app::wheelImage(m_form, eighths / 120.0, horizontal);
    emit eventHandled();
    event->accept();
}

}  // namespace app::window
