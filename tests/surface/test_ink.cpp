// SPDX-License-Identifier: MIT
// The ink rule and the survey of a picture's ink.
#include <gtest/gtest.h>

#include <QImage>

#include "surface/ink.h"
#include "surface/ink_survey.h"
#include "surface/surface.h"

namespace {

using surface::InkRule;

// One row of the table: a pixel, the level its rule is made with, and the two answers expected of
// that rule.
struct InkCase {
    const char* what;
    QRgb pixel;
    int level;  // 255: the default rule
    bool ink;
    bool black;
};

class InkRules : public ::testing::TestWithParam<InkCase> {};

// The rows pin both questions to the level. A pixel is ink when its darkest channel is below the
// level: (160, 200, 255) is road under 160. Black under 160 asks more: (0, 26, 161) has a channel
// that is not below the level, so it is ink but not black.
TEST_P(InkRules, ReadPixels) {
    const InkCase& c = GetParam();
    const InkRule rule = InkRule::darkestBelow(c.level);
    EXPECT_EQ(rule.isInk(c.pixel), c.ink);
    EXPECT_EQ(rule.isBlack(c.pixel), c.black);
}

INSTANTIATE_TEST_SUITE_P(
    Table, InkRules,
    ::testing::Values(
        InkCase{"white is road", qRgb(255, 255, 255), 255, false, false},
        InkCase{"one channel off white is ink", qRgb(255, 254, 255), 255, true, false},
        InkCase{"black", qRgb(0, 0, 0), 255, true, true},
        InkCase{"dark grey is not black by default", qRgb(20, 20, 20), 255, true, false},
        InkCase{"a grid's grey under 160", qRgb(210, 210, 210), 160, false, false},
        InkCase{"a compressed line's grey under 160", qRgb(40, 33, 45), 160, true, true},
        InkCase{"the level itself is road", qRgb(160, 200, 255), 160, false, false},
        InkCase{"red is ink, not black", qRgb(255, 0, 0), 160, true, false},
        InkCase{"the slowest speed colour is not black under 160", qRgb(0, 26, 161), 160, true,
                false}),
    [](const auto& info) {
        // Test names may hold letters, digits and underscores, so other characters are replaced:
        // "a grid's grey under 160" becomes a_grid_s_grey_under_160. Two texts that differ just in
        // punctuation would clash.
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// Levels are held to 1..255: 999 becomes 255 and -3 becomes 1.
TEST(InkRule, LevelsOutsideTheRangeAreClampedAndTheDefaultIs255) {
    EXPECT_TRUE(InkRule().isDefault());
    EXPECT_EQ(InkRule::darkestBelow(255), InkRule());
    EXPECT_EQ(InkRule::darkestBelow(999).level(), 255);
    EXPECT_EQ(InkRule::darkestBelow(-3).level(), 1);
}

TEST(InkRule, TheSurfaceReadsByItsRuleAndKeepsItAcrossPictures) {
    QImage picture(4, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 255, 255));
    picture.setPixel(1, 0, qRgb(230, 230, 230));
    picture.setPixel(2, 0, qRgb(90, 90, 90));
    picture.setPixel(3, 0, qRgb(0, 0, 0));
    surface::Surface s;
    s.setScaleMode(surface::ScaleMode::Pixels);
    s.setPicture(picture);
    EXPECT_EQ((std::vector<bool>{s.inkAt(0, 0), s.inkAt(1, 0), s.inkAt(2, 0), s.inkAt(3, 0)}),
              (std::vector<bool>{false, true, true, true}));
    // Set before the picture is given again, so the reads below also show that setPicture keeps
    // the rule. Under 100 the grey 230 turns from ink to road while 90 stays ink.
    s.setInkRule(InkRule::darkestBelow(100));
    s.setPicture(picture);
    EXPECT_EQ((std::vector<bool>{s.inkAt(0, 0), s.inkAt(1, 0), s.inkAt(2, 0), s.inkAt(3, 0)}),
              (std::vector<bool>{false, false, true, true}));
    EXPECT_TRUE(s.inkAt(-1, 0)) << "outside is ink under every rule";
    EXPECT_TRUE(s.inkAt(4, 0));
    // Pixel 1 was road under this rule; red's green and blue channels are 0, below 100, so drawing
    // turns it into ink.
    s.pset(1, 0, surface::kRed);
    EXPECT_TRUE(s.inkAt(1, 0)) << "what is drawn is read too";
}

// A survey from counts of darkest-channel values.
surface::InkSurvey surveyOf(std::initializer_list<std::pair<int, std::uint64_t>> counts) {
    // The index is the value of a pixel's darkest channel. A value listed twice would keep its
    // last count, not the sum.
    surface::InkSurvey s;
    for (auto [value, n] : counts) s.darkest[value] = n;
    return s;
}

TEST(InkSurvey, LightShareCountsTheLightPixelsTheRuleReadsAsInk) {
    // By default the ink is the 100 pixels below 255, of which the 15 at 200 and the 5 at 254 are
    // light; 199 is not. Level 201 drops the 5 at 254 from both sides, giving 15 of 95. Without
    // any ink the share is 0, not a division by zero.
    const auto s = surveyOf({{0, 60}, {120, 10}, {199, 10}, {200, 15}, {254, 5}, {255, 1000}});
    EXPECT_DOUBLE_EQ(s.lightShare(InkRule()), 20.0 / 100);
    EXPECT_DOUBLE_EQ(s.lightShare(InkRule::darkestBelow(201)), 15.0 / 95);
    EXPECT_DOUBLE_EQ(s.lightShare(InkRule::darkestBelow(160)), 0.0);
    EXPECT_DOUBLE_EQ(surveyOf({{255, 10}}).lightShare(InkRule()), 0.0);
}

TEST(InkSurvey, SurveysEveryPixelOfAnyFormat) {
    QImage indexed(3, 2, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(255, 255, 255), qRgb(10, 200, 30)});
    indexed.fill(0);
    // The survey must go through the colour table: index 1 stands for (10, 200, 30), whose darkest
    // channel is 10. Counting the stored index would fill entry 1 instead.
    indexed.setPixel(1, 1, 1);
    const auto s = surface::surveyInk(indexed);
    EXPECT_EQ(s.darkest[255], 5u);
    EXPECT_EQ(s.darkest[10], 1u);
}

struct LevelCase {
    const char* what;
    std::initializer_list<std::pair<int, std::uint64_t>> counts;
    int level;
};

// The level is the middle of those that part ink from noise equally well. In the second case
// levels 61 to 215 put the counts up to 60 on one side and those from 215 on the other, and (61 +
// 215) / 2 is 138. With nothing to part, the default 255 is expected.
TEST(InkSurvey, SuggestedLevelPartsInkFromNoise) {
    const LevelCase cases[] = {
        // Every level from 1 to 210 parts the two alike: the middle of them.
        {"black ink and a grey grid", {{0, 300}, {210, 500}, {255, 9000}}, 106},
        {"a compressed line and its ringing",
         {{20, 50}, {40, 100}, {60, 50}, {215, 100}, {230, 200}, {250, 300}, {255, 9000}},
         138},
        {"one class only", {{0, 300}, {255, 9000}}, 255},
        {"a white picture", {{255, 9000}}, 255},
    };
    for (const LevelCase& c : cases) {
        surface::InkSurvey s;
        for (auto [value, n] : c.counts) s.darkest[value] = n;
        EXPECT_EQ(surface::suggestedInkLevel(s), c.level) << c.what;
    }
}

}  // namespace
