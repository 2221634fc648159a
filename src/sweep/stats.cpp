// SPDX-License-Identifier: MIT
#include "sweep/stats.h"

#include <cassert>
#include <cmath>
#include <optional>
#include <string>

#include "basic/numtext.h"

namespace sweep {

Table::Table(int rows, int cols) : Table(rows, cols, true) {}

Table Table::oneDimensional(int size) {
    return Table(size, 1, false);
}

// Negative sizes become 0 before the cells are allocated. A table with no second dimension reports
// 0 columns yet still gets one cell per row, so the width is chosen by the flag and not by m_cols.
Table::Table(int rows, int cols, bool twoDimensional)
    : m_rows(rows < 0 ? 0 : rows),
      m_cols(twoDimensional ? (cols < 0 ? 0 : cols) : 0),
      m_twoDimensional(twoDimensional),
      m_cells(static_cast<std::size_t>(m_rows) * (twoDimensional ? m_cols : 1), 0.0f) {}

bool Table::contains(int row, int col) const {
    const int width = m_twoDimensional ? m_cols : 1;
    return row >= 0 && row < m_rows && col >= 0 && col < width;
}

std::size_t Table::cell(int row, int col) const {
    assert(contains(row, col));
    // Cells lie row after row: with 3 columns, (2, 1) is element 7. The assert vanishes under
    // NDEBUG, so callers must check contains first.
    return static_cast<std::size_t>(row) * (m_twoDimensional ? m_cols : 1) + col;
}

float& Table::at(int row, int col) {
    return m_cells[cell(row, col)];
}
float Table::at(int row, int col) const {
    return m_cells[cell(row, col)];
}

bool hasSecondDim(const Table& data) {
    return data.hasColumns() && data.cols() - 1 > 0;
}

namespace {

basic::Problem outsideTable(std::string subject) {
    return {basic::ProblemKind::OutsideTable, std::move(subject), {}, {}, 0};
}

basic::Problem cellOutside(int row, int col) {
    return outsideTable("cell (" + std::to_string(row) + ", " + std::to_string(col) + ")");
}

basic::Problem notComputable() {
    return {basic::ProblemKind::NotComputable, "The correlation coefficient", {}, {}, 0};
}

// The last row a helper reads: n to the nearest integer, halves to even; none when it does
// not fit an int.
std::optional<int> lastRow(double n) {
    const auto r = basic::toIntegerHalfEven(n);
    // The bound lies well inside int, so the callers' loops up to and including this row cannot
    // overflow their counter.
    if (!r || *r > 1'000'000'000LL || *r < -1'000'000'000LL) return std::nullopt;
    return static_cast<int>(*r);
}

// Weight of one row by mode; a zero divisor weighs 1.
double weight(int mode, double x, double y) {
    // The absolute value keeps weights positive for negative cells: x = -4 weighs 0.25 in mode 1
    // and 0.0625 in mode 2.
    switch (mode) {
        case 1:
            return x != 0 ? std::fabs(1 / x) : 1;
        case 2:
            return x * x != 0 ? std::fabs(1 / (x * x)) : 1;
        case 3:
            return y != 0 ? std::fabs(1 / y) : 1;
        case 4:
            return y * y != 0 ? std::fabs(1 / (y * y)) : 1;
        default:
            return 1;
    }
}

}  // namespace

basic::Expected<double> maxOfColumn(const Table& data, int col, double n) {
    const std::optional<int> last = lastRow(n);
    if (!last) return outsideTable("row count " + basic::numberText(n));
    int best = 0;
    for (int b = 1; b <= *last; ++b) {
        // Once row b is known to be inside, every earlier row is too, so reading row best needs no
        // check of its own.
        if (!data.contains(b, col)) return cellOutside(b, col);
        if (data.at(b, col) > data.at(best, col)) best = b;
    }
    // When n rounds below 1 the loop never runs, and this is the only check made on row 0 and the
    // column.
    if (!data.contains(best, col)) return cellOutside(best, col);
    return static_cast<double>(data.at(best, col));
}

bool hasCorrelation(const Table& data) {
    return data.rows() - 1 > 1 && hasSecondDim(data);
}

CorrelationArgs settledArgs(const Table& data, CorrelationArgs a) {
    const int lastCol = data.cols() - 1;
    if (a.mode < 0 || a.mode > 4) a.mode = 0;
    if (a.xCol < 0) a.xCol = 1;
    // The upper bound is tested after the negative default so that the default is itself brought
    // into range: with two columns, a yCol of -1 first becomes 2 and then 1.
    if (a.xCol > lastCol) a.xCol = 0;
    if (a.yCol < 0) a.yCol = 2;
    if (a.yCol > lastCol) a.yCol = 1;
    return a;
}

basic::Expected<double> correlation(const Table& data, double n, CorrelationArgs args) {
    if (!hasCorrelation(data)) return 99.0;
    const CorrelationArgs a = settledArgs(data, args);

    double Sw = 0, Sx = 0, Sy = 0, Sxx = 0, Syy = 0, Sxy = 0;
    const std::optional<int> last = lastRow(n);
    if (!last) return outsideTable("row count " + basic::numberText(n));
    for (int i = 0; i <= *last; ++i) {
        // Both columns are checked before either is read, so the first row past the end stops the
        // sum with a problem naming that cell.
        if (!data.contains(i, a.xCol)) return cellOutside(i, a.xCol);
        if (!data.contains(i, a.yCol)) return cellOutside(i, a.yCol);
        const double x = data.at(i, a.xCol);
        const double y = data.at(i, a.yCol);
        // Arithmetic that leaves the finite numbers cannot give a coefficient.
        if (!std::isfinite(x) || !std::isfinite(y)) return notComputable();
        const double w = weight(a.mode, x, y);
        Sx += w * x;
        Sxx += w * x * x;
        Sy += w * y;
        Syy += w * y * y;
        Sxy += w * x * y;
        Sw += w;
    }
    // These are sums about the weighted means, left undivided by Sw because that factor cancels in
    // the final ratio. For (0,0), (1,2), (2,4) in mode 0, cov = 10 - 18/3 = 4 and product = 2 * 8
    // = 16, so the result is 4/4 = 1.
    const double cov = Sxy - Sx * Sy / Sw;
    const double product = (Sxx - Sx * Sx / Sw) * (Syy - Sy * Sy / Sw);
    // A negative last row sums nothing, so Sw is 0 and 0/0 gives NaN, which is caught here.
    if (!std::isfinite(cov) || !std::isfinite(product) || product < 0) return notComputable();
    const double den = std::sqrt(product);
    return den != 0 ? cov / den : 0.0;
}

}  // namespace sweep
