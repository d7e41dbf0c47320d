/*
 * Table-editing steps with no table of their own: each turns a selection, typed text or column
 * values into a verdict or a list of cell writes for the caller to apply. Paste and series write
 * down one column from the first selected cell and stop at the last row. Calculation works on a
 * single cell from its neighbours in the column. Shift adds one amount to every row from 1 on.
 * Values that are not finite are never written.
 */
#include "tabletools.h"

#include <algorithm>
#include <cmath>

namespace TableTools {

namespace {

bool isXOrY(int column)
{
    return column == 1 || column == 2;
}

} // namespace

QVector<Cell> inTableOrder(QVector<Cell> cells)
{
    std::stable_sort(cells.begin(), cells.end(), [](const Cell &a, const Cell &b) {
        // Column by column, then row by row; the stable sort keeps duplicate cells in their input
        // order.
        return a.column != b.column ? a.column < b.column : a.row < b.row;
    });
    return cells;
}

double cellValue(const QString &text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    // Text that is no number, or reads as infinite or NaN, gives 0.
    return ok && std::isfinite(v) ? v : 0.0;
}

QString copiedText(const QVector<QString> &texts)
{
    QString line;
    for (const QString &t : texts)
        line += t + QLatin1String("   ");
    return line;
}

Verdict pasteVerdict(const QVector<Cell> &selection)
{
    if (selection.isEmpty() || selection.first().column == 0 || selection.first().row < 1)
        return Verdict::Ignore;
    return Verdict::Apply;
}

QVector<CellWrite> pasteWrites(const QVector<double> &numbers, Cell first, int rowCount)
{
    QVector<CellWrite> writes;
    // Example: rowCount 10, first.row 8 and five numbers write rows 8 and 9 only. A first row past
    // the table writes nothing. A number that is not finite leaves its cell alone but still uses
    // up its row.
    const int n = std::min<int>(numbers.size(), std::max(0, rowCount - first.row));
    for (int i = 0; i < n; ++i)
        if (std::isfinite(numbers[i]))
            writes.append({first.row + i, first.column, numbers[i]});
    return writes;
}

double seriesStep(const QVector<double> &numbers)
{
    // The step is the first number minus the second: 10 and 7 give step 3, so the series runs 10,
    // 7, 4, and so on. Any numbers after the second are ignored.
    return numbers.size() < 2 ? 0.0 : numbers[0] - numbers[1];
}

QVector<CellWrite> seriesWrites(const QVector<double> &numbers, Cell first, int rowCount)
{
    QVector<CellWrite> writes;
    if (numbers.isEmpty())
        return writes;
    const double step = seriesStep(numbers);
    double value = numbers.first();
    for (int row = first.row; row < rowCount; ++row) {
        // A step near the double range runs out of it; the rest stays as it was.
        if (!std::isfinite(value))
            break;
        writes.append({row, first.column, value});
        value -= step;
    }
    return writes;
}

Verdict calculationVerdict(const QVector<Cell> &selection)
{
    if (!selection.isEmpty() && !isXOrY(selection.first().column))
        return Verdict::Ignore;
    // An empty selection reaches this line and is refused; one starting in column 1 or 2 applies
    // only as a single cell.
    return selection.size() == 1 ? Verdict::Apply : Verdict::Refuse;
}

std::optional<double> calculatedValue(Calculation kind, const QVector<double> &column, int row)
{
    const int rowCount = column.size();
    double v = 0.0;
    switch (kind) {
    case Calculation::MidPoint:
        // Both neighbours must be rows 1 through rowCount - 1, so row 0 never contributes.
        if (row < 2 || row > rowCount - 2)
            return std::nullopt;
        v = (column[row - 1] + column[row + 1]) * 0.5;
        break;
    case Calculation::Forward: {
        // Extends the two rows above in a straight line: 4 then 6 give 8.
        if (row < 3 || row > rowCount - 1)
            return std::nullopt;
        const double a = column[row - 1];
        const double b = column[row - 2];
        v = a + (a - b);
        break;
    }
    case Calculation::Backward: {
        // Extends the two rows below backwards: 6 then 8 give 4.
        if (row < 1 || row > rowCount - 3)
            return std::nullopt;
        const double a = column[row + 1];
        const double b = column[row + 2];
        v = a - (b - a);
        break;
    }
    }
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

bool isShiftAmountSet(double amount)
{
    // A NaN amount is no amount either.
    return std::fabs(amount) >= 0.00001;
}

Verdict shiftVerdict(const QVector<Cell> &selection)
{
    if (selection.size() != 1 || !isXOrY(selection.first().column))
        return Verdict::Refuse;
    return Verdict::Apply;
}

QVector<CellWrite> shiftWrites(const QVector<double> &column, int columnIndex, double amount)
{
    QVector<CellWrite> writes;
    if (!isShiftAmountSet(amount))
        return writes;
    // Row 0 is never shifted; a sum that overflows leaves its cell unchanged.
    for (int row = 1; row < column.size(); ++row) {
        const double v = column[row] + amount;
        if (std::isfinite(v))
            writes.append({row, columnIndex, v});
    }
    return writes;
}

} // namespace TableTools
