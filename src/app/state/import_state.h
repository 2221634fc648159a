// SPDX-License-Identifier: MIT
// Form-level state of the import subsystem (held by the form model as `form.import`).
#pragma once

namespace app {

struct ImportState {};

}  // namespace app
