// The data table: its rows, its edit rules and the reader dispatch by kind of data.
#include "wizard/tabwidget_lfs.h"
#include "import/datafiles.h"
#include "wizard/wizard_dataimport.h"
#include "formats/edifile.h"
#include "formats/impfile.h"

#include <QHeaderView>

#include "guitest.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The target is removed first because QFile::copy will not overwrite an existing file. A failed
// copy is recorded as a failure, but QVERIFY only returns from this helper, so the calling test
// goes on.
void copyFixture(const QString &from, const QString &to)
{
    QFile::remove(to);
    QVERIFY(QFile::copy(from, to));
}

// The path is joined to WIZARD_TEST_DATA_DIR at compile time. ediDirectory and
// receiverAddedToWizardOnce each copy it under their own names.
const QString ediFixture = QStringLiteral(WIZARD_TEST_DATA_DIR "/edi/three_freq.edi");

// The file is truncated and written as raw bytes. It is closed when f goes out of scope, so the
// text is on disk before the caller reads the folder.
void writeText(const QString &path, const QByteArray &text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

class TestTabWidgetLfs : public QObject {
    Q_OBJECT

private slots:
    void init();
    void rowsShowTheDataSet();
    void editRules();
    void ediDirectory();
    void langfangPairs();
    void impTextFallsBackToBinary();
    void unsupportedKindStaysEmpty();
    void receiverAddedToWizardOnce();
    void directoryHelpers();

private:
    // A single temporary folder serves every test function of this object. The tests use
    // differently named subfolders (edi, lfs, once1, once2) so that their files never meet.
    QTemporaryDir work;
    std::unique_ptr<Wizard_DataImport> wizard;

    // A table with two receivers, the first measured by GS1 then GS2.
    void fillSmallSet(TabWidget_Lfs &t);
};

// Runs before every test function, so each one gets a fresh wizard whose kinds are all reset.
// D3DtType 33 is what ediDirectory later finds as the dtid of the loaded type record.
void TestTabWidgetLfs::init()
{
    wizard.reset(new Wizard_DataImport(QString()));
    wizard->m_settings.D2Type = 0;
    wizard->m_settings.D1Type = 0;
    wizard->m_settings.D3DataType = 0;
    wizard->m_settings.D3DtType = 33;
}

// Both measurements use receiver 0, one for each source, and receiver 1 has none. Three rows are
// one title row plus one row per receiver.
void TestTabWidgetLfs::fillSmallSet(TabWidget_Lfs &t)
{
    define_Gs g1; g1.gsid = 0; g1.name = "GS1";
    define_Gs g2; g2.gsid = 1; g2.name = "GS2";
    t.m_gs = {g1, g2};
    define_Ps p0; p0.psid = 0; p0.gsid = 0; p0.freq = 8.0;
    define_Ps p1; p1.psid = 1; p1.gsid = 1; p1.freq = 4.0;
    t.m_ps = {p0, p1};
    define_Rx r0; r0.rxid = 0; r0.x = 12.34; r0.y = 55.0; r0.z = -3; r0.name = "A1";
    define_Rx r1; r1.rxid = 1; r1.x = 20; r1.y = 30; r1.name = "A2";
    t.m_rx = {r0, r1};
    define_Data d0; d0.did = 0; d0.psid = 0; d0.rxid = 0;
    define_Data d1; d1.did = 1; d1.psid = 1; d1.rxid = 0;
    t.m_data = {d0, d1};
    t.setRowCount(3);
    t.fillRows();
}

// Row 0 holds the titles, with ItemIsEditable as its only flag and a fixed background colour.
// Numbers show one decimal, so x 12.34 reads "12.3". rowSources and rowFrequencies for receiver 0
// list both of its measurements in data order.
void TestTabWidgetLfs::rowsShowTheDataSet()
{
    TabWidget_Lfs t;
    fillSmallSet(t);
    const QStringList titles = {"点号", "测点位置 X", "测点位置 Y", "测点位置 Z", "频率", "测线方位角", "源位置信息"};
    for (int c = 0; c < 7; ++c) {
        QCOMPARE(t.item(0, c)->text(), titles[c]);
        QCOMPARE(t.item(0, c)->flags(), Qt::ItemFlags(Qt::ItemIsEditable));
        QCOMPARE(t.item(0, c)->background().color(), QColor(249, 244, 254));
    }
    QCOMPARE(t.item(1, 0)->text(), QString("A1"));
    QCOMPARE(t.item(1, 0)->flags(), Qt::ItemFlags(Qt::ItemIsEditable));
    QCOMPARE(t.item(1, 1)->text(), QString("12.3"));
    QCOMPARE(t.item(1, 1)->textAlignment(), int(Qt::AlignCenter));
    QCOMPARE(t.item(1, 4)->text(), QString("8.0"));
    QCOMPARE(t.item(1, 5)->text(), QString("0"));
    QCOMPARE(t.item(1, 6)->text(), QString("GS1"));
    QCOMPARE(t.rowSources[0], (QVector<QString>{"GS1", "GS2"}));
    QCOMPARE(t.rowFrequencies[0], (QVector<double>{8.0, 4.0}));
    // A receiver without measurements has empty frequency and source cells.
    QCOMPARE(t.item(2, 4)->text(), QString());
    QCOMPARE(t.item(2, 6)->text(), QString());
    QVERIFY(t.horizontalHeader()->isHidden() && t.verticalHeader()->isHidden());

    // Row 0 can be neither selected nor edited.
    t.show();
    // Because the title items lack ItemIsSelectable, a real click on one leaves it unselected.
    // With no wizard attached, lineAzimuth reads 0.
    QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, t.visualItemRect(t.item(0, 2)).center());
    QVERIFY(!t.item(0, 2)->isSelected());
    QCOMPARE(t.lineAzimuth(), 0.0);
}

