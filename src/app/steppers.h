// SPDX-License-Identifier: MIT
// The parameter steppers VScroll1(i): every move changes its box by one.
#pragma once

#include "app/form_fwd.h"

namespace app {

// Stepper i moved to a new position (the caller has stored it in VScroll1[i].value).
void VScroll1_Change(Form& form, int i);

}  // namespace app
