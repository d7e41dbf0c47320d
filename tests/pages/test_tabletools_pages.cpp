// The table tools as a user reaches them on the EDI and V8 data pages: the
// pop-up menu opened by a right-click on a cell and answered by choosing an
// entry, and the letter keys released over the table. Copy and paste go
// through the system clipboard; every written cell must reach the receiver
// record.
#include "import/datakinds.h"
#include "pages/wizardpage_edidata.h"
#include "pages/wizardpage_v8data.h"
#include "wizard/tabwidget_lfs.h"
#include "wizard/wizard_dataimport.h"

#include "guitest.h"
#include "tablemenu.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using tablemenu::MenuSeen;
using tablemenu::rightClick;
using tablemenu::select;

namespace {

const QString dataDir = QStringLiteral(WIZARD_TEST_DATA_DIR);

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QString text(TabWidget_Lfs *table, int row, int column)
{
    QTableWidgetItem *cell = table->item(row, column);
    return cell ? cell->text() : QString();
}

QStringList columnTexts(TabWidget_Lfs *table, int column)
{
    QStringList texts;
    for (int row = 1; row < table->rowCount(); ++row)
        texts << text(table, row, column);
    return texts;
}

// Every cell's text, row by row.
QStringList allTexts(TabWidget_Lfs *table)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            texts << text(table, row, column);
    return texts;
}

// The receivers' coordinates, in receiver order.
QVector<double> positions(TabWidget_Lfs *table)
{
    QVector<double> xyz;
    for (const define_Rx &r : table->m_rx)
        xyz << r.x << r.y << r.z;
    return xyz;
}

double value(TabWidget_Lfs *table, int row, int column)
{
    return text(table, row, column).toDouble();
}

void release(QWidget *w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyRelease(w, key, modifiers);
}

// The clipboard holding text, as after a copy in a spreadsheet.
void clip(const QString &s)
{
    QApplication::clipboard()->setText(s);
}

// Sets the V8 page's shift amount through its dialog, as a user types it.
void setShiftAmount(WizardPage_V8Data *page, double amount)
{
    auto seen = guitest::whenModal([amount](QWidget *w) {
        if (auto *input = qobject_cast<QInputDialog *>(w)) {
            input->setDoubleValue(amount);
            input->accept();
        }
    });
    page->on_popmenu_set_shiftx();
    QVERIFY(seen->shown);
}

const QStringList ediFixed = {"中点平均", "向后差计算", "向前差计算", "复制数据"};
const QStringList v8Fixed = {"复制数据", "设置坐标平移量", "坐标平移"};

} // namespace

class TestTableToolsPages : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void copyAndPasteThroughTheClipboard();
    void menuOnlyOverCoordinateColumns_data();
    void menuOnlyOverCoordinateColumns();
    void pasteEntriesFollowTheClipboard_data();
    void pasteEntriesFollowTheClipboard();
    void pasteStopsAtJunkAndAtTheLastRow();
    void arithmeticPasteOfASeries();
    void oneNumberSeriesByKeyD();
    void pasteWithoutNumbersTellsTheUser();
    void keysActWhateverModifiersAreHeld();
    void typedKeysOverTheTable();
    void keysTypedIntoAnOpenEditor_data();
    void keysTypedIntoAnOpenEditor();
    void keysFromOtherWidgetsOfThePage_data();
    void keysFromOtherWidgetsOfThePage();
    void calculationsByMenuAndKeys();
    void calculationsNeedAClipboardNumberByKey();
    void calculationRefusals();
    void v8ShiftWithAndWithoutAmount();
    void v8ShiftRefusesOtherSelections();
    void v8CancelledAmountStopsTheShift();
    void v8RestoreResetsTheAmount();

private:
    QTemporaryDir root;
    std::unique_ptr<Wizard_DataImport> wizard;
    WizardPage_EdiData *edi = nullptr;
    WizardPage_V8Data *v8 = nullptr;
    TabWidget_Lfs *ediTable = nullptr;
    TabWidget_Lfs *v8Table = nullptr;

    // An EDI directory of `sites` files, one site each, a minute of
    // latitude apart.
    QString ediDirectory(const QString &name, int sites);
    void openV8Page();
    // A wizard with a stand-in options page in front of the data page, on the data page.
    void openWizardAt(int kind, int dataType, int optionsId, QWizardPage *dataPage, int dataId);
};

