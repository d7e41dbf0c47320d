// The arithmetic of the table tools, on hand-worked cases. Every expected
// value below is worked out by hand from the rule it names; the written
// cells compare exactly (the values are sums of numbers exact in binary or
// stated with a tolerance).
#include "model/tabletools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace TableTools;

namespace {

const double big = std::numeric_limits<double>::max();

// A column of a table: index 0 is the title row.
QVector<double> column(std::initializer_list<double> dataRows)
{
    QVector<double> c{0.0};
    for (double v : dataRows)
        c.append(v);
    return c;
}

// Clipboard numbers, the first selected cell and the row count, and the cells
// a tool is to write.
struct WriteCase {
    const char *name;
    QVector<double> numbers;
    Cell first;
    int rowCount;
    QVector<CellWrite> writes;
};

} // namespace

TEST(TableTools, TableOrderIsColumnsThenRows)
{
    // A 2 x 2 selection as a view may report it, row by row from the bottom.
    const QVector<Cell> reported = {{3, 2}, {3, 1}, {2, 2}, {2, 1}};
    const QVector<Cell> ordered = inTableOrder(reported);
    const QVector<std::pair<int, int>> expected = {{2, 1}, {3, 1}, {2, 2}, {3, 2}};
    ASSERT_EQ(ordered.size(), expected.size());
    for (int i = 0; i < ordered.size(); ++i) {
        EXPECT_EQ(ordered[i].row, expected[i].first) << i;
        EXPECT_EQ(ordered[i].column, expected[i].second) << i;
    }
}

