// SPDX-License-Identifier: MIT
#include "surface/surface.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <QImageReader>
#include <QTemporaryDir>

#include "basic/messages.h"
#include "patterned.h"

namespace surface {
namespace {

namespace fs = std::filesystem;

using test_pictures::pattern;
using test_pictures::pictured;

// Counts differing pixels over the size of a, so b must be at least as large. Each comparison adds
// 0 or 1.
int changedPixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// Reads the whole file in binary mode. A file that cannot be opened gives an empty vector, so
// callers notice it by the size or the content.
std::vector<unsigned char> fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& p, const std::vector<unsigned char>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Reads four bytes, lowest first; the caller must make sure that at + 3 is inside the vector. The
// last byte is widened to unsigned before its shift, because as a promoted int a value of 128 or
// more would be shifted into the sign bit.
std::uint32_t le32(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24;
}

// The frame is in window units, 15 to a pixel, and its border takes 4 pixels in each direction:
// 15855 / 15 - 4 is 1053 and 9615 / 15 - 4 is 637. Column 1053 is thus the first one outside.
TEST(Surface, DefaultIsAnEmptyWhiteFrame) {
    Surface s;
    EXPECT_EQ(s.width(), 15855);
    EXPECT_EQ(s.height(), 9615);
    EXPECT_EQ(s.clientWidth(), 1053);
    EXPECT_EQ(s.clientHeight(), 637);
    EXPECT_FALSE(s.hasPicture());
    EXPECT_EQ(s.pixelAt(0, 0), kWhite);
    EXPECT_EQ(s.pixelAt(1052, 636), kWhite);
    EXPECT_EQ(s.pixelAt(1053, 0), kOutside);
}

// Every figure, drawn twice in the inverting mode, gives back every pixel; drawn once it
// changes exactly its own pixels (a pixel hit twice by one figure would stay unchanged).
struct InvertCase {
    const char* name;
    std::function<void(Surface&)> draw;
    int pixels;  // pixels the figure changes; -1: some
};

TEST(Surface, InvertTwiceRestoresEveryFigure) {
    // The counts follow from the geometry on a 50 x 40 picture. A line has one pixel per step of
    // its longer direction, so x from 3 to 40 gives 38. The box from (20, 15) to (2, 3) has two
    // sides of 19 and two of 11 between them, its corners counted once. The box cut by the border
    // keeps 10 pixels of its top side and 9 more of its left side.
    const std::vector<InvertCase> cases = {
        {"line", [](Surface& s) { s.line(3, 4, 40, 17); }, 38},
        {"steep line", [](Surface& s) { s.line(5, 30, 9, 2); }, 29},
        {"degenerate line", [](Surface& s) { s.line(7, 7, 7, 7); }, 1},
        {"line leaving the image", [](Surface& s) { s.line(-10, 5, 100, 40); }, 50},
        {"line step", [](Surface& s) { s.lineStep(10, 10, -6, 3); }, 7},
        {"box", [](Surface& s) { s.box(20, 15, 2, 3); }, 2 * 19 + 2 * 11},
        {"box one pixel wide", [](Surface& s) { s.box(5, 2, 5, 20); }, 19},
        {"box one pixel high", [](Surface& s) { s.box(2, 6, 30, 6); }, 29},
        {"box of one point", [](Surface& s) { s.box(9, 9, 9, 9); }, 1},
        {"box two pixels high", [](Surface& s) { s.box(2, 6, 4, 7); }, 6},
        {"box cut by the border", [](Surface& s) { s.box(40, 30, 60, 60); }, 10 + 9},
        {"filled box", [](Surface& s) { s.box(3, 3, 12, 8, kBlack, true); }, 60},
        {"circle of radius 0", [](Surface& s) { s.circle(10, 10, 0); }, 1},
        {"circle of radius 1", [](Surface& s) { s.circle(10, 10, 1); }, 4},
        {"filled circle of radius 1",
         [](Surface& s) {
             s.setFillStyle(FillStyle::Solid);
             s.circle(10, 10, 1);
         },
         5},
        {"filled circle",
         [](Surface& s) {
             s.setFillStyle(FillStyle::Solid);
             s.circle(20, 15, 7, 255);
         },
         -1},
        {"circle cut by the border", [](Surface& s) { s.circle(2, 44, 6); }, -1},
        {"pset", [](Surface& s) { s.pset(4, 5, 12345); }, 1},
        {"text",
         [](Surface& s) {
             // The pen is set inside the step because print moves it; without this the second run
             // would write elsewhere and not undo the first.
             s.setCurrentX(3);
             s.setCurrentY(2);
             s.print("Kymo 42");
         },
         -1},
    };
    for (const bool autoRedraw : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) +
                         (autoRedraw ? ", AutoRedraw on" : ", AutoRedraw off"));
            Surface s = pictured(50, 40);
            // With AutoRedraw off the figure goes to the screen layer and not to the kept one, so
            // the comparisons use shown(), which reflects both settings.
            s.setAutoRedraw(autoRedraw);
            s.setDrawMode(DrawMode::Invert);
            // A deep copy keeps the pixels from before the figure, whatever the surface later
            // writes to its layers.
            const QImage before = s.shown().copy();
            c.draw(s);
            const int changed = changedPixels(before, s.shown());
            if (c.pixels >= 0) {
                EXPECT_EQ(changed, c.pixels);
            } else {
                EXPECT_GT(changed, 0);
            }
            // Inverting twice is the identity only if the second run hits exactly the same pixels,
            // so this also shows that the figure is drawn the same way each time.
            c.draw(s);
            EXPECT_EQ(s.shown(), before);
        }
    }
}

TEST(Surface, LineAndItsReverseAreTheSamePixels) {
    Surface s = pictured(50, 40);
    s.setDrawMode(DrawMode::Invert);
    const QImage before = s.shown().copy();
    // In inverting mode a pixel that belongs to one direction only would stay inverted. The last
    // two lines have slope 1/2, so every second column falls exactly halfway between two rows,
    // where rounding by direction would pick different pixels.
    for (const auto& [x1, y1, x2, y2] : {std::array{1, 1, 30, 16}, std::array{4, 39, 7, 0},
                                         std::array{0, 0, 20, 10}, std::array{3, 3, 13, 8}}) {
        s.line(x1, y1, x2, y2);
        s.line(x2, y2, x1, y1);
        EXPECT_EQ(s.shown(), before) << x1 << "," << y1 << " - " << x2 << "," << y2;
    }
}

