// SPDX-License-Identifier: MIT
// The image-set list file Open_all.txt: the number of lane images, one bitmap name per line,
// the segment length L in metres and the duration T in minutes. Anything after is ignored.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "basic/expected.h"

namespace app {

struct ImageList {
    int count = 0;
    std::vector<std::string> names;  // each whole line, blanks kept, line end removed
    std::string lengthText;          // L as written
    std::string durationText;        // T as written
};

// Reads a whole list. Line ends may be LF or CR LF. The count and the two numbers are
// comma- or line-delimited items (the first item of their line). The list is refused when
// its count is not a whole number from 1 to maxImages, or a line is missing; the problem
// names the line.
basic::Expected<ImageList> parseImageList(std::string_view content, int maxImages);

}  // namespace app
