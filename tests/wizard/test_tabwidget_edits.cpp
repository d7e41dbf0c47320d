// The data table as a user meets it: refused edits made with the mouse and
// with the keyboard, and the dialogs a double-click opens.
#include "wizard/tabwidget_lfs.h"
#include "wizard/wizard_dataimport.h"

#include "boxcounter.h"
#include "guitest.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

namespace {

const QString refusedBox = QStringLiteral("信息/无效的浮点数，请重新输入。");

// Three receivers; the first measured at 8 Hz by GS1 and at 4 Hz by GS2, the
// third at 2 Hz by GS2, the second not at all.
void fillSmallSet(TabWidget_Lfs &t)
{
    define_Gs g1; g1.gsid = 0; g1.name = "GS1";
    define_Gs g2; g2.gsid = 1; g2.name = "GS2";
    define_Gs g3; g3.gsid = 2; g3.name = "GS3";
    t.m_gs = {g1, g2, g3};
    define_Ps p0; p0.psid = 0; p0.gsid = 0; p0.freq = 8.0;
    define_Ps p1; p1.psid = 1; p1.gsid = 1; p1.freq = 4.0;
    define_Ps p2; p2.psid = 2; p2.gsid = 1; p2.freq = 2.0;
    t.m_ps = {p0, p1, p2};
    define_Rx r0; r0.rxid = 0; r0.x = 12.34; r0.y = 55.0; r0.z = -3; r0.name = "A1";
    define_Rx r1; r1.rxid = 1; r1.x = 20; r1.y = 30; r1.name = "A2";
    define_Rx r2; r2.rxid = 2; r2.x = 40; r2.y = 60; r2.name = "A3";
    t.m_rx = {r0, r1, r2};
    define_Data d0; d0.did = 0; d0.psid = 0; d0.rxid = 0;
    define_Data d1; d1.did = 1; d1.psid = 1; d1.rxid = 0;
    define_Data d2; d2.did = 2; d2.psid = 2; d2.rxid = 2;
    t.m_data = {d0, d1, d2};
    t.setRowCount(4);
    t.fillRows();
}

struct Site {
    double x, y, z;
};

QVector<Site> sites(const TabWidget_Lfs &t)
{
    QVector<Site> s;
    for (const define_Rx &rx : t.m_rx)
        s.append({rx.x, rx.y, rx.z});
    return s;
}

bool operator==(const Site &a, const Site &b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

QPoint centreOf(const TabWidget_Lfs &t, int row, int column)
{
    return t.visualItemRect(t.item(row, column)).center();
}

// A double-click as the window system delivers it: press, release, then the
// double-click event in place of the second press.
void doubleClick(TabWidget_Lfs &t, int row, int column)
{
    const QPoint at = centreOf(t, row, column);
    QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(t.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(t.viewport(), Qt::LeftButton, {}, at);
}

// Types into whatever has the focus, as a user at the keyboard does: the
// first key opens the cell's editor, the rest go into it, Enter commits.
// A text typed into the current cell. A bare letter over the table is a key
// of the page's tools and opens no editor, so a text that starts with one is
// typed after the edit key, as a user would.
void typeAndEnter(const QString &text)
{
    if (qobject_cast<QTableWidget *>(QApplication::focusWidget()) && !text.isEmpty() && text.at(0).isLetter())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    for (const QChar c : text)
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

} // namespace

class TestTabWidgetEdits : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void refusedTextComesBackToItsOwnCell_data();
    void refusedTextComesBackToItsOwnCell();
    void refusedAfterAcceptedEditRestoresTheAcceptedText();
    void refusedTextCommittedByLeavingTheCell_data();
    void refusedTextCommittedByLeavingTheCell();
    void refusedProgrammaticText();
    void frequencyCellShowsTheRowsFrequencies();
    void sourceCellShowsThePicker();

private:
    std::unique_ptr<Wizard_DataImport> wizard;
    std::unique_ptr<TabWidget_Lfs> table;
};

void TestTabWidgetEdits::init()
{
    wizard.reset(new Wizard_DataImport(QString()));
    table.reset(new TabWidget_Lfs());
    table->wizard = wizard.get();
    fillSmallSet(*table);
    table->resize(760, 200);
    table->show();
    table->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(table.get()));
}

void TestTabWidgetEdits::cleanup()
{
    table.reset();
    wizard.reset();
}

// Click one cell, move with the arrow keys (or click) to another and type a
// text that is not a number: one message, the edited cell's own text back,
// no site changes and no map redraw.
void TestTabWidgetEdits::refusedTextComesBackToItsOwnCell_data()
{
    QTest::addColumn<QPoint>("clicked");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QPoint>("edited");  // (row, column)
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shownAfter");
    QTest::newRow("arrow down to the next site's X")
        << QPoint(1, 1) << QList<int>{Qt::Key_Down} << QPoint(2, 1) << "n/a" << "20.0";
    QTest::newRow("arrow right to the same site's Y")
        << QPoint(1, 1) << QList<int>{Qt::Key_Right} << QPoint(1, 2) << "n/a" << "55.0";
    QTest::newRow("two arrows to the third site's Z")
        << QPoint(1, 3) << QList<int>{Qt::Key_Down, Qt::Key_Down} << QPoint(3, 3) << "abc" << "0.0";
    QTest::newRow("clicked cell itself") << QPoint(2, 2) << QList<int>() << QPoint(2, 2) << "x1" << "30.0";
    QTest::newRow("nan reads as a number but is refused")
        << QPoint(1, 1) << QList<int>{Qt::Key_Down} << QPoint(2, 1) << "nan" << "20.0";
    QTest::newRow("a name into the source column")
        << QPoint(1, 1) << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}
        << QPoint(1, 6) << "GS2" << "GS1";
    QTest::newRow("a name into the clicked source cell")
        << QPoint(1, 6) << QList<int>() << QPoint(1, 6) << "GS2" << "GS1";
    QTest::newRow("a name into an empty source cell")
        << QPoint(2, 5) << QList<int>{Qt::Key_Right} << QPoint(2, 6) << "GS2" << "";
}

