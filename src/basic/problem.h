// SPDX-License-Identifier: MIT
// What went wrong, as a value: the kind of problem and the few facts its text names. A function
// that can fail returns one inside an Expected or a Status (basic/expected.h); the text for
// the user is formed from it in one place (basic/messages.h), never where it is found.
#pragma once

#include <string>
#include <utility>
#include <vector>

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
    // Measuring at all.
    NoImageSet,       // nothing is open to measure on
    ScalesNotUsable,  // L, tf, xf (`figures`) are not all positive numbers
    // Files: `name` is the file as its finder's notes name it (messages.h quotedName and
    // placedName), `text` the reason the system gave.
    CannotOpen,
    CannotRead,  // without `name`: a picture held in memory
    CannotWrite,
    CannotCreate,
    CannotReplace,
    CannotPutInPlace,  // the new file was written but not renamed over the old one
    CannotExamine,
    NotRegularFile,  // `text`: what the name is instead ("a FIFO")
    NotAFile,        // a name that is neither missing nor a folder nor a regular file
    DoesNotExist,
    IsAFolder,
    NotOpen,             // without `name`: no file was ever opened
    ReadError,           // a read failed part way
    UnknownPictureType,  // `text`: the extension
    // The image-set list file.
    ListEmpty,
    ListCountNotANumber,  // `text`: the count as written
    ListCountNotWhole,    // `text`: the count as written
    ListCountTooLarge,    // `text`: the count as written, `number`: the most a set holds
    ListEndsInNames,      // at line `number`, after `figures[0]` of `text` names
    ListEndsBeforeLength,
    ListEndsBeforeDuration,
    // Zoom and copy of a region of image `number`.
    RegionWithoutArea,      // `figures`: corner 1 and corner 3 (X1, Y1, X3, Y3)
    ZoomFactorNotPositive,  // `text`: the zoom box as written
    ZoomScalesNotPositive,  // `figures`: tf, xf
    NoRoomForZoom,
    RegionTooLargeToCopy,
    // The track import's parameters.txt (`name` as named).
    ParametersLineNotNumbers,  // at line `number`; `text`: what the line holds instead
    ParametersTooFew,          // only `number` of the four numbers
    // The wave speed estimated from the stopped vehicles of a lane image.
    TooFewStops,  // only `number` vehicles stop and drive off there; `figures[0]` are needed
};

struct Problem {
    ProblemKind kind{};
    std::string subject;            // what the problem is about, as the user knows it ("dx [m]")
    std::string name;               // the name of the box or file concerned ("Text1(3)")
    std::string text;               // what that box or file holds
    double number = 0;              // the image number or the limit the text names
    std::vector<double> figures{};  // further numbers the text names, in its order
};

// The problems as their finders make them: image slots count from 0, the texts from 1.
inline Problem noRegionSlots(int slot) {
    return {ProblemKind::NoRegionSlots, {}, {}, {}, slot + 1.0};
}
inline Problem noPicture(int slot) {
    return {ProblemKind::NoPicture, {}, {}, {}, slot + 1.0};
}
inline Problem tooFewStops(int found, int needed) {
    return {ProblemKind::TooFewStops, {}, {}, {}, static_cast<double>(found), {needed * 1.0}};
}
inline Problem scalesNotPositive() {
    return {ProblemKind::ScalesNotPositive, {}, {}, {}, 0};
}
inline Problem zoomNotPositive() {
    return {ProblemKind::ZoomNotPositive, {}, {}, {}, 0};
}
inline Problem noImageSet() {
    return {ProblemKind::NoImageSet, {}, {}, {}, 0};
}
inline Problem scalesNotUsable(double segLength, double tf, double xf) {
    return {ProblemKind::ScalesNotUsable, {}, {}, {}, 0, {segLength, tf, xf}};
}
// A file that could not be used: the kind, the file as named, the reason.
inline Problem fileProblem(ProblemKind kind, std::string file, std::string reason = {}) {
    return {kind, {}, std::move(file), std::move(reason), 0};
}
// A text box that does not hold what is asked of it: its label, its name, its text and, for
// the kinds with a limit, the limit.
inline Problem boxProblem(ProblemKind kind, std::string label, std::string box, std::string text,
                          double limit = 0) {
    return {kind, std::move(label), std::move(box), std::move(text), limit};
}

}  // namespace basic
