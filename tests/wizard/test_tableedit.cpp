// The editing tools applied to a real data table: what each writes into the
// cells and the receivers, what it refuses and which message it shows.
#include "wizard/tableedit.h"
#include "wizard/tabwidget_lfs.h"
#include "wizard/wizard_dataimport.h"
#include "model/clipboard.h"

#include "boxcounter.h"
#include "guitest.h"

#include <QDoubleSpinBox>
#include <QInputDialog>
#include <QSignalSpy>
#include <QtTest>

using TableTools::Calculation;

// Calculation must be a registered metatype to serve as a column in calculations_data.
Q_DECLARE_METATYPE(Calculation)

namespace {

// Expected boxes are written as title and text joined by '/', so they compare against what runTool
// collects.
const QString noNumbersBox = QStringLiteral("信息/剪切板中没有有效数据，请重新复制");
const QString selectOneBox = QStringLiteral("提示/请选择需要计算的坐标数值");
const QString shiftBox =
    QStringLiteral("提示，操作无效.../如果需要平移X，请将用鼠标选择一个x坐标；如果需要平移y，选择y的一个坐标。");

// Five receivers (rows 1 to 5) along a line, each measured once.
void fillLine(TabWidget_Lfs &t)
{
    // A single transmitter and a single frequency record serve all five data rows, so every
    // receiver row is filled alike.
    define_Gs g; g.gsid = 0; g.name = "GS1";
    t.m_gs = {g};
    define_Ps p; p.psid = 0; p.gsid = 0; p.freq = 8.0;
    t.m_ps = {p};
    // The X gaps grow (10, 20, 30, 40), so every mid-point or extrapolated value differs from its
    // neighbours. For example, the mid-point on row 2 is (100 + 130) / 2 = 115.
    const double xs[] = {100, 110, 130, 160, 200};
    const double ys[] = {30, -5.5, 0, 10, 20};
    for (int i = 0; i < 5; ++i) {
        // z = -i gives the Z column 0.0, -1.0, … -4.0, which the Z-cell cases expect unchanged.
        define_Rx rx; rx.rxid = qint16(i); rx.x = xs[i]; rx.y = ys[i]; rx.z = -1.0 * i;
        rx.name = QString("L%1").arg(i + 1);
        t.m_rx.append(rx);
        define_Data d; d.did = qint16(i); d.psid = 0; d.rxid = qint16(i);
        t.m_data.append(d);
    }
    // There are six rows: the receivers fill rows 1 to 5. Row 0 is skipped by columnTexts and by
    // every comparison.
    t.setRowCount(6);
    t.fillRows();
}

QStringList columnTexts(const TabWidget_Lfs &t, int column)
{
    QStringList texts;
    for (int row = 1; row < t.rowCount(); ++row)
        texts << t.item(row, column)->text();
    return texts;
}

// The receivers' coordinates of one column, as the records hold them.
QList<double> recordColumn(const TabWidget_Lfs &t, int column)
{
    QList<double> values;
    for (const define_Rx &rx : t.m_rx)
        values << (column == 1 ? rx.x : column == 2 ? rx.y : rx.z);
    return values;
}

// A selection given as top-left and bottom-right cells; an empty rectangle
// (top > bottom) selects nothing.
void select(TabWidget_Lfs &t, QRect cells)
{
    t.clearSelection();
    // nothing has top 1 and height -1, so its bottom is 1 + (-1) - 1 = -1. Since the top exceeds
    // the bottom, the selection stays cleared.
    if (cells.top() <= cells.bottom())
        t.setRangeSelected(QTableWidgetSelectionRange(cells.top(), cells.left(), cells.bottom(), cells.right()), true);
}

QRect cell(int row, int column)
{
    // QRect's x is the column and y is the row. QRect(1, 1, 2, 1) is therefore the X and Y cells
    // of row 1.
    return QRect(column, row, 1, 1);
}

const QRect nothing(1, 1, 1, -1);

} // namespace

class TestTableEdit : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void copyJoinsTheSelectedTexts();
    void paste_data();
    void paste();
    void pasteSeries_data();
    void pasteSeries();
    void seriesWritesRoundedCoordinates();
    void calculations_data();
    void calculations();
    void shift_data();
    void shift();
    void shiftAmountDialog();
    void noTableDoesNothing();
    void offersTools();