void TestTabWidgetEdits::refusedTextComesBackToItsOwnCell()
{
    QFETCH(QPoint, clicked);
    QFETCH(QList<int>, keys);
    QFETCH(QPoint, edited);
    QFETCH(QString, typed);
    QFETCH(QString, shownAfter);
    TabWidget_Lfs &t = *table;
    const QVector<Site> before = sites(t);
    QSignalSpy plot(wizard.get(), &Wizard_DataImport::plotRx);

    QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, centreOf(t, clicked.x(), clicked.y()));
    for (int key : keys)
        QTest::keyClick(&t, Qt::Key(key));
    QCOMPARE(t.currentRow(), edited.x());
    QCOMPARE(t.currentColumn(), edited.y());

    guitest::BoxCounter counter;
    typeAndEnter(typed);
    QTest::qWait(400);
    QCOMPARE(counter.boxes(), QStringList{refusedBox});
    QCOMPARE(t.item(edited.x(), edited.y())->text(), shownAfter);
    QVERIFY(sites(t) == before);
    QCOMPARE(plot.count(), 0);
}

// The editor also commits when the user leaves the cell with Tab or a click
// on another cell; the refused text still comes back to its own cell.
void TestTabWidgetEdits::refusedTextCommittedByLeavingTheCell_data()
{
    QTest::addColumn<bool>("byClick");
    QTest::newRow("Tab") << false;
    QTest::newRow("a click on another site's cell") << true;
}

void TestTabWidgetEdits::refusedTextCommittedByLeavingTheCell()
{
    QFETCH(bool, byClick);
    TabWidget_Lfs &t = *table;
    const QVector<Site> before = sites(t);
    QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, centreOf(t, 1, 2));
    QTest::keyClick(&t, Qt::Key_Down);
    guitest::BoxCounter counter;
    for (const QChar c : QString("n/a"))
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
    if (byClick)
        QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, centreOf(t, 3, 1));
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::qWait(400);
    QCOMPARE(counter.boxes(), QStringList{refusedBox});
    QCOMPARE(t.item(2, 2)->text(), QString("30.0"));
    QVERIFY(sites(t) == before);
}

// The text that comes back is the cell's last accepted one, not the loaded one.
void TestTabWidgetEdits::refusedAfterAcceptedEditRestoresTheAcceptedText()
{
    TabWidget_Lfs &t = *table;
    QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, centreOf(t, 2, 2));
    QTest::keyClick(&t, Qt::Key_Up);
    typeAndEnter("77.5");
    QTRY_COMPARE(t.m_rx[0].y, 77.5);
    QCOMPARE(t.currentRow(), 1);

    guitest::BoxCounter counter;
    t.setCurrentCell(1, 2);
    typeAndEnter("oops");
    QTest::qWait(400);
    QCOMPARE(counter.boxes(), QStringList{refusedBox});
    QCOMPARE(t.item(1, 2)->text(), QString("77.5"));
    QCOMPARE(t.m_rx[0].y, 77.5);
    QCOMPARE(t.m_rx[1].y, 30.0);
}

