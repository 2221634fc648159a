// SPDX-License-Identifier: MIT
// What an import passed over: a count per kind and the first few places, so one message can
// name the file, the lines and how many were skipped without growing with a bad file.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace import {

class Problems {
public:
    static constexpr std::size_t kShown = 3;

    // One more skipped line (or record) at `line` (1-based) for the reason given.
    void add(long line, const std::string& why);
    // One more skipped thing, described by `text` ("rw3.txt: no record after trackStart").
    void note(const std::string& text);
    // Whether the next one added is still among the places shown: past them, callers count
    // with addUnshown() instead of describing what nobody reads.
    bool showsNext() const { return m_first.size() < kShown; }
    void addUnshown() { ++m_count; }
    // Takes over the counts and first places of `other`, each place prefixed by `prefix`.
    void merge(const Problems& other, const std::string& prefix);
    std::size_t count() const { return m_count; }
    bool empty() const { return m_count == 0; }
    // "3 lines skipped (line 5: 12 numbers where a record has 18; line 9: ...; ...)", with
    // `what` naming the things counted ("line", "record"); empty when nothing was added.
    std::string summary(const std::string& what) const;

private:
    std::size_t m_count = 0;
    std::vector<std::string> m_first;
};

}  // namespace import
