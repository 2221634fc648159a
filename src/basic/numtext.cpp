// SPDX-License-Identifier: MIT
#include "basic/numtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

// Everything here goes through std::to_chars / std::from_chars: they are exact and, unlike
// printf and strtod, ignore the C locale (which QCoreApplication sets from the environment).

namespace basic {

namespace {

// |v| as d.ddd × 10^exponent with a fixed count of significant digits, correctly rounded.
struct Decimal {
    bool negative = false;
    std::string digits;  // no point, first digit non-zero unless the value is zero
    int exponent = 0;
};

Decimal decimalOf(double v, int significant) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific,
                             significant - 1);
    std::string_view text(buf, res.ptr - buf);
    Decimal d;
    d.negative = std::signbit(v) && v != 0;
    const auto e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.') d.digits += c;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    d.exponent);
    return d;
}

void stripTrailingZeros(std::string& digits) {
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// Adds one to a string of decimal digits.
void increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The digits of |d| × 10^decimals rounded to an integer, decided on the digits of d alone:
// halves away from zero, or to the even integer.
std::string scaledInteger(const Decimal& d, int decimals, bool halfEven) {
    const int keep = d.exponent + decimals + 1;  // digits of d at or above 10^-decimals
    const int n = static_cast<int>(d.digits.size());
    std::string kept = keep <= 0 ? "" : d.digits.substr(0, std::min(keep, n));
    if (keep > n) kept.append(keep - n, '0');
    if (keep >= 0 && keep < n && d.digits[keep] >= '5') {
        bool up = true;
        if (halfEven && d.digits[keep] == '5' &&
            d.digits.find_first_not_of('0', keep + 1) == std::string::npos) {
            up = !kept.empty() && (kept.back() - '0') % 2 == 1;
        }
        if (up) increment(kept);
    }
    if (kept.empty()) kept = "0";
    return kept;
}

std::string nonFiniteText(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

// The general form with `significant` digits; the exponent form from 10^upper up and below
// 1E-5.
std::string generalText(double v, int significant, int upper) {
    if (!std::isfinite(v)) return nonFiniteText(v);
    if (v == 0) return "0";
    Decimal d = decimalOf(v, significant);
    stripTrailingZeros(d.digits);
    std::string out = d.negative ? "-" : "";
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent >= upper || d.exponent < -5) {
        out += d.digits[0];
        if (n > 1) out += "." + d.digits.substr(1);
        const int e = std::abs(d.exponent);
        out += d.exponent < 0 ? "E-" : "E+";
        if (e < 10) out += '0';
        out += std::to_string(e);
    } else if (d.exponent >= 0) {
        const int whole = d.exponent + 1;
        out += d.digits.substr(0, std::min(whole, n));
        if (whole > n) out.append(whole - n, '0');
        if (whole < n) out += "." + d.digits.substr(whole);
    } else {
        out += "0." + std::string(-d.exponent - 1, '0') + d.digits;
    }
    return out;
}

// "0.5" -> " .5 ", "-0.5" -> "-.5 ", "12" -> " 12 ".
std::string asPrintItem(std::string text) {
    const std::size_t at = text[0] == '-' ? 1 : 0;
    if (text.compare(at, 2, "0.") == 0) text.erase(at, 1);
    if (text[0] != '-') text.insert(text.begin(), ' ');
    text += ' ';
    return text;
}

constexpr bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the longest prefix of s that is a number: [+-] (digits [. [digits]] | . digits)
// [(E|e) [+-] digits]; 0 when there is none.
std::size_t numberLength(std::string_view s) {
    std::size_t i = 0;
    const auto digitsAt = [&](std::size_t& at) {
        const std::size_t start = at;
        while (at < s.size() && isDigit(s[at])) ++at;
        return at - start;
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t mantissa = digitsAt(i);
    if (i < s.size() && s[i] == '.') {
        std::size_t j = i + 1;
        const std::size_t fraction = digitsAt(j);
        if (mantissa + fraction == 0) return 0;
        mantissa += fraction;
        i = j;
    }
    if (mantissa == 0) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (digitsAt(j) > 0) i = j;
    }
    return i;
}

// The value of a text that numberLength accepts whole. nullopt when its magnitude is too large
// for a double; a magnitude too small gives zero.
std::optional<double> convert(std::string_view s) {
    if (s[0] == '+') s.remove_prefix(1);
    double v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (res.ec != std::errc::result_out_of_range) return v;
    // Out of range: overflow when the leading significant digit stands at or above the point.
    const bool negative = s[0] == '-';
    const std::size_t ePos = s.find_first_of("eE");
    const std::string_view mantissa = s.substr(0, ePos);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    long long order = first < point ? static_cast<long long>(point - first - 1)
                                    : -static_cast<long long>(first - point);
    std::string_view exp = s.substr(ePos + 1);
    if (!exp.empty() && exp[0] == '+') exp.remove_prefix(1);
    long long e = 0;
    if (std::from_chars(exp.data(), exp.data() + exp.size(), e).ec != std::errc()) {
        e = exp[0] == '-' ? -1'000'000 : 1'000'000;  // too many exponent digits to count
    }
    // Far beyond any double's range either way; the clamp keeps the sum from overflowing.
    order += std::clamp(e, -1'000'000LL, 1'000'000LL);
    if (order > 0) return std::nullopt;
    return negative ? -0.0 : 0.0;
}

}  // namespace

double roundHalfEven(double v) {
    return std::nearbyint(v);
}

std::optional<long long> toIntegerHalfEven(double v) {
    const double r = std::nearbyint(v);
    // 2^63 is exact as a double; every double below it converts without overflow.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) return std::nullopt;
    return static_cast<long long>(r);
}

double roundTo2HalfEven(double v) {
    if (!std::isfinite(v)) return v;
    std::string text;
    if (std::fabs(v) >= 1e13) {
        // Fifteen digits end before the third decimal here: decide on the exact binary value.
        char buf[400];
        auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
        text.assign(buf, res.ptr);
    } else {
        const Decimal d = decimalOf(v, 15);
        text = (std::signbit(v) ? "-" : "") + scaledInteger(d, 2, true) + "e-2";
    }
    double r = v;
    std::from_chars(text.data(), text.data() + text.size(), r);
    return r;
}

float toSingle(double v) {
    return static_cast<float>(v);
}

std::string formatFixed(double v, int decimals) {
    if (!std::isfinite(v)) return nonFiniteText(v);
    decimals = std::max(decimals, 0);
    const Decimal d = decimalOf(v, 15);
    std::string n = scaledInteger(d, decimals, false);
    if (static_cast<int>(n.size()) <= decimals) n.insert(0, decimals + 1 - n.size(), '0');
    const bool zero = n.find_first_not_of('0') == std::string::npos;
    if (decimals > 0) n.insert(n.size() - decimals, 1, '.');
    return (d.negative && !zero ? "-" : "") + n;
}

std::string numberText(double v) {
    return generalText(v, 15, 15);
}
// Seven digits hold every whole number below 1E7; larger ones take the exponent form.
std::string numberText(float v) {
    return generalText(v, 7, 7);
}

std::string printItem(double v) {
    return asPrintItem(numberText(v));
}
std::string printItem(float v) {
    return asPrintItem(numberText(v));
}

std::string shortestText(double v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::optional<double> parseNumber(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    if (text.empty() || numberLength(text) != text.size()) return std::nullopt;
    return convert(text);
}

double leadingNumber(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    const std::size_t n = numberLength(text);
    if (n == 0) return 0;
    return convert(text.substr(0, n)).value_or(0);
}

}  // namespace basic