void TestTabWidgetLfs::editRules()
{
    TabWidget_Lfs t;
    // The wizard is attached before filling so that edits can emit plotRx; the spy counts those
    // emissions.
    t.wizard = wizard.get();
    fillSmallSet(t);
    QSignalSpy plot(wizard.get(), &Wizard_DataImport::plotRx);

    // Typing 100 into the X cell.
    t.show();
    QTableWidgetItem *x = t.item(1, 1);
    // The cell is clicked first so that the editor opens on it. The line edit is then found as a
    // child of the viewport, and Return commits the edit.
    QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, t.visualItemRect(x).center());
    t.editItem(x);
    auto *editor = t.viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "100");
    QCOMPARE(editor->text(), QString("100"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(t.m_rx[0].x, 100.0);  // the editor commits through a queued call
    QCOMPARE(plot.count(), 1);
    // The redraw sends the whole receiver list, so it holds both receivers and not just the edited
    // one.
    QCOMPARE(plot.last().first().value<QVector<define_Rx>>().size(), 2);

    // abc into column 2 after clicking the cell reading 55.0: refused, 55.0 back.
    QTableWidgetItem *y = t.item(1, 2);
    QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, t.visualItemRect(y).center());
    // The handler must be registered before setText, since the refusal shows a modal box that
    // would otherwise block the test. The box is answered with OK, after which the old text and
    // the record are both unchanged.
    auto seen = guitest::whenModal(guitest::press(QMessageBox::Ok));
    y->setText("abc");
    QVERIFY(seen->shown);
    QCOMPARE(seen->title, QString("信息"));
    QCOMPARE(seen->text, QString("无效的浮点数，请重新输入。"));
    QCOMPARE(y->text(), QString("55.0"));
    QCOMPARE(t.m_rx[0].y, 55.0);

    // Column 4 edits change no record but redraw the map.
    const int before = plot.count();
    // Frequency cells are checked and displayed, and they trigger a redraw, but the source
    // record's frequency stays 8.0.
    t.setCellNumber(1, 4, 12.5);
    QCOMPARE(t.item(1, 4)->text(), QString("12.5"));
    QCOMPARE(plot.count(), before + 1);
    QCOMPARE(t.m_ps[0].freq, 8.0);

    // setCellNumber goes through the same rules: a coordinate, rounded.
    t.setCellNumber(2, 3, 7.26);
    QCOMPARE(t.m_rx[1].z, 7.3);
}

