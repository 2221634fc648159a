// SPDX-License-Identifier: MIT
// Form-level state of the follow subsystem (held by the form model as `form.follow`).
#pragma once

namespace app {

struct FollowState {};

}  // namespace app
