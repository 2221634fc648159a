// SPDX-License-Identifier: MIT
// The image-set list reader on any text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/list_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto r = app::parseImageList(text, 20);
    if (r && (r->count < 1 || r->count > 20 || static_cast<int>(r->names.size()) != r->count))
        __builtin_trap();
    return 0;
}