// Level and upright lines, partly or wholly off the picture, in both directions: the pixels
// between their ends, both included, as single pixels would paint them.
TEST(Surface, LevelAndUprightLinesPaintThePixelsBetweenTheirEnds) {
    // The last two lines lie wholly outside the 50 x 40 picture, at column -1 and at row 40:
    // nothing may be painted and both surfaces must report the same empty damage.
    for (const auto& [x1, y1, x2, y2] :
         {std::array{2, 5, 40, 5}, std::array{40, 5, 2, 5}, std::array{-10, 0, 60, 0},
          std::array{7, -3, 7, 45}, std::array{7, 30, 7, 2}, std::array{49, 39, 49, 39},
          std::array{-1, 3, -1, 20}, std::array{3, 40, 30, 40}}) {
        for (DrawMode mode : {DrawMode::CopyPen, DrawMode::Invert}) {
            Surface a = pictured(50, 40), b = pictured(50, 40);
            a.setDrawMode(mode);
            b.setDrawMode(mode);
            a.line(x1, y1, x2, y2, kRed);
            // For a level or upright line the rectangle between the ends is one pixel thick, so
            // these loops visit the line's own pixels; min and max make them independent of the
            // direction.
            for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
                for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) b.pset(x, y, kRed);
            EXPECT_EQ(a.shown(), b.shown()) << x1 << "," << y1 << " - " << x2 << "," << y2;
            EXPECT_EQ(a.takeDamage().bounds(), b.takeDamage().bounds());
            // Cls restores what was recorded as drawn on, so equal pictures afterwards show that
            // the line recorded all its pixels for restoring, as the single pixels did.
            a.cls();
            b.cls();
            EXPECT_EQ(a.shown(), b.shown());
        }
    }
}

// The pen colour plays no part in this mode: drawing in black still gives the complement of the
// pixel, with its three channels flipped.
TEST(Surface, InvertFlipsTheColourBits) {
    Surface s = pictured(10, 10);
    s.setDrawMode(DrawMode::Invert);
    const Colour was = s.point(3, 4);
    s.pset(3, 4, kBlack);
    EXPECT_EQ(s.point(3, 4), was ^ 0xffffff);
}

// The radius of 5 puts the rim on x = 25, so 24 is still fill and 26 is untouched. The point (24,
// 24) is about 5.66 from the centre and stays outside, although it is inside the bounding square.
TEST(Surface, FilledCircleHasFillInsideOutlineOnTheRim) {
    Surface s = pictured(40, 40);
    s.setFillStyle(FillStyle::Solid);
    s.setFillColor(65280);
    s.circle(20, 20, 5, kBlack);
    EXPECT_EQ(s.point(20, 20), 65280);
    EXPECT_EQ(s.point(24, 20), 65280);
    for (const auto& [x, y] : {std::pair{25, 20}, {15, 20}, {20, 25}, {20, 15}})
        EXPECT_EQ(s.point(x, y), kBlack) << x << "," << y;
    // Drawing leaves the base picture alone, so it supplies the colours expected where the circle
    // did not paint.
    const QImage picture = s.picture();
    EXPECT_EQ(s.point(26, 20), fromRgb(picture.pixel(26, 20)));
    EXPECT_EQ(s.point(24, 24), fromRgb(picture.pixel(24, 24)));  // outside the rim's corner
}

// Three figures are drawn without a colour argument and one pixel of each is read: the line, the
// left side of the box and the single point. The pen ends on the last point set.
TEST(Surface, NoColourMeansForeColour) {
    Surface s = pictured(20, 20);
    s.setForeColor(255);
    s.line(1, 1, 5, 1);
    s.box(1, 3, 4, 6);
    s.pset(9, 9);
    EXPECT_EQ(s.point(3, 1), 255);
    EXPECT_EQ(s.point(1, 5), 255);
    EXPECT_EQ(s.point(9, 9), 255);
    EXPECT_EQ(s.currentX(), 9);
}

TEST(Surface, PointOutsideIsMinusOne) {
    Surface s = pictured(8, 6);
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {8, 0}, {0, 6}, {-100000, 3}})
        EXPECT_EQ(s.point(x, y), kOutside) << x << "," << y;
    const double inf = std::numeric_limits<double>::infinity();
    // Converting a double that is NaN or too large for the integer type is undefined in C++, so
    // such values have to be found outside before any conversion. 9.3e18 is just past the largest
    // 64-bit integer, about 9.22e18.
    for (const double far : {std::nan(""), inf, -inf, 1e300, -1e300, 9.3e18, -9.3e18}) {
        EXPECT_EQ(s.point(far, 0), kOutside) << far;
        EXPECT_EQ(s.point(0, far), kOutside) << far;
    }
    EXPECT_EQ(s.pixelAt(7, 5), fromRgb(pattern(8, 6).pixel(7, 5)));
}

// Red is the lowest byte here, while Qt's QRgb keeps blue lowest, so a value must be converted and
// not just masked. The first pixel, (1, 2, 3), reads as 1 + 512 + 196608 = 197121.
TEST(Surface, ColourValueIsRedPlus256GreenPlus65536Blue) {
    QImage img(2, 1, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(1, 2, 3));
    img.setPixel(1, 0, qRgb(255, 0, 0));
    Surface s;
    s.setPicture(img);
    EXPECT_EQ(s.pixelAt(0, 0), 1 + 256 * 2 + 65536 * 3);
    EXPECT_EQ(s.pixelAt(1, 0), 255);
}