void TestTabWidgetLfs::ediDirectory()
{
    const QString dir = work.filePath("edi");
    QDir().mkpath(dir);
    copyFixture(ediFixture, dir + "/b.edi");
    copyFixture(ediFixture, dir + "/a.EDI");
    QVector<QString> paths;
    // The extension match ignores case, and the names come back sorted, with full paths written to
    // the out vector. The same folder with 1 as the third argument yields nothing.
    QCOMPARE(TabWidget_Lfs::listEdiFiles(dir, &paths, 0), (QVector<QString>{"a.EDI", "b.edi"}));
    QCOMPARE(paths.first(), dir + "/a.EDI");
    QVERIFY(TabWidget_Lfs::listEdiFiles(dir, &paths, 1).isEmpty());

    wizard->m_settings.latref = 39.5;
    wizard->m_settings.lonref = 111.0;
    wizard->m_settings.D3Angle = 12.34;
    // Kind 0 loads the folder from the constructor. It copies the wizard's reference point into
    // the globals currentLatRef/currentLonRef and builds the type record from D3DtType 33 and
    // D3Angle 12.34 (shown as "12.3").
    TabWidget_Lfs t(dir, 0, wizard.get());
    QCOMPARE(currentLatRef, 39.5);
    QCOMPARE(currentLonRef, 111.0);
    QCOMPARE(t.m_dt.first().dtid, qint16(33));
    QCOMPARE(t.m_dt.first().res, QString("12.3"));
    QVERIFY(!t.m_data.isEmpty());
    QCOMPARE(t.ediPaths, (QVector<QString>{dir + "/a.EDI", dir + "/b.edi"}));
    QVERIFY(!t.m_rx.isEmpty());
    QCOMPARE(t.m_rx[0].z, -350.5);  // elevations are stored negated
    // One row per receiver plus the title row.
    QCOMPARE(t.rowCount(), t.m_rx.size() + 1);
    QCOMPARE(t.item(1, 3)->text(), QString("-350.5"));
    QCOMPARE(t.rxNames.size(), t.m_rx.size());
}

void TestTabWidgetLfs::langfangPairs()
{
    const QString dir = work.filePath("lfs");
    QDir().mkpath(dir);
    writeText(dir + "/rxy01.txt", "1 100 1\n2 200 1\n");
    writeText(dir + "/pxy01.txt", "1 10 1\n2 20 1\n");
    writeText(dir + "/rxy02.txt", "1 100 1\n");
    writeText(dir + "/pxy02.txt", "1 10 1\n");
    writeText(dir + "/rxy03.txt", "1 100 1\n");  // no partner

    QVector<QString> names, p, r;
    // Files are paired by the text after the rxy/pxy prefix. rxy03.txt has no pxy03.txt, so it is
    // left out, and the call returns 0 on success.
    QCOMPARE(findLfsFilePairs(dir, &names, &p, &r), 0);
    QCOMPARE(names, (QVector<QString>{"01.txt", "02.txt"}));
    QCOMPARE(p, (QVector<QString>{"pxy01.txt", "pxy02.txt"}));
    QCOMPARE(r, (QVector<QString>{"rxy01.txt", "rxy02.txt"}));

    // D1Type 1 and the one default transmitter in the wizard are the settings the pair reader runs
    // under here, with type code 15.
    wizard->m_settings.D1Type = 1;
    wizard->m_settings.D3DtType = 15;
    wizard->m_gs = {define_Gs()};
    TabWidget_Lfs t(dir, 2, wizard.get());
    QCOMPARE(t.m_rx.size(), 2);
    QCOMPARE(t.m_rx[0].x, 50.0);
    QCOMPARE(t.m_rx[0].y, 250.0);
    // The receiver name carries the pair's file name with a suffix, and res keeps the folder it
    // was read from.
    QCOMPARE(t.m_rx[0].name, QString("rxy01.txt_txt"));
    QCOMPARE(t.m_rx[0].res, dir);
    QCOMPARE(t.m_rx[1].x, 75.0);
    QCOMPARE(t.m_rx[1].y, 250.0);
    QVERIFY(!t.m_data.isEmpty());
}