private:
    void runTool(const std::function<void()> &tool);
    // Each test gets a fresh wizard and table from init, so no edit leaks into the next test.
    std::unique_ptr<Wizard_DataImport> wizard;
    std::unique_ptr<TabWidget_Lfs> table;
    QStringList boxes;
};

void TestTableEdit::init()
{
    wizard.reset(new Wizard_DataImport(QString()));
    table.reset(new TabWidget_Lfs());
    // The table's wizard is where the tools emit plotRx; the paste test spies on it to count
    // redraws.
    table->wizard = wizard.get();
    fillLine(*table);
    table->show();
    boxes.clear();
}

void TestTableEdit::cleanup()
{
    // The table goes first because it holds a raw pointer to the wizard.
    table.reset();
    wizard.reset();
}

void TestTableEdit::runTool(const std::function<void()> &tool)
{
    // The counter exists only while the tool runs, so boxes holds just that run's messages,
    // replacing the previous run's.
    guitest::BoxCounter counter;
    tool();
    boxes = counter.boxes();
}

void TestTableEdit::copyJoinsTheSelectedTexts()
{
    // Each cell's text is followed by three spaces, column by column. The 2×2 block gives X of
    // rows 1 and 2, then Y of rows 1 and 2.
    const struct {
        QRect cells;
        QString copied;
    } cases[] = {
        {QRect(1, 1, 2, 1), "100.0   30.0   "},                      // X and Y of one row
        {QRect(1, 1, 2, 2), "100.0   110.0   30.0   -5.5   "},       // a block: column by column
        {cell(5, 3), "-4.0   "},
    };
    for (const auto &c : cases) {
        select(*table, c.cells);
        TableEdit::copy(table.get());
        QCOMPARE(clipboardText(), c.copied);
    }
    // Nothing selected: the clipboard keeps what it held.
    select(*table, nothing);
    TableEdit::copy(table.get());
    QCOMPARE(clipboardText(), QString("-4.0   "));
}

void TestTableEdit::paste_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QRect>("selection");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("shownBoxes");
    QTest::addColumn<int>("written");
    const QStringList x = {"100.0", "110.0", "130.0", "160.0", "200.0"};
    // Pasting from row 4 leaves room for two rows only: 1 goes to row 4 and 2 to row 5, giving two
    // plotRx redraws, and 3 to 7 are dropped.
    QTest::newRow("surplus numbers dropped")
        << "1 2 3 4 5 6 7" << cell(4, 1) << 1 << QStringList{"100.0", "110.0", "130.0", "1.0", "2.0"} << QStringList() << 2;
    // Reading stops at "abc", so 14 is never used and rows 3 to 5 keep their values.
    QTest::newRow("up to the first text that is no number")
        << "12 13 abc 14" << cell(1, 1) << 1 << QStringList{"12.0", "13.0", "130.0", "160.0", "200.0"} << QStringList() << 2;
    // CR/LF separators work like spaces. 7.25 and 8.75 show as "7.3" and "8.8", and the records
    // take those shown values.
    QTest::newRow("a spreadsheet column")
        << "7.25\r\n8.75\r\n" << cell(2, 3) << 3 << QStringList{"0.0", "7.3", "8.8", "-3.0", "-4.0"} << QStringList() << 2;
    // QRect(1, 2, 2, 3) covers columns 1 and 2 over rows 2 to 4. Only column 1 from row 2 is
    // written.
    QTest::newRow("selection across columns: the first cell's column")
        << "7 8" << QRect(1, 2, 2, 3) << 1 << QStringList{"100.0", "7.0", "8.0", "160.0", "200.0"} << QStringList() << 2;
    // The first text is no number, so nothing counts as read even though 12 follows; the message
    // appears and nothing is written.
    QTest::newRow("junk on the clipboard") << "abc 12" << cell(1, 1) << 1 << x << QStringList{noNumbersBox} << 0;
    QTest::newRow("empty clipboard") << "" << cell(1, 1) << 1 << x << QStringList{noNumbersBox} << 0;
    // With no selection, paste writes nothing and shows no message.
    QTest::newRow("nothing selected") << "5" << nothing << 1 << x << QStringList() << 0;
}

