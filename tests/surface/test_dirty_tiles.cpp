// SPDX-License-Identifier: MIT
// What a surface restores, bakes and shares after figures: only the tiles drawn on are copied,
// and every layer ends as if the whole picture had been copied. The pixel pen paints exactly
// what pset does.
#include "surface/dirty_tiles.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <QImage>

#include "patterned.h"
#include "surface/surface.h"

namespace surface {
namespace {

using test_pictures::pattern;
using test_pictures::pictured;

TEST(DirtyTiles, BoundsAndTilesOfSpans) {
    DirtyTiles d;
    d.reset(2100, 50);
    EXPECT_TRUE(d.empty());
    EXPECT_EQ(d.tilePixels(), 0);
    // Across the first word of tiles (1024 pixels) into the third, on rows 5 and 6 (one tile row).
    d.addSpan(5, 1000, 2090);
    d.addSpan(6, 3, 3);
    EXPECT_EQ(d.bounds(), QRect(QPoint(3, 5), QPoint(2090, 6)));
    // Tiles 0 and 62..130 of tile row 1.
    EXPECT_EQ(d.tilePixels(), 4 * (16 + 69 * 16));
    d.addPixel(2099, 49);  // the last tile row holds rows 48 and 49 only
    EXPECT_EQ(d.tilePixels(), 4 * (16 + 69 * 16) + 2 * (2100 - 131 * 16));
    d.clear();
    EXPECT_TRUE(d.empty());
    EXPECT_EQ(d.tilePixels(), 0);
    d.addRect(QRect(-5, -5, 10, 10));  // clipped to the layer
    EXPECT_EQ(d.bounds(), QRect(0, 0, 5, 5));
    EXPECT_EQ(d.tilePixels(), 16 * 8);
}

TEST(DirtyTiles, CopyTilesCopiesTheDirtyTilesOnly) {
    const QImage from = pattern(1100, 30);
    QImage to(1100, 30, QImage::Format_RGB32);
    to.fill(Qt::white);
    DirtyTiles d;
    d.reset(1100, 30);
    d.addSpan(9, 1020, 1030);  // tiles 63 and 64 of tile row 2, across a word
    d.copyTiles(to, from);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 1100; ++x) {
            const bool inTile = y >= 8 && y < 12 && x >= 1008 && x < 1040;
            ASSERT_EQ(to.pixel(x, y), inTile ? from.pixel(x, y) : qRgb(255, 255, 255))
                << x << "," << y;
        }
}

// Figures of every kind, then Cls or bake: the layers are what a copy of the whole picture
// would make them. Sizes chosen so that figures cross tile and word edges and the last tiles
// are cut.
TEST(SurfaceTiles, ClsAndBakeAfterFigures) {
    for (bool bakeIt : {false, true}) {
        Surface s = pictured(1500, 203);
        const QImage before = s.picture();
        s.setDrawMode(DrawMode::Invert);
        s.box(3, 2, 1490, 200);
        s.setDrawMode(DrawMode::CopyPen);
        s.line(0, 202, 1499, 0, kRed);
        s.box(1020, 50, 1030, 60, kBlue, true);
        s.setFillStyle(FillStyle::Solid);
        s.circle(700, 100, 90, kGreen);
        s.pset(1499, 202, kBlack);
        const QImage drawn = s.image().copy();
        if (bakeIt) {
            s.bake();
            EXPECT_EQ(s.picture(), drawn);
            s.pset(5, 5, kMagenta);
            s.cls();
            EXPECT_EQ(s.image(), drawn);
        } else {
            s.cls();
            EXPECT_EQ(s.image(), before);
            EXPECT_EQ(s.picture(), before);
        }
    }
}

// A picture that is only read keeps one copy of its pixels: the drawing layer shares the base
// until a figure is drawn, and the base is untouched by it.
TEST(SurfaceTiles, DrawingLayerSharesThePictureUntilDrawnOn) {
    Surface s = pictured(40, 30);
    EXPECT_EQ(s.image().constBits(), s.picture().constBits());
    s.pset(3, 4, kRed);
    EXPECT_NE(s.image().constBits(), s.picture().constBits());
    EXPECT_EQ(s.picture(), pattern(40, 30));
    EXPECT_EQ(s.point(3, 4), kRed);
}

// The pixel pen against pset, in each drawing mode, with AutoRedraw on and off and with marks
// baked: the same layers, damage and pen position, and the same after Cls.
TEST(PixelPen, PaintsWhatPsetPaints) {
    const std::vector<std::pair<double, double>> points = {
        {0, 0}, {5.5, 6.5}, {6.5, 7.5}, {19, 29}, {20, 3}, {-1, 4}, {3, 30}, {7, 7}, {7, 7}};
    for (DrawMode mode : {DrawMode::CopyPen, DrawMode::Invert})
        for (bool autoRedraw : {true, false})
            for (bool marks : {false, true}) {
                SCOPED_TRACE(testing::Message() << static_cast<int>(mode) << autoRedraw << marks);
                Surface a = pictured(20, 30), b = pictured(20, 30);
                for (Surface* s : {&a, &b}) {
                    if (marks) {
                        s->box(1, 1, 8, 8, kBlue);
                        s->bakeMarks();
                    }
                    s->setDrawMode(mode);
                    s->setAutoRedraw(autoRedraw);
                    s->takeDamage();
                }
                Colour c = kRed;
                for (auto [x, y] : points) a.pset(x, y, c += 1000);
                {
                    Surface::PixelPen pen(b);
                    c = kRed;
                    for (auto [x, y] : points) pen(x, y, c += 1000);
                }
                EXPECT_EQ(a.image(), b.image());
                EXPECT_EQ(a.shown(), b.shown());
                EXPECT_EQ(a.trajectoryImage(), b.trajectoryImage());
                EXPECT_EQ(a.takeDamage().bounds(), b.takeDamage().bounds());
                EXPECT_EQ(a.currentX(), b.currentX());
                EXPECT_EQ(a.currentY(), b.currentY());
                a.cls();
                b.cls();
                EXPECT_EQ(a.shown(), b.shown());
                EXPECT_EQ(a.trajectoryImage(), b.trajectoryImage());
            }
}

// A surface without picture or drawing holds no pixels: it reads its back colour everywhere in
// its client area, and its layers are made when drawn on or asked for.
TEST(BlankSurface, ReadsItsBackColourUntilDrawnOn) {
    Surface s;
    s.setScaleMode(ScaleMode::Pixels);
    EXPECT_TRUE(s.blank());
    EXPECT_EQ(s.clientWidth(), 1053);
    EXPECT_EQ(s.pixelAt(0, 0), kWhite);
    EXPECT_EQ(s.pixelAt(1052, 636), kWhite);
    EXPECT_EQ(s.pixelAt(1053, 0), kOutside);
    EXPECT_TRUE(s.inkAtPixel(-1, 0));
    EXPECT_FALSE(s.inkAtPixel(5, 5));
    s.setBackColor(kRed);
    EXPECT_TRUE(s.blank());
    EXPECT_EQ(s.pixelAt(7, 9), kRed);
    s.setFrameSize(15 * 14, 15 * 12);
    s.pset(3, 4, kBlue);
    EXPECT_FALSE(s.blank());
    QImage expected(10, 8, QImage::Format_RGB32);
    expected.fill(toRgb(kRed));
    EXPECT_EQ(s.picture(), expected);
    expected.setPixel(3, 4, toRgb(kBlue));
    EXPECT_EQ(s.image(), expected);
    s.clearPicture();
    EXPECT_TRUE(s.blank());
    EXPECT_EQ(s.pixelAt(3, 4), kRed);
}

// Made a picture by bake(), a blank surface keeps its colour when the back colour changes;
// what a larger frame adds takes the new one.
TEST(BlankSurface, BakedBlankKeepsItsColourWhenResized) {
    Surface s;
    s.setFrameSize(15 * 8, 15 * 7);  // 4 x 3 pixels
    s.bake();
    EXPECT_TRUE(s.hasPicture());
    s.setBackColor(kGreen);
    EXPECT_EQ(s.pixelAt(3, 2), kWhite);
    s.setFrameSize(15 * 10, 15 * 7);  // 6 x 3
    EXPECT_EQ(s.pixelAt(3, 2), kWhite);
    EXPECT_EQ(s.pixelAt(5, 2), kGreen);
    EXPECT_EQ(fromRgb(s.picture().pixel(4, 0)), kGreen);
}

}  // namespace
}  // namespace surface