TEST(TableTools, CellValue)
{
    const struct {
        const char *text;
        double value;
    } cases[] = {
        {"12.3", 12.3}, {"-0.5", -0.5}, {"1e3", 1000.0}, {"", 0.0}, {"abc", 0.0},
        {"12.3abc", 0.0}, {"nan", 0.0}, {"inf", 0.0}, {"-inf", 0.0}, {"GS1", 0.0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cellValue(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(TableTools, CopiedTextEndsEveryCellWithThreeSpaces)
{
    EXPECT_EQ(copiedText({"12.0", "13.5"}), QString("12.0   13.5   "));
    EXPECT_EQ(copiedText({""}), QString("   "));
    EXPECT_EQ(copiedText({}), QString());
}

TEST(TableTools, PasteVerdict)
{
    EXPECT_EQ(pasteVerdict({}), Verdict::Ignore);
    EXPECT_EQ(pasteVerdict({{1, 0}}), Verdict::Ignore);          // the name column
    EXPECT_EQ(pasteVerdict({{0, 1}}), Verdict::Ignore);          // the title row
    EXPECT_EQ(pasteVerdict({{2, 1}, {2, 2}}), Verdict::Apply);   // across columns: the first one
    EXPECT_EQ(pasteVerdict({{2, 3}}), Verdict::Apply);           // Z can be pasted
}

TEST(TableTools, Paste)
{
    const WriteCase cases[] = {
        // Three receivers (rows 1 to 3), five numbers from row 2: two are written.
        {"surplus dropped", {1, 2, 3, 4, 5}, {2, 1}, 4, {{2, 1, 1}, {3, 1, 2}}},
        {"fewer numbers than rows", {7.25}, {1, 2}, 4, {{1, 2, 7.25}}},
        {"from the last row", {9, 8}, {3, 3}, 4, {{3, 3, 9}}},
        {"no numbers", {}, {1, 1}, 4, {}},
        {"first cell below the table", {1}, {5, 1}, 4, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pasteWrites(c.numbers, c.first, c.rowCount), c.writes) << c.name;
}

TEST(TableTools, SeriesStep)
{
    EXPECT_EQ(seriesStep({}), 0.0);
    EXPECT_EQ(seriesStep({50}), 0.0);
    EXPECT_EQ(seriesStep({100, 97.5}), 2.5);
    EXPECT_EQ(seriesStep({100, 95, 1}), 5.0);  // only the first two count
    EXPECT_EQ(seriesStep({10, 12}), -2.0);
}

TEST(TableTools, Series)
{
    const WriteCase cases[] = {
        {"one number fills every row", {50}, {1, 1}, 4, {{1, 1, 50}, {2, 1, 50}, {3, 1, 50}}},
        {"100 and 97.5", {100, 97.5}, {1, 2}, 5, {{1, 2, 100}, {2, 2, 97.5}, {3, 2, 95}, {4, 2, 92.5}}},
        {"to the last row whatever the count", {100, 95}, {2, 1}, 6, {{2, 1, 100}, {3, 1, 95}, {4, 1, 90}, {5, 1, 85}}},
        {"a rising series", {10, 12, 999}, {1, 3}, 4, {{1, 3, 10}, {2, 3, 12}, {3, 3, 14}}},
        {"no numbers", {}, {1, 1}, 4, {}},
        // The step overflows to infinity: only the first value is a number.
        {"step beyond the double range", {big, -big}, {1, 1}, 4, {{1, 1, big}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(seriesWrites(c.numbers, c.first, c.rowCount), c.writes) << c.name;
}

TEST(TableTools, SeriesKeepsFullPrecision)
{
    // Steps of 0.05 from 0: each value is the previous one plus the step in
    // full precision, not the one-decimal text of the cell above re-read.
    // After 30 steps the running value is within 1e-12 of 1.5.
    const QVector<CellWrite> w = seriesWrites({0.0, 0.05}, {1, 1}, 32);
    ASSERT_EQ(w.size(), 31);
    EXPECT_NEAR(w[1].value, 0.05, 1e-15);
    EXPECT_NEAR(w.last().value, 1.5, 1e-12);
}

TEST(TableTools, CalculationVerdict)
{
    EXPECT_EQ(calculationVerdict({{2, 1}}), Verdict::Apply);
    EXPECT_EQ(calculationVerdict({{2, 2}}), Verdict::Apply);
    EXPECT_EQ(calculationVerdict({}), Verdict::Refuse);
    EXPECT_EQ(calculationVerdict({{2, 1}, {3, 1}}), Verdict::Refuse);
    EXPECT_EQ(calculationVerdict({{2, 1}, {2, 2}}), Verdict::Refuse);  // across columns
    EXPECT_EQ(calculationVerdict({{2, 3}}), Verdict::Ignore);          // Z, no message
    EXPECT_EQ(calculationVerdict({{2, 3}, {3, 3}}), Verdict::Ignore);
    EXPECT_EQ(calculationVerdict({{2, 0}}), Verdict::Ignore);
    EXPECT_EQ(calculationVerdict({{2, 4}}), Verdict::Ignore);
}

TEST(TableTools, Calculations)
{
    // Five receivers at X 100, 110, 130, 160, 200 (rows 1 to 5, row count 6).
    const QVector<double> x = column({100, 110, 130, 160, 200});
    const struct {
        const char *name;
        Calculation kind;
        int row;
        std::optional<double> value;
    } cases[] = {
        {"mid-point on row 1", Calculation::MidPoint, 1, std::nullopt},
        {"mid-point on row 2: (100 + 130) / 2", Calculation::MidPoint, 2, 115.0},
        {"mid-point on row 4: (130 + 200) / 2", Calculation::MidPoint, 4, 165.0},
        {"mid-point on the last row", Calculation::MidPoint, 5, std::nullopt},
        {"forward on row 2", Calculation::Forward, 2, std::nullopt},
        {"forward on row 3: 2 x 110 - 100", Calculation::Forward, 3, 120.0},
        {"forward on the last row: 2 x 160 - 130", Calculation::Forward, 5, 190.0},
        {"backward on row 1: 2 x 110 - 130", Calculation::Backward, 1, 90.0},
        {"backward on row 3: 2 x 160 - 200", Calculation::Backward, 3, 120.0},
        {"backward on the second-last row", Calculation::Backward, 4, std::nullopt},
        {"backward on the last row", Calculation::Backward, 5, std::nullopt},
        {"the title row", Calculation::Backward, 0, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(calculatedValue(c.kind, x, c.row), c.value) << c.name;
}

TEST(TableTools, CalculationsOnShortTables)
{
    // Two receivers: no row has neighbours on both sides or two below/above.
    const QVector<double> two = column({1, 2});
    for (int row = 0; row <= 2; ++row) {
        EXPECT_FALSE(calculatedValue(Calculation::MidPoint, two, row)) << row;
        EXPECT_FALSE(calculatedValue(Calculation::Forward, two, row)) << row;
    }
    EXPECT_FALSE(calculatedValue(Calculation::Backward, two, 1));
    EXPECT_FALSE(calculatedValue(Calculation::MidPoint, column({}), 0));
    EXPECT_FALSE(calculatedValue(Calculation::Backward, column({5}), 1));
}

TEST(TableTools, CalculationsNeverAnswerInfinity)
{
    EXPECT_FALSE(calculatedValue(Calculation::MidPoint, column({big, 0, big}), 2));
    EXPECT_FALSE(calculatedValue(Calculation::Forward, column({-big, big, 0}), 3));
    EXPECT_FALSE(calculatedValue(Calculation::Backward, column({0, -big, big}), 1));
    // The column values come from cellValue, which turns "inf" into 0.
    EXPECT_EQ(calculatedValue(Calculation::MidPoint, column({cellValue("inf"), 0, 4}), 2), 2.0);
}

TEST(TableTools, ShiftAmount)
{
    EXPECT_FALSE(isShiftAmountSet(0.0));
    EXPECT_FALSE(isShiftAmountSet(0.000009));
    EXPECT_FALSE(isShiftAmountSet(-0.000009));
    EXPECT_FALSE(isShiftAmountSet(std::nan("")));
    EXPECT_TRUE(isShiftAmountSet(0.00001));
    EXPECT_TRUE(isShiftAmountSet(-100));
}

TEST(TableTools, ShiftVerdict)
{
    EXPECT_EQ(shiftVerdict({{4, 1}}), Verdict::Apply);
    EXPECT_EQ(shiftVerdict({{1, 2}}), Verdict::Apply);
    EXPECT_EQ(shiftVerdict({}), Verdict::Refuse);
    EXPECT_EQ(shiftVerdict({{1, 3}}), Verdict::Refuse);           // Z cannot be shifted
    EXPECT_EQ(shiftVerdict({{1, 0}}), Verdict::Refuse);
    EXPECT_EQ(shiftVerdict({{1, 1}, {2, 1}}), Verdict::Refuse);
    EXPECT_EQ(shiftVerdict({{1, 1}, {1, 2}}), Verdict::Refuse);   // across columns
}

TEST(TableTools, Shift)
{
    const QVector<double> y = column({30, -5.5, 0});
    EXPECT_EQ(shiftWrites(y, 2, 100), (QVector<CellWrite>{{1, 2, 130}, {2, 2, 94.5}, {3, 2, 100}}));
    EXPECT_EQ(shiftWrites(y, 1, -0.5), (QVector<CellWrite>{{1, 1, 29.5}, {2, 1, -6}, {3, 1, -0.5}}));
    EXPECT_TRUE(shiftWrites(y, 2, 0.000001).isEmpty());  // no amount: nothing moves
    EXPECT_TRUE(shiftWrites(y, 2, 0.0).isEmpty());
    EXPECT_TRUE(shiftWrites(column({}), 2, 100).isEmpty());
}
