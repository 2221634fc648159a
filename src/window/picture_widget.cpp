// SPDX-License-Identifier: MIT
#include "window/picture_widget.h"

#include <cmath>

#include <qdrawutil.h>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "events/events.h"

namespace app::window {

namespace {

constexpr int kBorder = surface::kBorderPx;

int toPixels(double windowUnits) {
    return static_cast<int>(std::nearbyint(windowUnits / surface::kWindowUnitsPerPixel));
}

// A bit field of buttons, as the form receives it during a move (several may be held).
MouseButton toButtons(Qt::MouseButtons buttons) {
    int bits = 0;
    if (buttons & Qt::LeftButton) bits |= static_cast<int>(MouseButton::Left);
    if (buttons & Qt::RightButton) bits |= static_cast<int>(MouseButton::Right);
    if (buttons & Qt::MiddleButton) bits |= static_cast<int>(MouseButton::Middle);
    return static_cast<MouseButton>(bits);
}

// Shift 1, Ctrl 2, Alt 4.
int toShift(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

}  // namespace

PictureWidget::PictureWidget(Form& form, PicRef ref, QWidget* parent)
    : QWidget(parent), m_form(form), m_ref(ref) {
    // Every pixel of an update is painted, which lets Qt move the widget by blitting when
    // the lane images scroll.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    hide();
}

surface::Surface* PictureWidget::surface() const {
    return app::surfaceOf(m_form, m_ref);
}

void PictureWidget::follow(QPoint topLeft) {
    surface::Surface* s = surface();
    if (!s) return;
    const QRect frame(topLeft, QSize(toPixels(s->width()), toPixels(s->height())));
    const bool whole = s->takeGeometryChanged();
    const surface::Damage damage = s->takeDamage();
    if (geometry() != frame) setGeometry(frame);
    setVisible(s->visible());
    if (whole) {
        update();
    } else if (!damage.empty()) {
        // The changed pieces only: a rubber box's bounding rectangle is mostly unchanged.
        QRegion region;  // a union: the pieces may overlap, which setRects() does not allow
        for (const QRect& r : damage.rects()) region += r;
        update(region.translated(kBorder, kBorder));
    }
}

void PictureWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    const surface::Surface* s = surface();
    const QImage* shown = s ? &s->shown() : nullptr;
    const QRect client = shown ? QRect(kBorder, kBorder, shown->width(), shown->height()) : QRect();
    // Piece by piece: the region of a rubber box's move is a few thin strips. Each clipped to
    // itself, so the painter copies it as a block rather than span by span through the
    // region's clip.
    for (const QRect& r : event->region()) {
        const QRect part = r & client;
        if (part.isEmpty()) continue;
        painter.setClipRect(part);
        painter.drawImage(part, *shown, part.translated(-kBorder, -kBorder));
    }
    painter.setClipping(false);
    if (!client.contains(area)) {
        // The rest of the frame: the border and, while the layers lag a resize, back colour.
        const QColor back = s ? QColor(surface::toRgb(s->backColor())) : palette().window().color();
        for (const QRect& r : QRegion(area).subtracted(QRegion(client))) painter.fillRect(r, back);
        qDrawWinPanel(&painter, rect(), palette(), true);
    }
}

QPointF PictureWidget::toPicture(const QMouseEvent* event) const {
    const surface::Surface* s = surface();
    const double px = std::floor(event->position().x()) - kBorder;
    const double py = std::floor(event->position().y()) - kBorder;
    return s ? QPointF(s->fromPixels(px), s->fromPixels(py)) : QPointF(px, py);
}

void PictureWidget::mousePressEvent(QMouseEvent* event) {
    if (m_ref.qk) {
        const QPointF p = event->position();
        app::diagramMouseDown(m_form, m_ref.index, toButtons(event->button()), p.x(), p.y());
        emit eventHandled();
        return;
    }
    const QPointF p = toPicture(event);
    app::mouseDown(m_form, m_ref, toButtons(event->button()), toShift(event->modifiers()), p.x(),
                   p.y());
    emit eventHandled();
}

void PictureWidget::mouseMoveEvent(QMouseEvent* event) {
    if (m_ref.qk) {
        const QPointF p = event->position();
        app::diagramMouseMove(m_form, m_ref.index, toButtons(event->buttons()), p.x(), p.y());
        emit eventHandled();
        return;
    }
    const QPointF p = toPicture(event);
    app::mouseMove(m_form, m_ref, toButtons(event->buttons()), toShift(event->modifiers()), p.x(),
                   p.y());
    emit eventHandled();
}

void PictureWidget::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF p = toPicture(event);
    app::mouseUp(m_form, m_ref, toButtons(event->button()), toShift(event->modifiers()), p.x(),
                 p.y());
    emit eventHandled();
}

// The second press of a double click arrives here instead of as a press, as the form expects.
void PictureWidget::mouseDoubleClickEvent(QMouseEvent*) {
    if (m_ref.qk)
        app::diagramDblClick(m_form, m_ref.index);
    else
        app::dblClick(m_form, m_ref);
    emit eventHandled();
}

}  // namespace app::window
