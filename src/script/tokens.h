// SPDX-License-Identifier: MIT
// Script lines: tokens separated by blanks; a token in double quotes may hold blanks, and
// \" inside it is a quote (\\ a backslash).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app::script {

struct Tokens {
    std::vector<std::string> items;
    std::string error;  // set when the line cannot be split (an unclosed quote)
};

// Splits one line. Blank lines and lines whose first non-blank is '#' give no tokens.
Tokens splitLine(std::string_view line);

// A name with an index in brackets, "Text1(6)" -> {"Text1", 6}; nullopt index without brackets.
struct IndexedName {
    std::string base;
    std::optional<int> index;
    bool ok = true;
};
IndexedName splitIndex(std::string_view name);

}  // namespace app::script
