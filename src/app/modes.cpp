// SPDX-License-Identifier: MIT
#include "app/modes.h"

#include "app/form.h"

namespace app {

namespace {
// Keeps check marks and option flags in Form in step. The position in this array is the option's
// number, which optionFlag maps to its flag. The choose functions mark the picked entry, then the
// check functions clear its rivals.
constexpr MenuId kLineOptions[2] = {MenuId::mnuPlot_speeds_in_line_mode,
                                    MenuId::mnuPlot_eta_in_line_mode};

bool& optionFlag(Form& form, int number) {
    return number == 0 ? form.plotSpeedsInLine : form.plotEtaInLine;
}
}  // namespace

MenuId PointerMode(const Form& form) {
    return form.PointerMode();
}

bool isMode(const Form& form, MenuId entry) {
    return form.isMode(entry);
}

void chooseMode(Form& form, MenuId entry) {
    form.menu(entry).checked = true;
    checkMenuMode(form, modeNumber(entry));
}

// Only clears marks, so the caller must have set the chosen one first.
void checkMenuMode(Form& form, int number) {
    for (MenuId id : kModeEntries)
        if (modeNumber(id) != number) form.menu(id).checked = false;
}

void chooseLineOption(Form& form, MenuId entry) {
    const int number = entry == kLineOptions[0] ? 0 : 1;
    MenuEntry& option = form.menu(entry);
    // Choosing the checked option again turns it off, leaving both off.
    option.checked = !option.checked;
    optionFlag(form, number) = option.checked;
    form.circleDiameter = 1;
    checkMenuOptions(form, number);
}

void checkMenuOptions(Form& form, int number) {
    for (int k = 0; k < 2; ++k) {
        if (k == number) continue;
        form.menu(kLineOptions[k]).checked = false;
        optionFlag(form, k) = false;
    }
}

}  // namespace app