QString TestTableToolsPages::ediDirectory(const QString &name, int sites)
{
    const QString dir = root.filePath(name);
    QDir().mkpath(dir);
    const QByteArray fixture = readBytes(dataDir + "/edi/three_freq.edi");
    for (int i = 0; i < sites; ++i) {
        QByteArray bytes = fixture;
        bytes.replace("LAT=40:00:00", QStringLiteral("LAT=40:%1:00").arg(i, 2, 10, QLatin1Char('0')).toLatin1());
        bytes.replace("DATAID=\"T3\"", QStringLiteral("DATAID=\"S%1\"").arg(i + 1).toLatin1());
        writeBytes(QStringLiteral("%1/s%2.edi").arg(dir).arg(i + 1), bytes);
    }
    return dir;
}

void TestTableToolsPages::openWizardAt(int kind, int dataType, int optionsId, QWizardPage *dataPage, int dataId)
{
    wizard = std::make_unique<Wizard_DataImport>(QString());
    wizard->m_settings = DataWizardSettings();
    wizard->m_settings.D1Type = kind;
    wizard->m_settings.D3DtType = dataType;
    wizard->m_settings.D2FileName = root.path();
    wizard->setPage(optionsId, new QWizardPage);
    wizard->setPage(dataId, dataPage);
    wizard->setStartId(optionsId);
    wizard->show();
    wizard->button(QWizard::NextButton)->click();
    QCOMPARE(wizard->currentId(), dataId);
}

void TestTableToolsPages::init()
{
    edi = new WizardPage_EdiData;
    openWizardAt(KindEdi, 33, PageEdiType, edi, PageEdiData);
    ediTable = edi->addDataTab(ediDirectory(QStringLiteral("line"), 5));
    QVERIFY(ediTable);
    QCOMPARE(ediTable->rowCount(), 6);
    QApplication::clipboard()->clear();
}

void TestTableToolsPages::cleanup()
{
    wizard.reset();
    edi = nullptr;
    v8 = nullptr;
    ediTable = v8Table = nullptr;
}

void TestTableToolsPages::openV8Page()
{
    v8 = new WizardPage_V8Data;
    openWizardAt(KindV8, 2, PageV8Type, v8, PageV8Data);
    // The fixture's line with two more electric channels further along it.
    QByteArray bytes = readBytes(dataDir + "/v8/line1.txt");
    const int block = bytes.indexOf("CH ID: 2 EX"), end = bytes.indexOf("CH ID: 3 HY");
    QVERIFY(block > 0 && end > block);
    const QByteArray second = bytes.mid(block, end - block);
    QByteArray more = second;
    more.replace("CH ID: 2", "CH ID: 4");
    QByteArray last = second;
    last.replace("CH ID: 2", "CH ID: 5");
    bytes.insert(end, more + last);
    bytes.replace("Ch 3 3 S", "Ch 4 4 M 5000 200 10 - N 5000 250 10 - 0\nCh 5 5 M 5000 250 10 - N 5000 300 10 - 0\nCh 3 3 S");
    const QString file = root.filePath(QStringLiteral("line1.txt"));
    writeBytes(file, bytes);
    v8Table = v8->addDataTab(file);
    QVERIFY(v8Table);
    QCOMPARE(v8Table->rowCount(), 5);
    edi = nullptr;
    ediTable = nullptr;
}

void TestTableToolsPages::copyAndPasteThroughTheClipboard()
{
    TabWidget_Lfs *t = ediTable;
    const QString x1 = text(t, 1, 1), y1 = text(t, 1, 2);
    // X and Y of one site: a selection across two columns.
    select(t, 1, 1, 1, 2);
    const MenuSeen copy = rightClick(t, 1, 1, QStringLiteral("复制数据"));
    QVERIFY(copy.shown);
    QCOMPARE(copy.entries, ediFixed);
    QCOMPARE(QApplication::clipboard()->text(), x1 + "   " + y1 + "   ");

    // Pasted down the column of the first selected cell, whatever was copied from.
    select(t, 3, 1, 3, 1);
    const MenuSeen paste = rightClick(t, 3, 1, QStringLiteral("粘贴数据"));
    QCOMPARE(paste.entries, ediFixed + QStringList({"粘贴数据", "等差粘贴数据"}));
    QCOMPARE(text(t, 3, 1), x1);
    QCOMPARE(text(t, 4, 1), y1);
    QCOMPARE(t->m_rx[2].x, x1.toDouble());
    QCOMPARE(t->m_rx[3].x, y1.toDouble());
    // The Y column and the rows below are untouched.
    QCOMPARE(text(t, 3, 2), QString::number(t->m_rx[2].y, 'f', 1));
    QVERIFY(text(t, 5, 1) != y1);
}

