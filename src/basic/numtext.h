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

// Round to two decimals, halves to even, as decided on the 15-significant-digit decimal text
// of v, not on its binary value: 2.675 (stored just below 2.675) gives 2.68, 2.665 gives 2.66,
// 0.125 gives 0.12, 0.135 gives 0.14. From 1E13 up, where fifteen digits end before the third
// decimal, the exact binary value decides. The result is the double nearest the rounded text.
double roundTo2HalfEven(double v);

// Single-precision storage: the value a 32-bit float holds for v.
float toSingle(double v);

// Display patterns "0", "0.0", "0.00": a fixed number of decimals, halves rounded away
// from zero (2.25 -> "2.3" with one decimal), as decided on the 15-significant-digit decimal
// text of v (2.675 -> "2.68", 1.005 -> "1.01"). A result that rounds to zero has no minus sign.
// Non-finite values give "NaN", "Infinity" or "-Infinity". Negative decimals count as 0.
std::string formatFixed(double v, int decimals);

// The decimal text of a number as a text box shows it: at most 15 significant digits
// (7 for single precision), no trailing zeros, no decimal point for whole numbers, a zero
// before the point (0.5 -> "0.5", -0.7 -> "-0.7"), "0" for either zero. Magnitudes from 1E15
// up (1E7 up in single precision, where seven digits no longer hold the whole part) or below
// 1E-5 use the exponent form "1.5E+20", "1E-06": at least two exponent digits. Non-finite
// values give "NaN", "Infinity" or "-Infinity".
std::string numberText(double v);
std::string numberText(float v);

// The same number as a print item writes it into a text file: a leading blank when not
// negative, no zero before the point, one trailing blank (0.5 -> " .5 ", -0.5 -> "-.5 ",
// 12 -> " 12 ", 1.5E+20 -> " 1.5E+20 ").
std::string printItem(double v);
std::string printItem(float v);

// The shortest decimal text that reads back to exactly v ("0.1", "1e+20"): for scripts.
std::string shortestText(double v);

// The whole text as a number: blanks (spaces, tabs) around it allowed, an optional sign,
// digits with an optional decimal point (".5" and "5." are numbers, "." is not), an optional
// exponent (E or e, an optional sign, digits). Anything else ("1e", "1 2", "0x10", "inf"), an
// empty text, or a magnitude too large for a double is not a number; one too small is zero.
std::optional<double> parseNumber(std::string_view text);

// The leading number of a text, reading as far as it forms a number and ignoring what
// follows ("12abc" -> 12, " 3.5 px" -> 3.5, "1e" -> 1, "abc" -> 0, "" -> 0), by the grammar of
// parseNumber. Leading blanks are skipped. A magnitude too large for a double gives 0.
double leadingNumber(std::string_view text);

}  // namespace basic
