// SPDX-License-Identifier: MIT
#include "app/image_view.h"

#include <algorithm>
#include <cmath>

#include "app/form.h"
#include "app/navigation.h"

namespace app {

namespace {

constexpr double kWu = surface::kWindowUnitsPerPixel;
// The lane images' top in the form, window units: where the zoom measures its room from.
constexpr double kLaneTopWu = 1080;

// Rounds to the nearest pixel with halves away from zero, so offsets left and right of home round
// alike.
int px(double wu) {
    return static_cast<int>(std::lround(wu / kWu));
}

// Null when ActivePic has no slot. shownFrame turns that into 0 x 0, which makes both maxima 0 and
// holds the view at column and row 0.
const surface::Surface* shownSlot(const Form& form) {
    return form.hasSlot(form.ActivePic) ? form.pic[form.ActivePic].get() : nullptr;
}

}  // namespace

PixelSize shownFrame(const Form& form) {
    const surface::Surface* s = shownSlot(form);
    if (!s) return {};
    return {px(s->width()), px(s->height())};
}

int maxViewCol(const Form& form) {
    return std::max(0, shownFrame(form).width - form.view.areaWidthPx);
}

int maxViewRow(const Form& form) {
    return std::max(0, shownFrame(form).height - form.view.areaHeightPx);
}

// The stored column can lie past the picture, since followHScroll3 stores it unclamped and a new
// area size leaves it alone; it is therefore clamped on reading. With a frame 1000 wide and an
// area of 400, a stored 700 reads as 600.
int viewCol(const Form& form) {
    return std::clamp(form.view.col, 0, maxViewCol(form));
}

int viewRow(const Form& form) {
    return std::clamp(form.view.row, 0, maxViewRow(form));
}

void resizeImageArea(Form& form, int widthPx, int heightPx) {
    form.view.areaWidthPx = std::max(0, widthPx);
    form.view.areaHeightPx = std::max(0, heightPx);
    form.formWidth = kWu * form.view.areaWidthPx;
    form.formHeight = kLaneTopWu + kWu * form.view.areaHeightPx;
}

void scrollViewTo(Form& form, int col, int row) {
    form.view.col = std::clamp(col, 0, maxViewCol(form));
    form.view.row = std::clamp(row, 0, maxViewRow(form));
    // The view has moved by now; without a positive Fscroll there is no bar position to compute
    // from it.
    if (!(form.Fscroll > 0)) return;
    ScrollBar& h = form.HScroll3;
    const double p = std::nearbyint(kWu * form.view.col / form.Fscroll);
    // Clamped while still a double, so the cast only sees values within the bar's range.
    const int value = static_cast<int>(std::clamp(p, double(h.min), double(h.max)));
    if (value == h.value) return;
    h.value = value;
    HScroll3_Change(form);
}

// Starts from the clamped place, so a stored column beyond the edge does not swallow the step:
// with a maximum of 600 and a stored 700, a step of -10 gives 590 at once.
void scrollViewBy(Form& form, int dCol, int dRow) {
    scrollViewTo(form, viewCol(form) + dCol, viewRow(form) + dRow);
}

void followHScroll3(Form& form) {
    form.view.col = static_cast<int>(std::lround(form.HScroll3.value * form.Fscroll / kWu));
}

PixelOffset diagramOffset(const Form& form, int index) {
    if (index < 0 || index >= static_cast<int>(form.picLg.size())) return {};
    const surface::Surface& d = *form.picLg[index];
    const ImageView& v = form.view;
    return {std::clamp(px(d.left() - kDiagramHomeLeftWu), v.diagramMinDx, v.diagramMaxDx),
            std::clamp(px(d.top() - kDiagramHomeTopWu), v.diagramMinDy, v.diagramMaxDy)};
}

void setDiagramRoom(Form& form, int minDx, int maxDx, int minDy, int maxDy) {
    form.view.diagramMinDx = minDx;
    // diagramOffset clamps with these bounds and std::clamp needs min <= max, so a room too small
    // for the diagram shrinks to its minimum offset.
    form.view.diagramMaxDx = std::max(minDx, maxDx);
    form.view.diagramMinDy = minDy;
    form.view.diagramMaxDy = std::max(minDy, maxDy);
}

void keepDiagramInRoom(Form& form, int index) {
    if (index < 0 || index >= static_cast<int>(form.picLg.size())) return;
    surface::Surface& d = *form.picLg[index];
    const PixelOffset o = diagramOffset(form, index);
    // Written only when the offset is outside the room, so a diagram already inside keeps its
    // exact window-unit place instead of being rounded to whole pixels.
    if (px(d.left() - kDiagramHomeLeftWu) != o.dx) d.setLeft(kDiagramHomeLeftWu + kWu * o.dx);
    if (px(d.top() - kDiagramHomeTopWu) != o.dy) d.setTop(kDiagramHomeTopWu + kWu * o.dy);
}

void putDiagramsBack(Form& form) {
    for (auto& d : form.picLg) {
        d->setLeft(kDiagramHomeLeftWu);
        d->setTop(kDiagramHomeTopWu);
    }
}

}  // namespace app