// A fractional coordinate meets the pixel with the nearest centre, halves to even; in window
// units a coordinate is divided by 15 first.
TEST(Surface, FractionalCoordinatesMeetTheNearestPixel) {
    struct Case {
        ScaleMode mode;
        double x;
        int pixel;
    };
    // In window units 37.5 is 2.5 pixels and goes to the even 2, while 52.5 is 3.5 and goes to 4.
    // A pixel of -1 means outside: -0.5 still rounds to column 0, but -0.51 does not.
    const Case cases[] = {
        {ScaleMode::Pixels, 2.5, 2},        {ScaleMode::Pixels, 3.5, 4},
        {ScaleMode::Pixels, 2.49, 2},       {ScaleMode::Pixels, 2.51, 3},
        {ScaleMode::Pixels, -0.5, 0},       {ScaleMode::Pixels, -0.51, -1},
        {ScaleMode::Pixels, 0.5, 0},        {ScaleMode::Pixels, 1.5, 2},
        {ScaleMode::Pixels, 4.5, 4},        {ScaleMode::Pixels, 5.5, 6},
        {ScaleMode::WindowUnits, 37.5, 2},  {ScaleMode::WindowUnits, 52.5, 4},
        {ScaleMode::WindowUnits, 37.35, 2}, {ScaleMode::WindowUnits, 45, 3},
        {ScaleMode::WindowUnits, 22.5, 2},  {ScaleMode::WindowUnits, 22.4, 1},
    };
    const QImage img = pattern(10, 3);
    for (const auto& c : cases) {
        Surface s;
        s.setPicture(img);
        s.setScaleMode(c.mode);
        // The row is pixel 1 in both modes, since 15 window units make a pixel.
        const double y = c.mode == ScaleMode::Pixels ? 1 : 15;
        const Colour expected = c.pixel < 0 ? kOutside : fromRgb(img.pixel(c.pixel, 1));
        EXPECT_EQ(s.point(c.x, y), expected) << c.x;
        // Painting uses the same rule.
        s.pset(c.x, y, 4242);
        // A point at column -1 paints nothing that could be read back, so there the call just has
        // to be harmless.
        if (c.pixel >= 0) {
            EXPECT_EQ(s.pixelAt(c.pixel, 1), 4242) << c.x;
        }
    }
}

