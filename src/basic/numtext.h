// SPDX-License-Identifier: MIT
// Number text and rounding rules shared by every subsystem. Nothing formats or parses a
// number by hand elsewhere: log lines, text boxes and readouts all come through here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace basic {

// Nearest integer, halves to the even integer (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// The rule for every fractional number converted to an integer.
double roundHalfEven(double v);

// Nearest integer as a 64-bit value; nullopt when v is not finite or does not fit.
std::optional<long long> toIntegerHalfEven(double v);

// Round to two decimals, halves to even, as decided on the decimal text of v
// (2.675 is stored below 2.675 and gives 2.67; 0.125 gives 0.12).
double roundTo2HalfEven(double v);

// Single-precision storage: the value a 32-bit float holds for v.
float toSingle(double v);

// Display patterns "0", "0.0", "0.00": a fixed number of decimals, halves rounded away
// from zero (2.25 -> "2.3" with one decimal). A result that rounds to zero has no minus sign.
// Non-finite values give "NaN", "Infinity" or "-Infinity".
std::string formatFixed(double v, int decimals);

// The decimal text of a number as a text box shows it: at most 15 significant digits
// (7 for single precision), no trailing zeros, no decimal point for whole numbers, a zero
// before the point (0.5 -> "0.5", -0.7 -> "-0.7"). Magnitudes from 1E15 up or below 1E-5
// use the exponent form "1.5E+20", "1E-06".
std::string numberText(double v);
std::string numberText(float v);

// The same number as a print item writes it into a text file: a leading blank when not
// negative, no zero before the point, one trailing blank (0.5 -> " .5 ", -0.5 -> "-.5 ",
// 12 -> " 12 ").
std::string printItem(double v);
std::string printItem(float v);

// The shortest decimal text that reads back to exactly v ("0.1", "1e+20"): for scripts.
std::string shortestText(double v);

// The whole text as a number: blanks around it allowed, an optional sign, digits with an
// optional decimal point, an optional exponent (E or e). Anything else, or an empty text,
// is not a number.
std::optional<double> parseNumber(std::string_view text);

// The leading number of a text, reading as far as it forms a number and ignoring what
// follows ("12abc" -> 12, " 3.5 px" -> 3.5, "abc" -> 0, "" -> 0). Leading blanks are skipped.
double leadingNumber(std::string_view text);

}  // namespace basic
