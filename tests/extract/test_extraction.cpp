// SPDX-License-Identifier: MIT
// Paths out of small drawn pictures whose answer follows from the drawing: the centre of a
// thick line, a steep line, gaps bridged or not, a crossing, and the colours.
#include <cmath>

#include <gtest/gtest.h>
#include <QImage>

#include "extract/extraction.h"

namespace {

constexpr QRgb kBlack = 0xff000000u;

class Picture {
public:
    Picture(int w, int h) : m_image(w, h, QImage::Format_RGB32) { m_image.fill(Qt::white); }
    void set(int c, int r, QRgb colour = kBlack) {
        if (c >= 0 && r >= 0 && c < m_image.width() && r < m_image.height())
            m_image.setPixel(c, r, colour);
    }
    // Rows r0..r1 of column c.
    void run(int c, int r0, int r1, QRgb colour = kBlack) {
        for (int r = std::min(r0, r1); r <= std::max(r0, r1); ++r) set(c, r, colour);
    }
    std::vector<extract::Path> paths(surface::InkRule rule = {}) const {
        surface::Surface s;
        s.setPicture(m_image);
        s.setInkRule(rule);
        return extract::extractPaths(s);
    }

private:
    QImage m_image;
};

// Every path has one point a column, in time order.
void expectOnePointAColumn(const std::vector<extract::Path>& paths) {
    for (const extract::Path& p : paths)
        for (std::size_t i = 1; i < p.points.size(); ++i)
            ASSERT_EQ(p.points[i].col, p.points[i - 1].col + 1) << "path " << p.id;
}

TEST(Extraction, AThickLineIsOnePathAtTheCentreOfItsInk) {
    Picture pic(60, 40);
    for (int c = 5; c <= 50; ++c) pic.run(c, 10, 12);
    const auto paths = pic.paths();
    ASSERT_EQ(paths.size(), 1u);
    expectOnePointAColumn(paths);
    EXPECT_EQ(paths[0].firstCol(), 5);
    EXPECT_EQ(paths[0].lastCol(), 50);
    for (const extract::PathPoint& p : paths[0].points) {
        EXPECT_EQ(p.row, 11);
        EXPECT_FALSE(p.bridged);
    }
}

// Rising 4 rows a column: each column's run spans the rows the line passes in it.
TEST(Extraction, ASteepLineHasItsRowAtEachColumnsCentre) {
    Picture pic(40, 200);
    for (int c = 0; c < 40; ++c) pic.run(c, 180 - 4 * c, 183 - 4 * c);
    const auto paths = pic.paths();
    ASSERT_EQ(paths.size(), 1u);
    expectOnePointAColumn(paths);
    for (const extract::PathPoint& p : paths[0].points) EXPECT_EQ(p.row, 181.5 - 4 * p.col);
}

struct GapCase {
    int gap;  // columns without ink
    std::size_t paths;
};

class ExtractionGap : public ::testing::TestWithParam<GapCase> {};

// A flat line with a gap: bridged by a straight piece up to 4 columns, two paths beyond.
TEST_P(ExtractionGap, IsBridgedWhenShort) {
    const GapCase& g = GetParam();
    Picture pic(80, 40);
    for (int c = 0; c < 30; ++c) pic.set(c, 20);
    for (int c = 30 + g.gap; c < 70; ++c) pic.set(c, 22);
    const auto paths = pic.paths();
    ASSERT_EQ(paths.size(), g.paths);
    expectOnePointAColumn(paths);
    if (g.paths == 1) {
        const extract::Path& p = paths[0];
        for (int k = 0; k < g.gap; ++k) {
            const extract::PathPoint& q = p.points[static_cast<std::size_t>(30 + k)];
            EXPECT_TRUE(q.bridged);
            EXPECT_FLOAT_EQ(q.row, 20 + 2.0 * (k + 1) / (g.gap + 1));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Gaps, ExtractionGap,
                         ::testing::Values(GapCase{1, 1}, GapCase{4, 1}, GapCase{5, 2}));

// A standing vehicle (flat) crossed by a moving one (a row a column): two paths through the
// crossing, each keeping its own line.
TEST(Extraction, CrossingPathsKeepTheirOwnLines) {
    Picture pic(61, 70);
    for (int c = 0; c <= 60; ++c) {
        pic.set(c, 30);
        pic.set(c, 60 - c);
    }
    const auto paths = pic.paths();
    ASSERT_EQ(paths.size(), 2u);
    expectOnePointAColumn(paths);
    const extract::Path& moving = paths[0].points.front().row > 50 ? paths[0] : paths[1];
    const extract::Path& standing = &moving == &paths[0] ? paths[1] : paths[0];
    EXPECT_EQ(standing.firstCol(), 0);
    EXPECT_EQ(standing.lastCol(), 60);
    EXPECT_EQ(moving.firstCol(), 0);
    EXPECT_EQ(moving.lastCol(), 60);
    for (const extract::PathPoint& p : standing.points) EXPECT_NEAR(p.row, 30, 0.5) << p.col;
    for (const extract::PathPoint& p : moving.points) EXPECT_NEAR(p.row, 60 - p.col, 0.5) << p.col;
}

// Two vehicles entering and leaving one line (touching over 10 columns) stay two paths.
TEST(Extraction, TouchingPathsGoOnThroughTheirContact) {
    Picture pic(60, 40);
    for (int c = 0; c < 60; ++c) {
        const int a = c < 20 ? 10 + (20 - c) / 4 : c < 30 ? 10 : 10 - (c - 30) / 4;
        const int b = c < 20 ? 11 + (20 - c) / 2 : c < 30 ? 11 : 11 + (c - 30) / 2;
        pic.set(c, a);
        pic.set(c, b);
    }
    const auto paths = pic.paths();
    ASSERT_EQ(paths.size(), 2u);
    expectOnePointAColumn(paths);
    for (const extract::Path& p : paths) {
        EXPECT_EQ(p.firstCol(), 0);
        EXPECT_EQ(p.lastCol(), 59);
    }
}

struct ColourCase {
    const char* name;
    QRgb colour;
    surface::InkRule rule;
    std::size_t paths;
};

class ExtractionColour : public ::testing::TestWithParam<ColourCase> {};

// Red (trucks, the track import's copies), a speed colour and grey are ink by the default rule;
// magenta, the mark of a vehicle leaving the lane, is road; a threshold drops faint grey.
TEST_P(ExtractionColour, FollowsTheInkRule) {
    const ColourCase& k = GetParam();
    Picture pic(40, 20);
    for (int c = 0; c < 40; ++c) pic.set(c, 10, k.colour);
    EXPECT_EQ(pic.paths(k.rule).size(), k.paths);
}

INSTANTIATE_TEST_SUITE_P(Colours, ExtractionColour,
                         ::testing::Values(ColourCase{"red", qRgb(255, 0, 0), {}, 1},
                                           ColourCase{"speed", qRgb(0, 94, 1), {}, 1},
                                           ColourCase{"blue", qRgb(0, 0, 255), {}, 1},
                                           ColourCase{"magenta", qRgb(255, 0, 255), {}, 0},
                                           ColourCase{"faint", qRgb(230, 230, 230), {}, 1},
                                           ColourCase{"faintUnderThreshold", qRgb(230, 230, 230),
                                                      surface::InkRule::darkestBelow(128), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A magenta dot on a line leaves the line one path at its own rows.
TEST(Extraction, AMagentaMarkOnALineLeavesItWhole) {
    Picture pic(40, 20);
    for (int c = 0; c < 40; ++c) pic.set(c, 10);
    for (int c = 19; c <= 21; ++c) pic.run(c, 9, 11, qRgb(255, 0, 255));
    pic.set(20, 10);
    const auto paths = pic.paths();
    ASSERT_EQ(paths.size(), 1u);
    for (const extract::PathPoint& p : paths[0].points) EXPECT_EQ(p.row, 10);
}

// A speck of ink of one column is no path.
TEST(Extraction, ASpeckIsNoPath) {
    Picture pic(20, 20);
    pic.set(5, 5);
    EXPECT_TRUE(pic.paths().empty());
}

}  // namespace
