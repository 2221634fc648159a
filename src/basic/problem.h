// SPDX-License-Identifier: MIT
// What went wrong, as a value: the kind of problem and the few facts its text names. A function
// that can fail returns one inside an Expected or a Status (basic/expected.h); the text for
// the user is formed from it in one place (basic/messages.h), never where it is found.
#pragma once

#include <string>
#include <utility>

namespace basic {

enum class ProblemKind {
    NoRegionSlots,        // image `number` (1-based) has no corner slots
    NoPicture,            // image `number` (1-based) has no picture
    OutsideTable,         // `subject` ("cell (3, 4)", "row count 1e+20") lies outside a table
    NotComputable,        // `subject` cannot be computed from the numbers given
    ScalesNotPositive,    // tf or xf is no positive number
    NotANumber,           // box `name` labelled `subject` holds `text`, which is no number
    NoNumber,             // box `name` labelled `subject` does not hold a number
    TooManyPixels,        // box `name` labelled `subject` holds `text`, above the `number` pixels
    AreaCountOutOfRange,  // box `name` labelled `subject` holds `text`: no area count 0..`number`
    ZoomNotPositive,      // the zoom factor is not above 0
};

struct Problem {
    ProblemKind kind{};
    std::string subject;  // what the problem is about, as the user knows it ("dx [m]")
    std::string name;     // the name of the box or file concerned ("Text1(3)")
    std::string text;     // what that box or file holds
    double number = 0;    // the image number or the limit the text names
};

// The problems as their finders make them: image slots count from 0, the texts from 1.
inline Problem noRegionSlots(int slot) {
    return {ProblemKind::NoRegionSlots, {}, {}, {}, slot + 1.0};
}
inline Problem noPicture(int slot) {
    return {ProblemKind::NoPicture, {}, {}, {}, slot + 1.0};
}
inline Problem scalesNotPositive() {
    return {ProblemKind::ScalesNotPositive, {}, {}, {}, 0};
}
inline Problem zoomNotPositive() {
    return {ProblemKind::ZoomNotPositive, {}, {}, {}, 0};
}
// A text box that does not hold what is asked of it: its label, its name, its text and, for
// the kinds with a limit, the limit.
inline Problem boxProblem(ProblemKind kind, std::string label, std::string box, std::string text,
                          double limit = 0) {
    return {kind, std::move(label), std::move(box), std::move(text), limit};
}

}  // namespace basic
