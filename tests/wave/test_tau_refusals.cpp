// SPDX-License-Identifier: MIT
// The whole notes of a tau series refused before it starts, one per cause.
#include <string>

#include <gtest/gtest.h>

#include "gestures/wave_analysis.h"
#include "wave_fixture.h"

namespace {

using app::TextId;

// Runs gestures::tau once per table row on a blank 50 by 50 scene, with one input spoiled (image
// index, time scale or a text box), and compares the complete status note.
struct RefusalCase {
    // Becomes the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    std::string name;
    // Counts from 0, while the note counts from 1: index 6 is told as image number 7.
    int index;
    TextId box;  // typed into before the click; Text3 when none
    std::string text;
    double tf;
    std::string note;
};

class TauRefusalNote : public wave_test::WaveTest,
                       public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(TauRefusalNote, SaysWhyNoSeriesIsMeasured) {
    const RefusalCase& c = GetParam();
    show(wave_test::Scene(50, 50));
    // The two Text2 rows depend on this, since the zoom factor matters only on the zoom view.
    form.ML = 0;  // pic(0) is the zoom view
    type(c.box, c.text);
    form.tf = c.tf;
    double x = 10, y = 10;
    gestures::tau(form, c.index, x, y, 1);
    // Fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(ui.statuses.empty());
    EXPECT_EQ(ui.statuses.back(), c.note);
    EXPECT_EQ(form.text(TextId::Text3).text, "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, TauRefusalNote,
    ::testing::Values(
        RefusalCase{"NoPicture", 6, TextId::Text3, "", 900,
                    "Image number 7 has no picture: no tau series is measured."},
        RefusalCase{"ScalesNotPositive", 0, TextId::Text3, "", 0,
                    "The time and distance scales are not positive numbers (see L and T): no tau "
                    "series is measured."},
        RefusalCase{"DtNotANumber", 0, TextId::Text1_5, "soon", 900,
                    "dt [sec] (Text1(5)) holds \"soon\", which is not a number: no tau series is "
                    "measured."},
        RefusalCase{"ZoomNotANumber", 0, TextId::Text2, "big", 900,
                    "The zoom factor (Text2) holds \"big\", which is not a number: no tau series "
                    "is measured."},
        RefusalCase{"ZoomNotAboveZero", 0, TextId::Text2, "0", 900,
                    "The zoom factor (Text2) is not above 0: no tau series is measured."}),
    [](const auto& info) { return info.param.name; });

}  // namespace
