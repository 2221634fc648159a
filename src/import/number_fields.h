// SPDX-License-Identifier: MIT
// The numbers of one text line of a trajectory file: items separated by blanks, tabs or
// commas (a run of them is one separator; a CR is a blank, so CR LF files read like LF files).
// A pure function over the line, so it can be tested and fuzzed on its own.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace import {

struct FieldScan {
    enum class Status {
        Numbers,     // exactly out.size() numbers
        Blank,       // no item at all
        TooFew,      // `count` numbers, fewer than out.size()
        TooMany,     // more items than out.size()
        NotANumber,  // item number `count` + 1 (`bad`) is not a finite decimal number
    };
    Status status = Status::Blank;
    std::size_t count = 0;  // numbers read into `out`
    std::string_view bad;   // the offending item, for NotANumber
};

// Reads the items of `line` into `out`. A number is an optional sign, digits with an optional
// decimal point (".5", "5."), and an optional exponent; "inf", "nan", hexadecimal and items
// with trailing characters ("12abc") are not numbers.
FieldScan scanNumbers(std::string_view line, std::span<double> out);

// Reads every item of `line` into `out` (emptied first): Numbers when there is at least one
// and all are numbers, Blank when there is none, NotANumber naming the first that is not one.
// For items read as a stream across lines rather than a fixed number a line.
FieldScan scanNumberList(std::string_view line, std::vector<double>& out);

// The number spelled by exactly `item`, as the scanners read it; false when it is none.
bool readNumber(std::string_view item, double& value);
// The same through std::from_chars alone: the plain reading readNumber must agree with, value
// for value (a test and a fuzz target hold them together).
bool readNumberByFromChars(std::string_view item, double& value);

// The first item of `line` (empty when it holds none); `rest` is what follows it.
std::string_view firstItem(std::string_view line, std::string_view& rest);

// "12 numbers where a record has 18", "\"abc\" is not a number", ...: what is wrong with a line
// that did not give `expected` numbers.
std::string describeProblem(const FieldScan& scan, std::size_t expected);

}  // namespace import
