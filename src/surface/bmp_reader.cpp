// SPDX-License-Identifier: MIT
#include "surface/bmp_reader.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace surface {

namespace {

// Recognises one fixed BMP layout from its header and decodes it into a 32-bit image.
// readPlainBmp() builds the header fields with le16() and le32(), then reads blocks of whole rows
// and fills the picture from the bottom up. No value means the layout is another one and the
// device has not been touched; a null image means the layout matched but allocating, seeking or
// reading failed.
std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}
std::uint16_t le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Rows read at once: a few hundred kilobytes, so that the block stays in cache.
constexpr std::size_t kBlockBytes = std::size_t{256} << 10;

}  // namespace

std::optional<QImage> readPlainBmp(QIODevice& device, const unsigned char* head, std::size_t got) {
    if (got < 54) return std::nullopt;
    const std::uint32_t pixelOffset = le32(head + 10);
    const std::uint32_t infoSize = le32(head + 14);
    const auto width = static_cast<std::int32_t>(le32(head + 18));
    const auto height = static_cast<std::int32_t>(le32(head + 22));
    // The one kind this program writes: a 40-byte info header, one plane, 24 bits, no
    // compression, no colour table, bottom row first.
    if (infoSize != 40 || pixelOffset != 54 || le16(head + 26) != 1 || le16(head + 28) != 24 ||
        le32(head + 30) != 0 || le32(head + 46) != 0 || width <= 0 || height <= 0)
        return std::nullopt;

    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) return QImage();
    image.setDotsPerMeterX(static_cast<std::int32_t>(le32(head + 38)));
    image.setDotsPerMeterY(static_cast<std::int32_t>(le32(head + 42)));
    if (!device.seek(pixelOffset)) return QImage();

    // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and occupy 16.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    // A row longer than the block size still gets a block of one row, which keeps the loop below
    // advancing.
    const int rowsPerBlock = static_cast<int>(std::max<std::size_t>(1, kBlockBytes / rowBytes));
    std::vector<unsigned char> block(rowBytes * static_cast<std::size_t>(rowsPerBlock));
    for (int done = 0; done < height;) {
        const int rows = std::min(rowsPerBlock, height - done);
        const auto want = static_cast<qint64>(rowBytes * static_cast<std::size_t>(rows));
        // A short read gives up the whole picture, so no half-filled image is returned.
        if (device.read(reinterpret_cast<char*>(block.data()), want) != want) return QImage();
        for (int r = 0; r < rows; ++r) {
            const unsigned char* in = block.data() + rowBytes * static_cast<std::size_t>(r);
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(height - 1 - (done + r)));
            // Pixels are stored blue, green, red; the padding is skipped because `in` is set
            // afresh for each row.
            for (int x = 0; x < width; ++x, in += 3)
                out[x] =
                    0xff000000u | std::uint32_t{in[2]} << 16 | std::uint32_t{in[1]} << 8 | in[0];
        }
        done += rows;
    }
    return image;
}

}  // namespace surface
