// SPDX-License-Identifier: MIT
// One picture surface of the form (a lane image or a q-k diagram) on screen. It paints what
// the surface shows inside a 2-pixel sunken border and hands pointer events to the form: on a
// lane image in the picture's own coordinates, on a q-k diagram as the diagram's drag (in
// screen pixels). It keeps no state of its own beyond which surface it shows.
#pragma once

#include <QWidget>

#include "app/form.h"

namespace app::window {

class PictureWidget final : public QWidget {
    Q_OBJECT
public:
    PictureWidget(Form& form, PicRef ref, QWidget* parent);

    // Takes the surface's frame size and visibility, places the frame's top left corner at
    // `topLeft` (in the parent, chosen by the window), and repaints what changed: the damaged
    // client rectangle, or everything after its size or content changed.
    void follow(QPoint topLeft);
    PicRef ref() const { return m_ref; }

signals:
    // An event reached the form; the window shows the result.
    void eventHandled();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The pointer in the picture's own coordinates (its scale mode), from widget pixels.
    QPointF toPicture(const QMouseEvent* event) const;
    surface::Surface* surface() const;

    Form& m_form;
    PicRef m_ref;
};

}  // namespace app::window
