// SPDX-License-Identifier: MIT
#include "sweep/stats.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "basic/numtext.h"

namespace sweep {

Table::Table(int rows, int cols) : Table(rows, cols, true) {}

Table Table::oneDimensional(int size) {
    return Table(size, 1, false);
}

Table::Table(int rows, int cols, bool twoDimensional)
    : m_rows(rows < 0 ? 0 : rows),
      m_cols(twoDimensional ? (cols < 0 ? 0 : cols) : 0),
      m_twoDimensional(twoDimensional),
      m_cells(static_cast<std::size_t>(m_rows) * (twoDimensional ? m_cols : 1), 0.0f) {}

std::size_t Table::cell(int row, int col) const {
    const int width = m_twoDimensional ? m_cols : 1;
    if (row < 0 || row >= m_rows || col < 0 || col >= width)
        throw std::out_of_range("cell (" + std::to_string(row) + ", " + std::to_string(col) +
                                ") is outside the table");
    return static_cast<std::size_t>(row) * width + col;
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

// The last row a helper reads: n to the nearest integer, halves to even; out_of_range when
// it does not fit an int.
int lastRow(double n) {
    const auto r = basic::toIntegerHalfEven(n);
    if (!r || *r > 1'000'000'000LL || *r < -1'000'000'000LL)
        throw std::out_of_range("row count " + basic::numberText(n) + " is not a row");
    return static_cast<int>(*r);
}

// Weight of one row by mode; a zero divisor weighs 1.
double weight(int mode, double x, double y) {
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

// Any arithmetic that leaves the finite numbers stands for the run-time error it would be.
void requireFinite(double v) {
    if (!std::isfinite(v)) throw std::domain_error("not a finite number");
}

}  // namespace

double maxOfColumn(const Table& data, int col, double n) {
    const int last = lastRow(n);
    int best = 0;
    for (int b = 1; b <= last; ++b)
        if (data.at(b, col) > data.at(best, col)) best = b;
    return data.at(best, col);
}

double CorrelationCoefficient(app::Ui& ui, const Table& data, double n, int& xCol, int& yCol,
                              int& mode) {
    if (data.rows() - 1 <= 1 || !hasSecondDim(data)) return 99;
    try {
        const int lastCol = data.cols() - 1;
        if (mode < 0 || mode > 4) mode = 0;
        if (xCol < 0) xCol = 1;
        if (xCol > lastCol) xCol = 0;
        if (yCol < 0) yCol = 2;
        if (yCol > lastCol) yCol = 1;

        double Sw = 0, Sx = 0, Sy = 0, Sxx = 0, Syy = 0, Sxy = 0;
        const int last = lastRow(n);
        for (int i = 0; i <= last; ++i) {
            const double x = data.at(i, xCol);
            const double y = data.at(i, yCol);
            requireFinite(x);
            requireFinite(y);
            const double w = weight(mode, x, y);
            Sx += w * x;
            Sxx += w * x * x;
            Sy += w * y;
            Syy += w * y * y;
            Sxy += w * x * y;
            Sw += w;
        }
        const double cov = Sxy - Sx * Sy / Sw;
        const double product = (Sxx - Sx * Sx / Sw) * (Syy - Sy * Sy / Sw);
        requireFinite(cov);
        requireFinite(product);
        if (product < 0) throw std::domain_error("square root of a negative number");
        const double den = std::sqrt(product);
        return den != 0 ? cov / den : 0;
    } catch (const std::exception&) {
        ui.messageBox("Error in module CorrelationCoefficient!", "Attention!",
                      app::MessageIcon::Exclamation);
        return 0;
    }
}

}  // namespace sweep