void TestTableEdit::paste()
{
    QFETCH(QString, clipboard);
    QFETCH(QRect, selection);
    QFETCH(int, column);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, shownBoxes);
    QFETCH(int, written);
    QSignalSpy plot(wizard.get(), &Wizard_DataImport::plotRx);
    const QStringList yBefore = columnTexts(*table, 2);
    setClipboardText(clipboard);
    select(*table, selection);
    runTool([&] { TableEdit::paste(table.get(), table.get()); });
    QCOMPARE(boxes, shownBoxes);
    QCOMPARE(columnTexts(*table, column), texts);
    // The records follow the written texts; one redraw per written cell.
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(recordColumn(*table, column)[i], texts[i].toDouble());
    QCOMPARE(plot.count(), written);
    // Paste writes a single column. The Y texts must stay untouched unless Y is the pasted column.
    if (column != 2)
        QCOMPARE(columnTexts(*table, 2), yBefore);
}

void TestTableEdit::pasteSeries_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QRect>("selection");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("shownBoxes");
    // A single number gives a step of zero, so every row from the selected one down takes 50; row
    // 1 above it is kept.
    QTest::newRow("one number fills every row from the first cell")
        << "50" << cell(2, 1) << 1 << QStringList{"100.0", "50.0", "50.0", "50.0", "50.0"} << QStringList();
    // The step is 97.5 - 100 = -2.5, giving 100, 97.5, 95, 92.5, 90 down rows 1 to 5.
    QTest::newRow("100 and 97.5")
        << "100 97.5" << cell(1, 2) << 2 << QStringList{"100.0", "97.5", "95.0", "92.5", "90.0"} << QStringList();
    // Only the first two numbers set the series, with a step of -5; the trailing 7 is ignored.
    QTest::newRow("two copied cells, whatever follows")
        << "100.0   95.0   7   " << QRect(1, 1, 1, 2) << 1 << QStringList{"100.0", "95.0", "90.0", "85.0", "80.0"}
        << QStringList();
    // The step -1.7e308 - 1e308 lies beyond the double range. Row 4 gets 1e308, and row 5 keeps
    // 200.0 because its value is not finite.
    QTest::newRow("a step out of the double range writes only numbers")
        << "1e308 -1.7e308" << cell(4, 1) << 1
        << QStringList{"100.0", "110.0", "130.0", QString::number(1e308, 'f', 1), "200.0"}
        << QStringList();
    QTest::newRow("junk on the clipboard")
        << "n/a" << cell(1, 1) << 1 << QStringList{"100.0", "110.0", "130.0", "160.0", "200.0"}
        << QStringList{noNumbersBox};
}

void TestTableEdit::pasteSeries()
{
    QFETCH(QString, clipboard);
    QFETCH(QRect, selection);
    QFETCH(int, column);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, shownBoxes);
    setClipboardText(clipboard);
    select(*table, selection);
    runTool([&] { TableEdit::pasteSeries(table.get(), table.get()); });
    QCOMPARE(boxes, shownBoxes);
    QCOMPARE(columnTexts(*table, column), texts);
    // No receiver may hold an infinity or NaN after any series.
    for (const define_Rx &rx : table->m_rx)
        QVERIFY(std::isfinite(rx.x) && std::isfinite(rx.y));
}

void TestTableEdit::seriesWritesRoundedCoordinates()
{
    // Steps of 0.25: the cells show one decimal and the receivers take the
    // shown value, while the series itself runs in full precision.
    setClipboardText("0 0.25");
    select(*table, cell(1, 1));
    TableEdit::pasteSeries(table.get(), table.get());
    // Row 3 is 0 + 2 × 0.25 = 0.5, not the shown 0.3 plus 0.25, which would round to "0.6".
    QCOMPARE(columnTexts(*table, 1), (QStringList{"0.0", "0.3", "0.5", "0.8", "1.0"}));
    QCOMPARE(recordColumn(*table, 1), (QList<double>{0.0, 0.3, 0.5, 0.8, 1.0}));
}

