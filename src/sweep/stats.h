// SPDX-License-Identifier: MIT
// Statistics of the graph panels: the weighted correlation coefficient shown as the grey bar
// above a panel, and the column maxima that set a panel's automatic axis maxima. Values only:
// what cannot be computed comes back as a Problem, for the panel to tell.
#pragma once

#include <cstddef>
#include <vector>

#include "basic/expected.h"

namespace sweep {

// A table of single-precision numbers indexed (row, column) from 0, as the speed and spacing
// analyses hand it to the graph panels: the first dimension holds the points, the second the
// quantities. A table made by oneDimensional() has no second dimension at all.
class Table {
public:
    // rows x cols cells, all 0.
    Table(int rows, int cols);
    // An array of `size` cells with no second dimension.
    static Table oneDimensional(int size);

    int rows() const { return m_rows; }
    // 0 for a table with no second dimension.
    int cols() const { return m_cols; }
    bool hasColumns() const { return m_twoDimensional; }
    // Whether (row, col) is a cell: column 0 only for a table with no second dimension.
    bool contains(int row, int col) const;
    // The cell (row, col), which must be inside the table (contains).
    float& at(int row, int col);
    float at(int row, int col) const;

private:
    Table(int rows, int cols, bool twoDimensional);
    std::size_t cell(int row, int col) const;
    int m_rows;
    int m_cols;
    bool m_twoDimensional;
    std::vector<float> m_cells;
};

// hasSecondDim: the table has a second dimension whose upper bound is above 0, that is at
// least two columns.
bool hasSecondDim(const Table& data);

// maxOfColumn: the largest value of column col over rows 0..n (n taken to the nearest integer,
// halves to even); ties keep the earlier row, so row 0 wins when every later value is below
// it. An OutsideTable problem when a row read or the column lies outside the table.
basic::Expected<double> maxOfColumn(const Table& data, int col, double n);

// The columns and the weighting of a correlation coefficient.
struct CorrelationArgs {
    int xCol = -1, yCol = -1, mode = 0;
    friend bool operator==(const CorrelationArgs&, const CorrelationArgs&) = default;
};
// Whether the table has a coefficient: more than two rows and a second dimension.
bool hasCorrelation(const Table& data);
// The arguments with their defaults for those out of range: a mode outside 0..4 becomes 0, an
// xCol below 0 becomes 1 and one past the last column 0, a yCol below 0 becomes 2 and one past
// the last column 1.
CorrelationArgs settledArgs(const Table& data, CorrelationArgs args);

// correlation: the weighted correlation coefficient of columns xCol and yCol over rows 0..n
// (n to the nearest integer, halves to even), with settledArgs. The weights by mode: 0 all 1;
// 1 |1/x|; 2 |1/x^2|; 3 |1/y|; 4 |1/y^2|; a zero x or y weighs 1. 99 for a table without a
// coefficient (hasCorrelation), 0 when either column is constant. A problem when it cannot be
// computed: OutsideTable for a row outside the table, NotComputable for a cell that is not a
// number, an overflow or a negative product under the square root.
basic::Expected<double> correlation(const Table& data, double n, CorrelationArgs args);

}  // namespace sweep
