// SPDX-License-Identifier: MIT
// The desktop window's image area and the q-k diagrams' places in it. The area shows the
// shown lane image (or the zoom view) from its left edge to its right edge and from its top
// to its bottom, whatever the form's window-unit places of the pictures say; HScroll3 is kept
// in step with it. The q-k diagrams sit at a home place of the window's choosing, moved by
// their pictures' Left and Top away from where the form first put them.
#pragma once

#include "app/form_fwd.h"

namespace app {

// Where the form first puts every q-k diagram, window units: their home place.
inline constexpr double kDiagramHomeLeftWu = 360;
inline constexpr double kDiagramHomeTopWu = 1200;

// Pixels, screen.
struct PixelSize {
    int width = 0;
    int height = 0;
};
struct PixelOffset {
    int dx = 0;
    int dy = 0;
};

// The frame of the shown slot (border included); 0 x 0 when no slot is shown.
PixelSize shownFrame(const Form& form);
// The largest view column and row that still fill the area: 0 when the picture is smaller.
int maxViewCol(const Form& form);
int maxViewRow(const Form& form);
// The view's column and row, clamped to the shown picture.
int viewCol(const Form& form);
int viewRow(const Form& form);

// The area got a new size. The zoom view sizes itself to the room the form reports, so the
// form's size becomes the area's, counted from the lane images' top.
void resizeImageArea(Form& form, int widthPx, int heightPx);
// Scrolls the view (clamped to the shown picture); HScroll3 follows to its nearest position.
void scrollViewTo(Form& form, int col, int row);
void scrollViewBy(Form& form, int dCol, int dRow);
// HScroll3 was moved by itself (a script): the view follows it.
void followHScroll3(Form& form);

// A q-k diagram's shown offset from its home place, pixels, within the room the window gave.
PixelOffset diagramOffset(const Form& form, int index);
// The room a diagram has around its home place, pixels each way.
void setDiagramRoom(Form& form, int minDx, int maxDx, int minDy, int maxDy);
// Puts a diagram that left its room back inside it (its picture's Left and Top).
void keepDiagramInRoom(Form& form, int index);
// Every q-k diagram back at its home place.
void putDiagramsBack(Form& form);

}  // namespace app
