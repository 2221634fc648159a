// SPDX-License-Identifier: MIT
// Plain 24-bit bitmaps are read by the surface itself: the picture, its format and its
// resolution are what Qt's decoder makes of the same file, whatever the row padding.
#include "surface/bmp_reader.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QImageWriter>

#include "surface/surface.h"

namespace surface {
namespace {

// Encodes a w x h test picture with Qt's own BMP writer. A dotsPerMeter of 0 skips setting a
// resolution; otherwise the vertical value is one higher than the horizontal, so a reader that
// swaps the two axes fails the comparison.
QByteArray bmpOf(int w, int h, int dotsPerMeter) {
    QImage img(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 40 + y, y * 23 + 7, (x ^ y) * 9));
    if (dotsPerMeter) {
        img.setDotsPerMeterX(dotsPerMeter);
        img.setDotsPerMeterY(dotsPerMeter + 1);
    }
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    QImageWriter(&out, "bmp").write(img);
    return bytes;
}

TEST(PlainBmp, ReadsWhatQtReads) {
    // A 24-bit row is padded to a multiple of 4 bytes, and these widths meet each padding: width 1
    // has 3 bytes and 1 of padding, width 2 has 6 and 2, width 3 has 9 and 3, width 4 has 12 and
    // none.
    for (int w : {1, 2, 3, 4, 5, 13})
        for (int dpm : {0, 2835}) {
            SCOPED_TRACE(testing::Message() << w << " " << dpm);
            const QByteArray bytes = bmpOf(w, 3, dpm);
            QByteArray copy = bytes;
            QBuffer device(&copy);
            device.open(QIODevice::ReadOnly);
            const auto* head = reinterpret_cast<const unsigned char*>(bytes.constData());
            const std::optional<QImage> ours =
                readPlainBmp(device, head, static_cast<std::size_t>(bytes.size()));
            // An assertion that stops the test, because the optional is dereferenced below.
            ASSERT_TRUE(ours.has_value());
            QBuffer again(&copy);
            again.open(QIODevice::ReadOnly);
            const QImage qt = QImageReader(&again, "bmp").read();
            EXPECT_EQ(ours->format(), qt.format());
            EXPECT_EQ(*ours, qt);
            EXPECT_EQ(ours->dotsPerMeterX(), qt.dotsPerMeterX());
            EXPECT_EQ(ours->dotsPerMeterY(), qt.dotsPerMeterY());
        }
}

TEST(PlainBmp, LeavesOtherBitmapsToQt) {
    QByteArray bytes = bmpOf(4, 2, 0);
    // data() is taken before the buffer is opened and points into the same array the buffer reads,
    // so the header edits below reach both arguments of readPlainBmp.
    auto* head = reinterpret_cast<unsigned char*>(bytes.data());
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    head[28] = 32;  // 32 bits a pixel
    EXPECT_FALSE(readPlainBmp(device, head, static_cast<std::size_t>(bytes.size())).has_value());
    head[28] = 24;
    // Little-endian 0xfffffffe is -2, the negative height that marks top-down rows. The bit count
    // is back at 24, so the height alone causes this refusal.
    head[22] = 0xfe, head[23] = head[24] = head[25] = 0xff;  // top-down rows
    EXPECT_FALSE(readPlainBmp(device, head, static_cast<std::size_t>(bytes.size())).has_value());
}

// A file that ends inside its pixels is refused with the surface unchanged.
TEST(PlainBmp, ASurfaceRefusesPixelsCutShort) {
    const QByteArray bytes = bmpOf(5, 4, 0);
    Surface s;
    ASSERT_TRUE(s.loadData(std::string_view(bytes.constData(), bytes.size())));
    EXPECT_EQ(s.clientWidth(), 5);
    const basic::Status cut =
        s.loadData(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size() - 3)));
    EXPECT_FALSE(cut);
    EXPECT_EQ(s.clientWidth(), 5);
}

}  // namespace
}  // namespace surface