TEST(Surface, BmpRoundTripIs24BitAndPixelIdentical) {
    QTemporaryDir dir;
    const fs::path file = fs::path(dir.path().toStdString()) / "lane.bmp";
    writeBytes(file, std::vector<unsigned char>(1000, 'x'));  // replaced, not overwritten in part
    const Surface s = pictured(7, 5);                         // 21 bytes a row: padded to 24
    ASSERT_EQ(basic::errorText(s.save(file)), "");

    const auto bytes = fileBytes(file);
    // 54 bytes of headers, then 5 rows of 24 bytes. The exact size also shows that nothing remains
    // of the 1000 bytes written first.
    ASSERT_EQ(bytes.size(), 54u + 24u * 5u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(bytes[28] | bytes[29] << 8, 24);  // biBitCount
    EXPECT_EQ(le32(bytes, 18), 7u);
    // The height is stored as a positive number, which in a BMP means that the rows run from the
    // bottom up.
    EXPECT_EQ(le32(bytes, 22), 5u);

    Surface back;
    ASSERT_EQ(basic::errorText(back.load(file)), "");
    EXPECT_TRUE(back.hasPicture());
    EXPECT_EQ(back.picture(), s.picture());
    EXPECT_EQ(back.image(), s.picture());
    // Loading resizes the frame to the picture plus the 4 border pixels in each direction, in
    // window units.
    EXPECT_EQ(back.width(), 15 * (7 + 4));
    EXPECT_EQ(back.height(), 15 * (5 + 4));
    // Asking also clears the flag, so the second call is false although nothing else happened
    // between them.
    EXPECT_TRUE(back.takeGeometryChanged());
    EXPECT_FALSE(back.takeGeometryChanged());
}

// A one-row 16-bit BMP of the given pixel values: BI_RGB (5-5-5) without masks, BI_BITFIELDS
// with them.
std::vector<unsigned char> sixteenBitBmp(const std::vector<std::uint16_t>& pixels,
                                         const std::vector<std::uint32_t>& masks) {
    // Appends the lowest n bytes of v, lowest first. The header is built purely by the order of
    // these calls, so adding or dropping one shifts every later field.
    const auto put = [](std::vector<unsigned char>& b, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    // Rows fill whole groups of 4 bytes: 3 pixels take 6 bytes and are padded to 8, 4 pixels take
    // exactly 8.
    const std::uint32_t rowBytes = (pixels.size() * 2 + 3) / 4 * 4;
    // The masks stand between the headers and the pixels, so three of them move the pixel data
    // from byte 54 to byte 66.
    const std::uint32_t offset = 54 + 4 * static_cast<std::uint32_t>(masks.size());
    std::vector<unsigned char> b{'B', 'M'};
    put(b, offset + rowBytes, 4);
    put(b, 0, 4);
    put(b, offset, 4);
    put(b, 40, 4);
    put(b, static_cast<std::uint32_t>(pixels.size()), 4);
    put(b, 1, 4);
    put(b, 1, 2);
    put(b, 16, 2);
    // The compression field: 0 is BI_RGB and 3 is BI_BITFIELDS, which tells a reader to expect the
    // masks.
    put(b, masks.empty() ? 0 : 3, 4);
    put(b, rowBytes, 4);
    for (int i = 0; i < 4; ++i) put(b, 0, 4);
    for (std::uint32_t m : masks) put(b, m, 4);
    for (std::uint16_t p : pixels) put(b, p, 2);
    // Appends the zero bytes that pad the row; without them the file would be shorter than the
    // size stored in its header.
    b.resize(offset + rowBytes, 0);
    return b;
}

// Each channel's whole range maps onto 0..255: white is white, black black, and a 5-bit 16
// (a 6-bit 32) is 132 (130), to the nearest of v * 255 / (2^n - 1).
TEST(Surface, SixteenBitBitmapsReadWhiteAsWhite) {
    // The greys have just the top bit of each channel set: 0x4210 is 16, 16, 16 in five bits each,
    // and 0x8410 is 16, 32, 16 with six bits for green. That is why the 5-6-5 grey has a green of
    // 130 beside 132.
    struct Case {
        std::string name;
        std::vector<std::uint32_t> masks;
        std::vector<std::uint16_t> pixels;  // white, black, middle grey, red
        Colour grey;
    };
    for (const Case& c :
         std::vector<Case>{{"5-5-5", {}, {0x7fff, 0x0000, 0x4210, 0x7c00}, rgb(132, 132, 132)},
                           {"5-5-5 bit fields",
                            {0x7c00, 0x03e0, 0x001f},
                            {0x7fff, 0x0000, 0x4210, 0x7c00},
                            rgb(132, 132, 132)},
                           {"5-6-5",
                            {0xf800, 0x07e0, 0x001f},
                            {0xffff, 0x0000, 0x8410, 0xf800},
                            rgb(132, 130, 132)}}) {
        QTemporaryDir dir;
        const fs::path file = fs::path(dir.path().toStdString()) / "sixteen.bmp";
        writeBytes(file, sixteenBitBmp(c.pixels, c.masks));
        Surface s;
        s.setScaleMode(ScaleMode::Pixels);
        ASSERT_EQ(basic::errorText(s.load(file)), "") << c.name;
        // In the order of the pixels in each case: white, black, grey, red.
        const std::vector<Colour> expected{kWhite, kBlack, c.grey, kRed};
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(s.pixelAt(x, 0), expected[static_cast<std::size_t>(x)])
                << c.name << ", pixel " << x;
    }
}

// Lane images pass QImageReader's allocation limit (128 MB by default): here the limit is
// lowered to 1 MB so that a 1.2 MB picture stands for them.
TEST(Surface, BmpLoadRaisesTheReadersAllocationLimitForTheReadOnly) {
    QTemporaryDir dir;
    const fs::path file = fs::path(dir.path().toStdString()) / "long.bmp";
    const Surface s = pictured(1000, 300);
    ASSERT_EQ(basic::errorText(s.save(file)), "");
    // The limit is shared by the whole process, so it is remembered here and put back before the
    // test ends.
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);
    Surface back;
    const std::string error = basic::errorText(back.load(file));
    // The load must leave the limit as it found it, not at a default. This check does not stop the
    // test, so the line that restores the earlier limit runs even when it fails.
    EXPECT_EQ(QImageReader::allocationLimit(), 1);
    QImageReader::setAllocationLimit(limit);
    EXPECT_EQ(error, "");
    EXPECT_EQ(back.picture(), s.picture());
}

// The point is drawn but never baked. The file holds the base, so reading it back gives the plain
// pattern without the black pixel.
TEST(Surface, SavePictureWritesTheBaseNotTheDrawing) {
    QTemporaryDir dir;
    const fs::path file = fs::path(dir.path().toStdString()) / "base.bmp";
    Surface s = pictured(6, 6);
    s.pset(2, 2, kBlack);
    ASSERT_EQ(basic::errorText(s.save(file)), "");
    Surface back;
    ASSERT_EQ(basic::errorText(back.load(file)), "");
    EXPECT_EQ(back.picture(), pattern(6, 6));
}

TEST(Surface, SaveShownByExtension) {
    QTemporaryDir dir;
    const fs::path base(dir.path().toStdString());
    Surface s = pictured(6, 4);
    // The point now exists on the screen layer alone, so finding it in the files proves that what
    // is shown was saved and not the kept drawing or the base.
    s.setAutoRedraw(false);
    s.pset(1, 1, kBlack);
    // The upper-case name checks that the extension is matched without regard to case.
    for (const char* name : {"shown.PNG", "shown.bmp"}) {
        ASSERT_EQ(basic::errorText(s.saveShownPicture(base / name)), "") << name;
        Surface back;
        ASSERT_EQ(basic::errorText(back.load(base / name)), "") << name;
        EXPECT_EQ(back.picture(), s.shown()) << name;
    }
    const std::string error = basic::errorText(s.saveShownPicture(base / "shown.gif"));
    EXPECT_NE(error.find("shown.gif"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(base / "shown.gif"));
}

// The problems of pictures that cannot be read or written: the kind, the file as the notes
// quote it, and the same text as the string forms.
TEST(Surface, PictureProblemsAsValues) {
    QTemporaryDir dir;
    const fs::path base(dir.path().toStdString());
    Surface s = pictured(6, 4);
    // Each row runs its operation twice, once for the status and once for its text, so the
    // operations must fail the same way when repeated.
    const struct {
        basic::Status status;
        std::string text;
        basic::ProblemKind kind;
        std::string cause;
    } cases[] = {
        {s.load(base / "missing.bmp"), basic::errorText(s.load(base / "missing.bmp")),
         basic::ProblemKind::CannotRead, "cannot read '" + (base / "missing.bmp").string() + "': "},
        {s.loadData("BM"), basic::errorText(s.loadData("BM")), basic::ProblemKind::CannotRead,
         "cannot read the picture: the bitmap header is truncated"},
        {s.saveShownPicture(base / "a.gif"), basic::errorText(s.saveShownPicture(base / "a.gif")),
         basic::ProblemKind::UnknownPictureType,
         "cannot write '" + (base / "a.gif").string() +
             "': unknown picture type '.gif' (use .bmp or .png)"},
        {s.save(base / "no" / "a.bmp"), basic::errorText(s.save(base / "no" / "a.bmp")),
         basic::ProblemKind::CannotWrite,
         "cannot write '" + (base / "no" / "a.bmp").string() + "': "},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(c.status) << c.cause;
        EXPECT_EQ(c.status.problem().kind, c.kind) << c.cause;
        const std::string cause = basic::describe(c.status.problem());
        // Searching from the end with a limit of position 0 is a test for the prefix. The texts
        // ending in a colon are followed by a reason that is left open here.
        EXPECT_EQ(cause.rfind(c.cause, 0), 0u) << cause;
        EXPECT_EQ(cause, c.text) << "the text form agrees";
    }
    EXPECT_EQ(s.picture(), pictured(6, 4).picture()) << "a failed load leaves the picture";
    // The same surface still saves after the failures, and success is a status that converts to
    // true.
    EXPECT_TRUE(s.save(base / "a.bmp"));
    Surface back;
    EXPECT_TRUE(back.load(base / "a.bmp"));
    EXPECT_EQ(back.picture(), s.picture());
}

// A save is written beside the file and renamed: a leftover partial file of a killed save is
// replaced, even a link to another file, which stays as it was.
TEST(Surface, SaveReplacesALeftoverPartialFile) {
    QTemporaryDir dir;
    const fs::path base(dir.path().toStdString());
    writeBytes(base / "other.bmp", {1, 2, 3});
    // Opening this name for writing would follow the link and overwrite other.bmp, so the save has
    // to remove the link itself first.
    fs::create_symlink(base / "other.bmp", base / "lane.bmp.part");
    ASSERT_EQ(basic::errorText(pictured(6, 4).save(base / "lane.bmp")), "");
    EXPECT_EQ(fileBytes(base / "other.bmp"), (std::vector<unsigned char>{1, 2, 3}));
    // symlink_status looks at the link and not at its target; a plain exists on the path would
    // miss a link left behind whose target is gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(base / "lane.bmp.part")));
    Surface back;
    ASSERT_EQ(basic::errorText(back.load(base / "lane.bmp")), "");
    EXPECT_EQ(back.picture(), pattern(6, 4));
}

// The fuzzer's seed bitmaps (1, 4, 8, 16 and 24 bits, palettes, bit fields, RLE, OS/2 headers,
// top-down rows) decode from memory as from their files.
TEST(Surface, BitmapsDecodeFromMemoryAsFromFiles) {
    int decoded = 0;
    for (const auto& entry : fs::directory_iterator(KYMO_BITMAP_SEEDS)) {
        SCOPED_TRACE(entry.path().filename().string());
        const auto bytes = fileBytes(entry.path());
        Surface fromFile, fromMemory;
        const std::string fileError = basic::errorText(fromFile.load(entry.path()));
        const std::string memoryError = basic::errorText(fromMemory.loadData(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
        // Both ways must agree on success or failure. The texts themselves may differ, because the
        // one from a file names that file.
        EXPECT_EQ(fileError.empty(), memoryError.empty()) << fileError << " / " << memoryError;
        EXPECT_EQ(fromFile.picture(), fromMemory.picture());
        // This seed is meant to fail, so it is checked for its reason and not counted as decoded.
        if (entry.path().filename() == "truncated.bmp") {
            EXPECT_NE(memoryError.find("truncated"), std::string::npos) << memoryError;
        } else {
            EXPECT_EQ(memoryError, "");
            ++decoded;
        }
    }
    // Guards against a seed directory with too few files, where the loop would pass without
    // testing much.
    EXPECT_GE(decoded, 14);
}

// Pixels a run-length coded bitmap skips (here all of them: its data is only the end code)
// read as colour index 0, the same at every decode.
TEST(Surface, PixelsSkippedByARunLengthCodeReadAsColourZero) {
    // Headers of 54 bytes plus two palette entries of 4 bytes each; the pixel data is appended at
    // byte 62, which is the offset stored below.
    std::vector<unsigned char> b(54 + 2 * 4, 0);
    const auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(10, 54 + 8);  // two palette entries
    put32(14, 40);
    put32(18, 64);  // 64 x 32 pixels
    put32(22, 32);
    b[26] = 1;
    b[28] = 8;
    put32(30, 1);  // RLE8
    put32(46, 2);
    // Sets the three colour bytes of entry 0 to white. Entry 1 stays at the zeros the vector was
    // filled with.
    b[54] = b[55] = b[56] = 0xff;  // index 0 white, index 1 black
    b.push_back(0);
    b.push_back(1);  // end of bitmap
    // The data size is the 2 bytes of the end code. The file size below has to be written after
    // them, since it is taken from the length of the vector.
    put32(34, 2);
    put32(2, static_cast<std::uint32_t>(b.size()));
    // Decoded several times because pixels left unset in memory could be white by chance in a
    // single run.
    for (int run = 0; run < 3; ++run) {
        Surface s;
        ASSERT_EQ(basic::errorText(s.loadData(
                      std::string_view(reinterpret_cast<const char*>(b.data()), b.size()))),
                  "");
        ASSERT_EQ(s.clientWidth(), 64);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) ASSERT_EQ(s.point(x, y), kWhite) << x << "," << y;
    }
}

// Hand-made BMP headers: a 14-byte file header and a 40-byte info header, no pixels.
std::vector<unsigned char> bmpHeader(std::int32_t w, std::int32_t h) {
    std::vector<unsigned char> b(54, 0);
    const auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    // The cast keeps the bits of a negative number, so a height of -100 is stored as in a real
    // top-down bitmap.
    put32(18, static_cast<std::uint32_t>(w));
    put32(22, static_cast<std::uint32_t>(h));
    b[26] = 1;
    b[28] = 24;
    return b;
}

TEST(Surface, BadBitmapsAreRefusedAndLeaveTheSurfaceUnchanged) {
    QTemporaryDir dir;
    const fs::path base(dir.path().toStdString());
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* reason;
    };
    // An RLE8 header (8 bits, compression 1) claiming 15000 x 15000 in a few bytes.
    std::vector<unsigned char> rle = bmpHeader(15000, 15000);
    // Bytes 28 and 30 are the low bytes of the bit count and of the compression; the other header
    // fields stay as bmpHeader set them.
    rle[28] = 8;
    rle[30] = 1;
    std::vector<unsigned char> truncated;
    {
        const fs::path whole = base / "whole.bmp";
        ASSERT_EQ(basic::errorText(pictured(40, 30).save(whole)), "");
        truncated = fileBytes(whole);
        // A row of 40 pixels takes 120 bytes, so the file has 3654 bytes and its half, 1827, still
        // holds the whole header. The file is thus refused for its pixels and not for its header.
        truncated.resize(truncated.size() / 2);
    }
    // The size cases fail for different reasons: 32768 is refused as a side even with one row,
    // while 30000 x 20000 is refused for its 600 million pixels. A size of 100 x -100 is
    // acceptable as top-down, so that file fails for its absent pixels. The empty reason of the
    // last case matches any text, leaving just the prefix to check.
    const std::vector<Case> cases = {
        {"truncated.bmp", truncated, "truncated"},
        {"huge.bmp", bmpHeader(60000, 60000), "60000 x 60000"},
        {"wide.bmp", bmpHeader(32768, 1), "32768 x 1"},
        {"empty.bmp", bmpHeader(0, 10), "0 x 10"},
        {"many.bmp", bmpHeader(30000, 20000), "more than 400000000 pixels"},
        {"nopixels.bmp", bmpHeader(100, -100), "truncated"},
        {"rle.bmp", rle, "compressed bitmap is 15000 x 15000"},
        {"short.bmp", {'B', 'M', 0, 0}, "truncated"},
        {"noise.png", std::vector<unsigned char>(100, 7), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = base / c.name;
        writeBytes(file, c.bytes);
        Surface s = pictured(9, 7);
        // With a point drawn, the kept layer differs from the base, so a failed load that reset
        // either of them would show.
        s.pset(1, 1, kBlack);
        // Clears the damage and the geometry flag left by the setup, so that anything reported
        // further down comes from the failed load.
        s.takeDamage();
        s.takeGeometryChanged();
        const QImage image = s.image().copy();
        const std::string error = basic::errorText(s.load(file));
        EXPECT_EQ(error.rfind("cannot read '" + file.string() + "': ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(s.picture(), pattern(9, 7));
        EXPECT_EQ(s.image(), image);
        EXPECT_EQ(s.width(), 15 * 13);
        EXPECT_FALSE(s.takeGeometryChanged());
        EXPECT_TRUE(s.takeDamage().empty());
    }
    Surface s;
    const std::string error = basic::errorText(s.load(base / "missing.bmp"));
    EXPECT_NE(error.find("missing.bmp"), std::string::npos) << error;
}

// Loading an empty name succeeds and removes the picture, but the client area keeps its size of 9
// pixels and reads as the white back colour.
TEST(Surface, EmptyFileNameGivesAnEmptyPicture) {
    Surface s = pictured(9, 7);
    EXPECT_EQ(basic::errorText(s.load("")), "");
    EXPECT_FALSE(s.hasPicture());
    EXPECT_EQ(s.clientWidth(), 9);
    EXPECT_EQ(s.pixelAt(3, 3), kWhite);
}

TEST(Surface, DrawingWithAutoRedrawOffIsLostOnRefreshAndCls) {
    for (const bool useCls : {false, true}) {
        Surface s = pictured(20, 20);
        s.pset(2, 2, 255);  // kept
        s.setAutoRedraw(false);
        s.pset(5, 5, 65280);  // screen only
        EXPECT_EQ(s.point(5, 5), 65280);
        // The kept layer still has the pattern at this point: with AutoRedraw off the drawing went
        // to the screen layer alone.
        EXPECT_EQ(fromRgb(s.image().pixel(5, 5)), fromRgb(pattern(20, 20).pixel(5, 5)));
        // Both calls drop the screen layer. With AutoRedraw off, Cls leaves the kept drawing
        // alone, which is why the point at (2, 2) survives either way.
        useCls ? s.cls() : s.refresh();
        EXPECT_EQ(s.point(5, 5), fromRgb(pattern(20, 20).pixel(5, 5)));
        EXPECT_EQ(s.point(2, 2), 255);  // the kept drawing survives
        // The pixel went back to its old colour, which is a visible change and must be reported
        // for repainting.
        EXPECT_TRUE(s.takeDamage().bounds().contains(5, 5));
    }
}

// Once a screen layer exists, a figure drawn with AutoRedraw on has to go to both layers: to the
// screen layer to be seen at once, and to the kept layer to outlast the refresh. The earlier point
// was on the screen layer alone and is gone after it.
TEST(Surface, AutoRedrawOnDrawsIntoAnExistingScreenLayerToo) {
    Surface s = pictured(20, 20);
    s.setAutoRedraw(false);
    s.pset(5, 5, 65280);
    s.setAutoRedraw(true);
    s.pset(6, 6, 255);
    EXPECT_EQ(s.point(6, 6), 255);
    s.refresh();
    EXPECT_EQ(s.point(6, 6), 255);
    EXPECT_NE(s.point(5, 5), 65280);
}

TEST(Surface, ClsRestoresOnlyWhatWasDrawn) {
    Surface s = pictured(200, 100);
    s.takeDamage();
    s.box(20, 15, 2, 3, kBlack);
    s.pset(30, 40, kBlack);
    // The union of the box, columns 2 to 20 and rows 3 to 15, and the point at (30, 40). Taking
    // the damage empties it, as the next line checks.
    EXPECT_EQ(s.takeDamage().bounds(), QRect(QPoint(2, 3), QPoint(30, 40)));
    EXPECT_TRUE(s.takeDamage().empty());
    EXPECT_EQ(s.picture(), pattern(200, 100));  // drawing never touches the base
    s.setCurrentX(7);
    s.cls();
    // The kept layer equals the whole pattern again. In the check below the point at (30, 40) lies
    // in the tile of columns 16 to 31 and rows 40 to 43, which sets the far corner of the damage.
    EXPECT_EQ(s.image(), pattern(200, 100));
    // What was restored: the tiles (16 x 4 pixels) drawn on.
    EXPECT_EQ(s.takeDamage().bounds(), QRect(QPoint(0, 0), QPoint(31, 43)));
    EXPECT_EQ(s.currentX(), 0);
    EXPECT_EQ(s.currentY(), 0);
    // Nothing has been drawn since the last Cls, so a second one restores nothing and reports no
    // damage.
    s.cls();
    EXPECT_TRUE(s.takeDamage().empty());
}

TEST(Surface, BakeThenClsKeepsTheMarks) {
    Surface s = pictured(30, 30);
    s.box(2, 2, 10, 10, 255);
    // The box becomes part of the base here. The point set afterwards is ordinary drawing again,
    // so Cls removes it and keeps the box.
    s.bake();
    s.pset(20, 20, 65280);
    s.cls();
    EXPECT_EQ(s.point(2, 6), 255);
    EXPECT_EQ(fromRgb(s.picture().pixel(10, 10)), 255);
    EXPECT_NE(s.point(20, 20), 65280);
    EXPECT_TRUE(s.hasPicture());
}

// Marks baked into the picture are shown and saved but are no trajectories; the drawing
// since the last Cls is read as trajectory until the next Cls, as on a picture without marks;
// a trajectory bake and a new picture make the trajectories what is shown again.
TEST(Surface, BakedMarksAreShownAndSavedButReadAsTheyWereBefore) {
    QTemporaryDir dir;
    const fs::path file = fs::path(dir.path().toStdString()) / "marked.bmp";
    Surface s = pictured(30, 30);
    const QImage before = s.picture();
    EXPECT_FALSE(s.hasMarks());
    s.box(2, 2, 10, 10, 255);
    EXPECT_EQ(s.trajectoryPoint(2, 6), 255);  // drawing since the last Cls: read
    // Puts the drawing into the shown picture but keeps it out of the trajectories. From here on
    // point and trajectoryPoint can differ at the same pixel.
    s.bakeMarks();
    EXPECT_TRUE(s.hasMarks());
    s.cls();
    EXPECT_EQ(s.point(2, 6), 255);
    EXPECT_EQ(s.trajectoryPoint(2, 6), fromRgb(before.pixel(2, 6)));
    EXPECT_EQ(s.unmarkedPicture(), before);
    ASSERT_EQ(basic::errorText(s.save(file)), "");
    // Read with Qt directly, so the check rests on the file and not on the surface's own loading.
    EXPECT_EQ(fromRgb(QImage(QString::fromStdString(file.string())).pixel(2, 6)), 255);

    s.pset(20, 20, kGreen);
    EXPECT_EQ(s.trajectoryPoint(20, 20), kGreen);
    EXPECT_EQ(s.trajectoryPixelAt(20, 20), kGreen);
    s.cls();
    EXPECT_EQ(s.trajectoryPoint(20, 20), fromRgb(before.pixel(20, 20)));

    s.setDrawMode(DrawMode::Invert);  // inverts the marks where they are shown
    s.pset(6, 2);
    // Red is shown here and its inverse is cyan. The trajectory layer inverts its own pixel at the
    // same place, the unmarked one, so the two results differ.
    EXPECT_EQ(s.point(6, 2), fromRgb(~toRgb(255) & 0xffffffu));
    EXPECT_EQ(s.trajectoryPoint(6, 2), fromRgb(~before.pixel(6, 2) & 0xffffffu));
    s.setDrawMode(DrawMode::CopyPen);
    s.cls();

    s.pset(25, 25, kBlue);
    // Unlike bakeMarks, this adds the new drawing to the picture and to the trajectories. The
    // marks baked earlier do not slip into the trajectories with it, as the read at (2, 6) shows.
    s.bake();
    s.cls();
    EXPECT_EQ(s.point(25, 25), kBlue);
    EXPECT_EQ(s.trajectoryPoint(25, 25), kBlue);
    EXPECT_EQ(s.trajectoryPoint(2, 6), fromRgb(before.pixel(2, 6)));

    // A frame of 20 pixels less the border of 4 leaves 16, and the trajectory image must shrink
    // with the picture or their coordinates would no longer agree.
    s.setFrameSize(15 * 20, 15 * 20);  // cropped with the rest
    EXPECT_EQ(s.trajectoryImage().size(), QSize(16, 16));
    EXPECT_EQ(s.trajectoryPoint(2, 6), fromRgb(before.pixel(2, 6)));

    // A new picture drops the marks, after which the trajectory image and the picture are equal
    // again.
    s.setPicture(pattern(8, 8));
    EXPECT_FALSE(s.hasMarks());
    EXPECT_EQ(s.trajectoryImage(), s.picture());
}

// An undo step taken after marks were baked brings the trajectories back with the picture:
// the marks are shown again and still not read.
TEST(Surface, SnapshotOfAMarkedPictureKeepsItsTrajectories) {
    Surface s = pictured(30, 30);
    const QImage before = s.picture();
    s.box(2, 2, 10, 10, 255);
    s.bakeMarks();
    const Surface::Snapshot kept = s.snapshot();
    // A picture of another size comes in between, so restore has to bring back the size, the shown
    // picture and the separate trajectories together.
    s.setPicture(pattern(8, 8));
    s.restore(kept);
    EXPECT_TRUE(s.hasMarks());
    EXPECT_EQ(s.point(2, 6), 255);
    EXPECT_EQ(s.trajectoryPoint(2, 6), fromRgb(before.pixel(2, 6)));
    EXPECT_EQ(s.unmarkedPicture(), before);
}

// With nothing drawn there is nothing to mark, so no separate unmarked picture comes into being.
TEST(Surface, BakingNoMarksKeepsOnePicture) {
    Surface s = pictured(10, 10);
    s.bakeMarks();
    EXPECT_FALSE(s.hasMarks());
}

TEST(Surface, WritesNeverReachACopyHeldByTheCaller) {
    Surface s = pictured(20, 20);
    const QImage held = s.image();  // shares the kept layer's data
    const QImage heldBase = s.picture();
    // QImage shares pixels between copies until one is written through its own handle. The surface
    // therefore has to detach before it paints, or the two images held here would change with it.
    s.pset(3, 3, kBlack);
    EXPECT_EQ(s.point(3, 3), kBlack);
    EXPECT_EQ(held, pattern(20, 20));
    // Baking writes to the base, so the copy of the base needs the same protection as the copy of
    // the drawing.
    s.bake();
    EXPECT_EQ(fromRgb(s.picture().pixel(3, 3)), kBlack);
    EXPECT_EQ(heldBase, pattern(20, 20));
}

TEST(Surface, SetPictureTakesItsOwnCopy) {
    QImage img = pattern(5, 5);
    Surface s;
    s.setPicture(img);
    // The caller changes its image after handing it over; the surface must go on showing the pixel
    // it was given.
    img.setPixel(1, 1, qRgb(0, 0, 0));
    EXPECT_EQ(s.pixelAt(1, 1), fromRgb(pattern(5, 5).pixel(1, 1)));
    EXPECT_EQ(s.width(), 15 * 9);
}

TEST(Surface, SetFrameSizePadsWithTheBackColourAndCrops) {
    QImage red(10, 8, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    Surface s;
    s.setPicture(red);
    s.takeGeometryChanged();
    s.setBackColor(16711680);  // a picture stays
    EXPECT_EQ(s.pixelAt(3, 3), 255);
    // The client area grows from 10 x 8 to 14 x 12. The old pixels keep their place at the top
    // left, (9, 7) being the last of them, and the added columns and rows take the back colour.
    s.setFrameSize(15 * (14 + 4), 15 * (12 + 4));
    EXPECT_TRUE(s.takeGeometryChanged());
    EXPECT_EQ(s.clientWidth(), 14);
    EXPECT_EQ(s.clientHeight(), 12);
    EXPECT_EQ(s.pixelAt(9, 7), 255);
    EXPECT_EQ(s.pixelAt(10, 3), 16711680);
    EXPECT_EQ(s.pixelAt(3, 8), 16711680);
    EXPECT_EQ(fromRgb(s.picture().pixel(13, 11)), 16711680);
    // 142 units are about 9.47 pixels and round down to 9; 98 units are about 6.53 and round up to
    // 7. Less the border of 4 that leaves 5 x 3.
    s.setFrameSize(15 * (5 + 4) + 7, 15 * (3 + 4) - 7);  // rounded to whole pixels
    EXPECT_EQ(s.clientWidth(), 5);
    EXPECT_EQ(s.clientHeight(), 3);
    // A frame of 2 pixels is smaller than its border of 4, so the client size stops at 0 instead
    // of going negative, and even (0, 0) is outside.
    s.setFrameSize(30, 30);
    EXPECT_EQ(s.clientWidth(), 0);
    EXPECT_EQ(s.pixelAt(0, 0), kOutside);
}

// Without a picture, a new back colour repaints the whole surface and the drawing goes with it:
// the black point reads green afterwards. clearPicture keeps the colour that was set.
TEST(Surface, BackColourClearsASurfaceWithoutPicture) {
    Surface s;
    s.pset(100, 100, kBlack);
    s.setBackColor(65280);
    EXPECT_EQ(s.pixelAt(0, 0), 65280);
    EXPECT_EQ(s.point(100, 100), 65280);
    s.clearPicture();
    EXPECT_EQ(s.pixelAt(5, 5), 65280);
}

TEST(Surface, PrintMovesThePen) {
    Surface s = pictured(200, 60);
    s.setCurrentX(5);
    s.setCurrentY(4);
    const double w = s.textWidth("12");
    const double h = s.textHeight();
    EXPECT_GT(w, 0);
    // The flag keeps the pen on the line, just behind the text. Without it, as in the next print,
    // the pen returns to column 0 one text height lower, not to the column where the line began.
    s.print("12", true);
    EXPECT_DOUBLE_EQ(s.currentX(), 5 + w);
    EXPECT_DOUBLE_EQ(s.currentY(), 4);
    s.print("3");
    EXPECT_DOUBLE_EQ(s.currentX(), 0);
    EXPECT_DOUBLE_EQ(s.currentY(), 4 + h);
    // Text sizes are given in the current scale, so the same text measures 15 times as much in
    // window units.
    s.setScaleMode(ScaleMode::WindowUnits);
    EXPECT_DOUBLE_EQ(s.textHeight(), 15 * h);
    EXPECT_DOUBLE_EQ(s.textWidth("12"), 15 * w);
}

TEST(Surface, PrintPaintsInTheForeColourNearThePen) {
    Surface s = pictured(200, 60);
    s.setForeColor(255);
    s.setCurrentX(50);
    s.setCurrentY(20);
    // Discards what creating the surface reported, so the bounds below belong to the text alone.
    s.takeDamage();
    s.print("H");
    const QRect damage = s.takeDamage().bounds();
    ASSERT_FALSE(damage.isNull());
    EXPECT_GE(damage.left(), 50);
    EXPECT_GE(damage.top(), 20);
    EXPECT_LE(damage.bottom(), 20 + s.textHeight());
    int painted = 0;
    // The pattern itself has no pure red pixel in this area: blue is 0 just in column 0, green is
    // 0 there just in row 0, and red is 0 at that corner. What is counted therefore comes from the
    // text.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) painted += s.pixelAt(x, y) == 255;
    EXPECT_GT(painted, 10);
}

TEST(Surface, PaintPictureStretchesWithNearestPixels) {
    const QImage src = pattern(3, 2);
    Surface s = pictured(10, 10);
    s.takeDamage();
    // A source of 3 x 2 is stretched to 6 x 4, so each source pixel covers a block of 2 x 2, which
    // the integer halves in the loop express.
    s.paintPicture(src, 1, 1, 6, 4, 0, 0, 3, 2);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(s.pixelAt(1 + i, 1 + j), fromRgb(src.pixel(i / 2, j / 2))) << i << "," << j;
    EXPECT_EQ(s.pixelAt(7, 1), fromRgb(pattern(10, 10).pixel(7, 1)));
    EXPECT_EQ(s.takeDamage().bounds(), QRect(1, 1, 6, 4));

    // In window units the destination counts 15 per pixel; the source stays in pixels.
    Surface w = pictured(10, 10);
    w.setScaleMode(ScaleMode::WindowUnits);
    // The destination starts at pixel column 1, so pixel (6, 3) is its sixth column and fourth row
    // and shows the last source pixel, (2, 1).
    w.paintPicture(src, 15, 0, 15 * 6, 15 * 4, 0, 0, 3, 2);
    EXPECT_EQ(w.pixelAt(6, 3), fromRgb(src.pixel(2, 1)));
}

TEST(Surface, StretchWithEmptySizesDoesNothing) {
    const QImage src = pattern(3, 2);
    // One of the four sizes is zero or negative in each row. A negative size must not mirror the
    // picture, and neither the pixels nor the damage may change.
    for (const auto& [dw, dh, sw, sh] : {std::array{0, 4, 3, 2}, std::array{6, -4, 3, 2},
                                         std::array{6, 4, 0, 2}, std::array{6, 4, 3, -1}}) {
        Surface s = pictured(10, 10);
        s.takeDamage();
        s.paintPicture(src, 1, 1, dw, dh, 0, 0, sw, sh);
        s.stretchFrom(s, 1, 1, dw, dh, 0, 0, sw, sh);
        EXPECT_EQ(s.image(), pattern(10, 10));
        EXPECT_TRUE(s.takeDamage().empty());
    }
}

TEST(Surface, StretchFromItselfReadsThePixelsBeforeTheCopy) {
    Surface s = pictured(10, 3);
    // Columns 2 and 3 are both source and destination. Copying from left to right in place would
    // overwrite column 2 with column 0 before it is read, and so repeat the first two columns.
    s.stretchFrom(s, 2, 0, 4, 1, 0, 0, 4, 1);  // overlapping, to the right
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(s.pixelAt(2 + i, 0), fromRgb(pattern(10, 3).pixel(i, 0))) << i;
}

TEST(Surface, StretchFromAnotherSurfaceShrinks) {
    Surface src = pictured(8, 8);
    Surface s = pictured(10, 10);
    s.stretchFrom(src, 0, 0, 4, 4, 0, 0, 8, 8);
    // Destination pixel i samples source column (2i + 1) * 8 / 8 = 2i + 1.
    EXPECT_EQ(s.pixelAt(1, 2), fromRgb(pattern(8, 8).pixel(3, 5)));
    // At scale 1 the destination column i reads source column 6 + i. Column 1 meets 7, the last
    // one inside, and column 2 would meet 8, so it keeps the pixel of the first stretch, which
    // came from source column 5.
    s.stretchFrom(src, 0, 0, 4, 4, 6, 6, 4, 4);  // half outside the source: only inside is copied
    EXPECT_EQ(s.pixelAt(1, 1), fromRgb(pattern(8, 8).pixel(7, 7)));
    EXPECT_EQ(s.pixelAt(2, 2), fromRgb(pattern(8, 8).pixel(5, 5)));  // left as before
}

}  // namespace
}  // namespace surface