void TestTableEdit::calculations_data()
{
    QTest::addColumn<Calculation>("kind");
    QTest::addColumn<QRect>("selection");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("shownBoxes");
    const QStringList x = {"100.0", "110.0", "130.0", "160.0", "200.0"};
    const QStringList y = {"30.0", "-5.5", "0.0", "10.0", "20.0"};
    QTest::newRow("mid-point on row 2") << Calculation::MidPoint << cell(2, 1) << 1
                                        << QStringList{"100.0", "115.0", "130.0", "160.0", "200.0"} << QStringList();
    // Between -5.5 and 10 the mid-point is 2.25, shown and stored as 2.3.
    QTest::newRow("mid-point of Y on row 3") << Calculation::MidPoint << cell(3, 2) << 2
                                             << QStringList{"30.0", "-5.5", "2.3", "10.0", "20.0"} << QStringList();
    QTest::newRow("mid-point on row 1") << Calculation::MidPoint << cell(1, 1) << 1 << x << QStringList();
    QTest::newRow("mid-point on the last row") << Calculation::MidPoint << cell(5, 1) << 1 << x << QStringList();
    // Forward needs two rows above, so row 2 is unchanged. Row 3 gets 2 × 110 - 100 = 120, and row
    // 5 gets 2 × 160 - 130 = 190.
    QTest::newRow("forward on row 2") << Calculation::Forward << cell(2, 1) << 1 << x << QStringList();
    QTest::newRow("forward on row 3") << Calculation::Forward << cell(3, 1) << 1
                                      << QStringList{"100.0", "110.0", "120.0", "160.0", "200.0"} << QStringList();
    QTest::newRow("forward on the last row") << Calculation::Forward << cell(5, 1) << 1
                                             << QStringList{"100.0", "110.0", "130.0", "160.0", "190.0"} << QStringList();
    // Backward uses the two rows below: row 1 gets 2 × 110 - 130 = 90. Row 4 has only one row
    // below and stays.
    QTest::newRow("backward on row 1") << Calculation::Backward << cell(1, 1) << 1
                                       << QStringList{"90.0", "110.0", "130.0", "160.0", "200.0"} << QStringList();
    QTest::newRow("backward on the second-last row") << Calculation::Backward << cell(4, 1) << 1 << x << QStringList();
    // Z cells are ignored silently, unlike multi-cell or empty selections, which show the message.
    QTest::newRow("a Z cell: nothing, no message") << Calculation::MidPoint << cell(3, 3) << 3
                                                   << QStringList{"0.0", "-1.0", "-2.0", "-3.0", "-4.0"} << QStringList();
    QTest::newRow("two cells of a column") << Calculation::Forward << QRect(1, 3, 1, 2) << 1 << x
                                           << QStringList{selectOneBox};
    QTest::newRow("a selection across columns") << Calculation::Backward << QRect(1, 1, 2, 1) << 2 << y
                                                << QStringList{selectOneBox};
    QTest::newRow("nothing selected") << Calculation::MidPoint << nothing << 1 << x << QStringList{selectOneBox};
}

void TestTableEdit::calculations()
{
    QFETCH(Calculation, kind);
    QFETCH(QRect, selection);
    QFETCH(int, column);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, shownBoxes);
    // Numbers on the clipboard would alter cells if any calculation read them.
    setClipboardText("1 2");  // the calculations do not read the clipboard
    select(*table, selection);
    runTool([&] { TableEdit::calculate(table.get(), kind, table.get()); });
    QCOMPARE(boxes, shownBoxes);
    QCOMPARE(columnTexts(*table, column), texts);
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(recordColumn(*table, column)[i], texts[i].toDouble());
}

void TestTableEdit::shift_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QRect>("selection");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("shownBoxes");
    const QStringList x = {"100.0", "110.0", "130.0", "160.0", "200.0"};
    // The amount goes to every Y, not just the selected one: 30 becomes 130 and -5.5 becomes 94.5.
    QTest::newRow("100 on a Y cell moves every Y") << 100.0 << cell(4, 2) << 2
                                                   << QStringList{"130.0", "94.5", "100.0", "110.0", "120.0"}
                                                   << QStringList();
    QTest::newRow("-0.5 on an X cell") << -0.5 << cell(1, 1) << 1
                                       << QStringList{"99.5", "109.5", "129.5", "159.5", "199.5"} << QStringList();
    QTest::newRow("no amount set") << 0.0 << cell(1, 1) << 1 << x << QStringList();
    // A tiny amount on a 2×2 selection shows no message, whereas a 5.0 amount on a wrong selection
    // does. The amount is therefore checked before the selection.
    QTest::newRow("an amount below 0.00001") << 0.000009 << QRect(1, 1, 2, 2) << 1 << x << QStringList();
    // A Z cell shows the shift message, unlike calculate, which passes over Z silently.
    QTest::newRow("a Z cell") << 5.0 << cell(1, 3) << 3 << QStringList{"0.0", "-1.0", "-2.0", "-3.0", "-4.0"}
                              << QStringList{shiftBox};
    QTest::newRow("two cells") << 5.0 << QRect(1, 1, 1, 2) << 1 << x << QStringList{shiftBox};
    QTest::newRow("across columns") << 5.0 << QRect(1, 1, 2, 1) << 1 << x << QStringList{shiftBox};
    QTest::newRow("nothing selected") << 5.0 << nothing << 1 << x << QStringList{shiftBox};
}

