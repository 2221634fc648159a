// SPDX-License-Identifier: MIT
#include "app/navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/form.h"
#include "app/zoom.h"
#include "basic/numtext.h"

namespace app {

namespace {

// Switches the shown lane image and moves the images with the scroll bars. Text1_Change hides the
// old slot, works out the new one and carries the marked columns across; put_Scroll then derives
// steps and scale from the active image, which the two scroll handlers use. ActivePic may name a
// slot that does not exist, so slots are checked before use.
void showSlot(Form& form, int slot, bool visible) {
    if (!form.hasSlot(slot)) return;
    form.pic[slot]->setVisible(visible);
    form.picLg[slot]->setVisible(visible);
}

bool inRegionTables(int slot) {
    return slot >= 0 && slot < kRegionSlots;
}

// A scroll step rounded half to even; the bar holds steps up to 32767.
int scrollStep(double v) {
    return static_cast<int>(std::clamp(basic::roundHalfEven(v), 0.0, 32767.0));
}

}  // namespace

void Text1_Change(Form& form, int index) {
    if (index != 0) return;
    const int old = form.ActivePic;
    showSlot(form, old, false);
    const std::string& text = form.text(TextId::Text1_0).text;
    auto n = basic::parseNumber(text);
    if (!n) {
        form.ui.status("The image number \"" + text + "\" is not a number.");
    } else {
        // Box numbers start at 1, slots at 0. Halves go to the even slot: "2.5" gives 1.5, then
        // slot 2, the third image.
        const double slot = basic::roundHalfEven(*n - 1);
        if (slot < std::numeric_limits<std::int16_t>::min() ||
            slot > std::numeric_limits<std::int16_t>::max()) {
            form.ui.status("The image number \"" + text + "\" is out of range.");
        } else {
            form.ActivePic = static_cast<std::int16_t>(slot);
        }
    }
    // After unusable text this is still the old slot, so the image hidden above is shown again.
    // "0" gives slot -1: nothing is shown.
    const int now = form.ActivePic;
    showSlot(form, now, true);
    if (!form.hasSlot(now) && n)
        form.ui.status("There is no image number " + basic::numberText(now + 1.0) + ".");
    if (inRegionTables(old) && inRegionTables(now)) {
        // The zoom view's columns are view pixels: leaving it, they are taken back through
        // its stretch to the lane pixels they show, whichever way the image is changed.
        const ZoomMap* view = now != old ? zoomMapping(form, old) : nullptr;
        const auto carried = [&](float X) { return view ? basic::toSingle(view->toLaneX(X)) : X; };
        form.X1[now] = carried(form.X1[old]);
        form.X2[now] = carried(form.X2[old]);
        form.X3[now] = carried(form.X3[old]);
        form.X4[now] = carried(form.X4[old]);
    }
}

void put_Scroll(Form& form) {
    if (!form.hasSlot(form.ActivePic)) {
        form.ui.status("No image is shown: the scroll bars are not set up.");
        return;
    }
    const surface::Surface& active = *form.pic[form.ActivePic];
    const double W = active.width();
    const double H = active.height();
    ScrollBar& h = form.HScroll3;
    h.smallStep = scrollStep(W / 100);
    h.largeStep = scrollStep(W / 30);
    h.max = 30000;
    // Pixels per bar unit: a 1500 pixel wide image gives 0.05, so value 6000 puts the left edge at
    // -300.
    form.Fscroll = static_cast<float>(W / 30000);
    h.min = 0;
    if (h.value != 0) {
        h.value = 0;
        HScroll3_Change(form);
    }
    ScrollBar& v = form.VScroll4;
    v.smallStep = scrollStep(H / 100);
    v.largeStep = scrollStep(H / 30);
    v.max = 30000;
    v.min = 0;
    // The vertical bar keeps its value, so the next change must count from here.
    form.lastVScroll = v.value;
}

void HScroll3_Change(Form& form) {
    const double p = form.HScroll3.value;
    for (int i = 0; i < form.ML && form.hasSlot(i); ++i)
        form.pic[i]->setLeft(static_cast<float>(-p * form.Fscroll));
}

void VScroll4_Change(Form& form) {
    const int p = form.VScroll4.value;
    // Moves by the difference, so each image keeps its own offset: from 100 to 130 adds 30 to each
    // top.
    for (int i = 0; i < form.ML && form.hasSlot(i); ++i)
        form.pic[i]->setTop(form.pic[i]->top() + (p - form.lastVScroll));
    form.lastVScroll = p;
}

}  // namespace app