void TestTableToolsPages::menuOnlyOverCoordinateColumns_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("menu");
    QTest::newRow("name") << 0 << false;
    QTest::newRow("X") << 1 << true;
    QTest::newRow("Z") << 3 << true;
    QTest::newRow("frequency") << 4 << false;
    QTest::newRow("azimuth") << 5 << false;
    QTest::newRow("source") << 6 << false;
}

void TestTableToolsPages::menuOnlyOverCoordinateColumns()
{
    QFETCH(int, column);
    QFETCH(bool, menu);
    clip(QStringLiteral("7 8"));
    // Name cells cannot be selected; a selection starting in it means none.
    if (column == 0)
        ediTable->clearSelection();
    else
        select(ediTable, 2, column, 2, column);
    QCOMPARE(rightClick(ediTable, 2, column, QString()).shown, menu);
    // Nor does a selection starting at the frequency column open it over a coordinate cell.
    if (column >= 4) {
        select(ediTable, 2, column, 3, column);
        QVERIFY(!rightClick(ediTable, 2, 1, QString()).shown);
    }
}

void TestTableToolsPages::pasteEntriesFollowTheClipboard_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("extra");
    QTest::newRow("empty") << QString() << QStringList{};
    QTest::newRow("junk") << QStringLiteral("abc 12") << QStringList{};
    QTest::newRow("one number") << QStringLiteral("12.5") << QStringList{"粘贴数据"};
    QTest::newRow("two numbers") << QStringLiteral("12.5\t13") << QStringList{"粘贴数据", "等差粘贴数据"};
}

void TestTableToolsPages::pasteEntriesFollowTheClipboard()
{
    QFETCH(QString, clipboard);
    QFETCH(QStringList, extra);
    clip(clipboard);
    select(ediTable, 2, 2, 2, 2);
    const QStringList before = columnTexts(ediTable, 2);
    const MenuSeen seen = rightClick(ediTable, 2, 2, QString());
    QVERIFY(seen.shown);
    QCOMPARE(seen.entries, ediFixed + extra);
    // Dismissing the menu changes nothing.
    QCOMPARE(columnTexts(ediTable, 2), before);
}

void TestTableToolsPages::pasteStopsAtJunkAndAtTheLastRow()
{
    TabWidget_Lfs *t = ediTable;
    clip(QStringLiteral("12 13 abc 14"));
    select(t, 2, 3, 2, 3);
    rightClick(t, 2, 3, QStringLiteral("粘贴数据"));
    QCOMPARE(text(t, 2, 3), QString("12.0"));
    QCOMPARE(text(t, 3, 3), QString("13.0"));
    QVERIFY(text(t, 4, 3) != QString("14.0"));
    QCOMPARE(t->m_rx[1].z, 12.0);

    // More numbers than rows: the surplus is dropped.
    clip(QStringLiteral("1 2 3 4 5 6 7"));
    select(t, 4, 2, 4, 2);
    release(t, Qt::Key_V);
    QCOMPARE(columnTexts(t, 2).mid(3), (QStringList{"1.0", "2.0"}));
    QCOMPARE(t->m_rx[4].y, 2.0);
}

void TestTableToolsPages::arithmeticPasteOfASeries()
{
    TabWidget_Lfs *t = ediTable;
    clip(QStringLiteral("100\n97.5"));
    select(t, 2, 1, 3, 1);
    rightClick(t, 2, 1, QStringLiteral("等差粘贴数据"));
    QCOMPARE(columnTexts(t, 1).mid(1), (QStringList{"100.0", "97.5", "95.0", "92.5"}));
    QCOMPARE(t->m_rx[4].x, 92.5);
    // Row 1 lies above the selection and keeps its site.
    QCOMPARE(text(t, 1, 1), QString::number(t->m_rx[0].x, 'f', 1));
    QVERIFY(t->m_rx[0].x > 1000);
}

