// SPDX-License-Identifier: MIT
// Form-level state of the wave subsystem (held by the form model as `form.wave`).
#pragma once

namespace app {

struct WaveState {};

}  // namespace app
