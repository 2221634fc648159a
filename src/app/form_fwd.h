// SPDX-License-Identifier: MIT
// The form by name only: a header whose functions take the form includes this, and only the
// files that read its parts include app/form.h, so a change to one part recompiles those alone.
#pragma once

namespace app {
class Form;
}  // namespace app