void TestTableToolsPages::oneNumberSeriesByKeyD()
{
    clip(QStringLiteral("50"));
    select(ediTable, 1, 2, 1, 2);
    // The menu offers no arithmetic paste for one number, the key still runs it.
    QVERIFY(!rightClick(ediTable, 1, 2, QString()).entries.contains("等差粘贴数据"));
    release(ediTable, Qt::Key_D);
    QCOMPARE(columnTexts(ediTable, 2), (QStringList{"50.0", "50.0", "50.0", "50.0", "50.0"}));
    for (const define_Rx &r : ediTable->m_rx)
        QCOMPARE(r.y, 50.0);
}

void TestTableToolsPages::pasteWithoutNumbersTellsTheUser()
{
    clip(QStringLiteral("n/a"));
    select(ediTable, 2, 1, 2, 1);
    const QStringList before = columnTexts(ediTable, 1);
    // The keys stay silent without a number...
    auto none = guitest::whenModal(guitest::press(QMessageBox::Ok), nullptr, 300);
    release(ediTable, Qt::Key_V);
    release(ediTable, Qt::Key_D);
    QTest::qWait(350);
    QVERIFY(!none->shown);
    // ...while the tools themselves say why nothing was pasted.
    for (auto slot : {&DataPageFrame::on_popmenu_paste, &DataPageFrame::on_popmenu_paste_dif}) {
        auto box = guitest::whenModal(guitest::press(QMessageBox::Ok));
        (edi->*slot)();
        QVERIFY(box->shown);
        QCOMPARE(box->title, QStringLiteral("信息"));
        QCOMPARE(box->text, QStringLiteral("剪切板中没有有效数据，请重新复制"));
    }
    QCOMPARE(columnTexts(ediTable, 1), before);
}

void TestTableToolsPages::keysActWhateverModifiersAreHeld()
{
    TabWidget_Lfs *t = ediTable;
    select(t, 1, 1, 2, 1);
    const QString expected = text(t, 1, 1) + "   " + text(t, 2, 1) + "   ";
    release(t, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), expected);
    clip(QString());
    release(t, Qt::Key_C);
    QCOMPARE(QApplication::clipboard()->text(), expected);
    clip(QString());
    release(t, Qt::Key_C, Qt::ShiftModifier | Qt::AltModifier);
    QCOMPARE(QApplication::clipboard()->text(), expected);

    clip(QStringLiteral("5 6"));
    select(t, 4, 3, 4, 3);
    release(t, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(columnTexts(t, 3).mid(3), (QStringList{"5.0", "6.0"}));
    // Another letter does nothing; nor does any key over the name column.
    const QStringList before = columnTexts(t, 3);
    release(t, Qt::Key_X);
    t->clearSelection();
    clip(QStringLiteral("9"));
    release(t, Qt::Key_V);
    QCOMPARE(columnTexts(t, 3), before);
}

// Keys typed over a focused table, press and release, as a user does.
void TestTableToolsPages::typedKeysOverTheTable()
{
    TabWidget_Lfs *t = ediTable;
    t->setFocus();
    clip(QStringLiteral("7 8"));
    select(t, 2, 1, 2, 1);
    QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(columnTexts(t, 1).mid(1, 2), (QStringList{"7.0", "8.0"}));
    QVERIFY(!t->findChild<QLineEdit *>());
    select(t, 2, 1, 3, 1);
    QTest::keyClick(t, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("7.0   8.0   "));

    // A bare letter opens no editor: the tool acts on its release and no
    // typed letter is left to be refused.
    clip(QStringLiteral("3"));
    select(t, 4, 2, 4, 2);
    guitest::BoxAnswerer answerer;
    QTest::keyClick(t, Qt::Key_D);
    QTest::qWait(400);
    QCOMPARE(answerer.stop(), QStringList());
    QVERIFY(!t->isEditingCell());
    QCOMPARE(columnTexts(t, 2).mid(3), (QStringList{"3.0", "3.0"}));
    QCOMPARE(t->m_rx[3].y, 3.0);
    for (QLineEdit *editor : t->findChildren<QLineEdit *>())
        QVERIFY(!editor->isVisible() || editor->text() == QStringLiteral("3.0"));

    // A digit still opens the editor, and a letter typed after it is text.
    const QStringList ys = columnTexts(t, 2);
    const double y4 = t->m_rx[3].y;
    select(t, 4, 2, 4, 2);
    QTest::keyClick(t, Qt::Key_1);
    QTest::qWait(100);
    QVERIFY(t->isEditingCell());
    auto *editor = t->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_D);
    QCOMPARE(editor->text(), QStringLiteral("1d"));
    QCOMPARE(columnTexts(t, 2), ys);
    guitest::BoxAnswerer none;
    QTest::keyClick(editor, Qt::Key_Escape);
    QTest::qWait(300);
    QCOMPARE(none.stop(), QStringList());
    QVERIFY(!t->isEditingCell());
    QCOMPARE(columnTexts(t, 2), ys);
    QCOMPARE(t->m_rx[3].y, y4);
}

