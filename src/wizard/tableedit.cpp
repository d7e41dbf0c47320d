/*
 * Each tool reads the selection through selectedCells and asks a TableTools verdict whether to
 * act. It then turns clipboard numbers or the column's values into cell writes and sends them
 * through write. Both pastes share pasteNumbers, which takes the rule that maps numbers onto
 * cells. An empty clipboard or a failed verdict ends the tool, sometimes with a message on
 * boxParent.
 */
#include "tableedit.h"

#include "model/clipboard.h"
#include "tabwidget_lfs.h"

#include <QInputDialog>
#include <QMessageBox>

using TableTools::Cell;
using TableTools::CellWrite;
using TableTools::Verdict;

QVector<Cell> TableEdit::selectedCells(const QTableWidget *table)
{
    QVector<Cell> cells;
    if (!table)
        return cells;
    for (const QModelIndex &index : table->selectionModel()->selectedIndexes())
        cells.append({index.row(), index.column()});
    // Callers read cells.first() as the anchor cell, so the order from inTableOrder counts, not
    // the order the selection model reports.
    return TableTools::inTableOrder(cells);
}

bool TableEdit::offersTools(const TabWidget_Lfs *table)
{
    const QVector<Cell> cells = selectedCells(table);
    // Column 0 holds the site names styled as header items, so a selection starting there offers
    // no tools.
    return !cells.isEmpty() && cells.first().column >= 1 && cells.first().column <= 3;
}

QVector<double> TableEdit::columnValues(const QTableWidget *table, int column)
{
    QVector<double> values;
    values.reserve(table->rowCount());
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *cell = table->item(row, column);
        // A missing item counts as 0.0, so every row gives a value and index i always matches row
        // i, title row 0 included.
        values.append(cell ? TableTools::cellValue(cell->text()) : 0.0);
    }
    return values;
}

void TableEdit::write(TabWidget_Lfs *table, const QVector<CellWrite> &writes)
{
    for (const CellWrite &w : writes)
        table->setCellNumber(w.row, w.column, w.value);
}

bool TableEdit::readClipboard(QVector<double> *numbers, QWidget *boxParent)
{
    *numbers = clipboardNumbers();
    // An empty result covers both an empty clipboard and one with no readable numbers.
    if (!numbers->isEmpty())
        return true;
    QMessageBox::information(boxParent, tr("信息"), tr("剪切板中没有有效数据，请重新复制"), QMessageBox::Ok);
    return false;
}

void TableEdit::copy(TabWidget_Lfs *table)
{
    if (!table)
        return;
    const QVector<Cell> cells = selectedCells(table);
    if (cells.isEmpty())
        return;
    QVector<QString> texts;
    for (const Cell &c : cells) {
        const QTableWidgetItem *cell = table->item(c.row, c.column);
        // An empty cell still adds an empty text, keeping texts aligned with cells.
        texts.append(cell ? cell->text() : QString());
    }
    setClipboardText(TableTools::copiedText(texts));
}

void TableEdit::pasteNumbers(TabWidget_Lfs *table, QWidget *boxParent, PasteRule rule)
{
    QVector<double> numbers;
    // The clipboard is checked first, so its message shows even when there is no table.
    if (!readClipboard(&numbers, boxParent) || !table)
        return;
    const QVector<Cell> cells = selectedCells(table);
    if (TableTools::pasteVerdict(cells) != Verdict::Apply)
        return;
    // The rule gets the numbers, the anchor cell and the row count, and decides which cells they
    // fill.
    write(table, rule(numbers, cells.first(), table->rowCount()));
}

void TableEdit::paste(TabWidget_Lfs *table, QWidget *boxParent)
{
    pasteNumbers(table, boxParent, TableTools::pasteWrites);
}

void TableEdit::pasteSeries(TabWidget_Lfs *table, QWidget *boxParent)
{
    pasteNumbers(table, boxParent, TableTools::seriesWrites);
}

void TableEdit::calculate(TabWidget_Lfs *table, TableTools::Calculation kind, QWidget *boxParent)
{
    if (!table)
        return;
    const QVector<Cell> cells = selectedCells(table);
    // Ignore leaves silently; Refuse explains what to select; only Apply goes on.
    switch (TableTools::calculationVerdict(cells)) {
    case Verdict::Ignore:
        return;
    case Verdict::Refuse:
        QMessageBox::information(boxParent, tr("提示"), tr("请选择需要计算的坐标数值"), QMessageBox::Ok);
        return;
    case Verdict::Apply:
        break;
    }
    const Cell c = cells.first();
    // With no calculated value the cell is left as it was.
    if (const auto value = TableTools::calculatedValue(kind, columnValues(table, c.column), c.row))
        table->setCellNumber(c.row, c.column, *value);
}

double TableEdit::askShiftAmount(double current, QWidget *parent)
{
    bool ok = false;
    const double amount =
        QInputDialog::getDouble(parent, tr("指定坐标平移量"), tr("平移量="), current, -10000.0, 10000.0, 10, &ok);
    // Cancelling gives 0.0, not current.
    return ok ? amount : 0.0;
}

void TableEdit::shift(TabWidget_Lfs *table, double amount, QWidget *boxParent)
{
    if (!TableTools::isShiftAmountSet(amount) || !table)
        return;
    const QVector<Cell> cells = selectedCells(table);
    if (TableTools::shiftVerdict(cells) != Verdict::Apply) {
        QMessageBox::information(boxParent, tr("提示，操作无效..."),
                                 tr("如果需要平移X，请将用鼠标选择一个x坐标；如果需要平移y，选择y的一个坐标。"),
                                 QMessageBox::Ok);
        return;
    }
    const int column = cells.first().column;
    // The whole column goes in, not just the selected cell, so shiftWrites can move every row of
    // it.
    write(table, TableTools::shiftWrites(columnValues(table, column), column, amount));
}
