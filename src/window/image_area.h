// SPDX-License-Identifier: MIT
// The image area: a viewport that shows the lane images (and the zoom view), with its own
// scroll bars along its right and bottom edges. The bars span the viewport and run from the
// shown picture's left edge to its right edge and from its top to its bottom; the wheel
// scrolls vertically, Shift + wheel horizontally. What it shows comes from the form's view
// (app/image_view.h); it only hands events over.
#pragma once

#include <QWidget>

#include "app/form.h"

class QScrollBar;

namespace app::window {

class ImageArea final : public QWidget {
    Q_OBJECT
public:
    ImageArea(Form& form, QWidget* parent);

    // The parent of the lane image widgets.
    QWidget* viewport() const { return m_viewport; }
    QScrollBar* horizontalBar() const { return m_hBar; }
    QScrollBar* verticalBar() const { return m_vBar; }
    // Shows the view's range and position on the bars.
    void sync();

signals:
    void eventHandled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void barMoved();

    Form& m_form;
    QWidget* m_viewport = nullptr;
    QScrollBar* m_hBar = nullptr;
    QScrollBar* m_vBar = nullptr;
};

}  // namespace app::window