void TestTabWidgetLfs::impTextFallsBackToBinary()
{
    define_Gs gs;
    define_Ps ps;
    define_Rx rx; rx.z = 120.0;
    define_Dt dt; dt.dtid = 15;
    define_Data d; d.dtid = 15;
    const QString file = work.filePath("binary.imp");
    // The file is written in its binary form with one record of each kind. The receiver's z of 120
    // is positive, which lets the test see whether its sign is changed.
    QVERIFY(WriteIMPFile(file, {gs}, {ps}, {rx}, {dt}, {d}));

    wizard->m_settings.D1Type = 5;
    // D1Type 5 picks the IMP reader. The file is not text, so the table still ends up with the one
    // measurement and receiver.
    TabWidget_Lfs t(file, 0, wizard.get());
    QCOMPARE(t.m_data.size(), 1);
    QCOMPARE(t.m_rx.size(), 1);
    QCOMPARE(t.m_rx[0].z, 120.0);  // the binary form keeps the file's sign
    // Title row plus the one receiver.
    QCOMPARE(t.rowCount(), 2);
}

void TestTabWidgetLfs::unsupportedKindStaysEmpty()
{
    wizard->m_settings.D2Type = 1;  // no load from the constructor
    TabWidget_Lfs t(work.path(), 0, wizard.get());
    QCOMPARE(t.rowCount(), 0);
    wizard->m_settings.D1Type = 4;
    // Kind 4 has no reader: loadFile returns -1 and leaves the rows and records untouched.
    QCOMPARE(t.loadFile(work.path()), -1);
    QCOMPARE(t.rowCount(), 0);
    QVERIFY(t.m_rx.isEmpty());
}

void TestTabWidgetLfs::receiverAddedToWizardOnce()
{
    const QString dir1 = work.filePath("once1"), dir2 = work.filePath("once2");
    QDir().mkpath(dir1);
    QDir().mkpath(dir2);
    // The same EDI file in two folders, loaded by two tables.
    copyFixture(ediFixture, dir1 + "/s.edi");
    copyFixture(ediFixture, dir2 + "/s.edi");
    wizard->m_rx.clear();
    TabWidget_Lfs t1(dir1, 0, wizard.get());
    TabWidget_Lfs t2(dir2, 1, wizard.get());
    QCOMPARE(t1.m_rx.size(), 1);
    QCOMPARE(t2.m_rx.size(), 1);
    // Each table holds its own receiver, yet the wizard's shared list gains it only once. The list
    // is cleared first so the count starts from zero.
    QCOMPARE(wizard->m_rx.size(), 1);
}

void TestTabWidgetLfs::directoryHelpers()
{
    // A trailing separator is ignored, but letter case is not. A backslash path equals its slash
    // form only where the platform separator is a backslash.
    QVERIFY(isSameDirectory("/data/line1/", "/data/line1"));
    QVERIFY(isSameDirectory("C:\\data\\line1", "C:/data/line1") == (QDir::separator() == '\\'));
    QVERIFY(!isSameDirectory("/data/Line1", "/data/line1"));
    QCOMPARE(fileDirectory("/data/line1"), QString("/data"));
    // A bare file name has "." as its folder.
    QCOMPARE(fileDirectory("site.edi"), QString("."));
}

GUITEST_MAIN(TestTabWidgetLfs)

#include "test_tabwidget_lfs.moc"
