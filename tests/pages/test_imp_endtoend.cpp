// A .imp import from the first page to the written files, driven as a user
// would: the .imp kind, new data, a binary .imp file of a controlled source
// and a text .imp file of natural-field data (its name in Chinese) added
// through the file dialog, one coordinate corrected in its table, Finish with
// the output dialog. The two work methods give the notice and two .imp files,
// each with its own transmitters, frequencies and measurements, numbered by
// its own positions, and every receiver, and one "_Rx.txt"; the test works the expected records out
// from its own fixtures. A Finish that failed to write leaves the tables as
// they were, so the next Finish with the swap asked swaps once. Data without
// transmitters is refused with "Gs Flags BAD" and writes nothing. Two
// methods' transmitters of one geometry stay two, each file with its own
// measurements; a damaged file's records that name nothing are left out and
// counted in one box, and a file whose measurements all name nothing counts
// as one without measurements.
#include "formats/impfile.h"
#include "import/datakinds.h"
#include "model/datatypes.h"
#include "model/surveyset.h"
#include "pages/wizardpage_impdata.h"
#include "wizard/tabwidget_lfs.h"
#include "wizard/wizard_dataimport.h"

#include "finishfiles.h"
#include "guitest.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstdio>

namespace {

// Two natural-field blocks (1000 and 100) at the same two sites; the reader
// turns the z line's elevations into depths.
const QByteArray textImp = R"(Quandrell text exchange file
Unit: [V/m]/[T] :
Sign: -1 :
2
1000 4 2
100 200
10 20
-5 -6
Re(Zxy) Im(Zxy) Re(Zyx) Im(Zyx)
P1 1.5 -2.5 3.5 -4.5
0.1 0.2 0.3 0.4
P2 5 6 7 8
0.5 0.6 0.7 0.8
100 4 2
100 200
10 20
-5 -6
Re(Zxy) Im(Zxy) Re(Zyx) Im(Zyx)
P1 11.5 -12.5 13.5 -14.5
1.1 1.2 1.3 1.4
P2 15 16 17 18
1.5 1.6 1.7 1.8
)";

const double textValues[2][2][4] = {{{1.5, -2.5, 3.5, -4.5}, {5, 6, 7, 8}}, {{11.5, -12.5, 13.5, -14.5}, {15, 16, 17, 18}}};
const double textErrors[2][2][4] = {{{0.1, 0.2, 0.3, 0.4}, {0.5, 0.6, 0.7, 0.8}}, {{1.1, 1.2, 1.3, 1.4}, {1.5, 1.6, 1.7, 1.8}}};
const double textFreqs[2] = {1000.0, 100.0};

// The binary file: one grounded-wire source of method 2, two frequencies,
// three receivers and "Ex Only" measurements (two components).
constexpr int binRx = 3;
constexpr int binFreq = 2;
const double binFreqs[binFreq] = {1.0, 8.0};
constexpr double editedX = 250.5;

double binValue(int r, int f, int k)
{
    return 100.0 * r + 10.0 * f + k + 0.25;
}

double binError(int r, int k)
{
    return 0.01 * (k + 1) + r;
}

define_Gs groundedWire()
{
    define_Gs g;
    g.gsid = 0;
    g.flag = QStringLiteral("2");
    g.x = 500.0;
    g.y = 600.0;
    g.z = 0.0;
    g.angle3 = 30.0;
    g.txlx = 1000.0;
    g.txly = 0.0;
    return g;
}