void TestTableToolsPages::keysTypedIntoAnOpenEditor_data()
{
    QTest::addColumn<bool>("onV8");
    QTest::addColumn<QString>("typed");
    for (const char *keys : {"c", "v", "d", "m", "f", "b", "1d", "C", "V"})
        QTest::newRow(qPrintable(QStringLiteral("EDI %1").arg(keys))) << false << QString::fromLatin1(keys);
    for (const char *keys : {"c", "v", "d", "s", "S"})
        QTest::newRow(qPrintable(QStringLiteral("V8 %1").arg(keys))) << true << QString::fromLatin1(keys);
}

// The letters of the tools typed into an open cell editor are text: with a
// clipboard and a shift amount that would let every tool act, no other cell,
// no record and not the clipboard changes. Escape then leaves the cell as it
// was; Enter hands the text to the table, which refuses it.
void TestTableToolsPages::keysTypedIntoAnOpenEditor()
{
    QFETCH(bool, onV8);
    QFETCH(QString, typed);
    if (onV8) {
        openV8Page();
        setShiftAmount(v8, 100);
    }
    TabWidget_Lfs *t = onV8 ? v8Table : ediTable;
    QVERIFY(t);
    const QString clipboard = QStringLiteral("7 8");
    clip(clipboard);
    const QStringList cells = allTexts(t);
    const QVector<double> sites = positions(t);
    const QString cell = text(t, 3, 1);

    for (const Qt::Key ending : {Qt::Key_Escape, Qt::Key_Return}) {
        select(t, 3, 1, 3, 1);
        QLineEdit *editor = guitest::openCellEditor(t, 3, 1);
        QVERIFY(editor);
        guitest::BoxAnswerer answerer;
        QTest::keyClicks(editor, typed);
        QTest::qWait(50);
        QCOMPARE(editor->text(), typed);
        QCOMPARE(allTexts(t), cells);
        QCOMPARE(positions(t), sites);
        QCOMPARE(QApplication::clipboard()->text(), clipboard);

        QTest::keyClick(editor, ending);
        QTest::qWait(400);
        const QStringList boxes = answerer.stop();
        if (ending == Qt::Key_Escape)
            QCOMPARE(boxes, QStringList());
        else
            QCOMPARE(boxes, QStringList{"信息/无效的浮点数，请重新输入。"});
        QCOMPARE(text(t, 3, 1), cell);
        QCOMPARE(allTexts(t), cells);
        QCOMPARE(positions(t), sites);
        QCOMPARE(QApplication::clipboard()->text(), clipboard);
    }
}

void TestTableToolsPages::keysFromOtherWidgetsOfThePage_data()
{
    QTest::addColumn<bool>("closeButton");
    QTest::addColumn<int>("key");
    // Column X from row 3 down after the key over the table, clipboard "7 8".
    QTest::addColumn<QStringList>("pasted");
    const QStringList paste = {"7.0", "8.0"}, series = {"7.0", "8.0", "9.0"};
    for (bool closeButton : {false, true}) {
        const char *widget = closeButton ? "close button" : "tab bar";
        QTest::newRow(qPrintable(QStringLiteral("%1 V").arg(widget))) << closeButton << int(Qt::Key_V) << paste;
        QTest::newRow(qPrintable(QStringLiteral("%1 D").arg(widget))) << closeButton << int(Qt::Key_D) << series;
    }
}

