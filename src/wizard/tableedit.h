// The editing tools of the data pages applied to one data table: copy, paste,
// arithmetic paste, the mid-point and the forward and backward
// extrapolations, and the coordinate shift with its amount.
//
// The page's pop-up menu and keys call these with the current tab's table
// (null when there is none: the tool then does nothing) and the page as the
// parent of any message. Every value goes into the table through
// TabWidget_Lfs::setCellNumber, so the table's edit rules update the
// receiver and redraw open maps once per written cell. The arithmetic is in
// model/tabletools.h.
#pragma once

#include "model/tabletools.h"

#include <QCoreApplication>
#include <QVector>

class QTableWidget;
class QWidget;
class TabWidget_Lfs;

class TableEdit {
    Q_DECLARE_TR_FUNCTIONS(TableEdit)

public:
    // The selected cells in the table's order (the first is the top-left one).
    static QVector<TableTools::Cell> selectedCells(const QTableWidget *table);
    // Whether the menu and the keys offer the tools: a selection whose first
    // cell is in column 1, 2 or 3.
    static bool offersTools(const TabWidget_Lfs *table);

    // The selected texts, each followed by three spaces, onto the clipboard.
    static void copy(TabWidget_Lfs *table);
    // The clipboard numbers down the first selected cell's column.
    static void paste(TabWidget_Lfs *table, QWidget *boxParent);
    // The series the first two clipboard numbers start, to the last row.
    static void pasteSeries(TabWidget_Lfs *table, QWidget *boxParent);
    // One X or Y cell from its neighbours.
    static void calculate(TabWidget_Lfs *table, TableTools::Calculation kind, QWidget *boxParent);
    // Asks for the amount, showing the current one: the entered number, or 0
    // when the dialog is cancelled.
    static double askShiftAmount(double current, QWidget *parent);
    // The whole X or Y column of the one selected cell moved by the amount;
    // no amount, nothing happens.
    static void shift(TabWidget_Lfs *table, double amount, QWidget *boxParent);

private:
    static QVector<double> columnValues(const QTableWidget *table, int column);
    static void write(TabWidget_Lfs *table, const QVector<TableTools::CellWrite> &writes);
    static bool readClipboard(QVector<double> *numbers, QWidget *boxParent);
    using PasteRule = QVector<TableTools::CellWrite> (*)(const QVector<double> &, TableTools::Cell, int);
    static void pasteNumbers(TabWidget_Lfs *table, QWidget *boxParent, PasteRule rule);
};
