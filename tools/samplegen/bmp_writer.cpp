// SPDX-License-Identifier: MIT
#include "bmp_writer.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace samplegen {

namespace {

// Assembles a 24-bit BMP in memory, header first and then pixels, and hands it to the file in a
// single write. putLe appends the low bytes of a value, least significant first, so the header
// does not depend on the host's byte order. Fields are appended strictly in file order and not
// patched later, which is why the sizes are worked out before the first byte.
void putLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

void writeBmp24(const std::string& path, const Raster& raster) {
    const auto width = static_cast<std::uint32_t>(raster.width());
    const auto height = static_cast<std::uint32_t>(raster.height());
    // Rounds the row up to a multiple of 4: width 5 needs 15 bytes and gets 16, width 4 needs 12
    // and stays at 12.
    const std::uint32_t stride = (width * 3 + 3) / 4 * 4;
    const std::uint32_t dataSize = stride * height;
    constexpr std::uint32_t kHeaderSize = 14 + 40;
    constexpr std::uint32_t kPixelsPerMetre = 2835;  // 72 dpi

    std::vector<std::uint8_t> out;
    out.reserve(kHeaderSize + dataSize);
    out.push_back('B');
    out.push_back('M');
    putLe(out, kHeaderSize + dataSize, 4);
    putLe(out, 0, 4);  // reserved
    putLe(out, kHeaderSize, 4);
    putLe(out, 40, 4);
    putLe(out, width, 4);
    putLe(out, height, 4);  // positive: bottom-up
    putLe(out, 1, 2);       // planes
    putLe(out, 24, 2);      // bits per pixel
    putLe(out, 0, 4);       // BI_RGB
    putLe(out, dataSize, 4);
    putLe(out, kPixelsPerMetre, 4);
    putLe(out, kPixelsPerMetre, 4);
    putLe(out, 0, 4);  // palette colours
    putLe(out, 0, 4);  // important colours
    // y must stay signed, or the test y >= 0 would never end the loop.
    for (int y = raster.height() - 1; y >= 0; --y) {
        for (int x = 0; x < raster.width(); ++x) {
            const Rgb p = raster.pixel(x, y);
            out.push_back(p.b);
            out.push_back(p.g);
            out.push_back(p.r);
        }
        for (std::uint32_t pad = width * 3; pad < stride; ++pad) out.push_back(0);
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A failed open leaves the stream in a failed state, so it is reported here too.
    if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace samplegen
