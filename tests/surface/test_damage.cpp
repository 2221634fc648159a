// SPDX-License-Identifier: MIT
// What a surface reports as changed for the window's repaint: every pixel that changed lies in
// a reported rectangle, and a thin figure reports thin pieces, not the rectangle bounding it.
// A rubber box's move draws what erasing and redrawing it would.
#include "surface/damage.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QImage>

#include "patterned.h"
#include "surface/surface.h"

namespace surface {
namespace {

using test_pictures::pictured;

long long areaOf(const Damage& d) {
    long long n = 0;
    for (const QRect& r : d.rects()) n += static_cast<long long>(r.width()) * r.height();
    return n;
}

bool covers(const Damage& d, int x, int y) {
    for (const QRect& r : d.rects())
        if (r.contains(x, y)) return true;
    return false;
}

TEST(Damage, KeepsFewRectanglesAndLosesNoPixel) {
    Damage d;
    EXPECT_TRUE(d.empty());
    EXPECT_TRUE(d.bounds().isNull());
    d.add(QRect(0, 0, 10, 1));
    d.add(QRect(2, 0, 3, 1));  // inside the first: nothing new
    EXPECT_EQ(d.rects().size(), 1u);
    d.add(QRect(0, 0, 20, 2));  // holds the first: replaces it
    EXPECT_EQ(d.rects().size(), 1u);
    d.add(QRect());
    EXPECT_EQ(d.rects().size(), 1u);
    // Past the limit pieces are merged, so every pixel added stays covered.
    std::vector<QRect> added;
    for (int i = 0; i < 200; ++i) {
        const QRect r((i * 37) % 900, 10 + (i * 53) % 700, 1 + i % 5, 1 + i % 3);
        added.push_back(r);
        d.add(r);
    }
    EXPECT_LE(d.rects().size(), Damage::kMaxRects);
    for (const QRect& r : added) {
        EXPECT_TRUE(covers(d, r.left(), r.top()));
        EXPECT_TRUE(covers(d, r.right(), r.bottom()));
    }
    QRect all(0, 0, 20, 2);
    for (const QRect& r : added) all |= r;
    EXPECT_EQ(d.bounds(), all);
}

// Each figure, in each drawing mode and with AutoRedraw on and off, then Cls: every pixel
// whose shown colour changed is inside the damage.
TEST(Damage, CoversEveryChangedPixel) {
    const std::vector<std::pair<std::string, std::function<void(Surface&)>>> figures = {
        {"box", [](Surface& s) { s.box(3, 2, 290, 180); }},
        {"filled box", [](Surface& s) { s.box(20, 50, 30, 60, kBlue, true); }},
        {"steep line", [](Surface& s) { s.line(5, 190, 40, 0, kRed); }},
        {"slanted line", [](Surface& s) { s.line(0, 199, 299, 0, kRed); }},
        {"flat line", [](Surface& s) { s.line(-10, 30, 320, 35, kRed); }},
        {"circle",
         [](Surface& s) {
             s.setFillStyle(FillStyle::Solid);
             s.circle(150, 100, 90, kGreen);
         }},
        {"pset", [](Surface& s) { s.pset(299, 199, kBlack); }},
        {"text", [](Surface& s) { s.print("Edie"); }},
    };
    for (DrawMode mode : {DrawMode::CopyPen, DrawMode::Invert})
        for (bool autoRedraw : {true, false})
            for (const auto& [name, draw] : figures) {
                SCOPED_TRACE(name + (autoRedraw ? " autoredraw " : " ") +
                             std::to_string(static_cast<int>(mode)));
                Surface s = pictured(300, 200);
                s.setAutoRedraw(autoRedraw);
                s.setDrawMode(mode);
                s.takeDamage();
                const auto check = [&](const QImage& before) {
                    const Damage d = s.takeDamage();
                    const QImage after = s.shown();
                    for (int y = 0; y < 200; ++y) {
                        for (int x = 0; x < 300; ++x) {
                            if (before.pixel(x, y) != after.pixel(x, y)) {
                                ASSERT_TRUE(covers(d, x, y)) << x << "," << y;
                            }
                        }
                    }
                };
                const QImage start = s.shown().copy();
                draw(s);
                check(start);
                const QImage drawn = s.shown().copy();
                s.cls();
                check(drawn);
            }
}

// A rubber box's move, its erasure and the Cls after an outline report about what they drew:
// the four sides, not the area inside.
TEST(Damage, ABoxReportsItsSidesNotItsArea) {
    Surface s = pictured(2000, 1000);
    s.setDrawMode(DrawMode::Invert);
    s.takeDamage();
    s.box(100, 100, 1900, 900);  // 1801 x 801
    const long long perimeter = 2 * (1801 + 801);
    EXPECT_LE(areaOf(s.takeDamage()), perimeter);
    s.box(100, 100, 1900, 900);
    s.box(100, 100, 1901, 901);
    EXPECT_LE(areaOf(s.takeDamage()), 2 * perimeter + 8);
    // Cls restores whole tiles (16 x 4 pixels): each side costs its tiles.
    s.cls();
    EXPECT_LE(areaOf(s.takeDamage()), 16 * 2 * perimeter);
    // A slanted line reports pieces along it, not its bounding square.
    s.line(0, 999, 999, 0);
    EXPECT_LE(areaOf(s.takeDamage()), 100000);
}

// Moves of every kind (growing, shrinking, crossing the fixed corner, flat and thin boxes,
// sides off the image, fractional corners), in both drawing modes, with marks baked or not:
// the layers, pen and the state after Cls are those of box() of the old corners then box() of
// the new ones, and the damage covers every change.
TEST(MoveBox, DrawsWhatErasingAndRedrawingDraws) {
    struct Move {
        double x1, y1, fx, fy, tx, ty;
    };
    const std::vector<Move> moves = {
        {10, 10, 50, 40, 51, 41}, {10, 10, 50, 40, 30, 20}, {10, 10, 50, 40, 5, 60},
        {10, 10, 50, 40, 50, 40}, {10, 10, 10, 10, 11, 11}, {10, 10, 50, 10, 50, 11},
        {10, 10, 10, 40, 11, 40}, {10, 10, 50, 12, 60, 12}, {10, 10, 12, 40, 12, 70},
        {-5, -5, 70, 49, 90, 60}, {60, 40, 0, 0, 61, 41},   {20.5, 9.5, 40.5, 30.5, 41.49, 31.5},
        {10, 10, 11, 11, 10, 10}, {30, 30, 20, 20, 40, 40},
    };
    for (DrawMode mode : {DrawMode::Invert, DrawMode::CopyPen})
        for (bool marks : {false, true})
            for (const Move& m : moves) {
                SCOPED_TRACE(testing::Message()
                             << static_cast<int>(mode) << marks << " " << m.x1 << "," << m.y1 << " "
                             << m.fx << "," << m.fy << " -> " << m.tx << "," << m.ty);
                Surface a = pictured(64, 50), b = pictured(64, 50);
                for (Surface* s : {&a, &b}) {
                    if (marks) {
                        s->box(1, 1, 8, 8, kBlue);
                        s->bakeMarks();
                    }
                    s->setDrawMode(mode);
                    s->box(m.x1, m.y1, m.fx, m.fy);
                    s->takeDamage();
                }
                const QImage before = b.shown().copy();
                a.box(m.x1, m.y1, m.fx, m.fy);
                a.box(m.x1, m.y1, m.tx, m.ty);
                b.moveBox(m.x1, m.y1, m.fx, m.fy, m.tx, m.ty);
                ASSERT_EQ(a.image(), b.image());
                ASSERT_EQ(a.shown(), b.shown());
                ASSERT_EQ(a.trajectoryImage(), b.trajectoryImage());
                EXPECT_EQ(a.currentX(), b.currentX());
                EXPECT_EQ(a.currentY(), b.currentY());
                const Damage d = b.takeDamage();
                for (int y = 0; y < 50; ++y) {
                    for (int x = 0; x < 64; ++x) {
                        if (before.pixel(x, y) != b.shown().pixel(x, y)) {
                            ASSERT_TRUE(covers(d, x, y)) << x << "," << y;
                        }
                    }
                }
                a.cls();
                b.cls();
                ASSERT_EQ(a.image(), b.image());
                ASSERT_EQ(a.trajectoryImage(), b.trajectoryImage());
            }
}

TEST(MoveBox, ClsBringsThePictureBackWhateverWasDrawnWithTheRubberBox) {
    // A rubber box alone is inverted back by Cls; anything else drawn with it, or a box that is
    // not the one on the layers, must leave Cls restoring the drawing as it always does.
    using Steps = std::function<void(Surface&)>;
    const auto rubber = [](Surface& s) {
        s.setDrawMode(DrawMode::Invert);
        s.box(10, 10, 12, 12);
        s.moveBox(10, 10, 12, 12, 40, 30);
        s.moveBox(10, 10, 40, 30, 55, 45);
    };
    const std::vector<std::pair<std::string, Steps>> cases = {
        {"the rubber box alone", rubber},
        {"off the picture",
         [](Surface& s) {
             s.setDrawMode(DrawMode::Invert);
             s.box(-5, -5, 3, 3);
             s.moveBox(-5, -5, 3, 3, 80, 70);
         }},
        {"a point in its tile",
         [&](Surface& s) {
             rubber(s);
             s.setDrawMode(DrawMode::CopyPen);
             s.pset(54, 44, kBlue);
         }},
        {"an inverted line across it",
         [&](Surface& s) {
             rubber(s);
             s.line(0, 0, 63, 49);
         }},
        {"the box drawn again",
         [&](Surface& s) {
             rubber(s);
             s.box(10, 10, 55, 45);
         }},
        {"moved from another box",
         [&](Surface& s) {
             rubber(s);
             s.moveBox(10, 10, 40, 30, 20, 20);
         }},
        {"moved without AutoRedraw",
         [&](Surface& s) {
             rubber(s);
             s.setAutoRedraw(false);
             s.moveBox(10, 10, 55, 45, 30, 30);
             s.setAutoRedraw(true);
         }},
        {"drawn without AutoRedraw",
         [](Surface& s) {
             s.setAutoRedraw(false);
             s.setDrawMode(DrawMode::Invert);
             s.box(10, 10, 20, 20);
             s.setAutoRedraw(true);
             s.moveBox(10, 10, 20, 20, 30, 30);
         }},
        {"after a drawing",
         [](Surface& s) {
             s.pset(11, 11, kBlue);
             s.setDrawMode(DrawMode::Invert);
             s.box(10, 10, 20, 20);
             s.moveBox(10, 10, 20, 20, 30, 30);
         }},
        {"text over it",
         [&](Surface& s) {
             rubber(s);
             s.setCurrentX(20);
             s.setCurrentY(20);
             s.print("ab");
         }},
    };
    for (bool marks : {false, true})
        for (bool baked : {false, true})
            for (const auto& [name, steps] : cases) {
                SCOPED_TRACE(testing::Message()
                             << name << (marks ? ", marks" : "") << (baked ? ", baked" : ""));
                Surface s = pictured(64, 50);
                if (marks) {
                    s.box(1, 1, 8, 8, kBlue);
                    s.bakeMarks();
                }
                steps(s);
                if (baked) s.bake();  // the box is the picture's now: Cls keeps it
                const QImage picture = s.picture().copy();
                const QImage before = s.shown().copy();
                s.takeDamage();
                s.cls();
                ASSERT_EQ(s.image(), picture);
                ASSERT_EQ(s.trajectoryImage(), s.unmarkedPicture());
                const Damage d = s.takeDamage();
                for (int y = 0; y < 50; ++y)
                    for (int x = 0; x < 64; ++x)
                        if (before.pixel(x, y) != s.shown().pixel(x, y)) {
                            ASSERT_TRUE(covers(d, x, y)) << x << "," << y;
                        }
                // And the next rubber box starts from the picture.
                s.setDrawMode(DrawMode::Invert);
                s.box(5, 5, 6, 6);
                s.moveBox(5, 5, 6, 6, 30, 20);
                s.cls();
                ASSERT_EQ(s.image(), picture);
            }
}

}  // namespace
}  // namespace surface
