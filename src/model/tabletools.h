// The arithmetic of the data table's editing tools, apart from any widget.
//
// The table shows one receiver per row under a title row (row 0); columns 1
// to 3 hold X, Y and Z. A tool reads the selected cells in the table's order
// (columns left to right, top to bottom within a column, so the first is the
// top-left cell) and the values of one column, and answers with the cells to
// write; the table writes each with one decimal and its edit rules then
// update the receiver. Copy joins texts; paste fills downwards from the first
// selected cell with numbers taken from the clipboard; the arithmetic paste
// continues a series to the last row; the mid-point and the forward and
// backward extrapolations fill one X or Y cell from its neighbours; the shift
// moves a whole X or Y column by a set amount.
//
// Bad input: a cell text that is not a finite number counts as 0; a
// selection a tool cannot use is answered by a verdict (do nothing, or tell
// the user) and no write; a result that is not finite (a series or a
// mid-point of numbers near the double range) is never written.
#pragma once

#include <QString>
#include <QVector>

#include <optional>

namespace TableTools {

// A cell of the data table: row 0 is the title row, row k shows receiver k - 1.
struct Cell {
    int row = 0;
    int column = 0;
};

// A number the table is to write into a cell.
struct CellWrite {
    int row = 0;
    int column = 0;
    double value = 0.0;
    bool operator==(const CellWrite &o) const { return row == o.row && column == o.column && value == o.value; }
};

// What a tool does with a selection.
enum class Verdict {
    Apply,   // go on with the first selected cell
    Ignore,  // do nothing, say nothing
    Refuse,  // tell the user to select one X or Y cell
};

enum class Calculation {
    MidPoint,  // the mean of the rows above and below
    Forward,   // continues the two rows above
    Backward,  // continues the two rows below, upwards
};

// The cells in the table's order.
QVector<Cell> inTableOrder(QVector<Cell> cells);

// A cell's text as a number; a text that is not a finite number counts as 0.
double cellValue(const QString &text);

// The copied line: each text followed by three spaces.
QString copiedText(const QVector<QString> &texts);

// Paste and arithmetic paste need a first selected cell outside the name column.
Verdict pasteVerdict(const QVector<Cell> &selection);
// The clipboard numbers into the first cell's column, from its row down;
// numbers beyond the last row are dropped.
QVector<CellWrite> pasteWrites(const QVector<double> &numbers, Cell first, int rowCount);

// The step of a series: 0 for one number, else the first minus the second.
double seriesStep(const QVector<double> &numbers);
// The first number into the first cell, then each row below the value above
// it minus the step (in full precision), down to the last row.
QVector<CellWrite> seriesWrites(const QVector<double> &numbers, Cell first, int rowCount);

// The calculations take one X or Y cell: a first cell in the name column or
// beyond Y is ignored, any selection other than one cell refused.
Verdict calculationVerdict(const QVector<Cell> &selection);
// The value of a calculation for `row`, given the values of the column by
// row (index 0 is the title row, its value unused); none when the row lacks
// the data rows it needs or the result is not finite.
std::optional<double> calculatedValue(Calculation kind, const QVector<double> &column, int row);

// A shift amount below 0.00001 in size counts as none.
bool isShiftAmountSet(double amount);
// The shift takes exactly one X or Y cell; anything else is refused.
Verdict shiftVerdict(const QVector<Cell> &selection);
// Every data row of the column moved by the amount.
QVector<CellWrite> shiftWrites(const QVector<double> &column, int columnIndex, double amount);

} // namespace TableTools