void TestTableEdit::shift()
{
    QFETCH(double, amount);
    QFETCH(QRect, selection);
    QFETCH(int, column);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, shownBoxes);
    select(*table, selection);
    runTool([&] { TableEdit::shift(table.get(), amount, table.get()); });
    QCOMPARE(boxes, shownBoxes);
    QCOMPARE(columnTexts(*table, column), texts);
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(recordColumn(*table, column)[i], texts[i].toDouble());
}

void TestTableEdit::shiftAmountDialog()
{
    QString title, label;
    double minimum = 0, maximum = 0, shown = 0;
    int decimals = 0;
    // The handler is set up before askShiftAmount opens the dialog. It records the dialog's
    // settings, then enters -12.5 and accepts.
    guitest::whenModal([&](QWidget *w) {
        auto *dlg = qobject_cast<QInputDialog *>(w);
        title = dlg->windowTitle();
        label = dlg->labelText();
        minimum = dlg->doubleMinimum();
        maximum = dlg->doubleMaximum();
        decimals = dlg->doubleDecimals();
        shown = dlg->doubleValue();
        dlg->setDoubleValue(-12.5);
        dlg->accept();
    });
    QCOMPARE(TableEdit::askShiftAmount(3.25, table.get()), -12.5);
    QCOMPARE(title, QString("指定坐标平移量"));
    QCOMPARE(label, QString("平移量="));
    QCOMPARE(minimum, -10000.0);
    QCOMPARE(maximum, 10000.0);
    QCOMPARE(decimals, 10);
    // The current amount passed in, 3.25, is the value the dialog shows first.
    QCOMPARE(shown, 3.25);

    // Cancel sets the amount to 0, so a following shift does nothing.
    guitest::whenModal([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
    const double amount = TableEdit::askShiftAmount(100.0, table.get());
    QCOMPARE(amount, 0.0);
    select(*table, cell(1, 2));
    runTool([&] { TableEdit::shift(table.get(), amount, table.get()); });
    QVERIFY(boxes.isEmpty());
    QCOMPARE(table->m_rx[0].y, 30.0);
}

void TestTableEdit::noTableDoesNothing()
{
    setClipboardText("1 2");
    // Every tool returns quietly on a null table: no box appears and the clipboard keeps "1 2".
    runTool([] {
        TableEdit::copy(nullptr);
        TableEdit::paste(nullptr, nullptr);
        TableEdit::pasteSeries(nullptr, nullptr);
        TableEdit::calculate(nullptr, Calculation::MidPoint, nullptr);
        TableEdit::shift(nullptr, 100.0, nullptr);
    });
    QVERIFY(boxes.isEmpty());
    QCOMPARE(clipboardText(), QString("1 2"));
    QVERIFY(!TableEdit::offersTools(nullptr));
}

void TestTableEdit::offersTools()
{
    const struct {
        QRect selection;
        bool offered;
    } cases[] = {
        {cell(1, 1), true}, {cell(5, 3), true}, {QRect(3, 1, 3, 2), true}, {cell(2, 4), false},
        {cell(2, 6), false}, {nothing, false},
    };
    for (const auto &c : cases) {
        select(*table, c.selection);
        QCOMPARE(TableEdit::offersTools(table.get()), c.offered);
    }
}

int main(int argc, char **argv)
{
    // Declared before app, the sandbox is destroyed after it.
    guitest::Sandbox sandbox;
    QApplication app(argc, argv);
    TestTableEdit test;
    // qExec runs the private slots in order, calling init before each test and cleanup after.
    return QTest::qExec(&test, argc, argv);
}

#include "test_tableedit.moc"
