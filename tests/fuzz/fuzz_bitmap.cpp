// SPDX-License-Identifier: MIT
// Decoding a bitmap through the picture surface, from memory: whatever the bytes, the load
// either fails with a reason and leaves the surface as it was, or gives a picture the frame
// fits. One surface serves every run, so a run costs what its picture costs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "basic/messages.h"
#include "surface/surface.h"

namespace {

// Pictures claiming more pixels than this are passed over: larger ones run the same code and
// would only slow every run down. The header checks themselves see every input.
constexpr long long kMaxFuzzPixels = 1 << 18;

long long claimedPixels(const std::uint8_t* d, std::size_t size) {
    auto le16 = [&](std::size_t at) { return static_cast<long long>(d[at] | d[at + 1] << 8); };
    auto le32 = [&](std::size_t at) {
        return static_cast<long long>(static_cast<std::int32_t>(
            std::uint32_t{d[at]} | std::uint32_t{d[at + 1]} << 8 | std::uint32_t{d[at + 2]} << 16 |
            std::uint32_t{d[at + 3]} << 24));
    };
    if (size < 26 || d[0] != 'B' || d[1] != 'M') return 0;
    if (le32(14) == 12) return le16(18) * le16(20);
    const long long w = le32(18), h = le32(22);
    return (w < 0 ? -w : w) * (h < 0 ? -h : h);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static surface::Surface s;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (claimedPixels(data, size) > kMaxFuzzPixels) return 0;
    const int before = s.clientWidth();
    const bool hadPicture = s.hasPicture();
    const std::string error = basic::errorText(s.loadData(bytes));
    if (error.empty()) {
        if (s.width() != 15.0 * (s.clientWidth() + 4) || !s.hasPicture()) __builtin_trap();
        (void)s.point(0, 0);
    } else if (s.clientWidth() != before || s.hasPicture() != hadPicture) {
        __builtin_trap();
    }
    return 0;
}