// A text set from code meets the same rule as a typed one.
void TestTabWidgetEdits::refusedProgrammaticText()
{
    TabWidget_Lfs &t = *table;
    // The remembered click is on another site's cell.
    QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, centreOf(t, 1, 1));
    QCOMPARE(t.rememberedText, QString("12.3"));
    guitest::BoxCounter counter;
    t.item(3, 1)->setText("inf");
    QCOMPARE(counter.boxes(), QStringList{refusedBox});
    QCOMPARE(t.item(3, 1)->text(), QString("40.0"));
    QCOMPARE(t.m_rx[2].x, 40.0);
    QCOMPARE(t.m_rx[0].x, 12.34);
}

void TestTabWidgetEdits::frequencyCellShowsTheRowsFrequencies()
{
    TabWidget_Lfs &t = *table;
    t.setCellNumber(1, 5, 30.0);  // the line azimuth lives in row 1
    struct Case {
        int row, column;
        QList<QStringList> rows;
    };
    const QList<Case> cases = {
        {1, 4, {{"序号", "频率", "方位角"}, {"1", "8", "30"}, {"2", "4", "30"}}},
        {3, 5, {{"序号", "频率", "方位角"}, {"1", "2", "30"}}},
        {2, 4, {{"序号", "频率", "方位角"}}},  // no measurements
    };
    for (const Case &c : cases) {
        QList<QStringList> seenRows;
        QString title;
        auto seen = guitest::whenModal([&](QWidget *w) {
            title = w->windowTitle();
            if (auto *info = w->findChild<QTableWidget *>("tableWidget"))
                for (int r = 0; r < info->rowCount(); ++r) {
                    QStringList texts;
                    for (int k = 0; k < info->columnCount(); ++k)
                        texts << (info->item(r, k) ? info->item(r, k)->text() : QString());
                    seenRows << texts;
                }
            qobject_cast<QDialog *>(w)->reject();
        });
        doubleClick(t, c.row, c.column);
        QVERIFY(seen->shown);
        QCOMPARE(seen->className, QString("Dlg_Info"));
        QCOMPARE(title, QString("频率方位角信息"));
        QCOMPARE(seenRows, c.rows);
        // The double-click opened the table, not the cell's editor.
        QTest::qWait(20);
        QVERIFY(!t.viewport()->findChild<QLineEdit *>());
    }
    // Typing still edits such a cell.
    t.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    t.setFocus();
    t.setCurrentCell(2, 4);
    typeAndEnter("16");
    QTRY_COMPARE(t.item(2, 4)->text(), QString("16"));
}

void TestTabWidgetEdits::sourceCellShowsThePicker()
{
    TabWidget_Lfs &t = *table;
    const QVector<Site> before = sites(t);
    QSignalSpy plot(wizard.get(), &Wizard_DataImport::plotRx);
    QStringList offered;
    int preselected = -2;
    auto seen = guitest::whenModal([&](QWidget *w) {
        auto *combo = w->findChild<QComboBox *>("comboBox");
        for (int i = 0; i < combo->count(); ++i)
            offered << combo->itemText(i);
        preselected = combo->currentIndex();
        combo->setCurrentIndex(1);
        w->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    doubleClick(t, 1, 6);
    QVERIFY(seen->shown);
    QCOMPARE(seen->className, QString("Dlg_GeSelect"));
    QCOMPARE(offered, (QStringList{"GS1", "GS2"}));  // the row's transmitters only
    QCOMPARE(preselected, 0);
    // The pick is shown, not applied: cell, records and map stay as they were.
    QCOMPARE(t.item(1, 6)->text(), QString("GS1"));
    QCOMPARE(t.m_ps[0].gsid, qint16(0));
    QCOMPARE(t.m_ps[1].gsid, qint16(1));
    QVERIFY(sites(t) == before);
    QCOMPARE(plot.count(), 0);
    QTest::qWait(20);
    QVERIFY(!t.viewport()->findChild<QLineEdit *>());
}

int main(int argc, char **argv)
{
    guitest::Sandbox sandbox;
    QApplication app(argc, argv);
    TestTabWidgetEdits test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_tabwidget_edits.moc"
