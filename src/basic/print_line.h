// SPDX-License-Identifier: MIT
// Print-zone lines: the layout of every text file written item by item (the measurement
// log, the spacing file, the column export).
#pragma once

#include <string>
#include <string_view>

namespace basic {

// Builds one line. Each item after the first starts at the next print zone (columns 1, 15,
// 29, ... counting from 1): after an item the line is padded with 14 - (length mod 14)
// blanks, so at least one blank follows. Numbers are written as printItem writes them; an
// item with no value writes nothing, but the padding still follows.
class PrintLine {
public:
    PrintLine& text(std::string_view item);
    PrintLine& number(double item);
    PrintLine& number(float item);
    PrintLine& number(int item) { return number(static_cast<double>(item)); }
    PrintLine& empty();
    // The number, or an empty item when it has no value.
    PrintLine& numberOrEmpty(bool hasValue, double item) {
        return hasValue ? number(item) : empty();
    }

    // The line without its line end.
    const std::string& str() const { return m_line; }
    // The line with its CR LF line end.
    std::string withLineEnd() const { return m_line + "\r\n"; }

private:
    void nextZone();
    std::string m_line;
    bool m_first = true;
};

}  // namespace basic