// A tool key pressed and released while the tab bar or a tab's close button
// has the focus is no key of the table: its release passes up through the
// page and no tool runs. The same key over the table still runs its tool.
void TestTableToolsPages::keysFromOtherWidgetsOfThePage()
{
    QFETCH(bool, closeButton);
    QFETCH(int, key);
    QFETCH(QStringList, pasted);
    // A second tab, so the bar has two to move between; the first is current.
    QVERIFY(edi->addDataTab(ediDirectory(QStringLiteral("second"), 2)));
    QTabBar *bar = edi->tabs()->tabBar();
    edi->tabs()->setCurrentIndex(0);
    TabWidget_Lfs *t = ediTable;
    QCOMPARE(edi->currentTable(), t);
    QWidget *other = bar;
    if (closeButton) {
        other = bar->tabButton(0, QTabBar::RightSide);
        if (!other)
            other = bar->tabButton(0, QTabBar::LeftSide);
        QVERIFY(other);
    }
    const QString clipboard = QStringLiteral("7 8");
    clip(clipboard);
    select(t, 3, 1, 3, 1);
    const QStringList cells = allTexts(t);
    const QVector<double> sites = positions(t);

    other->setFocus();
    guitest::BoxAnswerer answerer;
    QTest::keyClick(other, Qt::Key(key));
    QTest::qWait(300);
    QCOMPARE(answerer.stop(), QStringList());
    QCOMPARE(edi->currentTable(), t);
    QCOMPARE(allTexts(t), cells);
    QCOMPARE(positions(t), sites);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);

    release(t, Qt::Key(key));
    QCOMPARE(columnTexts(t, 1).mid(2, pasted.size()), pasted);
    QCOMPARE(t->m_rx[3].x, 8.0);
}

