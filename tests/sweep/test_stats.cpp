// SPDX-License-Identifier: MIT
// The graph statistics: the weighted correlation coefficient, its defaults and failures, the
// column maxima and the table-shape test.
#include "sweep/stats.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "basic/messages.h"
#include "qk/graph_panels.h"
#include "support/fake_ui.h"

namespace {

using qk::CorrelationCoefficient;
using sweep::Table;

// A table with the given rows of three columns.
Table table(const std::vector<std::vector<float>>& rows) {
    Table t(static_cast<int>(rows.size()), 3);
    // Each row must hold at least three values, because the inner loop reads columns 0 to 2
    // unchecked; a fourth value would be dropped.
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        for (int j = 0; j < 3; ++j) t.at(i, j) = rows[i][j];
    return t;
}

// Records the title and icon of each message box as well.
class MessageUi : public testing_support::FakeUi {
public:
    std::vector<std::string> titles;
    std::vector<app::MessageIcon> icons;
    void messageBox(const std::string& text, const std::string& title,
                    app::MessageIcon icon) override {
        // The base call keeps the text in messages, which the tests count. Titles and icons grow
        // in step with it, so index 0 means the same box in all three.
        FakeUi::messageBox(text, title, icon);
        titles.push_back(title);
        icons.push_back(icon);
    }
};

// Both columns start at -1, out of range, so the coefficient is taken over the defaults, columns 1
// and 2. What the call writes back to x, y and mode stays in this helper.
double correlation(app::Ui& ui, const Table& t, double n, int mode = 0) {
    int x = -1, y = -1;
    return CorrelationCoefficient(ui, t, n, x, y, mode);
}

TEST(CorrelationCoefficient, ColumnsOneAndTwoOverRowsZeroToN) {
    struct Case {
        const char* what;
        Table data;
        double n;
        int mode;
        double r;
    };
    // x = 0, 1, 2 and y = 0, 1, 4 in columns 1 and 2, weighed by each mode.
    const Table curve = table({{0, 0, 0}, {0, 1, 1}, {0, 2, 4}});
    // Rows 0 to n are read inclusively, so n = 3 covers four rows: in the first case the sums
    // about the means are 15, 500 and 0.75, and 15 / sqrt(375) = 0.7746. A zero value weighs 1
    // instead of dividing by zero: mode 1 weighs the curve 1, 1 and 1/2, giving 6.5 / sqrt(3.5 *
    // 13.5) = 13 / sqrt(189). Tables with fewer than three rows or two columns give 99, which no
    // real coefficient can reach.
    const Case cases[] = {
        {"three vehicles of 10, 20, 30 km/h with row 0",
         table({{0, 0, 0}, {1, 10, 1}, {2, 20, 1}, {3, 30, 1}}), 3, 0, 0.7745966692414834},
        {"exact proportion", table({{0, 0, 0}, {1, 1, 2}, {2, 2, 4}, {3, 3, 6}}), 3, 0, 1},
        {"negative proportion", table({{0, 1, -2}, {1, 2, -4}, {2, 3, -6}}), 2, 0, -1},
        {"constant column", table({{0, 5, 1}, {1, 6, 1}, {2, 7, 1}}), 2, 0, 0},
        {"mode 0", curve, 2, 0, 4 / std::sqrt(52.0 / 3)},
        {"mode 1, |1/x|", curve, 2, 1, 13 / std::sqrt(189.0)},
        {"mode 2, |1/x^2|", curve, 2, 2, 5 / std::sqrt(29.0)},
        {"mode 3, |1/y|", curve, 2, 3, 5 / std::sqrt(29.0)},
        {"mode 4, |1/y^2|", curve, 2, 4, (9.0 / 11) / std::sqrt(287.0 / 363)},
        {"mode out of range is 0", curve, 2, 9, 4 / std::sqrt(52.0 / 3)},
        {"n to the nearest row, halves to even", curve, 2.5, 0, 4 / std::sqrt(52.0 / 3)},
        {"two rows", table({{0, 1, 2}, {1, 2, 3}}), 1, 0, 99},
        {"one column", Table(5, 1), 4, 0, 99},
        {"no second dimension", Table::oneDimensional(5), 4, 0, 99},
    };
    testing_support::FakeUi ui;
    for (const auto& c : cases)
        EXPECT_NEAR(correlation(ui, c.data, c.n, c.mode), c.r, 1e-15) << c.what;
    // This repeats the first case without a tolerance, so a change in the order of the
    // floating-point steps can fail here while the loop above still passes.
    EXPECT_EQ(correlation(ui, cases[0].data, 3), 0.7745966692414834);
    // The 99 results count as answers, not failures, so they must not open a message box.
    EXPECT_TRUE(ui.messages.empty());
}

TEST(CorrelationCoefficient, OutOfRangeArgumentsTakeTheirDefaultsAndAreWrittenBack) {
    testing_support::FakeUi ui;
    const Table t = table({{0, 1, 2}, {1, 2, 4}, {2, 3, 7}});
    struct Case {
        int x, y, mode;
        int wantX, wantY, wantMode;
    };
    // In these cases a negative column becomes 1 for x and 2 for y, while one past the last
    // becomes 0 for x and 1 for y. A mode outside 0 to 4 becomes 0, and valid values stay as
    // given.
    const Case cases[] = {
        {-1, -1, 0, 1, 2, 0}, {3, 5, -1, 0, 1, 0}, {2, 0, 5, 2, 0, 0}, {0, 1, 4, 0, 1, 4}};
    for (const auto& c : cases) {
        int x = c.x, y = c.y, mode = c.mode;
        CorrelationCoefficient(ui, t, 2, x, y, mode);
        EXPECT_EQ(x, c.wantX);
        EXPECT_EQ(y, c.wantY);
        EXPECT_EQ(mode, c.wantMode);
    }
}

TEST(CorrelationCoefficient, AFailureIsToldInAMessageBoxAndGivesZero) {
    struct Case {
        const char* what;
        Table data;
        double n;
        int mode;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // A constant y weighed by 1/x: rounding leaves its spread a hair below zero.
    const float y = 41.702198f;
    // The value of y matters in the last case: another constant may round to a spread of exactly
    // zero or just above, and the root would then not fail. With n = -1 no row is visited, so the
    // sum of the weights stays zero.
    const Case cases[] = {
        {"rows beyond the table", table({{0, 1, 2}, {1, 2, 4}, {2, 3, 7}}), 5, 0},
        {"a cell that is not a number", table({{0, 1, 2}, {1, nan, 4}, {2, 3, 7}}), 2, 0},
        {"an overflowed cell", table({{0, inf, 2}, {1, 2, 4}, {2, 3, 7}}), 2, 0},
        {"no rows at all: no weight", table({{0, 1, 2}, {1, 2, 4}, {2, 3, 7}}), -1, 0},
        {"a negative product under the root", table({{0, 1, y}, {0, 2, y}, {0, 3, y}}), 2, 1},
    };
    for (const auto& c : cases) {
        MessageUi ui;
        // Zero is also the proper result for a constant column, so only the message box tells a
        // failure apart. Each case has its own ui so that the count starts from none.
        EXPECT_EQ(correlation(ui, c.data, c.n, c.mode), 0) << c.what;
        ASSERT_EQ(ui.messages.size(), 1u) << c.what;
        EXPECT_EQ(ui.messages[0], "Error in module CorrelationCoefficient!");
        EXPECT_EQ(ui.titles[0], "Attention!");
        EXPECT_EQ(ui.icons[0], app::MessageIcon::Exclamation);
    }
}

TEST(MaxOfColumn, LargestOverRowsZeroToNEarlierRowsWinningTies) {
    const Table t = table({{0, 0, 5}, {1, -3, 2}, {2, -1, 9}, {3, -2, 11}});
    struct Case {
        int col;
        double n;
        double max;
    };
    // Row 0 counts whatever n is, so n = -4 still gives 5. With 2.5 the row count rounds to 2 and
    // the 11 in row 3 is left out. Column 1 gives the 0 of row 0 over the negative values after
    // it.
    const Case cases[] = {{0, 3, 3},   {1, 3, 0}, {2, 3, 11}, {2, 2, 9},
                          {2, 2.5, 9}, {2, 1, 5}, {2, 0, 5},  {2, -4, 5}};
    for (const auto& c : cases) {
        const auto max = sweep::maxOfColumn(t, c.col, c.n);
        ASSERT_TRUE(max) << c.col << ", " << c.n;
        EXPECT_EQ(*max, c.max) << c.col << ", " << c.n;
    }
    const auto outside = sweep::maxOfColumn(t, 3, 3);
    ASSERT_FALSE(outside);
    EXPECT_EQ(basic::describe(outside.problem()), "cell (1, 3) is outside the table");
}

// The coefficient as a value: what the message box of the panels stands for is a problem.
TEST(Correlation, ProblemsInsteadOfTheMessageBox) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Table three = table({{0, 1, 2}, {1, 2, 4}, {2, 3, 7}});
    struct Case {
        const char* what;
        Table data;
        double n;
        int mode;
        const char* text;
    };
    // With n = 5 the first missing row is 3, and x is read from column 1, hence cell (3, 1). A
    // count such as 1e20 fits no int, so it is reported by its own value instead of as a cell.
    const Case cases[] = {
        {"rows beyond the table", three, 5, 0, "cell (3, 1) is outside the table"},
        {"a row count that is no row", three, 1e20, 0, "row count 1E+20 is outside the table"},
        {"a cell that is not a number", table({{0, 1, 2}, {1, nan, 4}, {2, 3, 7}}), 2, 0,
         "The correlation coefficient cannot be computed"},
        {"no rows at all: no weight", three, -1, 0,
         "The correlation coefficient cannot be computed"},
    };
    for (const auto& c : cases) {
        const auto r = sweep::correlation(c.data, c.n, {-1, -1, c.mode});
        ASSERT_FALSE(r) << c.what;
        EXPECT_EQ(basic::describe(r.problem()), c.text) << c.what;
    }
    const auto r = sweep::correlation(table({{0, 0, 0}, {1, 1, 2}, {2, 2, 4}}), 2, {});
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, 1);
    // A table without a second column yields the value 99 here too, not a problem.
    EXPECT_EQ(*sweep::correlation(Table::oneDimensional(5), 4, {}), 99);
}

