// SPDX-License-Identifier: MIT
#include "import/problems.h"

namespace import {

void Problems::add(long line, const std::string& why) {
    note("line " + std::to_string(line) + ": " + why);
}

void Problems::note(const std::string& text) {
    ++m_count;
    if (m_first.size() < kShown) m_first.push_back(text);
}

void Problems::merge(const Problems& other, const std::string& prefix) {
    for (const std::string& place : other.m_first)
        if (m_first.size() < kShown) m_first.push_back(prefix + place);
    m_count += other.m_count;
}

std::string Problems::summary(const std::string& what) const {
    if (m_count == 0) return {};
    std::string text =
        std::to_string(m_count) + " " + what + (m_count == 1 ? "" : "s") + " skipped (";
    for (std::size_t i = 0; i < m_first.size(); ++i) text += (i ? "; " : "") + m_first[i];
    if (m_count > m_first.size()) text += "; ...";
    return text + ")";
}

}  // namespace import
