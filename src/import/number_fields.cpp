// SPDX-License-Identifier: MIT
#include "import/number_fields.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace import {

namespace {

constexpr bool isSeparator(char c) {
    return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}
constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// std::from_chars takes no '+' but does take "inf" and "nan": a number is one optional sign,
// then a digit or a point.
bool fromChars(const char* first, const char* last, double& value) {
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

// Powers of ten that are doubles exactly (5^22 < 2^53).
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t kExactMantissa = std::uint64_t{1} << 53;

// The item that starts at `p` (not a separator) as a number, or false; `p` is moved past the
// item. Most items of a data file are short decimals: digits that fit a double exactly, scaled
// by an exact power of ten, are one correctly rounded multiplication or division, the same
// double from_chars gives, read in the same pass that finds the item's end. Everything else
// (long mantissas, large exponents, anything malformed) goes to from_chars. Inlined into both
// scanners: a call per item costs a tenth of the reading.
[[gnu::always_inline]] inline bool scanItem(const char*& p, const char* const end, double& value) {
    const char* const first = p;
    const char* q = p;
    const bool negative = *q == '-';
    if (*q == '-' || *q == '+') ++q;
    std::uint64_t digits = 0;
    int significant = 0;  // digits after the leading zeros
    int scale = 0;        // power of ten of the last digit read
    bool anyDigit = false;
    for (; q != end && isDigit(*q); ++q) {
        anyDigit = true;
        if (digits == 0 && *q == '0') continue;
        digits = digits * 10 + static_cast<std::uint64_t>(*q - '0');
        ++significant;
    }
    if (q != end && *q == '.') {
        for (++q; q != end && isDigit(*q); ++q) {
            anyDigit = true;
            --scale;
            if (digits == 0 && *q == '0') continue;
            digits = digits * 10 + static_cast<std::uint64_t>(*q - '0');
            ++significant;
        }
    }
    if (anyDigit && q != end && (*q == 'e' || *q == 'E')) {
        const char* e = q + 1;
        const bool negativeExponent = e != end && *e == '-';
        if (e != end && (*e == '-' || *e == '+')) ++e;
        int exponent = 0;
        int exponentDigits = 0;
        for (; e != end && isDigit(*e) && exponentDigits < 6; ++e, ++exponentDigits)
            exponent = exponent * 10 + (*e - '0');
        if (exponentDigits > 0 && (e == end || isSeparator(*e))) {
            scale += negativeExponent ? -exponent : exponent;
            q = e;
        }
    }
    if ((q == end || isSeparator(*q)) && anyDigit && significant <= 19 &&
        digits <= kExactMantissa && scale >= -22 && scale <= 22) {
        const auto mantissa = static_cast<double>(digits);
        const double magnitude =
            scale >= 0 ? mantissa * kExactPowers[scale] : mantissa / kExactPowers[-scale];
        value = negative ? -magnitude : magnitude;
        p = q;
        return true;
    }
    // Everything from `first` to `q` belongs to the item: find its end, read it the plain way.
    while (q != end && !isSeparator(*q)) ++q;
    p = q;
    return fromChars(first, q, value);
}

}  // namespace

FieldScan scanNumbers(std::string_view line, std::span<double> out) {
    FieldScan scan;
    const char* p = line.data();
    const char* const end = p + line.size();
    for (;;) {
        while (p != end && isSeparator(*p)) ++p;
        if (p == end) break;
        if (scan.count == out.size()) {
            scan.status = FieldScan::Status::TooMany;
            return scan;
        }
        const char* item = p;
        if (!scanItem(p, end, out[scan.count])) {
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
        double value = 0;
        if (!scanItem(p, end, value)) {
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

bool readNumber(std::string_view item, double& value) {
    const char* p = item.data();
    const char* const end = p + item.size();
    // An item holds no separator; from_chars reads none either.
    if (p == end || isSeparator(*p)) return false;
    return scanItem(p, end, value) && p == end;
}

bool readNumberByFromChars(std::string_view item, double& value) {
    return fromChars(item.data(), item.data() + item.size(), value);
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
