// SPDX-License-Identifier: MIT
// Form-level state of the sweep subsystem (held by the form model as `form.sweep`).
#pragma once

#include <optional>
#include <string>

namespace model {

struct SweepState {
    // The text of Text1(3) last told to the user as giving no sampling interval: a sweep runs
    // thousands of times in one command, the note once.
    std::optional<std::string> notedIntervalText;
};

}  // namespace model
