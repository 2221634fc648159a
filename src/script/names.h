// SPDX-License-Identifier: MIT
// What `print NAME` shows: a control's text or state, a picture's frame property, or a
// form-level value by its name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/form.h"

namespace app::script {

// The text for NAME, or nullopt when NAME names nothing. Numbers are the shortest text that
// reads back to the same value, flags 1 or 0.
std::optional<std::string> printValue(Form& form, std::string_view name);

// The picture a name such as "pic(2)" or "picLg(0)" refers to (existing or not).
std::optional<PicRef> pictureRef(std::string_view name);

}  // namespace app::script
