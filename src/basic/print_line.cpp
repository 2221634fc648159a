// SPDX-License-Identifier: MIT
#include "basic/print_line.h"

#include "basic/numtext.h"

namespace basic {

// Padding belongs between items, so each item pads for the one before it.
void PrintLine::nextZone() {
    if (!m_first) m_line.append(14 - m_line.size() % 14, ' ');
    m_first = false;
}

PrintLine& PrintLine::text(std::string_view item) {
    nextZone();
    m_line += item;
    return *this;
}

PrintLine& PrintLine::number(double item) {
    nextZone();
    m_line += printItem(item);
    return *this;
}

PrintLine& PrintLine::number(float item) {
    nextZone();
    m_line += printItem(item);
    return *this;
}

PrintLine& PrintLine::empty() {
    nextZone();
    return *this;
}

}  // namespace basic