void writeBinaryImp(const QString &path, bool withSource)
{
    QVector<define_Gs> gs;
    if (withSource)
        gs << groundedWire();
    QVector<define_Ps> ps;
    for (int f = 0; f < binFreq; ++f) {
        define_Ps p;
        p.psid = qint16(f);
        p.gsid = 0;
        p.freq = binFreqs[f];
        p.moment = 1000.0;
        ps << p;
    }
    QVector<define_Rx> rx;
    for (int r = 0; r < binRx; ++r) {
        define_Rx x;
        x.rxid = qint16(r);
        x.name = QStringLiteral("R%1").arg(r + 1);
        x.x = 1000.0 + 100.0 * r;
        x.y = 2000.0;
        x.z = 10.0 + 2.0 * r;
        rx << x;
    }
    QVector<define_Data> data;
    for (int r = 0; r < binRx; ++r) {
        for (int f = 0; f < binFreq; ++f) {
            define_Data d;
            d.did = qint16(data.size());
            d.psid = qint16(f);
            d.rxid = qint16(r);
            d.dtid = 2;
            d.mask = 1;
            for (int k = 0; k < 2; ++k) {
                d.value[k] = binValue(r, f, k);
                d.err[k] = binError(r, k);
            }
            data << d;
        }
    }
    QVERIFY(WriteIMPFile(path, gs, ps, rx, {standardDataType(2)}, data));
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct Point {
    QString name;
    double x, y, z;
};

// The receivers of the merge: the binary file's, then the text file's
// (elevations turned into depths, the corrected X).
QVector<Point> mergedReceivers()
{
    QVector<Point> rx;
    for (int r = 0; r < binRx; ++r)
        rx << Point{QStringLiteral("R%1").arg(r + 1), 1000.0 + 100.0 * r, 2000.0, 10.0 + 2.0 * r};
    rx << Point{QStringLiteral("P1"), 100.0, 10.0, 5.0} << Point{QStringLiteral("P2"), editedX, 20.0, 6.0};
    return rx;
}

// A binary .imp file written from the set as the test builds it, every id as
// it stands, whether it names a record or not (a damaged file).
void writeImpSet(const QString &path, const SurveySet &s)
{
    QVERIFY(WriteIMPFile(path, s.gs, s.ps, s.rx, s.dt, s.data));
}

define_Gs sourceOfMethod(qint16 gsid, const char *flag)
{
    define_Gs g = groundedWire();
    g.gsid = gsid;
    g.flag = QLatin1String(flag);
    return g;
}

define_Ps frequencyOf(qint16 psid, qint16 gsid, double freq)
{
    define_Ps p;
    p.psid = psid;
    p.gsid = gsid;
    p.freq = freq;
    p.moment = 1000.0;
    return p;
}

define_Rx receiverAt(qint16 rxid, double x)
{
    define_Rx r;
    r.rxid = rxid;
    r.name = QStringLiteral("R%1").arg(x);
    r.x = x;
    r.y = 2000.0;
    return r;
}

// A measurement told apart from the others by its tag in value slot 0.
define_Data taggedMeasurement(qint16 psid, qint16 rxid, double tag)
{
    define_Data d;
    d.psid = psid;
    d.rxid = rxid;
    d.dtid = 2;
    d.mask = 1;
    d.value[0] = tag;
    return d;
}

// The tags of a file's measurements in file order, each checked to name a
// frequency of the file whose transmitter is of the method.
QVector<double> tagsOfMethod(const SurveySet &file, const QString &flag)
{
    QVector<double> tags;
    for (const define_Data &d : file.data) {
        if (d.psid < 0 || d.psid >= file.ps.size())
            return {-1};
        const define_Ps &p = file.ps[d.psid];
        if (p.gsid < 0 || p.gsid >= file.gs.size() || file.gs[p.gsid].flag != flag)
            return {-2};
        tags << d.value[0];
    }
    return tags;
}

// What one method's written file holds: its one transmitter, its
// frequencies and the tags of its measurements, with every receiver.
struct MethodFile {
    QString path, flag;
    QVector<double> freqs, tags;
};

void checkMethodFiles(const QVector<MethodFile> &files, int receivers)
{
    for (const MethodFile &w : files) {
        const SurveySet file = finishfiles::readImp(w.path);
        QCOMPARE(finishfiles::idFaults(file).join("; "), QString());
        QCOMPARE(file.gs.size(), 1);
        QCOMPARE(file.gs[0].flag, w.flag);
        QVector<double> freqs;
        for (const define_Ps &p : file.ps)
            freqs << p.freq;
        QCOMPARE(freqs, w.freqs);
        QCOMPARE(file.rx.size(), receivers);
        QCOMPARE(tagsOfMethod(file, w.flag), w.tags);
    }
}

// The coordinate file of the receivers, as Finish writes it (no name column).
QByteArray coordinateFile(const QVector<Point> &points)
{
    QVector<finishfiles::Point> xyz;
    for (const Point &p : points)
        xyz << finishfiles::Point{p.x, p.y, p.z};
    return finishfiles::coordinateFile(xyz);
}

} // namespace

class TestImpEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void init();
    void twoMethods_data();
    void twoMethods();
    void withoutTransmitterNothingIsWritten();
    void methodsSharingGeometryKeepTheirMeasurements();
    void recordsNamingNothingAreLeftOutAndTold();
    void measurementsAllNamingNothingAreNone();

private:
    QTemporaryDir root;
    // Page 0 the .imp kind, page 1 new data: the .imp data page.
    WizardPage_ImpData *driveToPage(Wizard_DataImport *wizard);
    // The files through the add dialog; the boxes of the run.
    QStringList addFiles(Wizard_DataImport *wizard, const QStringList &paths);
    // Finish answered with the output dialog: browse to chosen, the swap box
    // ticked when asked, OK. The message boxes that follow are answered with
    // OK (Yes for a question) and returned as "title/text".
    QStringList finish(Wizard_DataImport *wizard, const QString &chosen, bool swap);
    // Finish with the output dialog cancelled.
    void cancelledFinish(Wizard_DataImport *wizard);
    void checkFile(const SurveySet &file, bool controlledSource, const QVector<Point> &rx);
};

void TestImpEndToEnd::init()
{
    guitest::Sandbox::clearStore(QStringLiteral("ORVE"), QStringLiteral("Wizard"));
}

WizardPage_ImpData *TestImpEndToEnd::driveToPage(Wizard_DataImport *wizard)
{
    wizard->show();
    if (wizard->currentId() != PageKind)
        return nullptr;
    guitest::clickRadio(wizard->currentPage()->findChild<QRadioButton *>(QStringLiteral("radioButton_4")));
    if (wizard->m_settings.D1Type != KindImp)
        return nullptr;
    wizard->button(QWizard::NextButton)->click();
    guitest::clickRadio(wizard->currentPage()->findChild<QRadioButton *>(QStringLiteral("radio_NewData")));
    wizard->button(QWizard::NextButton)->click();
    if (wizard->currentId() != PageImpData)
        return nullptr;
    return qobject_cast<WizardPage_ImpData *>(wizard->currentPage());
}

QStringList TestImpEndToEnd::addFiles(Wizard_DataImport *wizard, const QStringList &paths)
{
    const guitest::AddRun run = guitest::addThroughDialog(wizard, paths);
    if (!run.dialogShown)
        qWarning("the add dialog did not open");
    if (run.dialogTitle != QStringLiteral("请选择IMP文件"))
        qWarning("the add dialog is titled %s", qPrintable(run.dialogTitle));
    return run.boxes;
}

QStringList TestImpEndToEnd::finish(Wizard_DataImport *wizard, const QString &chosen, bool swap)
{
    bool browsed = false;
    auto save = guitest::whenModal([&](QWidget *w) {
        auto browse = guitest::whenModal(guitest::chooseFile(chosen), w);
        w->findChild<QPushButton *>(QStringLiteral("btn_path"))->click();
        browsed = browse->shown;
        if (swap) {
            auto *box = w->findChild<QCheckBox *>(QStringLiteral("check_change"));
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
        }
        guitest::screenshot(w, QStringLiteral("imp_e2e_save"));
        w->findChild<QPushButton *>(QStringLiteral("btn_ok"))->click();
    });
    guitest::BoxAnswerer answerer;
    wizard->button(QWizard::FinishButton)->click();
    QTest::qWait(400);
    if (!save->shown || save->title != QStringLiteral("保存数据") || !browsed)
        qWarning("the output dialog was not answered");
    return answerer.stop();
}

void TestImpEndToEnd::cancelledFinish(Wizard_DataImport *wizard)
{
    auto cancelled = guitest::whenModal(
        [](QWidget *w) { w->findChild<QPushButton *>(QStringLiteral("btn_cancel"))->click(); });
    wizard->button(QWizard::FinishButton)->click();
    QVERIFY(cancelled->shown);
    QCOMPARE(cancelled->title, QStringLiteral("保存数据"));
}