TEST(Correlation, SettledArgumentsAndTheTablesThatHaveACoefficient) {
    const Table t(3, 3);
    struct Case {
        sweep::CorrelationArgs given, settled;
    };
    const Case cases[] = {{{-1, -1, 0}, {1, 2, 0}},
                          {{3, 5, -1}, {0, 1, 0}},
                          {{2, 0, 5}, {2, 0, 0}},
                          {{0, 1, 4}, {0, 1, 4}}};
    for (const auto& c : cases) EXPECT_EQ(sweep::settledArgs(t, c.given), c.settled);
    // The shape needs at least three rows and two columns; the tables refused below are of the
    // kinds that get 99 as their coefficient.
    EXPECT_TRUE(sweep::hasCorrelation(Table(3, 2)));
    EXPECT_FALSE(sweep::hasCorrelation(Table(2, 3)));
    EXPECT_FALSE(sweep::hasCorrelation(Table(3, 1)));
    EXPECT_FALSE(sweep::hasCorrelation(Table::oneDimensional(9)));
}

TEST(Table, ContainsItsCellsOnly) {
    const Table t(2, 3);
    EXPECT_TRUE(t.contains(0, 0));
    EXPECT_TRUE(t.contains(1, 2));
    EXPECT_FALSE(t.contains(2, 0));
    EXPECT_FALSE(t.contains(0, 3));
    EXPECT_FALSE(t.contains(-1, 0));
    EXPECT_FALSE(t.contains(0, -1));
    // A one-dimensional table keeps its cells in column 0, so its length counts rows.
    const Table a = Table::oneDimensional(4);
    EXPECT_TRUE(a.contains(3, 0));
    EXPECT_FALSE(a.contains(0, 1));
}

TEST(HasSecondDim, AtLeastTwoColumns) {
    EXPECT_TRUE(sweep::hasSecondDim(Table(201, 3)));
    // Unlike hasCorrelation, this looks at the columns alone: two rows are enough.
    EXPECT_TRUE(sweep::hasSecondDim(Table(2, 2)));
    EXPECT_FALSE(sweep::hasSecondDim(Table(201, 1)));
    EXPECT_FALSE(sweep::hasSecondDim(Table::oneDimensional(201)));
}

}  // namespace
