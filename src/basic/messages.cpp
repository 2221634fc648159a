// SPDX-License-Identifier: MIT
#include "basic/messages.h"

#include "basic/numtext.h"

namespace basic {

namespace {

// Turns a Problem into English. What number, name, subject, text and figures hold depends on the
// kind, so each case of describe() relies on the code that made the problem having filled them in
// that meaning and order. The small helpers build phrases that several cases share, while
// refusal() and errorText() wrap describe() for callers. The two file name forms work on paths
// alone.
std::string imageNumber(const Problem& p) {
    return "Image number " + numberText(p.number);
}

// "dx [m] (Text1(3))": a box as the notes name it, by its label and its name.
std::string box(const Problem& p) {
    return p.subject + " (" + p.name + ")";
}

// The quotes make an empty or blank content visible, as in: dx [m] (Text1(3)) holds "".
std::string holds(const Problem& p) {
    return box(p) + " holds \"" + p.text + "\"";
}

// A figure that was not supplied reads as 0, so a short list gives a complete sentence instead of
// an access past its end.
double figure(const Problem& p, std::size_t i) {
    return i < p.figures.size() ? p.figures[i] : 0;
}

std::string figureText(const Problem& p, std::size_t i) {
    return numberText(figure(p, i));
}

// "cannot write 'a.bmp': No space left on device"
std::string cannot(const char* what, const Problem& p) {
    // No quotes are added around the name: those in the example must already be in p.name.
    return std::string("cannot ") + what + " " + p.name + ": " + p.text;
}

// Drops any fraction and writes plain digits, where numberText would turn to the exponent form
// from 1E15 up. The value must fit a long long, since the cast is undefined otherwise.
std::string count(double n) {
    return std::to_string(static_cast<long long>(n));
}

std::string regionOfImage(const Problem& p) {
    return "the region of image " + numberText(p.number);
}

}  // namespace

std::string describe(const Problem& p) {
    // There is no default label, so a compiler that checks switches over enums can point out a
    // kind without a text.
    switch (p.kind) {
        case ProblemKind::NoRegionSlots:
            return imageNumber(p) + " has no region slots";
        case ProblemKind::NoPicture:
            return imageNumber(p) + " has no picture";
        case ProblemKind::OutsideTable:
            return p.subject + " is outside the table";
        case ProblemKind::NotComputable:
            return p.subject + " cannot be computed";
        case ProblemKind::ScalesNotPositive:
            return "The time and distance scales are not positive numbers (see L and T)";
        case ProblemKind::NotANumber:
            return holds(p) + ", which is not a number";
        case ProblemKind::NoNumber:
            return box(p) + " does not hold a number";
        case ProblemKind::TooManyPixels:
            // The number is the limit; the rejected entry is in p.text, which holds() quotes.
            return holds(p) + "; it counts pixels here, at most " + numberText(p.number);
        case ProblemKind::AreaCountOutOfRange:
            return holds(p) + "; a batch takes a whole number of areas from 0 to " +
                   numberText(p.number);
        case ProblemKind::ZoomNotPositive:
            return "The zoom factor (Text2) is not above 0";
        case ProblemKind::NoImageSet:
            return "No image set is open";
        case ProblemKind::ScalesNotUsable:
            // The figures are L, tf, xf in this order; a maker that swaps them gets a wrong
            // message without any error.
            return "The time and distance scales are not positive numbers (L = " +
                   figureText(p, 0) + " m, tf = " + figureText(p, 1) +
                   ", xf = " + figureText(p, 2) + "; see L and T)";
        case ProblemKind::CannotOpen:
            return cannot("open", p);
        case ProblemKind::CannotRead:
            // Without a name, cannot() would leave a gap before the colon, so the sentence speaks
            // of the picture instead.
            return p.name.empty() ? "cannot read the picture: " + p.text : cannot("read", p);
        case ProblemKind::CannotWrite:
            return cannot("write", p);
        case ProblemKind::CannotCreate:
            return cannot("create", p);
        case ProblemKind::CannotReplace:
            return cannot("replace", p);
        case ProblemKind::CannotPutInPlace:
            return cannot("put the new file in place of", p);
        case ProblemKind::CannotExamine:
            return cannot("examine", p);
        case ProblemKind::NotRegularFile:
            // Here p.text is a noun with its article, such as "a folder", not a system error text.
            return p.name + " is " + p.text + ", not a regular file";
        case ProblemKind::NotAFile:
            return p.name + " is not a regular file";
        case ProblemKind::DoesNotExist:
            return p.name + " does not exist";
        case ProblemKind::IsAFolder:
            return p.name + " is a folder, not a file";
        case ProblemKind::NotOpen:
            return p.name.empty() ? "no file is open" : p.name + " is not open";
        case ProblemKind::ReadError:
            return "read error in " + p.name;
        case ProblemKind::UnknownPictureType:
            // Here p.text is the picture type that was not recognised.
            return "cannot write " + p.name + ": unknown picture type '" + p.text +
                   "' (use .bmp or .png)";
        case ProblemKind::ListEmpty:
            return "the list is empty";
        case ProblemKind::ListCountNotANumber:
            return "line 1: the number of lane images \"" + p.text + "\" is not a number";
        case ProblemKind::ListCountNotWhole:
            return "line 1: the number of lane images must be a whole number from 1 up, not " +
                   p.text;
        case ProblemKind::ListCountTooLarge:
            // The count asked for comes as text, the largest one allowed as the number.
            return "line 1: " + p.text + " lane images are more than the " + count(p.number) +
                   " a set can hold";
        case ProblemKind::ListEndsInNames:
            return "line " + count(p.number) + ": the list ends after " + count(figure(p, 0)) +
                   " of " + p.text + " image names";
        case ProblemKind::ListEndsBeforeLength:
            return "the list ends before the segment length L";
        case ProblemKind::ListEndsBeforeDuration:
            return "the list ends before the duration T";
        case ProblemKind::RegionWithoutArea:
            // Figures 0 and 1 are corner 1, figures 2 and 3 corner 3. Corners 10, 20 and 10, 80,
            // for instance, show the user that the width is missing.
            return regionOfImage(p) + " has no width or no height (corner 1 at " +
                   figureText(p, 0) + ", " + figureText(p, 1) + ", corner 3 at " +
                   figureText(p, 2) + ", " + figureText(p, 3) +
                   "); draw a Square on the image first";
        case ProblemKind::ZoomFactorNotPositive:
            return "the zoom factor \"" + p.text + "\" is not a positive number";
        case ProblemKind::ZoomScalesNotPositive:
            // Here tf is figure 0 and xf figure 1, one place earlier than in ScalesNotUsable,
            // which begins with L.
            return "the time and distance scales are not positive numbers (tf = " +
                   figureText(p, 0) + ", xf = " + figureText(p, 1) + ")";
        case ProblemKind::NoRoomForZoom:
            return "the window has no room for the zoom view";
        case ProblemKind::RegionTooLargeToCopy:
            return regionOfImage(p) + " is too large to copy";
        case ProblemKind::ParametersLineNotNumbers:
            return p.name + " line " + count(p.number) + ": " + p.text +
                   " (the file holds trackOffset, trackLength, trackStart, trackEnd)";
        case ProblemKind::ParametersTooFew:
            // The number tells how many values were found, whereas in the case above it is a line
            // number.
            return p.name + " holds " + count(p.number) +
                   " of its four numbers (trackOffset, trackLength, trackStart, trackEnd)";
        case ProblemKind::TooFewStops:
            // The number is what was found and figure 0 the least that is needed.
            return "Too few stopped vehicles: " + count(p.number) +
                   " stop and drive off here, at least " + count(figure(p, 0)) +
                   " are needed to fit the wave";
    }
    // Reached only by a value that matches no case; it keeps the function returning a text.
    return "Unknown problem";
}

std::string refusal(const Problem& problem, std::string_view consequence) {
    // Neither part may bring its own full stop: ListEmpty with "nothing was opened" gives "the
    // list is empty: nothing was opened."
    return describe(problem) + ": " + std::string(consequence) + ".";
}

std::string quotedName(const std::filesystem::path& file) {
    // Appended piece by piece: GCC 12 at -O3 warns falsely on "'" + s + "'" (-Wrestrict).
    std::string q(1, '\'');
    q.append(file.string()).push_back('\'');
    return q;
}

std::string placedName(const std::filesystem::path& file) {
    // The path is only split as text, not looked up, so the file need not exist yet.
    return "\"" + file.filename().string() + "\" in \"" + file.parent_path().string() + "\"";
}

std::string errorText(const Status& status) {
    // The test has to come first, because problem() asserts that the status is not ok.
    return status ? std::string() : describe(status.problem());
}

}  // namespace basic