// One method's file: its transmitter and frequencies, every receiver, both
// data types and all ten measurements with their merged ids.
void TestImpEndToEnd::checkFile(const SurveySet &file, bool controlledSource, const QVector<Point> &rx)
{
    // Each method's file is numbered by its own positions.
    QCOMPARE(finishfiles::idFaults(SurveySet{file.gs, file.ps, file.rx, file.dt, file.data}).join("; "), QString());
    QCOMPARE(file.gs.size(), 1);
    const define_Gs &g = file.gs[0];
    QCOMPARE(g.gsid, qint16(0));
    if (controlledSource) {
        const define_Gs want = groundedWire();
        QCOMPARE(g.flag, QStringLiteral("2"));
        QCOMPARE(g.x, want.x);
        QCOMPARE(g.y, want.y);
        QCOMPARE(g.angle3, want.angle3);
        QCOMPARE(g.txlx, want.txlx);
    } else {
        QCOMPARE(g.flag, QStringLiteral("0"));
        QCOMPARE(g.x, 0.0);
        QCOMPARE(g.y, 0.0);
        QCOMPARE(g.txlx, 0.0);
    }
    QCOMPARE(file.ps.size(), 2);
    for (int f = 0; f < 2; ++f) {
        const define_Ps &p = file.ps[f];
        QCOMPARE(p.psid, qint16(f));
        QCOMPARE(p.gsid, qint16(0));
        QCOMPARE(p.freq, controlledSource ? binFreqs[f] : textFreqs[f]);
        QCOMPARE(p.moment, controlledSource ? 1000.0 : 1.0);
    }
    // Every receiver in both files, so the ids match the one "_Rx.txt".
    QCOMPARE(file.rx.size(), rx.size());
    for (int r = 0; r < rx.size(); ++r) {
        QCOMPARE(file.rx[r].rxid, qint16(r));
        QCOMPARE(file.rx[r].name, rx[r].name);
        QCOMPARE(file.rx[r].x, rx[r].x);
        QCOMPARE(file.rx[r].y, rx[r].y);
        QCOMPARE(file.rx[r].z, rx[r].z);
    }
    QCOMPARE(file.dt.size(), 2);
    QCOMPARE(file.dt[0].dtid, qint16(2));
    QCOMPARE(file.dt[1].dtid, qint16(34));

    // Only the method's own measurements: the binary file's six in the
    // controlled-source file, the text file's four in the other.
    int did = 0;
    if (controlledSource) {
        QCOMPARE(file.data.size(), binRx * binFreq);
        for (int r = 0; r < binRx; ++r) {
            for (int f = 0; f < binFreq; ++f, ++did) {
                const define_Data &d = file.data[did];
                QCOMPARE(d.did, qint16(did));
                QCOMPARE(d.psid, qint16(f));
                QCOMPARE(d.rxid, qint16(r));
                QCOMPARE(d.dtid, qint16(2));
                QCOMPARE(d.mask, qint16(1));
                for (int k = 0; k < 2; ++k) {
                    QCOMPARE(d.value[k], binValue(r, f, k));
                    QCOMPARE(d.err[k], binError(r, k));
                }
            }
        }
        return;
    }
    QCOMPARE(file.data.size(), 4);
    for (int block = 0; block < 2; ++block) {
        for (int site = 0; site < 2; ++site, ++did) {
            const define_Data &d = file.data[did];
            QCOMPARE(d.did, qint16(did));
            QCOMPARE(d.psid, qint16(block));
            QCOMPARE(d.rxid, qint16(binRx + site));
            QCOMPARE(d.dtid, qint16(34));
            QCOMPARE(d.mask, qint16(1));
            for (int k = 0; k < 4; ++k) {
                QCOMPARE(d.value[k], textValues[block][site][k]);
                QCOMPARE(d.err[k], textErrors[block][site][k]);
            }
        }
    }
}

void TestImpEndToEnd::twoMethods_data()
{
    QTest::addColumn<bool>("swap");
    QTest::newRow("without swap") << false;
    // The first Finish fails at the coordinate file; the second swaps once.
    QTest::newRow("swap after a failed write") << true;
}

