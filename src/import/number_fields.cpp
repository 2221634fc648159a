// SPDX-License-Identifier: MIT
#include "import/number_fields.h"

#include <charconv>
#include <cmath>

namespace import {

namespace {

constexpr bool isSeparator(char c) {
    return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}
constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number spelled by exactly [first, last), or false.
// Inlined into both scanners: a call per item costs a tenth of the reading of a file.
[[gnu::always_inline]] inline bool parseItem(const char* first, const char* last, double& value) {
    // from_chars takes no '+' but does take "inf" and "nan": a number is one optional sign,
    // then a digit or a point.
    const char* p = first;
    if (first != last && *first == '+') {
        first = ++p;
    } else if (first != last && *first == '-') {
        ++p;
    }
    if (p == last || !(isDigit(*p) || *p == '.')) return false;
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    return ec == std::errc() && end == last && std::isfinite(value);
}

}  // namespace

FieldScan scanNumbers(std::string_view line, std::span<double> out) {
    FieldScan scan;
    const char* p = line.data();
    const char* const end = p + line.size();
    for (;;) {
        while (p != end && isSeparator(*p)) ++p;
        if (p == end) break;
        const char* item = p;
        while (p != end && !isSeparator(*p)) ++p;
        if (scan.count == out.size()) {
            scan.status = FieldScan::Status::TooMany;
            return scan;
        }
        if (!parseItem(item, p, out[scan.count])) {
            scan.status = FieldScan::Status::NotANumber;
            scan.bad = std::string_view(item, static_cast<std::size_t>(p - item));
            return scan;
        }
        ++scan.count;
    }
    if (scan.count == 0) {
        scan.status = FieldScan::Status::Blank;
    } else {
        scan.status =
            scan.count == out.size() ? FieldScan::Status::Numbers : FieldScan::Status::TooFew;
    }
    return scan;
}

FieldScan scanNumberList(std::string_view line, std::vector<double>& out) {
    FieldScan scan;
    out.clear();
    const char* p = line.data();
    const char* const end = p + line.size();
    for (;;) {
        while (p != end && isSeparator(*p)) ++p;
        if (p == end) break;
        const char* item = p;
        while (p != end && !isSeparator(*p)) ++p;
        double value = 0;
        if (!parseItem(item, p, value)) {
            scan.status = FieldScan::Status::NotANumber;
            scan.bad = std::string_view(item, static_cast<std::size_t>(p - item));
            return scan;
        }
        out.push_back(value);
        ++scan.count;
    }
    scan.status = scan.count == 0 ? FieldScan::Status::Blank : FieldScan::Status::Numbers;
    return scan;
}

std::string_view firstItem(std::string_view line, std::string_view& rest) {
    std::size_t begin = 0;
    while (begin < line.size() && isSeparator(line[begin])) ++begin;
    std::size_t end = begin;
    while (end < line.size() && !isSeparator(line[end])) ++end;
    rest = line.substr(end);
    return line.substr(begin, end - begin);
}

std::string describeProblem(const FieldScan& scan, std::size_t expected) {
    const std::string want = std::to_string(expected);
    switch (scan.status) {
        case FieldScan::Status::Numbers:
            return {};
        case FieldScan::Status::Blank:
            return "no numbers where a record has " + want;
        case FieldScan::Status::TooFew:
            return std::to_string(scan.count) + (scan.count == 1 ? " number" : " numbers") +
                   " where a record has " + want;
        case FieldScan::Status::TooMany:
            return "more than " + want + " items where a record has " + want;
        case FieldScan::Status::NotANumber: {
            constexpr std::size_t kShown = 24;
            std::string item(scan.bad.substr(0, kShown));
            // Binary junk or a cut multi-byte character stays out of the message.
            for (char& c : item)
                if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f)
                    c = '?';
            if (scan.bad.size() > kShown) item += "...";
            return "item " + std::to_string(scan.count + 1) + " \"" + item + "\" is not a number";
        }
    }
    return {};
}

}  // namespace import
