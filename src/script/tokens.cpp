// SPDX-License-Identifier: MIT
#include "script/tokens.h"

#include <charconv>

namespace app::script {

// Cuts a script line into tokens in one left-to-right scan, and takes the bracketed number off a
// name. The two functions share no state and report malformed input in their results, through
// `error` or a false `ok`. After an unclosed quote the tokens read before it stay in `items`, so
// test `error` first.
Tokens splitLine(std::string_view line) {
    Tokens result;
    size_t i = 0;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (i < line.size() && blank(line[i])) ++i;
    if (i == line.size() || line[i] == '#') return result;
    while (i < line.size()) {
        while (i < line.size() && blank(line[i])) ++i;
        if (i == line.size()) break;
        std::string token;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i];
                // Before any other character a backslash is kept as it stands, so a quoted
                // "C:\dir" needs no doubling.
                if (c == '\\' && i + 1 < line.size() &&
                    (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    token += line[i + 1];
                    i += 2;
                } else if (c == '"') {
                    ++i;
                    closed = true;
                    break;
                } else {
                    token += c;
                    ++i;
                }
            }
            if (!closed) {
                result.error = "unclosed quote";
                return result;
            }
        } else {
            while (i < line.size() && !blank(line[i])) token += line[i++];
        }
        // A pair of quotes with nothing inside arrives here as an empty token and is kept.
        result.items.push_back(std::move(token));
    }
    return result;
}

IndexedName splitIndex(std::string_view name) {
    IndexedName result;
    const size_t open = name.find('(');
    if (open == std::string_view::npos) {
        result.base = std::string(name);
        return result;
    }
    result.base = std::string(name.substr(0, open));
    // At least one character must stand between the brackets: "A()" has size 3, below 1 + 3, and
    // is refused.
    if (name.back() != ')' || name.size() < open + 3) {
        result.ok = false;
        return result;
    }
    std::string_view digits = name.substr(open + 1, name.size() - open - 2);
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The number must fill the brackets, so "A(6x)" fails; "A(-1)" passes with index -1, leaving
    // the range to the caller.
    if (ec != std::errc() || end != digits.data() + digits.size()) {
        result.ok = false;
        return result;
    }
    result.index = value;
    return result;
}

}  // namespace app::script
