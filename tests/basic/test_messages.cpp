// SPDX-License-Identifier: MIT
#include "basic/messages.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "basic/expected.h"

namespace basic {
namespace {

// Every kind of problem, with the whole note the commands give for it: the texts users and
// the bad-input suites already know, which the one formatter must keep byte for byte.
struct NoteCase {
    Problem problem;
    const char* consequence;
    const char* note;
};

std::vector<NoteCase> noteCases() {
    return {
        {noRegionSlots(3), "it cannot be measured",
         "Image number 4 has no region slots: it cannot be measured."},
        {noRegionSlots(-1), "the gesture is ignored",
         "Image number 0 has no region slots: the gesture is ignored."},
        {noRegionSlots(21), "no platoon area is built",
         "Image number 22 has no region slots: no platoon area is built."},
        {noPicture(6), "no tau series is measured",
         "Image number 7 has no picture: no tau series is measured."},
        {scalesNotPositive(), "no platoon batch is built",
         "The time and distance scales are not positive numbers (see L and T): no platoon "
         "batch is built."},
        {boxProblem(ProblemKind::NotANumber, "# of areas", "Text1(7)", "x1"),
         "no tau series is measured",
         "# of areas (Text1(7)) holds \"x1\", which is not a number: no tau series is "
         "measured."},
        {boxProblem(ProblemKind::NotANumber, "dt [sec]", "Text1(5)", "10 s"),
         "the platoon batch takes its leading number, 10",
         "dt [sec] (Text1(5)) holds \"10 s\", which is not a number: the platoon batch takes "
         "its leading number, 10."},
        {boxProblem(ProblemKind::NoNumber, "vehs in platoon", "Text1(6)", ""),
         "no platoon area is built",
         "vehs in platoon (Text1(6)) does not hold a number: no platoon area is built."},
        {boxProblem(ProblemKind::TooManyPixels, "dx [m]", "Text1(3)", "1e6", 32767),
         "no platoon batch is built",
         "dx [m] (Text1(3)) holds \"1e6\"; it counts pixels here, at most 32767: no platoon "
         "batch is built."},
        {boxProblem(ProblemKind::AreaCountOutOfRange, "# of areas", "Text1(7)", "2.5", 150),
         "no platoon batch is built",
         "# of areas (Text1(7)) holds \"2.5\"; a batch takes a whole number of areas from 0 to "
         "150: no platoon batch is built."},
        {zoomNotPositive(), "no tau series is measured",
         "The zoom factor (Text2) is not above 0: no tau series is measured."},
    };
}

TEST(Messages, EveryKindReadsAsTheCommandsSayIt) {
    for (const NoteCase& c : noteCases())
        EXPECT_EQ(refusal(c.problem, c.consequence), c.note) << describe(c.problem);
}

TEST(Messages, TheCauseIsTheNoteWithoutItsConsequence) {
    for (const NoteCase& c : noteCases()) {
        const std::string note = c.note;
        EXPECT_EQ(describe(c.problem) + ": ", note.substr(0, note.find(": ") + 2));
    }
}

Expected<double> half(double v) {
    if (v < 0) return scalesNotPositive();
    return v / 2;
}

TEST(Expected, HoldsEitherTheValueOrTheProblem) {
    const Expected<double> good = half(3);
    ASSERT_TRUE(good);
    EXPECT_EQ(*good, 1.5);
    const Expected<double> bad = half(-1);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.problem().kind, ProblemKind::ScalesNotPositive);
}

TEST(Expected, MovesItsValueOut) {
    Expected<std::vector<int>> list(std::vector<int>{1, 2, 3});
    const std::vector<int> taken = *std::move(list);
    EXPECT_EQ(taken.size(), 3u);
    EXPECT_EQ(list->size(), 0u);
}

TEST(Status, OkOrAProblem) {
    EXPECT_TRUE(Status::ok());
    const Status refused = noPicture(0);
    ASSERT_FALSE(refused);
    EXPECT_EQ(describe(refused.problem()), "Image number 1 has no picture");
}

}  // namespace
}  // namespace basic