void TestImpEndToEnd::twoMethods()
{
    QFETCH(bool, swap);
    const QString dir = root.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
    QVERIFY(QDir().mkpath(dir + QStringLiteral("/out")));
    const QString binPath = dir + QStringLiteral("/line1.imp");
    const QString textPath = dir + QStringLiteral("/测线二.imp");
    writeBinaryImp(binPath, true);
    writeBytes(textPath, textImp);

    Wizard_DataImport wizard{QString()};
    WizardPage_ImpData *page = driveToPage(&wizard);
    QVERIFY(page);

    QCOMPARE(addFiles(&wizard, {binPath, textPath}), QStringList());
    QCOMPARE(page->tabs()->count(), 2);
    QCOMPARE(page->paths(), (QVector<QString>{binPath, textPath}));
    QCOMPARE(page->tabs()->tabText(1), QStringLiteral("测线二.imp"));
    QCOMPARE(wizard.defPath, dir);
    QCOMPARE(page->tableAt(0)->m_rx.size(), binRx);
    QCOMPARE(page->tableAt(0)->m_data.size(), binRx * binFreq);
    TabWidget_Lfs *textTable = page->tableAt(1);
    QCOMPARE(textTable->m_rx.size(), 2);
    QCOMPARE(textTable->m_data.size(), 4);
    QVERIFY(wizard.button(QWizard::FinishButton)->isEnabled());
    QVERIFY(wizard.button(QWizard::FinishButton)->isVisible());

    // The X of P2 corrected in its cell, as a user types it.
    QTest::mouseClick(page->tabs()->tabBar(), Qt::LeftButton, {}, page->tabs()->tabBar()->tabRect(1).center());
    QCOMPARE(page->tabs()->currentIndex(), 1);
    QCOMPARE(textTable->item(2, 1)->text(), QStringLiteral("200.0"));
    const QPoint at = textTable->visualItemRect(textTable->item(2, 1)).center();
    QTest::mouseClick(textTable->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(textTable->viewport(), Qt::LeftButton, {}, at);
    auto *editor = textTable->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QString::number(editedX, 'f', 1));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(textTable->m_rx[1].x, editedX);
    guitest::screenshot(&wizard, QStringLiteral("imp_e2e_data"));
    const QVector<define_Rx> tableRxBefore = textTable->m_rx;

    // A cancelled output dialog writes nothing and changes nothing.
    cancelledFinish(&wizard);
    QVERIFY(wizard.isVisible());
    QVERIFY(wizard.m_data.isEmpty());
    QVERIFY(QDir(dir + QStringLiteral("/out")).isEmpty());

    const QString notice = QStringLiteral("/目前的数据来自不同工作类型，这些数据将被按照方法保存到不同的文件中.");
    if (swap) {
        // A folder where the coordinate file must go: asked about, then named as unwritable.
        const QString blocked = dir + QStringLiteral("/out/First_Rx.txt");
        QVERIFY(QDir().mkpath(blocked));
        const QStringList boxes = finish(&wizard, dir + QStringLiteral("/out/First"), true);
        QCOMPARE(boxes, (QStringList{QStringLiteral("确认覆盖/文件已存在，是否确认覆盖？"), notice,
                                     QStringLiteral("信息/无法写入文件：\n%1\n数据未能完整保存。").arg(blocked)}));
        QVERIFY(wizard.isVisible());
        QCOMPARE(wizard.currentId(), int(PageImpData));
        // The tables keep their coordinates; the wizard holds the swapped merge.
        QCOMPARE(textTable->m_rx[1].x, tableRxBefore[1].x);
        QCOMPARE(textTable->m_rx[1].y, tableRxBefore[1].y);
        QCOMPARE(wizard.m_rx.size(), binRx + 2);
        QCOMPARE(wizard.m_rx[binRx + 1].x, tableRxBefore[1].y);
        QCOMPARE(wizard.m_rx[binRx + 1].y, tableRxBefore[1].x);
    }

    const QString chosen = dir + QStringLiteral("/out/Survey");
    QCOMPARE(finish(&wizard, chosen, swap), QStringList{notice});
    QTRY_VERIFY(!wizard.isVisible());
    QCOMPARE(textTable->m_rx[1].x, tableRxBefore[1].x);

    QVector<Point> rx = mergedReceivers();
    if (swap) {
        for (Point &p : rx)
            std::swap(p.x, p.y);
    }
    checkFile(finishfiles::readImp(chosen + QStringLiteral(".imp")), true, rx);
    checkFile(finishfiles::readImp(chosen + QStringLiteral("_Mod3DMT_2.imp")), false, rx);
    QCOMPARE(finishfiles::readAll(chosen + QStringLiteral("_Rx.txt")), coordinateFile(rx));
    QStringList written = QDir(dir + QStringLiteral("/out")).entryList(QDir::Files);
    written.removeAll(QStringLiteral("First.imp"));
    written.removeAll(QStringLiteral("First_Mod3DMT_2.imp"));
    QCOMPARE(written, (QStringList{QStringLiteral("Survey.imp"), QStringLiteral("Survey_Mod3DMT_2.imp"),
                                   QStringLiteral("Survey_Rx.txt")}));
}

