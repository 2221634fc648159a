// SPDX-License-Identifier: MIT
// Form-level state of the sweep subsystem (held by the form model as `form.sweep`).
#pragma once

namespace app {

struct SweepState {};

}  // namespace app
