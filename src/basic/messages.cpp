// SPDX-License-Identifier: MIT
#include "basic/messages.h"

#include "basic/numtext.h"

namespace basic {

namespace {

std::string imageNumber(const Problem& p) {
    return "Image number " + numberText(p.number);
}

// "dx [m] (Text1(3))": a box as the notes name it, by its label and its name.
std::string box(const Problem& p) {
    return p.subject + " (" + p.name + ")";
}

std::string holds(const Problem& p) {
    return box(p) + " holds \"" + p.text + "\"";
}

}  // namespace

std::string describe(const Problem& p) {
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
            return holds(p) + "; it counts pixels here, at most " + numberText(p.number);
        case ProblemKind::AreaCountOutOfRange:
            return holds(p) + "; a batch takes a whole number of areas from 0 to " +
                   numberText(p.number);
        case ProblemKind::ZoomNotPositive:
            return "The zoom factor (Text2) is not above 0";
    }
    return "Unknown problem";
}

std::string refusal(const Problem& problem, std::string_view consequence) {
    return describe(problem) + ": " + std::string(consequence) + ".";
}

}  // namespace basic