void TestImpEndToEnd::withoutTransmitterNothingIsWritten()
{
    const QString dir = root.filePath(QStringLiteral("nosource"));
    QVERIFY(QDir().mkpath(dir + QStringLiteral("/out")));
    const QString binPath = dir + QStringLiteral("/无源.imp");
    writeBinaryImp(binPath, false);

    Wizard_DataImport wizard{QString()};
    WizardPage_ImpData *page = driveToPage(&wizard);
    QVERIFY(page);
    // Finish without a table is refused by the page's check.
    QVERIFY(!page->validatePage());
    wizard.button(QWizard::FinishButton)->click();
    QVERIFY(wizard.isVisible());

    QCOMPARE(addFiles(&wizard, {binPath}), QStringList());
    QCOMPARE(page->tabs()->count(), 1);
    QCOMPARE(page->tableAt(0)->m_gs.size(), 0);
    QCOMPARE(page->tableAt(0)->m_data.size(), binRx * binFreq);
    const QVector<define_Rx> tableRx = page->tableAt(0)->m_rx;

    // Twice with the swap asked: each refused, nothing written, the merge swapped once.
    for (int run = 0; run < 2; ++run) {
        QCOMPARE(finish(&wizard, dir + QStringLiteral("/out/None"), true),
                 QStringList{QStringLiteral("信息/Gs Flags BAD")});
        QVERIFY(wizard.isVisible());
        QVERIFY(QDir(dir + QStringLiteral("/out")).isEmpty());
        QCOMPARE(page->tableAt(0)->m_rx[0].x, tableRx[0].x);
        QCOMPARE(wizard.m_rx.size(), binRx);
        QCOMPARE(wizard.m_rx[0].x, tableRx[0].y);
        QCOMPARE(wizard.m_rx[0].y, tableRx[0].x);
    }
}

void TestImpEndToEnd::methodsSharingGeometryKeepTheirMeasurements()
{
    // A natural-field file and a controlled-source file whose transmitters
    // have the same place, angles and size, with the same two frequencies
    // and a receiver at the same place. Each method's file holds its own
    // transmitter and only its own measurements (tags 1x and 2x).
    const QString dir = root.filePath(QStringLiteral("samegeometry"));
    QVERIFY(QDir().mkpath(dir + QStringLiteral("/out")));
    const struct {
        const char *name, *flag;
        double secondX, tag;
    } files[] = {{"natural.imp", "0", 1100.0, 10.0}, {"controlled.imp", "2", 1200.0, 20.0}};
    QStringList paths;
    for (const auto &f : files) {
        SurveySet s;
        s.gs << sourceOfMethod(0, f.flag);
        s.ps << frequencyOf(0, 0, 8.0) << frequencyOf(1, 0, 1.0);
        s.rx << receiverAt(0, 1000.0) << receiverAt(1, f.secondX);
        s.dt << standardDataType(2);
        s.data << taggedMeasurement(0, 0, f.tag + 1) << taggedMeasurement(0, 1, f.tag + 2)
               << taggedMeasurement(1, 0, f.tag + 3) << taggedMeasurement(1, 1, f.tag + 4);
        paths << dir + QLatin1Char('/') + QLatin1String(f.name);
        writeImpSet(paths.last(), s);
    }

    Wizard_DataImport wizard{QString()};
    QVERIFY(driveToPage(&wizard));
    QCOMPARE(addFiles(&wizard, paths), QStringList());
    const QString chosen = dir + QStringLiteral("/out/Survey");
    QCOMPARE(finish(&wizard, chosen, false),
             QStringList{QStringLiteral("/目前的数据来自不同工作类型，这些数据将被按照方法保存到不同的文件中.")});
    QTRY_VERIFY(!wizard.isVisible());

    checkMethodFiles({{chosen + QStringLiteral(".imp"), QStringLiteral("0"), {8, 1}, {11, 12, 13, 14}},
                      {chosen + QStringLiteral("_Mod3DCS_2.imp"), QStringLiteral("2"), {8, 1}, {21, 22, 23, 24}}},
                     3);
}

