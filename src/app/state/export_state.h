// SPDX-License-Identifier: MIT
// Form-level state of the export subsystem (held by the form model as `form.export`).
#pragma once

namespace app {

struct ExportState {};

}  // namespace app
