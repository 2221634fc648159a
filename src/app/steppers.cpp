// SPDX-License-Identifier: MIT
#include "app/steppers.h"

#include "app/form.h"
#include "basic/numtext.h"

namespace app {

// Turns a stepper's move into a change of one in its box, however far it moved; the new text goes
// through changeText.
void VScroll1_Change(Form& form, int i) {
    if (i < 0 || i >= kStepperCount) return;
    const int position = form.VScroll1[i].value;
    const int d = position > form.stepperLast[i] ? 1 : -1;
    // Stored before the early returns, so the next move is compared with this position even when
    // the box stays unchanged.
    form.stepperLast[i] = position;
    auto box = text1(i);
    if (!box) return;  // stepper 4 has no box
    auto current = form.number(*box);
    if (!current) {
        form.ui.status(std::string(textName(*box)) + " does not hold a number (\"" +
                       form.text(*box).text + "\"): the stepper cannot change it.");
        return;
    }
    // A rising position lowers the number: from 5 to 6, d is 1 and a box of 10 becomes 9.
    double n = *current - d;
    // Box 0 wraps around within 1 to ML: with ML at 4, going up from 4 gives 1 and going down from
    // 1 gives 4.
    if (i == 0) {
        if (n < 1) n = form.ML;
        if (n > form.ML) n = 1;
    }
    changeText(form, *box, basic::numberText(n));
}

}  // namespace app