void TestImpEndToEnd::recordsNamingNothingAreLeftOutAndTold()
{
    // A damaged file of two methods: frequencies 8 and 2 Hz name no
    // transmitter, measurements name a receiver or a frequency that is not
    // there. The sound records are written, each method's to its file, and
    // one box after the files tells what was left out of all of them: two
    // frequencies and six measurements (two of them 8 Hz's, one 2 Hz's).
    const QString dir = root.filePath(QStringLiteral("damaged"));
    QVERIFY(QDir().mkpath(dir + QStringLiteral("/out")));
    SurveySet s;
    s.gs << sourceOfMethod(0, "2") << sourceOfMethod(1, "0");
    s.gs[1].x = 5000.0;
    s.ps << frequencyOf(0, 0, 1.0) << frequencyOf(1, 5, 8.0) << frequencyOf(2, 0, 64.0) << frequencyOf(3, 1, 10.0)
         << frequencyOf(4, 6, 2.0);
    s.rx << receiverAt(0, 1000.0) << receiverAt(1, 1100.0);
    s.dt << standardDataType(2);
    s.data << taggedMeasurement(0, 0, 1) << taggedMeasurement(0, 1, 2)    // sound
           << taggedMeasurement(1, 0, 90) << taggedMeasurement(1, 1, 91)  // of 8 Hz
           << taggedMeasurement(2, 0, 3)                                  // sound
           << taggedMeasurement(2, 7, 92)                                 // receiver 7
           << taggedMeasurement(9, 0, 93)                                 // frequency 9
           << taggedMeasurement(3, 1, 4)                                  // sound
           << taggedMeasurement(3, 8, 94)                                 // receiver 8
           << taggedMeasurement(4, 0, 95);                                // of 2 Hz
    const QString path = dir + QStringLiteral("/损坏.imp");
    writeImpSet(path, s);

    Wizard_DataImport wizard{QString()};
    QVERIFY(driveToPage(&wizard));
    QCOMPARE(addFiles(&wizard, {path}), QStringList());
    const QString chosen = dir + QStringLiteral("/out/Survey");
    QCOMPARE(finish(&wizard, chosen, false),
             (QStringList{QStringLiteral("/目前的数据来自不同工作类型，这些数据将被按照方法保存到不同的文件中."),
                          QStringLiteral("信息/2 个频点和 6 条测量数据引用的发射源、频点或测点不存在，未写入文件。")}));
    QTRY_VERIFY(!wizard.isVisible());

    checkMethodFiles({{chosen + QStringLiteral(".imp"), QStringLiteral("2"), {1, 64}, {1, 2, 3}},
                      {chosen + QStringLiteral("_Mod3DMT_2.imp"), QStringLiteral("0"), {10}, {4}}},
                     2);
}

void TestImpEndToEnd::measurementsAllNamingNothingAreNone()
{
    // A file with a transmitter and a frequency whose every measurement
    // names a receiver or a frequency that is not there: a table without
    // measurements. Finish after the output dialog writes nothing, says
    // nothing and keeps the wizard open.
    const QString dir = root.filePath(QStringLiteral("nothingnamed"));
    QVERIFY(QDir().mkpath(dir + QStringLiteral("/out")));
    SurveySet s;
    s.gs << sourceOfMethod(0, "2");
    s.ps << frequencyOf(0, 0, 1.0);
    s.rx << receiverAt(0, 1000.0);
    s.dt << standardDataType(2);
    s.data << taggedMeasurement(0, 3, 1) << taggedMeasurement(4, 0, 2);
    const QString path = dir + QStringLiteral("/none.imp");
    writeImpSet(path, s);

    Wizard_DataImport wizard{QString()};
    WizardPage_ImpData *page = driveToPage(&wizard);
    QVERIFY(page);
    QCOMPARE(addFiles(&wizard, {path}), QStringList());
    QCOMPARE(page->tableAt(0)->m_data.size(), 2);
    QCOMPARE(finish(&wizard, dir + QStringLiteral("/out/None"), false), QStringList());
    QVERIFY(wizard.isVisible());
    QCOMPARE(wizard.currentId(), int(PageImpData));
    QVERIFY(QDir(dir + QStringLiteral("/out")).isEmpty());
}

GUITEST_MAIN(TestImpEndToEnd)

#include "test_imp_endtoend.moc"