void TestTableToolsPages::calculationsByMenuAndKeys()
{
    TabWidget_Lfs *t = ediTable;
    const double x1 = value(t, 1, 1), x3 = value(t, 3, 1);

    select(t, 2, 1, 2, 1);
    rightClick(t, 2, 1, QStringLiteral("中点平均"));
    const double mid = value(t, 2, 1);
    QCOMPARE(text(t, 2, 1), QString::number((x1 + x3) * 0.5, 'f', 1));
    QCOMPARE(t->m_rx[1].x, mid);

    // "向后差计算" continues the two rows above.
    select(t, 4, 1, 4, 1);
    rightClick(t, 4, 1, QStringLiteral("向后差计算"));
    QCOMPARE(text(t, 4, 1), QString::number(x3 + (x3 - mid), 'f', 1));

    // "向前差计算" continues the two rows below, upwards.
    const double y2 = value(t, 2, 2), y3 = value(t, 3, 2);
    select(t, 1, 2, 1, 2);
    rightClick(t, 1, 2, QStringLiteral("向前差计算"));
    QCOMPARE(text(t, 1, 2), QString::number(y2 - (y3 - y2), 'f', 1));

    // The same by keys, with a number on the clipboard.
    clip(QStringLiteral("1"));
    const double y4 = value(t, 4, 2), y5 = value(t, 5, 2);
    select(t, 3, 2, 3, 2);
    release(t, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(text(t, 3, 2), QString::number(y4 - (y5 - y4), 'f', 1));
    const double x4now = value(t, 4, 1);
    select(t, 5, 1, 5, 1);
    release(t, Qt::Key_F);
    QCOMPARE(text(t, 5, 1), QString::number(x4now + (x4now - x3), 'f', 1));
    select(t, 4, 1, 4, 1);
    release(t, Qt::Key_M);
    QCOMPARE(text(t, 4, 1), QString::number((x3 + value(t, 5, 1)) * 0.5, 'f', 1));

    // Rows without the neighbours a calculation needs stay as they are.
    const QStringList before = columnTexts(t, 1);
    for (auto [row, key] : {std::pair<int, Qt::Key>{1, Qt::Key_M}, {5, Qt::Key_M}, {2, Qt::Key_F}, {4, Qt::Key_B},
                            {5, Qt::Key_B}}) {
        select(t, row, 1, row, 1);
        release(t, key);
    }
    QCOMPARE(columnTexts(t, 1), before);
}

void TestTableToolsPages::calculationsNeedAClipboardNumberByKey()
{
    TabWidget_Lfs *t = ediTable;
    const QStringList before = columnTexts(t, 1);
    clip(QStringLiteral("none"));
    select(t, 3, 1, 3, 1);
    for (Qt::Key key : {Qt::Key_M, Qt::Key_F, Qt::Key_B})
        release(t, key);
    QCOMPARE(columnTexts(t, 1), before);
    // The menu entries need no number.
    rightClick(t, 3, 1, QStringLiteral("中点平均"));
    QCOMPARE(text(t, 3, 1), QString::number((value(t, 2, 1) + value(t, 4, 1)) * 0.5, 'f', 1));
}

void TestTableToolsPages::calculationRefusals()
{
    TabWidget_Lfs *t = ediTable;
    const QStringList xs = columnTexts(t, 1), ys = columnTexts(t, 2), zs = columnTexts(t, 3);
    // Two cells: the user is told to pick one coordinate.
    for (const QString &entry : {QStringLiteral("中点平均"), QStringLiteral("向后差计算"), QStringLiteral("向前差计算")}) {
        select(t, 3, 1, 3, 2);
        auto box = guitest::whenModal(guitest::press(QMessageBox::Ok));
        rightClick(t, 3, 1, entry);
        QTRY_VERIFY(box->shown);
        QCOMPARE(box->title, QStringLiteral("提示"));
        QCOMPARE(box->text, QStringLiteral("请选择需要计算的坐标数值"));
    }
    // A Z cell: nothing, and no message.
    select(t, 3, 3, 3, 3);
    auto none = guitest::whenModal(guitest::press(QMessageBox::Ok), nullptr, 300);
    rightClick(t, 3, 3, QStringLiteral("中点平均"));
    QTest::qWait(350);
    QVERIFY(!none->shown);
    QCOMPARE(columnTexts(t, 1), xs);
    QCOMPARE(columnTexts(t, 2), ys);
    QCOMPARE(columnTexts(t, 3), zs);
}

void TestTableToolsPages::v8ShiftWithAndWithoutAmount()
{
    openV8Page();
    QVERIFY(v8Table && v8Table->rowCount() == 5);
    TabWidget_Lfs *t = v8Table;
    QCOMPARE(v8->shiftAmount(), 0.0);
    const QStringList ys = columnTexts(t, 2);
    select(t, 2, 2, 2, 2);
    // No amount yet: the shift does nothing and says nothing, by key or menu.
    auto none = guitest::whenModal(guitest::press(QMessageBox::Ok), nullptr, 300);
    release(t, Qt::Key_S);
    const MenuSeen seen = rightClick(t, 2, 2, QStringLiteral("坐标平移"));
    QTest::qWait(350);
    QVERIFY(!none->shown);
    QCOMPARE(seen.entries, v8Fixed);
    QCOMPARE(columnTexts(t, 2), ys);

    // The amount dialog, answered as a user types 100.
    QString title, label;
    double shown = -1;
    auto dialog = guitest::whenModal([&](QWidget *w) {
        auto *input = qobject_cast<QInputDialog *>(w);
        if (!input) {
            static_cast<QDialog *>(w)->reject();
            return;
        }
        title = input->windowTitle();
        label = input->labelText();
        shown = input->doubleValue();
        auto *spin = input->findChild<QDoubleSpinBox *>();
        spin->selectAll();
        QTest::keyClicks(spin, QStringLiteral("100"));
        input->accept();
    });
    rightClick(t, 2, 2, QStringLiteral("设置坐标平移量"));
    QTRY_VERIFY(dialog->shown);
    QCOMPARE(title, QStringLiteral("指定坐标平移量"));
    QCOMPARE(label, QStringLiteral("平移量="));
    QCOMPARE(shown, 0.0);
    QCOMPARE(v8->shiftAmount(), 100.0);

    // Key S, no clipboard needed: every Y grows by 100, X stays.
    QApplication::clipboard()->clear();
    const QStringList xs = columnTexts(t, 1);
    release(t, Qt::Key_S, Qt::ControlModifier);
    for (int row = 1; row < t->rowCount(); ++row) {
        QCOMPARE(text(t, row, 2), QString::number(ys[row - 1].toDouble() + 100, 'f', 1));
        QCOMPARE(t->m_rx[row - 1].y, text(t, row, 2).toDouble());
    }
    QCOMPARE(columnTexts(t, 1), xs);
    // And from the menu on an X cell.
    select(t, 1, 1, 1, 1);
    rightClick(t, 1, 1, QStringLiteral("坐标平移"));
    QCOMPARE(text(t, 3, 1), QString::number(xs[2].toDouble() + 100, 'f', 1));
    // The dialog shows the amount in force.
    auto again = guitest::whenModal([&](QWidget *w) {
        if (auto *input = qobject_cast<QInputDialog *>(w))
            shown = input->doubleValue();
        static_cast<QDialog *>(w)->reject();
    });
    v8->on_popmenu_set_shiftx();
    QVERIFY(again->shown);
    QCOMPARE(shown, 100.0);
}

void TestTableToolsPages::v8ShiftRefusesOtherSelections()
{
    openV8Page();
    QVERIFY(v8Table && v8Table->rowCount() == 5);
    TabWidget_Lfs *t = v8Table;
    setShiftAmount(v8, -2.5);
    QCOMPARE(v8->shiftAmount(), -2.5);
    const QStringList xs = columnTexts(t, 1), ys = columnTexts(t, 2), zs = columnTexts(t, 3);
    struct Sel {
        int r1, c1, r2, c2;
    };
    // X and Y of one site, two X cells, a Z cell.
    for (const Sel &s : {Sel{1, 1, 1, 2}, Sel{1, 1, 2, 1}, Sel{2, 3, 2, 3}}) {
        select(t, s.r1, s.c1, s.r2, s.c2);
        auto box = guitest::whenModal(guitest::press(QMessageBox::Ok));
        release(t, Qt::Key_S);
        QVERIFY(box->shown);
        QCOMPARE(box->title, QStringLiteral("提示，操作无效..."));
        QCOMPARE(box->text, QStringLiteral("如果需要平移X，请将用鼠标选择一个x坐标；如果需要平移y，选择y的一个坐标。"));
    }
    QCOMPARE(columnTexts(t, 1), xs);
    QCOMPARE(columnTexts(t, 2), ys);
    QCOMPARE(columnTexts(t, 3), zs);
    // Outside the coordinate columns the key does not reach the tool at all.
    select(t, 2, 4, 2, 4);
    auto none = guitest::whenModal(guitest::press(QMessageBox::Ok), nullptr, 300);
    release(t, Qt::Key_S);
    QTest::qWait(350);
    QVERIFY(!none->shown);
}

void TestTableToolsPages::v8CancelledAmountStopsTheShift()
{
    openV8Page();
    QVERIFY(v8Table && v8Table->rowCount() == 5);
    TabWidget_Lfs *t = v8Table;
    setShiftAmount(v8, 30);
    QCOMPARE(v8->shiftAmount(), 30.0);
    auto cancel = guitest::whenModal([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    v8->on_popmenu_set_shiftx();
    QVERIFY(cancel->shown);
    QCOMPARE(v8->shiftAmount(), 0.0);
    const QStringList xs = columnTexts(t, 1);
    select(t, 2, 1, 2, 1);
    release(t, Qt::Key_S);
    QCOMPARE(columnTexts(t, 1), xs);
}

void TestTableToolsPages::v8RestoreResetsTheAmount()
{
    openV8Page();
    QVERIFY(v8Table && v8Table->rowCount() == 5);
    setShiftAmount(v8, 12);
    QCOMPARE(v8->shiftAmount(), 12.0);
    // Back, then forward into a recovery: the restored page has no amount.
    wizard->back();
    wizard->m_settings.D2Type = 1;
    wizard->m_settings.bIsRecover = false;
    wizard->m_settings.D2FileName = root.filePath(QStringLiteral("none.@"));
    guitest::BoxAnswerer answerer;
    wizard->button(QWizard::NextButton)->click();
    answerer.stop();
    QCOMPARE(wizard->currentId(), int(PageV8Data));
    QVERIFY(wizard->m_settings.bIsRecover);
    QCOMPARE(v8->shiftAmount(), 0.0);
}

GUITEST_MAIN(TestTableToolsPages)

#include "test_tabletools_pages.moc"
