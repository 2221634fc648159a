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
    // The part after the cause, without a full stop: refusal() adds the ": " before it and the "."
    // after it.
    const char* consequence;
    const char* note;
};

// The image functions take an index from 0 and the note counts from 1, so 3 reads as number 4.
// Indexes outside the set, such as -1 and 21, are put into words the same way, as 0 and 22. The
// last argument of boxProblem is the limit quoted in the note and is left out for kinds that quote
// none.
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
        // The cut is made at the first ": ", so a cause in noteCases() must not contain one
        // itself. For "Image number 7 has no picture: no tau series is measured." the part kept is
        // "Image number 7 has no picture: ", separator included.
        EXPECT_EQ(describe(c.problem) + ": ", note.substr(0, note.find(": ") + 2));
    }
}

// The causes the file, list, zoom and measuring code met before they were values, as those
// texts read (the notes quote them after their own heads).
TEST(Messages, CausesReadAsTheirFindersWroteThem) {
    using K = ProblemKind;
    const auto list = [](K kind, std::string text = {}, double number = 0,
                         std::vector<double> figures = {}) {
        // The members are filled by position, so reordering the fields of Problem would put these
        // values in the wrong places.
        return Problem{kind, {}, {}, std::move(text), number, std::move(figures)};
    };
    // fileProblem prints the name as it is given, so quoting is up to the caller: quotedName puts
    // single quotes around it, and placedName turns "/d/out.txt" into "out.txt" in "/d". An empty
    // name has wordings of its own, "the picture" for CannotRead and "no file is open" for
    // NotOpen.
    const struct {
        Problem problem;
        const char* cause;
    } cases[] = {
        {noImageSet(), "No image set is open"},
        {scalesNotUsable(0, 900, 15),
         "The time and distance scales are not positive numbers (L = 0 m, tf = 900, xf = 15; "
         "see L and T)"},
        {fileProblem(K::CannotOpen, "/d/Edie.txt", "Permission denied"),
         "cannot open /d/Edie.txt: Permission denied"},
        {fileProblem(K::CannotRead, quotedName("a b.bmp"), "the bitmap header is truncated"),
         "cannot read 'a b.bmp': the bitmap header is truncated"},
        {fileProblem(K::CannotRead, "", "Unsupported image format"),
         "cannot read the picture: Unsupported image format"},
        {fileProblem(K::CannotWrite, placedName("/d/out.txt"), "No space left on device"),
         "cannot write \"out.txt\" in \"/d\": No space left on device"},
        {fileProblem(K::CannotCreate, placedName("x/y.svg"), "Is a directory"),
         "cannot create \"y.svg\" in \"x\": Is a directory"},
        {fileProblem(K::CannotReplace, placedName("x/y.txt"), "Permission denied"),
         "cannot replace \"y.txt\" in \"x\": Permission denied"},
        {fileProblem(K::CannotPutInPlace, "Edie.txt", "Read-only file system"),
         "cannot put the new file in place of Edie.txt: Read-only file system"},
        {fileProblem(K::CannotExamine, "Edie.txt", "Permission denied"),
         "cannot examine Edie.txt: Permission denied"},
        {fileProblem(K::NotRegularFile, "Edie.txt", "a FIFO"),
         "Edie.txt is a FIFO, not a regular file"},
        {fileProblem(K::NotAFile, "'p.txt'"), "'p.txt' is not a regular file"},
        {fileProblem(K::DoesNotExist, "'p.txt'"), "'p.txt' does not exist"},
        {fileProblem(K::IsAFolder, "'p.txt'"), "'p.txt' is a folder, not a file"},
        {fileProblem(K::NotOpen, "Edie.txt"), "Edie.txt is not open"},
        {fileProblem(K::NotOpen, ""), "no file is open"},
        {fileProblem(K::ReadError, "'t.txt'"), "read error in 't.txt'"},
        {fileProblem(K::UnknownPictureType, "'s.gif'", ".gif"),
         "cannot write 's.gif': unknown picture type '.gif' (use .bmp or .png)"},
        {list(K::ListEmpty), "the list is empty"},
        {list(K::ListCountNotANumber, "abc"),
         "line 1: the number of lane images \"abc\" is not a number"},
        {list(K::ListCountNotWhole, "2.5"),
         "line 1: the number of lane images must be a whole number from 1 up, not 2.5"},
        {list(K::ListCountTooLarge, "21", 20),
         "line 1: 21 lane images are more than the 20 a set can hold"},
        {list(K::ListEndsInNames, "3", 4, {2}), "line 4: the list ends after 2 of 3 image names"},
        {list(K::ListEndsBeforeLength), "the list ends before the segment length L"},
        {list(K::ListEndsBeforeDuration), "the list ends before the duration T"},
        {list(K::RegionWithoutArea, {}, 2, {30, 70.5, 30, 90}),
         "the region of image 2 has no width or no height (corner 1 at 30, 70.5, corner 3 at "
         "30, 90); draw a Square on the image first"},
        {list(K::ZoomFactorNotPositive, "-1"), "the zoom factor \"-1\" is not a positive number"},
        {list(K::ZoomScalesNotPositive, {}, 1, {0, 15}),
         "the time and distance scales are not positive numbers (tf = 0, xf = 15)"},
        {list(K::NoRoomForZoom), "the window has no room for the zoom view"},
        {list(K::RegionTooLargeToCopy, {}, 3), "the region of image 3 is too large to copy"},
        {Problem{K::ParametersLineNotNumbers, {}, "'p.txt'", "item 2 \"x\" is not a number", 3},
         "'p.txt' line 3: item 2 \"x\" is not a number (the file holds trackOffset, "
         "trackLength, trackStart, trackEnd)"},
        {Problem{K::ParametersTooFew, {}, "'p.txt'", {}, 2},
         "'p.txt' holds 2 of its four numbers (trackOffset, trackLength, trackStart, trackEnd)"},
    };
    for (const auto& c : cases) EXPECT_EQ(describe(c.problem), c.cause);
}

// A small function with both outcomes, for the test below. The Problem and the double each convert
// to Expected on return, so neither branch has to name the type. Zero counts as a value, since
// only numbers below it are refused.
Expected<double> half(double v) {
    if (v < 0) return scalesNotPositive();
    return v / 2;
}

TEST(Expected, HoldsEitherTheValueOrTheProblem) {
    const Expected<double> good = half(3);
    ASSERT_TRUE(good);
    // 1.5 has an exact binary form, so comparing the doubles for equality is sound here.
    EXPECT_EQ(*good, 1.5);
    const Expected<double> bad = half(-1);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.problem().kind, ProblemKind::ScalesNotPositive);
}

TEST(Expected, MovesItsValueOut) {
    Expected<std::vector<int>> list(std::vector<int>{1, 2, 3});
    // Moving the Expected before the dereference selects the overload that gives up its value. A
    // plain *list would copy the vector and leave three elements behind.
    const std::vector<int> taken = *std::move(list);
    EXPECT_EQ(taken.size(), 3u);
    // After the move, list still holds a value, now an empty vector, and has not turned into a
    // problem. That is why it can still be dereferenced here.
    EXPECT_EQ(list->size(), 0u);
}

TEST(Status, OkOrAProblem) {
    EXPECT_TRUE(Status::ok());
    // A Problem converts to a failed Status without a cast, which lets a function return either
    // Status::ok() or a problem directly. Index 0 reads as image number 1.
    const Status refused = noPicture(0);
    ASSERT_FALSE(refused);
    EXPECT_EQ(describe(refused.problem()), "Image number 1 has no picture");
}

}  // namespace
}  // namespace basic
