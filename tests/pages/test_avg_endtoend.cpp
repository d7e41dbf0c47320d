// A GDP AVG import from the first page to the written files, driven as a
// user would: kind of data, new data (or a restored message naming one
// file), the data type and line azimuth, two transmitters entered through
// the transmitter form, AVG files added through the file dialog (one of them
// with a Chinese name), two coordinates corrected in the tables, Finish with
// the output dialog, with and without the swap box. The .imp and "_Rx.txt"
// files are checked against what the test works out from its own fixtures:
// the data-type conversions of the AVG columns, the exchange of x and y, the
// rotation of receivers and transmitters about the receivers' bounding-box
// centre by the line azimuth (none below 0.1 squared degrees), each
// transmitter's azimuth reduced by that angle, and every frequency's moment
// taken from its transmitter's length. Also the refusals of the options
// page, a refused data-type change that keeps the tables, the tabs rebuilt
// from a restored message and the masking of a closed file's measurements,
// and a Finish without tabs after the receiver map or a failed Finish, which
// writes the options page's transmitters each once and every measurement at
// its own receiver, masked by the closing of its own file, and a
// transmitter deleted since with its frequencies; after a new import or a
// recovery it writes nothing of the earlier merge, nor after a failed
// Finish that held no measurement.
#include "formats/impfile.h"
#include "formats/stashfile.h"
#include "model/datatypes.h"
#include "pages/optionspage.h"
#include "pages/wizardpage_avgdata.h"
#include "proto/workdata.pb.h"
#include "wizard/tabwidget_lfs.h"
#include "wizard/wizard_dataimport.h"

#include "finishfiles.h"
#include "guitest.h"
#include "transmitterform.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// One data line of an AVG file: the columns the reader uses, as written.
struct AvgLine {
    int mask;
    int station;
    double freq;
    double emag, ephz, hmag, hphz;     // E amplitude, E phase (mrad), H amplitude, H phase (mrad)
    double pemag, sephz, phmag, shphz; // %E, E phase error, %H, H phase error
};

struct AvgFixture {
    const char *name;
    QVector<AvgLine> lines;
};

// File A: stations 100, 150, 200 at 4096 Hz and 64 Hz; file B: stations 300
// and 350 at 64 Hz (shared with A) and 8 Hz.
const AvgFixture fileA{"测线一.avg",
                       {{2, 100, 4096, 1266, 132.7, 0.4754, 311.8, 9.5, 10.6, 0.4, 76.2},
                        {1, 100, 64, 3210.8, 1104.1, 0.6517, 723.8, 10.1, 10.4, 11.4, 55.2},
                        {2, 150, 4096, 2035.3, 902.7, 0.5613, 1306.8, 13.2, 13.3, 2.2, 23.4},
                        {0, 150, 64, 2962.8, 1212.6, 0.8343, 1286.8, 12.9, 89.2, 10.1, 18.9},
                        {2, 200, 4096, 1496.3, -1309.6, 1.032, 1469.4, 1.5, 73.1, 6.3, 17.8},
                        {2, 200, 64, 4416.4, 1441.9, 0.6312, 1495.5, 7.5, 8.8, 10.8, 33.1}}};
const AvgFixture fileB{"line2.avg",
                       {{2, 300, 64, 1540.1, 806.4, 1.0537, -1367.4, 9.3, 8.8, 10.8, 33.1},
                        {2, 300, 8, 4317.1, 1393.9, 1.0904, 207.3, 10.8, 22.9, 12.5, 53.8},
                        {2, 350, 64, 1370.8, -797.0, 1.195, -89.2, 12.6, 45.5, 9.7, 17.8},
                        {1, 350, 8, 4830.9, -191.5, 0.7706, -596.9, 7.7, 37.8, 5.4, 54.7}}};
// File C: stations 500 and 550, places neither A nor B holds.
const AvgFixture fileC{"line4.avg",
                       {{2, 500, 64, 1810.2, 512.3, 0.9021, -402.6, 8.1, 12.4, 9.9, 21.7},
                        {2, 550, 8, 2604.7, -233.8, 1.1173, 318.5, 11.2, 30.6, 7.3, 40.2}}};

// The corrections typed into the tables: the Y of station 150 of file A and
// the X of station 350 of file B.
constexpr double editedY150 = 260.5;
constexpr double editedX350 = 362.5;

// The two transmitters typed into the form: x, y, z, azimuth, length, width.
const guitest::GsEntry gsFirst{"5000", "1000", "10", "30", "1200", "0"};
const guitest::GsEntry gsSecond{"-3000", "2500.5", "0", "100", "800", "20"};
// Added after the first was deleted: the options page holds ids 1 and 2.
const guitest::GsEntry gsThird{"8000", "-1500", "0", "60", "650", "0"};

// The instrument's units to SI, as the AVG format defines them.
constexpr double electricFactor = 1.2732395447351628e-9;
constexpr double magneticFactor = 6.25e-7;
constexpr double milliradian = 0.001;

QByteArray fixtureText(const AvgFixture &f)
{
    QByteArray text = "\\ GDP AVG fixture\n$ ASPACE=  50.0m\n"
                      "skp Station Freq Comp Amps Emag Ephz Hmag Hphz Resistivity Phase %Emag sEphz %Hmag sHphz\n"
                      "\\-------+------+-----+----\n";
    auto n = [](double v) { return QByteArray::number(v, 'g', 10); };
    for (const AvgLine &l : f.lines)
        text += ' ' + n(l.mask) + ' ' + n(l.station) + ' ' + n(l.freq) + " ExHy 10.00 " + n(l.emag) + ' ' + n(l.ephz)
                + ' ' + n(l.hmag) + ' ' + n(l.hphz) + " 1.0e+3 100.0 " + n(l.pemag) + ' ' + n(l.sephz) + ' '
                + n(l.phmag) + ' ' + n(l.shphz) + '\n';
    return text;
}

QString writeFixture(const QString &dir, const AvgFixture &f)
{
    const QString path = dir + QLatin1Char('/') + QString::fromUtf8(f.name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write a fixture");
    file.write(fixtureText(f));
    return path;
}

struct Point {
    double x, y, z;
};

// The position of a receiver or transmitter after the swap and the rotation
// about (cx, cy): the new x axis runs along the line's azimuth, measured
// from x (north) towards y (east), so a point due east of the centre lands
// on the new x axis when the azimuth is 90.
Point turned(Point p, bool swap, bool rotate, double cx, double cy, double angle)
{
    if (swap)
        std::swap(p.x, p.y);
    if (rotate) {
        const double a = angle * M_PI / 180.0;
        const double dx = p.x - cx, dy = p.y - cy;
        p.x = std::cos(a) * dx + std::sin(a) * dy;
        p.y = std::cos(a) * dy - std::sin(a) * dx;
    }
    return p;
}

bool near(double a, double b, double tolerance = 1e-9)
{
    return std::fabs(a - b) <= tolerance * std::max(1.0, std::fabs(b));
}

// What a measurement holds in its value and error slots for the data type.
void expectedValues(const AvgLine &l, int dtType, double value[12], double err[12])
{
    for (int k = 0; k < 12; ++k) {
        value[k] = 0.0;
        err[k] = 1.0;
    }
    const double a = l.emag * electricFactor, b = l.ephz * milliradian;
    const double c = l.hmag * magneticFactor, d = l.hphz * milliradian;
    const double e = l.pemag * electricFactor / 100.0, f = l.sephz * milliradian;
    const double g = l.phmag * magneticFactor / 100.0, h = l.shphz * milliradian;
    switch (dtType) {
    case 15:
        value[0] = a;
        err[0] = err[1] = e;
        break;
    case 3:
        value[0] = a * std::cos(b);
        value[1] = a * std::sin(b);
        finishfiles::partErrors(a, e, b, f, &err[0], &err[1]);
        value[2] = c * std::cos(d);
        value[3] = c * std::sin(d);
        finishfiles::partErrors(c, g, d, h, &err[2], &err[3]);
        break;
    case 4: {
        // The quotient a/c: relative errors of amplitude add in quadrature,
        // and so do the phase errors.
        const double z = a / c;
        value[0] = z * std::cos(b - d);
        value[1] = z * std::sin(b - d);
        finishfiles::partErrors(z, std::hypot(e / c, a * g / (c * c)), b - d, std::hypot(f, h), &err[0], &err[1]);
        break;
    }
    default:
        value[0] = a * std::cos(b);
        value[1] = a * std::sin(b);
        finishfiles::partErrors(a, e, b, f, &err[0], &err[1]);
        break;
    }
}

// The merge of the files in tab order: receivers in order of first
// appearance (no two share a place), frequencies likewise, one measurement
// per data line.
struct Expected {
    QVector<Point> rx;
    QStringList rxNames;
    QVector<double> freqs;
    struct Measurement {
        int psid, rxid, mask;
        const AvgLine *line;
    };
    QVector<Measurement> data;
};

Expected expectedMerge(const QVector<const AvgFixture *> &files)
{
    Expected e;
    for (const AvgFixture *f : files) {
        QVector<int> stations;
        for (const AvgLine &l : f->lines) {
            if (!stations.contains(l.station)) {
                stations << l.station;
                Point p{double(l.station), 200.0, -0.0};
                if (f == &fileA && l.station == 150)
                    p.y = editedY150;
                if (f == &fileB && l.station == 350)
                    p.x = editedX350;
                e.rx << p;
                e.rxNames << QStringLiteral("%1_avg").arg(l.station);
            }
            if (!e.freqs.contains(l.freq))
                e.freqs << l.freq;
            const int rxid = e.rxNames.indexOf(QStringLiteral("%1_avg").arg(l.station));
            e.data << Expected::Measurement{e.freqs.indexOf(l.freq), rxid, l.mask == 2 ? 1 : 0, &l};
        }
    }
    return e;
}

Point gsPoint(const guitest::GsEntry &g)
{
    // The table's loader turns elevations into depths, the transmitters' too.
    return Point{g.x.toDouble(), g.y.toDouble(), -g.z.toDouble()};
}

using finishfiles::readImp;

// The points of a coordinate file: three numbers a line, each in a
// 15-character field after two and four blanks.
QVector<Point> readCoordinateFile(const QString &path, bool *layoutOk)
{
    QVector<Point> points;
    *layoutOk = true;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *layoutOk = false;
        return points;
    }
    const QRegularExpression line(QStringLiteral("^  ([ -]\\d\\.\\d{8}E[+-]\\d\\d)    ([ -]\\d\\.\\d{8}E[+-]\\d\\d)    "
                                                 "([ -]\\d\\.\\d{8}E[+-]\\d\\d)$"));
    for (const QByteArray &bytes : f.readAll().split('\n')) {
        if (bytes.isEmpty())
            continue;
        const QRegularExpressionMatch m = line.match(QString::fromLatin1(bytes));
        if (!m.hasMatch()) {
            *layoutOk = false;
            continue;
        }
        points << Point{m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble()};
    }
    return points;
}

QByteArray encode(const project_workdata::WorkData &message)
{
    std::string bytes;
    if (!message.SerializeToString(&bytes))
        qFatal("a test message lacks a required field");
    return QByteArray(bytes.data(), int(bytes.size()));
}

// A work-data message of GDP AVG data: the header's data type and angle and
// one sheet per path.
QString writeRecoveryMessage(const QString &path, int dtType, double angle, const QStringList &sheets)
{
    project_workdata::WorkData m;
    m.set_filetype(3);
    auto *avg = m.mutable_avg();
    avg->mutable_hder()->set_type(dtType);
    avg->mutable_hder()->set_angle(angle);
    for (const QString &p : sheets) {
        auto *sheet = avg->add_sheet();
        sheet->set_path(p.toStdString());
        sheet->set_angle(angle);
        sheet->set_gsname("3");
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write the recovery message");
    f.write(encode(m));
    return path;
}

const char *typeRadio(int dtType)
{
    switch (dtType) {
    case 15: return "radio_typeEx2";
    case 3: return "radio_typeHy";
    case 4: return "radio_typeZxy";
    default: return "radio_typeEx";
    }
}

} // namespace

class TestAvgEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void wholeImport_data();
    void wholeImport();
    void optionsRefuseMissingAndDuplicateTransmitters();
    void refusedTypeChangeKeepsTheTables();
    void restoredMessageRebuildsEveryTab();
    void closedFilesAreMaskedAndAFailedFinishCanBeRepeated();
    void transmitterCorrectedAfterLoadingReachesTheImp();
    void deletedThenAddedTransmitterIsWrittenAtItsPosition();
    void transmittersAddedAfterBackAndNextKeepTheirMoments();
    void errorSlotsWorkedByHand();
    void fileAddedAfterTheMapKeepsItsTransmitters();
    void storedAzimuthIsTheOneShownAndApplied_data();
    void storedAzimuthIsTheOneShownAndApplied();
    void finishWithoutTabsWritesTheOptionsTransmittersOnce_data();
    void finishWithoutTabsWritesTheOptionsTransmittersOnce();
    void failedFinishKeepsEachMeasurementAtItsReceiver_data();
    void failedFinishKeepsEachMeasurementAtItsReceiver();
    void earlierWorkIsGivenUpAtTheDataSourcePage_data();
    void earlierWorkIsGivenUpAtTheDataSourcePage();
    void failedFinishWithoutMeasurementsKeepsNothing();
    void transmitterDeletedAfterAFailedFinishKeepsItsFrequencies_data();
    void transmitterDeletedAfterAFailedFinishKeepsItsFrequencies();

private:
    std::unique_ptr<QTemporaryDir> root;
    std::unique_ptr<Wizard_DataImport> wizard;
    QString pathA, pathB;

    QAbstractButton *button(QWizard::WizardButton b) { return wizard->button(b); }
    void next() { button(QWizard::NextButton)->click(); }
    // Kind page: GDP AVG (unless the settings store holds it already, which
    // a click would reset to the kind's defaults); source page: new data, or
    // the recovery file.
    void driveToOptions(const QString &recoveryFile = QString(), bool kindStored = false);
    // Options page: data type, azimuth (unless recovered), both transmitters.
    void fillOptions(int dtType, int azimuth, bool typeAzimuth);
    // Options page: the first transmitter deleted, gsThird added.
    void replaceFirstByThird();
    // File A's frequencies (4096 and 64 Hz) in the .imp, both on gsThird at
    // position 1 with its length as the moment, and its measurements on them.
    void checkFileAOnThird(const SurveySet &imp);
    WizardPage_AvgData *dataPage() { return qobject_cast<WizardPage_AvgData *>(wizard->currentPage()); }
    // Adds the files through the file dialog; the boxes the run showed.
    QStringList addFiles(const QStringList &paths);
};

void TestAvgEndToEnd::init()
{
    guitest::Sandbox::clearStore(QStringLiteral("ORVE"), QStringLiteral("Wizard"));
    root = std::make_unique<QTemporaryDir>();
    QVERIFY(root->isValid());
    pathA = writeFixture(root->path(), fileA);
    pathB = writeFixture(root->path(), fileB);
    QDir().mkpath(root->filePath(QStringLiteral("out")));
    wizard = std::make_unique<Wizard_DataImport>(QString());
    wizard->show();
}

void TestAvgEndToEnd::cleanup()
{
    wizard.reset();
    root.reset();
}

void TestAvgEndToEnd::driveToOptions(const QString &recoveryFile, bool kindStored)
{
    QCOMPARE(wizard->currentId(), int(PageKind));
    if (kindStored) {
        QVERIFY(wizard->currentPage()->findChild<QRadioButton *>(QStringLiteral("radio_GDP"))->isChecked());
    } else {
        guitest::clickRadio(wizard->currentPage()->findChild<QRadioButton *>(QStringLiteral("radioButton_2")));
        guitest::clickRadio(wizard->currentPage()->findChild<QRadioButton *>(QStringLiteral("radio_GDP")));
    }
    QCOMPARE(wizard->m_settings.D1Type, int(KindGdpAvg));
    next();
    QCOMPARE(wizard->currentId(), int(PageSource));
    QWizardPage *source = wizard->currentPage();
    if (recoveryFile.isEmpty()) {
        guitest::clickRadio(source->findChild<QRadioButton *>(QStringLiteral("radio_NewData")));
    } else {
        guitest::clickRadio(source->findChild<QRadioButton *>(QStringLiteral("radio_RecoverData")));
        auto chosen = guitest::whenModal(guitest::chooseFile(recoveryFile));
        source->findChild<QPushButton *>(QStringLiteral("btn_RecoverPath"))->click();
        QVERIFY(chosen->shown);
    }
    next();
    QCOMPARE(wizard->currentId(), int(PageAvgType));
}

void TestAvgEndToEnd::fillOptions(int dtType, int azimuth, bool typeAzimuth)
{
    QWizardPage *options = wizard->currentPage();
    guitest::clickRadio(options->findChild<QRadioButton *>(QLatin1String(typeRadio(dtType))));
    QCOMPARE(wizard->m_settings.D3DtType, dtType);
    if (typeAzimuth) {
        auto *angle = options->findChild<QSpinBox *>(QStringLiteral("edit_angle"));
        angle->selectAll();
        QTest::keyClicks(angle, QString::number(azimuth));
        QCOMPARE(angle->value(), azimuth);
        QCOMPARE(wizard->m_settings.D3Angle, double(azimuth));
    }
    QCOMPARE(guitest::addTransmitter(wizard.get(), options, gsFirst), QString());
    QCOMPARE(guitest::addTransmitter(wizard.get(), options, gsSecond), QString());
    QCOMPARE(options->findChild<QComboBox *>(QStringLiteral("combo_V8Source"))->count(), 2);
}

void TestAvgEndToEnd::replaceFirstByThird()
{
    QWizardPage *options = wizard->currentPage();
    auto *combo = options->findChild<QComboBox *>(QStringLiteral("combo_V8Source"));
    combo->setCurrentIndex(0);
    auto yes = guitest::whenModal(guitest::press(QMessageBox::Yes));
    options->findChild<QPushButton *>(QStringLiteral("btn_delSource"))->click();
    QVERIFY(yes->shown);
    QCOMPARE(combo->count(), 1);
    QCOMPARE(guitest::addTransmitter(wizard.get(), options, gsThird), QString());
}

void TestAvgEndToEnd::checkFileAOnThird(const SurveySet &imp)
{
    QCOMPARE(imp.ps.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(imp.ps[i].freq, i == 0 ? 4096.0 : 64.0);
        QCOMPARE(imp.ps[i].gsid, qint16(1));
        QCOMPARE(imp.ps[i].moment, gsThird.length.toDouble());
    }
    QCOMPARE(imp.data.size(), fileA.lines.size());
    for (int i = 0; i < imp.data.size(); ++i)
        QCOMPARE(imp.ps[imp.data[i].psid].freq, fileA.lines[i].freq);
}

QStringList TestAvgEndToEnd::addFiles(const QStringList &paths)
{
    const guitest::AddRun run = guitest::addThroughDialog(wizard.get(), paths);
    if (!run.dialogShown)
        QTest::qFail("the file dialog did not open", __FILE__, __LINE__);
    return run.boxes;
}


void TestAvgEndToEnd::wholeImport_data()
{
    QTest::addColumn<int>("dtType");
    QTest::addColumn<double>("azimuth");
    QTest::addColumn<bool>("recovered"); // the angle comes from a restored header, file B from its sheet
    QTest::addColumn<bool>("swap");
    QTest::addColumn<bool>("rotates");
    QTest::newRow("Ex, azimuth 0, no swap") << 2 << 0.0 << false << false << false;
    QTest::newRow("|Ex|, azimuth 35, swap") << 15 << 35.0 << false << true << true;
    QTest::newRow("Ex+Hy, azimuth 180") << 3 << 180.0 << false << false << true;
    QTest::newRow("Zxy, restored 0.3 turns nothing, swap") << 4 << 0.3 << true << true << false;
    QTest::newRow("Ex+Hy, restored 0.32") << 3 << 0.32 << true << false << true;
    QTest::newRow("Ex, restored -0.32, swap") << 2 << -0.32 << true << true << true;
}

void TestAvgEndToEnd::wholeImport()
{
    QFETCH(int, dtType);
    QFETCH(double, azimuth);
    QFETCH(bool, recovered);
    QFETCH(bool, swap);
    QFETCH(bool, rotates);

    // A restored message names file B; its header carries the angle, which
    // the options page (whole degrees) leaves as it is.
    const QString message = recovered
                                ? writeRecoveryMessage(root->filePath(QStringLiteral("work.msg")), dtType, azimuth,
                                                       {pathB})
                                : QString();
    driveToOptions(message);
    fillOptions(dtType, int(azimuth), !recovered);
    guitest::screenshot(wizard.get(), QStringLiteral("avg_options_%1").arg(QTest::currentDataTag()));
    next();
    QCOMPARE(wizard->currentId(), int(PageAvgData));
    QCOMPARE(wizard->m_settings.D3Angle, azimuth);
    WizardPage_AvgData *page = dataPage();
    QVERIFY(page);
    // Entry hands the options page's transmitters to the wizard.
    QCOMPARE(wizard->m_gs.size(), 2);

    QVector<const AvgFixture *> order;
    if (recovered) {
        QCOMPARE(page->paths(), QVector<QString>{pathB});
        QCOMPARE(page->tabs()->count(), 1);
        QCOMPARE(page->tableAt(0)->m_rx.size(), 2);
        QCOMPARE(addFiles({pathA}), QStringList());
        order = {&fileB, &fileA};
    } else {
        QCOMPARE(addFiles({pathA, pathB}), QStringList());
        order = {&fileA, &fileB};
    }
    QCOMPARE(page->tabs()->count(), 2);
    const int tabA = page->paths().indexOf(pathA);
    const int tabB = page->paths().indexOf(pathB);
    QCOMPARE(page->tabs()->tabText(tabA), QStringLiteral("测线一.avg"));
    QCOMPARE(page->tabs()->tabToolTip(tabA), pathA);
    TabWidget_Lfs *tableA = page->tableAt(tabA);
    TabWidget_Lfs *tableB = page->tableAt(tabB);
    QCOMPARE(tableA->m_rx.size(), 3);
    QCOMPARE(tableB->m_rx.size(), 2);
    QCOMPARE(tableA->m_data.size(), fileA.lines.size());

    // The corrections, typed into the cells of their tabs.
    QTabBar *bar = page->tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabA).center());
    QVERIFY(guitest::typeIntoCell(tableA, 2, 2, QString::number(editedY150, 'f', 1)));
    QTRY_COMPARE(tableA->m_rx[1].y, editedY150);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabB).center());
    QVERIFY(guitest::typeIntoCell(tableB, 2, 1, QString::number(editedX350, 'f', 1)));
    QTRY_COMPARE(tableB->m_rx[1].x, editedX350);
    guitest::screenshot(wizard.get(), QStringLiteral("avg_data_%1").arg(QTest::currentDataTag()));

    // A cancelled output dialog: nothing written, nothing merged, the wizard stays.
    auto cancelled = guitest::whenModal([](QWidget *w) {
        w->findChild<QPushButton *>(QStringLiteral("btn_cancel"))->click();
    });
    button(QWizard::FinishButton)->click();
    QVERIFY(cancelled->shown);
    QCOMPARE(cancelled->title, QStringLiteral("保存数据"));
    QVERIFY(wizard->isVisible());
    QVERIFY(wizard->m_data.isEmpty());
    QVERIFY(QDir(root->filePath(QStringLiteral("out"))).isEmpty());

    // Finish: no box at all, and the wizard closes.
    const QString chosen = root->filePath(QStringLiteral("out/成果"));
    QCOMPARE(guitest::finishTo(wizard.get(), chosen, swap), QStringList());
    QTRY_VERIFY(!wizard->isVisible());

    // What the files must hold.
    const Expected e = expectedMerge(order);
    double cx = 0, cy = 0;
    {
        QVector<Point> swapped;
        for (const Point &p : e.rx)
            swapped << turned(p, swap, false, 0, 0, 0);
        double minX = swapped[0].x, maxX = minX, minY = swapped[0].y, maxY = minY;
        for (const Point &p : qAsConst(swapped)) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        cx = (minX + maxX) / 2;
        cy = (minY + maxY) / 2;
    }
    QVector<Point> rx;
    for (const Point &p : e.rx)
        rx << turned(p, swap, rotates, cx, cy, azimuth);

    bool layoutOk = false;
    const QVector<Point> rxFile = readCoordinateFile(root->filePath(QStringLiteral("out/成果_Rx.txt")), &layoutOk);
    QVERIFY(layoutOk);
    QCOMPARE(rxFile.size(), rx.size());
    for (int i = 0; i < rx.size(); ++i)
        QVERIFY2(near(rxFile[i].x, rx[i].x, 1e-8) && near(rxFile[i].y, rx[i].y, 1e-8) && rxFile[i].z == 0.0,
                 qPrintable(QStringLiteral("coordinate line %1").arg(i)));

    const SurveySet imp = readImp(chosen + QStringLiteral(".imp"));
    QCOMPARE(finishfiles::idFaults(imp).join("; "), QString());
    // Transmitters: depths, swap, rotation, azimuth reduced by the angle.
    QCOMPARE(imp.gs.size(), 2);
    const guitest::GsEntry entered[] = {gsFirst, gsSecond};
    for (int i = 0; i < 2; ++i) {
        const define_Gs &g = imp.gs[i];
        const Point want = turned(gsPoint(entered[i]), swap, rotates, cx, cy, azimuth);
        QCOMPARE(g.gsid, qint16(i));
        QCOMPARE(g.flag, QStringLiteral("2"));
        QVERIFY2(near(g.x, want.x) && near(g.y, want.y) && near(g.z, want.z),
                 qPrintable(QStringLiteral("transmitter %1 at %2 %3 %4").arg(i).arg(g.x).arg(g.y).arg(g.z)));
        QVERIFY(near(g.angle3, entered[i].azimuth.toDouble() - (rotates ? azimuth : 0.0)));
        QCOMPARE(g.txlx, entered[i].length.toDouble());
        QCOMPARE(g.txly, entered[i].width.toDouble());
    }
    // Frequencies in Hz, all of the last transmitter, its length as moment.
    QCOMPARE(imp.ps.size(), e.freqs.size());
    for (int i = 0; i < e.freqs.size(); ++i) {
        QCOMPARE(imp.ps[i].psid, qint16(i));
        QCOMPARE(imp.ps[i].gsid, qint16(1));
        QCOMPARE(imp.ps[i].freq, e.freqs[i]);
        QCOMPARE(imp.ps[i].moment, gsSecond.length.toDouble());
    }
    QCOMPARE(imp.rx.size(), rx.size());
    for (int i = 0; i < rx.size(); ++i) {
        QCOMPARE(imp.rx[i].rxid, qint16(i));
        QCOMPARE(imp.rx[i].name, e.rxNames[i]);
        QVERIFY2(near(imp.rx[i].x, rx[i].x) && near(imp.rx[i].y, rx[i].y) && imp.rx[i].z == 0.0,
                 qPrintable(QStringLiteral("receiver %1").arg(i)));
    }
    QCOMPARE(imp.dt.size(), 1);
    QCOMPARE(imp.dt[0].dtid, qint16(dtType));
    const int ncomp = standardDataType(dtType).ncomp;
    QVERIFY(ncomp >= 2);
    QCOMPARE(imp.data.size(), e.data.size());
    for (int i = 0; i < e.data.size(); ++i) {
        const define_Data &d = imp.data[i];
        const Expected::Measurement &m = e.data[i];
        QCOMPARE(d.did, qint16(i));
        QCOMPARE(d.psid, qint16(m.psid));
        QCOMPARE(d.rxid, qint16(m.rxid));
        QCOMPARE(d.dtid, qint16(dtType));
        QCOMPARE(d.mask, qint16(m.mask));
        double value[12], err[12];
        expectedValues(*m.line, dtType, value, err);
        for (int k = 0; k < ncomp; ++k)
            QVERIFY2(near(d.value[k], value[k], 1e-12) && near(d.err[k], err[k], 1e-12),
                     qPrintable(QStringLiteral("measurement %1 slot %2: %3 %4 against %5 %6")
                                    .arg(i).arg(k).arg(d.value[k]).arg(d.err[k]).arg(value[k]).arg(err[k])));
    }
}

void TestAvgEndToEnd::optionsRefuseMissingAndDuplicateTransmitters()
{
    driveToOptions();
    QWizardPage *options = wizard->currentPage();

    auto refused = guitest::whenModal(guitest::press(QMessageBox::Ok));
    next();
    QVERIFY(refused->shown);
    QCOMPARE(refused->title, QStringLiteral("信息"));
    QCOMPARE(refused->text, QStringLiteral("请添加几何源！"));
    QCOMPARE(wizard->currentId(), int(PageAvgType));

    QCOMPARE(guitest::addTransmitter(wizard.get(), options, gsFirst), QString());
    // Within 1 of the first in position, angles and size: the same source.
    guitest::GsEntry again = gsFirst;
    again.x = "5000.6";
    again.length = "1200.4";
    QCOMPARE(guitest::addTransmitter(wizard.get(), options, again), QStringLiteral("信息/源信息已存在，请重新添加"));
    QCOMPARE(options->findChild<QComboBox *>(QStringLiteral("combo_V8Source"))->count(), 1);
    QCOMPARE(wizard->m_gs.size(), 1);
    next();
    QCOMPARE(wizard->currentId(), int(PageAvgData));
    QCOMPARE(wizard->m_gs.size(), 1);
}

void TestAvgEndToEnd::refusedTypeChangeKeepsTheTables()
{
    driveToOptions();
    fillOptions(2, 20, true);
    next();
    QCOMPARE(addFiles({pathA, pathB}), QStringList());
    QCOMPARE(dataPage()->tabs()->count(), 2);
    const double firstValue = dataPage()->tableAt(0)->m_data[0].value[0];

    button(QWizard::BackButton)->click();
    QCOMPARE(wizard->currentId(), int(PageAvgType));
    QWizardPage *options = wizard->currentPage();
    auto *hy = options->findChild<QRadioButton *>(QStringLiteral("radio_typeHy"));
    auto *ex = options->findChild<QRadioButton *>(QStringLiteral("radio_typeEx"));

    // No: the previous type comes back and the tables stay as they were read.
    auto no = guitest::whenModal(guitest::press(QMessageBox::No));
    guitest::clickRadio(hy);
    QVERIFY(no->shown);
    QCOMPARE(no->title, QStringLiteral("确认清除数据"));
    QCOMPARE(no->text, QStringLiteral("更改数据类型需要清除原有数据，是否确认清除数据？"));
    QVERIFY(ex->isChecked());
    QCOMPARE(wizard->m_settings.D3DtType, 2);
    next();
    QCOMPARE(wizard->currentId(), int(PageAvgData));
    QCOMPARE(dataPage()->tabs()->count(), 2);
    QCOMPARE(dataPage()->tableAt(0)->m_data[0].value[0], firstValue);

    // Yes: the tables go, so nothing read with the old type reaches the output.
    button(QWizard::BackButton)->click();
    auto yes = guitest::whenModal(guitest::press(QMessageBox::Yes));
    guitest::clickRadio(hy);
    QVERIFY(yes->shown);
    QVERIFY(hy->isChecked());
    QCOMPARE(wizard->m_settings.D3DtType, 3);
    next();
    QCOMPARE(dataPage()->tabs()->count(), 0);
    QVERIFY(dataPage()->paths().isEmpty());
    QVERIFY(dataPage()->findChild<QLabel *>(QStringLiteral("label"))->isVisible());
}

void TestAvgEndToEnd::restoredMessageRebuildsEveryTab()
{
    // Three sheets: two AVG files and one that is gone, which still gets its tab.
    const QString gone = root->filePath(QStringLiteral("gone.avg"));
    const QString line3 = QStringLiteral(WIZARD_TEST_DATA_DIR) + QStringLiteral("/avg/line3.avg");
    const QString message =
        writeRecoveryMessage(root->filePath(QStringLiteral("work.msg")), 3, 12.5, {pathB, line3, gone});
    driveToOptions(message);
    QCOMPARE(wizard->m_settings.D3DtType, 3);
    QCOMPARE(guitest::addTransmitter(wizard.get(), wizard->currentPage(), gsFirst), QString());
    next();
    QCOMPARE(wizard->currentId(), int(PageAvgData));
    WizardPage_AvgData *page = dataPage();
    QCOMPARE(page->paths(), (QVector<QString>{pathB, line3, gone}));
    QCOMPARE(page->tabs()->count(), 3);
    QCOMPARE(page->tabs()->currentIndex(), 0);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(page->tabs()->tabToolTip(i), page->paths().at(i));
    QCOMPARE(page->tabs()->tabText(2), QStringLiteral("gone.avg"));
    // The files are read again, in the restored data type, rows shown.
    QCOMPARE(page->tableAt(0)->m_rx.size(), 2);
    QCOMPARE(page->tableAt(0)->rowCount(), 3);
    QCOMPARE(page->tableAt(1)->m_rx.size(), 3);
    QCOMPARE(page->tableAt(1)->m_dt.last().dtid, qint16(3));
    QVERIFY(page->tableAt(2)->m_rx.isEmpty());
    QVERIFY(page->tabs()->isVisible());
    for (auto b : {QWizard::CustomButton2, QWizard::CustomButton3, QWizard::FinishButton})
        QVERIFY(button(b)->isEnabled());
    QCOMPARE(wizard->m_settings.D2Type, 0);
    QVERIFY(wizard->m_settings.bIsRecover);
    QCOMPARE(wizard->m_settings.D3Angle, 12.5);
    QVERIFY(!QApplication::overrideCursor());
    guitest::screenshot(wizard.get(), QStringLiteral("avg_restored"));

    // Back and forth restores nothing again.
    button(QWizard::BackButton)->click();
    next();
    QCOMPARE(dataPage()->tabs()->count(), 3);
}

void TestAvgEndToEnd::closedFilesAreMaskedAndAFailedFinishCanBeRepeated()
{
    driveToOptions();
    fillOptions(3, 35, true);
    next();
    QCOMPARE(addFiles({pathA, pathB}), QStringList());
    WizardPage_AvgData *page = dataPage();

    // Closing a tab while the wizard's vectors are empty changes no
    // measurement: the wizard holds none and still holds none, the other
    // table keeps its masks as read. File B is then added again for what
    // follows.
    QVERIFY(wizard->m_data.isEmpty());
    QVector<qint16> masksA;
    for (const define_Data &d : qAsConst(page->tableAt(0)->m_data))
        masksA << d.mask;
    QCOMPARE(masksA.size(), fileA.lines.size());
    QVERIFY(masksA.contains(0) && masksA.contains(1));
    guitest::closeTab(dataPage()->tabs(), 1);
    QCOMPARE(page->paths(), QVector<QString>{pathA});
    QVERIFY(wizard->m_data.isEmpty());
    QCOMPARE(page->tableAt(0)->m_data.size(), masksA.size());
    for (int i = 0; i < masksA.size(); ++i)
        QCOMPARE(page->tableAt(0)->m_data[i].mask, masksA[i]);
    QCOMPARE(addFiles({pathB}), QStringList());
    QCOMPARE(page->paths(), (QVector<QString>{pathA, pathB}));

    // An output that cannot be written: a folder holds the .imp file's name.
    QDir().mkpath(root->filePath(QStringLiteral("out/blocked.imp")));
    const QStringList boxes = guitest::finishTo(wizard.get(), root->filePath(QStringLiteral("out/blocked")), false);
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0], QStringLiteral("确认覆盖/文件已存在，是否确认覆盖？"));
    QVERIFY2(boxes[1].startsWith(QStringLiteral("信息/无法写入文件：")), qPrintable(boxes[1]));
    QVERIFY(wizard->isVisible());
    // The wizard holds the merge, neither swapped nor turned.
    const Expected e = expectedMerge({&fileA, &fileB});
    QCOMPARE(wizard->m_data.size(), e.data.size());
    QCOMPARE(wizard->m_rx.size(), 5);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(wizard->m_rx[i].x, double(QStringList{"100", "150", "200", "300", "350"}[i].toInt()));
    for (int i = 0; i < e.data.size(); ++i)
        QCOMPARE(wizard->m_data[i].mask, qint16(e.data[i].mask));

    // Closing file A masks its measurements in the wizard's set, not B's.
    guitest::closeTab(dataPage()->tabs(), 0);
    QCOMPARE(page->paths(), QVector<QString>{pathB});
    for (int i = 0; i < e.data.size(); ++i) {
        const bool ofA = e.data[i].rxid < 3;
        QCOMPARE(wizard->m_data[i].mask, qint16(ofA ? 0 : e.data[i].mask));
    }
    guitest::closeTab(dataPage()->tabs(), 0);
    QCOMPARE(page->tabs()->count(), 0);
    QVERIFY(page->findChild<QLabel *>(QStringLiteral("label"))->isVisible());

    // Without a tab, Finish writes the wizard's set: every measurement
    // masked, the receivers turned once.
    const QString chosen = root->filePath(QStringLiteral("out/again"));
    QCOMPARE(guitest::finishTo(wizard.get(), chosen, false), QStringList());
    QTRY_VERIFY(!wizard->isVisible());
    const SurveySet imp = readImp(chosen + QStringLiteral(".imp"));
    QCOMPARE(finishfiles::idFaults(imp).join("; "), QString());
    QCOMPARE(imp.data.size(), e.data.size());
    for (const define_Data &d : imp.data)
        QCOMPARE(d.mask, qint16(0));
    const double cx = (100.0 + 350.0) / 2, cy = 200.0;
    QCOMPARE(imp.rx.size(), 5);
    const Point want = turned(Point{100.0, 200.0, 0.0}, false, true, cx, cy, 35.0);
    QVERIFY(near(imp.rx[0].x, want.x) && near(imp.rx[0].y, want.y));
    QCOMPARE(imp.gs.size(), 2);
    QVERIFY(near(imp.gs[0].angle3, 30.0 - 35.0));
}

void TestAvgEndToEnd::transmitterCorrectedAfterLoadingReachesTheImp()
{
    // Both files are read with the two transmitters; then the user goes back,
    // corrects the second one (the one the files' frequencies belong to) in
    // the options page's table and comes forward again. The .imp must carry
    // the corrected transmitter and its length as the moments. Azimuth 0:
    // nothing is turned, so the values are those typed.
    driveToOptions();
    fillOptions(2, 0, true);
    next();
    QCOMPARE(addFiles({pathA, pathB}), QStringList());
    WizardPage_AvgData *page = dataPage();
    QCOMPARE(page->tabs()->count(), 2);
    QCOMPARE(page->tableAt(1)->m_gs.size(), 2);
    QCOMPARE(page->tableAt(1)->m_gs[1].x, -3000.0);

    button(QWizard::BackButton)->click();
    QCOMPARE(wizard->currentId(), int(PageAvgType));
    auto *options = qobject_cast<TransmitterOptionsPage *>(wizard->currentPage());
    QVERIFY(options);
    auto *combo = options->findChild<QComboBox *>(QStringLiteral("combo_V8Source"));
    QCOMPARE(combo->currentIndex(), 1);
    auto *cells = options->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QVERIFY(guitest::typeIntoTransmitterCells(cells, {{0, "-2950.5"}, {2, "6"}, {3, "95"}, {6, "850"}}));
    QCOMPARE(options->transmitters()[1].txlx, 850.0);
    QCOMPARE(options->transmitters()[1].x, -2950.5);
    QCOMPARE(options->transmitters()[1].z, 6.0);
    QCOMPARE(options->transmitters()[1].angle3, 95.0);
    next();
    QCOMPARE(wizard->currentId(), int(PageAvgData));

    // Every table holds the corrected transmitter under its id, a depth like
    // the loader gives; the first one is as it was.
    for (int t = 0; t < 2; ++t) {
        const QVector<define_Gs> &gs = page->tableAt(t)->m_gs;
        QCOMPARE(gs.size(), 2);
        QCOMPARE(gs[1].gsid, qint16(1));
        QCOMPARE(gs[1].x, -2950.5);
        QCOMPARE(gs[1].z, -6.0);
        QCOMPARE(gs[1].txlx, 850.0);
        QCOMPARE(gs[0].x, 5000.0);
        QCOMPARE(gs[0].z, -10.0);
    }

    const QString chosen = root->filePath(QStringLiteral("out/改正"));
    QCOMPARE(guitest::finishTo(wizard.get(), chosen, false), QStringList());
    QTRY_VERIFY(!wizard->isVisible());
    const SurveySet imp = readImp(chosen + QStringLiteral(".imp"));
    QCOMPARE(finishfiles::idFaults(imp).join("; "), QString());
    QCOMPARE(imp.gs.size(), 2);
    const define_Gs &g0 = imp.gs[0], &g1 = imp.gs[1];
    QCOMPARE(g0.x, 5000.0);
    QCOMPARE(g0.y, 1000.0);
    QCOMPARE(g0.z, -10.0);
    QCOMPARE(g0.angle3, 30.0);
    QCOMPARE(g0.txlx, 1200.0);
    QCOMPARE(g1.x, -2950.5);
    QCOMPARE(g1.y, 2500.5);
    QCOMPARE(g1.z, -6.0);
    QCOMPARE(g1.angle3, 95.0);
    QCOMPARE(g1.txlx, 850.0);
    QCOMPARE(g1.txly, 20.0);
    QCOMPARE(imp.ps.size(), expectedMerge({&fileA, &fileB}).freqs.size());
    for (const define_Ps &ps : imp.ps) {
        QCOMPARE(ps.gsid, g1.gsid);
        QCOMPARE(ps.moment, 850.0);
    }
}

void TestAvgEndToEnd::deletedThenAddedTransmitterIsWrittenAtItsPosition()
{
    // Two transmitters, the first deleted, a third added: the options page
    // holds ids 1 and 2 in a list of two. File A is read with both, its
    // frequencies on the last one. Azimuth 0, no swap: nothing is turned.
    driveToOptions();
    fillOptions(2, 0, true);
    replaceFirstByThird();
    next();
    QCOMPARE(wizard->currentId(), int(PageAvgData));
    QCOMPARE(addFiles({pathA}), QStringList());

    const QString chosen = root->filePath(QStringLiteral("out/deleted"));
    QCOMPARE(guitest::finishTo(wizard.get(), chosen, false), QStringList());
    QTRY_VERIFY(!wizard->isVisible());
    const SurveySet imp = readImp(chosen + QStringLiteral(".imp"));
    QCOMPARE(finishfiles::idFaults(imp).join("; "), QString());
    // The second transmitter typed, then the third, at positions 0 and 1.
    QCOMPARE(imp.gs.size(), 2);
    QCOMPARE(imp.gs[0].x, -3000.0);
    QCOMPARE(imp.gs[0].txlx, 800.0);
    QCOMPARE(imp.gs[1].x, 8000.0);
    QCOMPARE(imp.gs[1].txlx, 650.0);
    checkFileAOnThird(imp);
}

void TestAvgEndToEnd::transmittersAddedAfterBackAndNextKeepTheirMoments()
{
    // One transmitter typed, then Back to the data-source page and Next: a
    // new import, the list empty again. Transmitter T (length 700) is typed
    // and file A read with it; back on the options page U (length 900) is
    // added and file B read with both, its frequencies on U. The written
    // frequencies of file A carry 700, those of file B 900, and file B's
    // 64 Hz is a frequency of its own (another transmitter's).
    driveToOptions();
    QWizardPage *options = wizard->currentPage();
    QCOMPARE(guitest::addTransmitter(wizard.get(), options, gsFirst), QString());
    button(QWizard::BackButton)->click();
    QCOMPARE(wizard->currentId(), int(PageSource));
    next();
    QCOMPARE(wizard->currentId(), int(PageAvgType));
    auto *combo = options->findChild<QComboBox *>(QStringLiteral("combo_V8Source"));
    QCOMPARE(combo->count(), 0);
    // Nor does the table show the transmitter typed before, or take text.
    QCOMPARE(options->findChild<QTableWidget *>(QStringLiteral("tableWidget"))->columnCount(), 0);
    const guitest::GsEntry t{"4000", "-500", "0", "20", "700", "0"};
    const guitest::GsEntry u{"-3000", "2500.5", "0", "100", "900", "20"};
    QCOMPARE(guitest::addTransmitter(wizard.get(), options, t), QString());
    next();
    QCOMPARE(addFiles({pathA}), QStringList());
    button(QWizard::BackButton)->click();
    QCOMPARE(wizard->currentId(), int(PageAvgType));
    QCOMPARE(guitest::addTransmitter(wizard.get(), options, u), QString());
    next();
    QCOMPARE(wizard->currentId(), int(PageAvgData));
    QCOMPARE(addFiles({pathB}), QStringList());
    QCOMPARE(dataPage()->tabs()->count(), 2);

    const QString chosen = root->filePath(QStringLiteral("out/again"));
    QCOMPARE(guitest::finishTo(wizard.get(), chosen, false), QStringList());
    QTRY_VERIFY(!wizard->isVisible());
    const SurveySet imp = readImp(chosen + QStringLiteral(".imp"));
    QCOMPARE(finishfiles::idFaults(imp).join("; "), QString());
    QCOMPARE(imp.gs.size(), 2);
    QCOMPARE(imp.gs[0].txlx, 700.0);
    QCOMPARE(imp.gs[1].txlx, 900.0);
    const struct {
        double freq;
        int gs;
        double moment;
    } want[] = {{4096, 0, 700}, {64, 0, 700}, {64, 1, 900}, {8, 1, 900}};
    QCOMPARE(imp.ps.size(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(imp.ps[i].freq, want[i].freq);
        QCOMPARE(imp.ps[i].gsid, qint16(want[i].gs));
        QCOMPARE(imp.ps[i].moment, want[i].moment);
    }
    QCOMPARE(imp.data.size(), fileA.lines.size() + fileB.lines.size());
    for (int i = 0; i < imp.data.size(); ++i) {
        const define_Ps &p = imp.ps[imp.data[i].psid];
        const bool ofB = i >= fileA.lines.size();
        const AvgLine &line = ofB ? fileB.lines[i - fileA.lines.size()] : fileA.lines[i];
        QCOMPARE(p.freq, line.freq);
        QCOMPARE(p.moment, ofB ? 900.0 : 700.0);
    }
}

void TestAvgEndToEnd::errorSlotsWorkedByHand()
{
    // One station, Ex data, the E phase 0, 30 and 90 degrees (in mrad). With
    // amplitude a, amplitude error e and phase error f (radians), the real
    // part a cos t has the error sqrt((a f sin t)^2 + (e cos t)^2) and the
    // imaginary part a sin t the error sqrt((a f cos t)^2 + (e sin t)^2):
    //   t = 0:  e                              and  a f
    //   t = 30: sqrt((a f / 2)^2 + (e √3/2)^2)  and  sqrt((a f √3/2)^2 + (e / 2)^2)
    //   t = 90: a f                            and  e
    // Emag 2000 and %Emag 10 give a = 2000 k and e = 10 k / 100 (k the
    // format's electric factor); sEphz 50 mrad gives f = 0.05.
    const AvgFixture hand{"hand.avg",
                          {{2, 500, 1024, 2000, 0, 1, 0, 10, 50, 1, 0},
                           {2, 500, 256, 2000, 523.5987755982989, 1, 0, 10, 50, 1, 0},
                           {2, 500, 16, 2000, 1570.796326794897, 1, 0, 10, 50, 1, 0}}};
    const QString path = writeFixture(root->path(), hand);
    driveToOptions();
    fillOptions(2, 0, true);
    next();
    QCOMPARE(addFiles({path}), QStringList());
    const QString chosen = root->filePath(QStringLiteral("out/hand"));
    QCOMPARE(guitest::finishTo(wizard.get(), chosen, false), QStringList());
    QTRY_VERIFY(!wizard->isVisible());
    const SurveySet imp = readImp(chosen + QStringLiteral(".imp"));
    QCOMPARE(finishfiles::idFaults(imp).join("; "), QString());
    QCOMPARE(imp.data.size(), 3);

    const double a = 2000 * electricFactor, e = 0.1 * electricFactor, f = 0.05;
    const double h = std::sqrt(3.0) / 2;
    const double want[3][4] = {{a, 0, e, a * f},
                               {a * h, a / 2, std::hypot(a * f / 2, e * h), std::hypot(a * f * h, e / 2)},
                               {0, a, a * f, e}};
    for (int i = 0; i < 3; ++i) {
        const define_Data &d = imp.data[i];
        const double got[4] = {d.value[0], d.value[1], d.err[0], d.err[1]};
        for (int k = 0; k < 4; ++k)
            QVERIFY2(std::fabs(got[k] - want[i][k]) <= 1e-9 * a,
                     qPrintable(QStringLiteral("line %1 slot %2: %3 against %4").arg(i).arg(k).arg(got[k]).arg(want[i][k])));
    }
}

void TestAvgEndToEnd::fileAddedAfterTheMapKeepsItsTransmitters()
{
    // The map draws the tables' transmitters, which hold depths (the first
    // one typed at elevation 10 is held at z -10). A file added after the
    // map was opened is read with the options page's transmitters all the
    // same: the written set holds the two typed transmitters once each,
    // not a third one turned upside down at z +10.
    driveToOptions();
    fillOptions(2, 0, true);
    next();
    QCOMPARE(wizard->currentId(), int(PageAvgData));
    QCOMPARE(addFiles({pathA}), QStringList());
    QVERIFY(guitest::openAndCloseReceiverMap(wizard.get()));
    QCOMPARE(addFiles({pathB}), QStringList());
    auto *tableB = qobject_cast<TabWidget_Lfs *>(dataPage()->tabs()->widget(1));
    QVERIFY(tableB);
    QCOMPARE(tableB->m_gs.size(), 2);
    QCOMPARE(tableB->m_gs[0].z, -10.0);

    const QString chosen = root->filePath(QStringLiteral("out/aftermap"));
    QCOMPARE(guitest::finishTo(wizard.get(), chosen, false), QStringList());
    QTRY_VERIFY(!wizard->isVisible());
    const SurveySet imp = readImp(chosen + QStringLiteral(".imp"));
    QCOMPARE(finishfiles::idFaults(imp).join("; "), QString());
    QCOMPARE(imp.gs.size(), 2);
    QCOMPARE(imp.gs[0].x, 5000.0);
    QCOMPARE(imp.gs[0].z, -10.0);
    QCOMPARE(imp.gs[1].x, -3000.0);
    QCOMPARE(imp.gs[1].z, 0.0);
    // Both files' frequencies (4096, 64 and 8 Hz) on the last transmitter.
    QCOMPARE(imp.ps.size(), 3);
    for (const define_Ps &p : imp.ps) {
        QCOMPARE(p.gsid, qint16(1));
        QCOMPARE(p.moment, 800.0);
    }
    QCOMPARE(imp.data.size(), fileA.lines.size() + fileB.lines.size());
}

void TestAvgEndToEnd::storedAzimuthIsTheOneShownAndApplied_data()
{
    QTest::addColumn<int>("rotateIndex");
    QTest::addColumn<int>("typed");       // -1: nothing typed
    QTest::addColumn<double>("applied");  // the angle the survey is turned by
    // 50 cos and 50 sin of the applied angle, by hand (a calculator).
    QTest::addColumn<double>("cos50");
    QTest::addColumn<double>("sin50");
    QTest::newRow("header angle kept") << 1 << -1 << 30.25 << 43.191775260219785 << 25.188698852276314;
    QTest::newRow("header angle changed to 45") << 1 << 45 << 45.0 << 35.35533905932738 << 35.35533905932738;
    QTest::newRow("no header angle: the shown 30") << 0 << -1 << 30.0 << 43.30127018922194 << 25.0;
}

void TestAvgEndToEnd::storedAzimuthIsTheOneShownAndApplied()
{
    // An earlier session left GDP AVG data with the angle 30.25 in the
    // settings store. A new import shows it as 30; the survey is turned by
    // the angle kept (30.25 with D3RotateIndex 1, the shown 30 without), or
    // by the one typed. File A's stations 100, 150 and 200 lie on y 200,
    // about the centre (150, 200): each lands at (dx cos a, -dx sin a) for
    // dx -50, 0 and 50; the transmitter's azimuth 30 becomes 30 - a.
    QFETCH(int, rotateIndex);
    QFETCH(int, typed);
    QFETCH(double, applied);
    QFETCH(double, cos50);
    QFETCH(double, sin50);
    wizard.reset();
    {
        QSettings store(QStringLiteral("ORVE"), QStringLiteral("Wizard"));
        store.beginGroup(QStringLiteral("DataWizard"));
        store.setValue(QStringLiteral("D1Type"), int(KindGdpAvg));
        store.setValue(QStringLiteral("D2Type"), 0);
        store.setValue(QStringLiteral("D3DtType"), 2);
        store.setValue(QStringLiteral("D3RotateIndex"), rotateIndex);
        store.setValue(QStringLiteral("D3Angle"), 30.25);
        store.endGroup();
        store.sync();
    }
    wizard = std::make_unique<Wizard_DataImport>(QString());
    wizard->show();
    driveToOptions(QString(), true);
    auto *angle = wizard->currentPage()->findChild<QSpinBox *>(QStringLiteral("edit_angle"));
    QCOMPARE(angle->value(), 30);
    QCOMPARE(wizard->m_settings.D3Angle, rotateIndex ? 30.25 : 30.0);
    if (typed >= 0) {
        angle->selectAll();
        QTest::keyClicks(angle, QString::number(typed));
        QCOMPARE(angle->value(), typed);
    }
    QCOMPARE(guitest::addTransmitter(wizard.get(), wizard->currentPage(), gsFirst), QString());
    next();
    QCOMPARE(wizard->currentId(), int(PageAvgData));
    QCOMPARE(wizard->m_settings.D3Angle, applied);
    QCOMPARE(addFiles({pathA}), QStringList());

    const QString chosen = root->filePath(QStringLiteral("out/azimuth"));
    QCOMPARE(guitest::finishTo(wizard.get(), chosen, false), QStringList());
    QTRY_VERIFY(!wizard->isVisible());
    const SurveySet imp = readImp(chosen + QStringLiteral(".imp"));
    QCOMPARE(finishfiles::idFaults(imp).join("; "), QString());
    const Point want[] = {{-cos50, sin50, 0.0}, {0.0, 0.0, 0.0}, {cos50, -sin50, 0.0}};
    QCOMPARE(imp.rx.size(), 3);
    for (int i = 0; i < 3; ++i)
        QVERIFY2(std::fabs(imp.rx[i].x - want[i].x) < 1e-6 && std::fabs(imp.rx[i].y - want[i].y) < 1e-6,
                 qPrintable(QStringLiteral("receiver %1 at %2 %3").arg(i).arg(imp.rx[i].x, 0, 'g', 12)
                                .arg(imp.rx[i].y, 0, 'g', 12)));
    QCOMPARE(imp.gs.size(), 1);
    QVERIFY(std::fabs(imp.gs[0].angle3 - (30.0 - applied)) < 1e-9);
}

void TestAvgEndToEnd::finishWithoutTabsWritesTheOptionsTransmittersOnce_data()
{
    // What left the wizard's lists holding something else than the options
    // page's transmitters before the tables were closed.
    QTest::addColumn<bool>("failedFinish");
    // The map gathered both tables' transmitters, each table's two copies.
    QTest::newRow("receiver map") << false;
    // A failed Finish left the merge, its frequencies on the merge's second
    // transmitter; after Back and Next the wizard's list is the options
    // page's, whose ids (1 and 2, after a deletion) are not those positions.
    QTest::newRow("failed Finish, Back and Next") << true;
}

void TestAvgEndToEnd::finishWithoutTabsWritesTheOptionsTransmittersOnce()
{
    QFETCH(bool, failedFinish);
    // Azimuth 0: nothing is turned, the transmitters are written as typed,
    // their elevations as depths like the tables'.
    driveToOptions();
    fillOptions(2, 0, true);
    QVector<guitest::GsEntry> typed{gsFirst, gsSecond};
    if (failedFinish) {
        replaceFirstByThird();
        typed = {gsSecond, gsThird};
    }
    next();
    QCOMPARE(wizard->currentId(), int(PageAvgData));
    WizardPage_AvgData *page = dataPage();

    if (failedFinish) {
        QCOMPARE(addFiles({pathA}), QStringList());
        QDir().mkpath(root->filePath(QStringLiteral("out/blocked.imp")));
        const QStringList boxes = guitest::finishTo(wizard.get(), root->filePath(QStringLiteral("out/blocked")), false);
        QCOMPARE(boxes.size(), 2);
        QVERIFY2(boxes[1].startsWith(QStringLiteral("信息/无法写入文件：")), qPrintable(boxes[1]));
        QCOMPARE(wizard->m_ps.size(), 2);
        button(QWizard::BackButton)->click();
        QCOMPARE(wizard->currentId(), int(PageAvgType));
        next();
        QCOMPARE(wizard->currentId(), int(PageAvgData));
        guitest::closeTab(dataPage()->tabs(), 0);
    } else {
        QCOMPARE(addFiles({pathA, pathB}), QStringList());
        QVERIFY(guitest::openAndCloseReceiverMap(wizard.get()));
        QCOMPARE(wizard->m_gs.size(), 4);
        guitest::closeEveryTab(page->tabs());
    }
    QCOMPARE(page->tabs()->count(), 0);

    const QString chosen = root->filePath(QStringLiteral("out/notabs"));
    QCOMPARE(guitest::finishTo(wizard.get(), chosen, false), QStringList());
    QTRY_VERIFY(!wizard->isVisible());
    const SurveySet imp = readImp(chosen + QStringLiteral(".imp"));
    QCOMPARE(finishfiles::idFaults(imp).join("; "), QString());
    QCOMPARE(imp.gs.size(), typed.size());
    for (int i = 0; i < typed.size(); ++i) {
        const define_Gs &g = imp.gs[i];
        const Point want = gsPoint(typed[i]);
        QCOMPARE(g.x, want.x);
        QCOMPARE(g.y, want.y);
        QCOMPARE(g.z, want.z);
        QCOMPARE(g.angle3, typed[i].azimuth.toDouble());
        QCOMPARE(g.txlx, typed[i].length.toDouble());
        QCOMPARE(g.txly, typed[i].width.toDouble());
    }
    if (!failedFinish) {
        // The receivers the map gathered, as nothing else is loaded.
        QCOMPARE(imp.rx.size(), 5);
        QVERIFY(imp.ps.isEmpty());
        QVERIFY(imp.data.isEmpty());
        return;
    }
    // File A's frequencies under the third transmitter; every measurement
    // masked, its tab closed.
    checkFileAOnThird(imp);
    for (const define_Data &d : imp.data)
        QCOMPARE(d.mask, qint16(0));
}

void TestAvgEndToEnd::failedFinishKeepsEachMeasurementAtItsReceiver_data()
{
    // After a Finish that failed, the wizard's receiver list is refilled by
    // the map from the tables, each numbering its receivers from 0, or grows
    // by a file loaded afterwards, numbered likewise; the merge's
    // measurements name the merge's receivers all the same.
    QTest::addColumn<bool>("bFirst"); // file B in the first tab, A in the second
    QTest::addColumn<bool>("map");    // the receiver map opened after the failed Finish
    QTest::addColumn<bool>("added");  // file C added after the failed Finish
    QTest::newRow("map, B closed first") << false << true << false;
    QTest::newRow("map, B loaded first, A closed first") << true << true << false;
    QTest::newRow("file added afterwards closed first") << false << false << true;
}

void TestAvgEndToEnd::failedFinishKeepsEachMeasurementAtItsReceiver()
{
    QFETCH(bool, bFirst);
    QFETCH(bool, map);
    QFETCH(bool, added);
    // Azimuth 0, no swap: every station is written where the reader put it,
    // x the station number and y 200.
    driveToOptions();
    fillOptions(2, 0, true);
    next();
    QCOMPARE(wizard->currentId(), int(PageAvgData));
    const QVector<const AvgFixture *> order =
        bFirst ? QVector<const AvgFixture *>{&fileB, &fileA} : QVector<const AvgFixture *>{&fileA, &fileB};
    QCOMPARE(addFiles(bFirst ? QStringList{pathB, pathA} : QStringList{pathA, pathB}), QStringList());

    QDir().mkpath(root->filePath(QStringLiteral("out/blocked.imp")));
    const QStringList boxes = guitest::finishTo(wizard.get(), root->filePath(QStringLiteral("out/blocked")), false);
    QCOMPARE(boxes.size(), 2);
    QVERIFY2(boxes[1].startsWith(QStringLiteral("信息/无法写入文件：")), qPrintable(boxes[1]));
    const Expected e = expectedMerge(order);
    QCOMPARE(wizard->m_data.size(), e.data.size());

    QVector<const AvgFixture *> tabFiles = order;
    if (map) {
        button(QWizard::CustomButton3)->click();
        QWidget *shown = guitest::shownReceiverMap();
        QVERIFY(shown);
        // The map shows the tables' receivers: three of A, two of B.
        QCOMPARE(wizard->m_rx.size(), 5);
        shown->close();
    }
    if (added) {
        QCOMPARE(addFiles({writeFixture(root->path(), fileC)}), QStringList());
        tabFiles << &fileC;
    }
    WizardPage_AvgData *page = dataPage();
    QCOMPARE(page->tabs()->count(), tabFiles.size());

    // Closing the last tab masks that file's measurements and no other's.
    const AvgFixture *closed = tabFiles.last();
    guitest::closeTab(dataPage()->tabs(), tabFiles.size() - 1);
    QCOMPARE(wizard->m_data.size(), e.data.size());
    for (int i = 0; i < e.data.size(); ++i) {
        const AvgLine *line = e.data[i].line;
        const bool ofClosed = line >= closed->lines.constData() && line < closed->lines.constData() + closed->lines.size();
        QVERIFY2(wizard->m_data[i].mask == (ofClosed ? 0 : e.data[i].mask),
                 qPrintable(QStringLiteral("measurement %1 of station %2 has mask %3")
                                .arg(i).arg(line->station).arg(wizard->m_data[i].mask)));
    }
    guitest::closeEveryTab(page->tabs());

    // Without a tab, Finish writes the merge: nothing left out, each
    // measurement at its own station, every one masked.
    const QString chosen = root->filePath(QStringLiteral("out/kept"));
    const QStringList told = guitest::finishTo(wizard.get(), chosen, false);
    QTRY_VERIFY(!wizard->isVisible());
    const SurveySet imp = readImp(chosen + QStringLiteral(".imp"));
    QCOMPARE(finishfiles::idFaults(imp).join("; "), QString());
    QCOMPARE(imp.data.size(), e.data.size());
    for (int i = 0; i < e.data.size(); ++i) {
        const define_Data &d = imp.data[i];
        const AvgLine &line = *e.data[i].line;
        const define_Rx &rx = imp.rx[d.rxid];
        QVERIFY2(rx.x == double(line.station) && rx.y == 200.0,
                 qPrintable(QStringLiteral("measurement %1 of station %2 written at %3 %4")
                                .arg(i).arg(line.station).arg(rx.x).arg(rx.y)));
        QCOMPARE(imp.ps[d.psid].freq, line.freq);
        QCOMPARE(d.mask, qint16(0));
    }
    QCOMPARE(imp.rx.size(), 5);
    QCOMPARE(told, QStringList());
}

void TestAvgEndToEnd::earlierWorkIsGivenUpAtTheDataSourcePage_data()
{
    // File A, read with the first two transmitters, goes to an output that
    // cannot be written. The data-source page is then reached again through
    // the kind page (which makes the options and data pages anew) or by Back
    // (which keeps them, file A's tab included), and left for a new import
    // (the third transmitter typed) or for a stash of file B, read with the
    // third transmitter, recovered.
    guitest::addReentryRows();
}

void TestAvgEndToEnd::earlierWorkIsGivenUpAtTheDataSourcePage()
{
    // What the failed Finish left belongs to the work given up: with every
    // tab closed, Finish writes as with nothing loaded, the options page's
    // transmitter as a depth and the receivers of the recovered tables
    // (each table adds its own to the wizard's list), no frequency and no
    // measurement: none of file A's frequencies under the new transmitter.
    QFETCH(bool, throughKindPage);
    QFETCH(bool, recovery);
    const QString stash = root->filePath(QStringLiteral("fileB.@"));
    if (recovery) {
        driveToOptions();
        QCOMPARE(guitest::addTransmitter(wizard.get(), wizard->currentPage(), gsThird), QString());
        next();
        QCOMPARE(addFiles({pathB}), QStringList());
        StashContents contents{wizard->m_settings, {}};
        const TabWidget_Lfs *t = dataPage()->tableAt(0);
        contents.tabs.append(StashTab{t->path, SurveySet{t->m_gs, t->m_ps, t->m_rx, t->m_dt, t->m_data}});
        QVERIFY(writeStash(stash, contents));
        wizard.reset();
        guitest::Sandbox::clearStore(QStringLiteral("ORVE"), QStringLiteral("Wizard"));
        wizard = std::make_unique<Wizard_DataImport>(QString());
        wizard->show();
    }

    driveToOptions();
    fillOptions(2, 0, true);
    next();
    QCOMPARE(addFiles({pathA}), QStringList());
    QCOMPARE(guitest::finishWithoutWriting(wizard.get(), root->path(), true), QString());
    QCOMPARE(wizard->m_data.size(), fileA.lines.size());
    guitest::reenterDataSource(wizard.get(), throughKindPage, recovery ? stash : QString());
    QCOMPARE(wizard->currentId(), int(PageAvgType));
    auto *options = qobject_cast<TransmitterOptionsPage *>(wizard->currentPage());
    QCOMPARE(options->transmitters().size(), recovery ? 1 : 0);
    if (!recovery)
        QCOMPARE(guitest::addTransmitter(wizard.get(), options, gsThird), QString());
    next();
    QCOMPARE(wizard->currentId(), int(PageAvgData));
    WizardPage_AvgData *page = dataPage();
    if (recovery)
        QCOMPARE(page->paths(), QVector<QString>{pathB});
    guitest::closeEveryTab(page->tabs());

    const QString chosen = root->filePath(QStringLiteral("out/given up"));
    QCOMPARE(guitest::finishTo(wizard.get(), chosen, false), QStringList());
    QTRY_VERIFY(!wizard->isVisible());
    const SurveySet imp = readImp(chosen + QStringLiteral(".imp"));
    QCOMPARE(finishfiles::idFaults(imp).join("; "), QString());
    QCOMPARE(imp.gs.size(), 1);
    const Point want = gsPoint(gsThird);
    QCOMPARE(imp.gs[0].x, want.x);
    QCOMPARE(imp.gs[0].y, want.y);
    QCOMPARE(imp.gs[0].z, want.z);
    QCOMPARE(imp.gs[0].txlx, gsThird.length.toDouble());
    QVERIFY(imp.ps.isEmpty());
    QVERIFY(imp.data.isEmpty());
    QCOMPARE(imp.rx.size(), recovery ? 2 : 0);
}

void TestAvgEndToEnd::failedFinishWithoutMeasurementsKeepsNothing()
{
    // File A loaded, the map opened (the wizard's receivers become A's),
    // A closed, and a Finish without tabs fails at writing: what it would
    // have written holds A's receivers and no measurement. File B is then
    // loaded, the map opened and closed, B closed and Finish pressed. The
    // file holds B's two receivers, as gathered by the map, not A's three.
    driveToOptions();
    fillOptions(2, 0, true);
    next();
    QCOMPARE(addFiles({pathA}), QStringList());
    QVERIFY(guitest::openAndCloseReceiverMap(wizard.get()));
    QCOMPARE(wizard->m_rx.size(), 3);
    guitest::closeTab(dataPage()->tabs(), 0);
    QCOMPARE(guitest::finishWithoutWriting(wizard.get(), root->path(), true), QString());
    QVERIFY(wizard->isVisible());

    QCOMPARE(addFiles({pathB}), QStringList());
    QVERIFY(guitest::openAndCloseReceiverMap(wizard.get()));
    QCOMPARE(wizard->m_rx.size(), 2);
    guitest::closeTab(dataPage()->tabs(), 0);
    const QString chosen = root->filePath(QStringLiteral("out/b"));
    QCOMPARE(guitest::finishTo(wizard.get(), chosen, false), QStringList());
    QTRY_VERIFY(!wizard->isVisible());
    const SurveySet imp = readImp(chosen + QStringLiteral(".imp"));
    QCOMPARE(finishfiles::idFaults(imp).join("; "), QString());
    QCOMPARE(imp.rx.size(), 2);
    QCOMPARE(imp.rx[0].x, 300.0);
    QCOMPARE(imp.rx[1].x, 350.0);
    QCOMPARE(imp.gs.size(), 2);
    QVERIFY(imp.ps.isEmpty());
    QVERIFY(imp.data.isEmpty());
}

void TestAvgEndToEnd::transmitterDeletedAfterAFailedFinishKeepsItsFrequencies_data()
{
    // File A is read with both transmitters, its frequencies on the second,
    // and a Finish fails at writing. Back on the options page the second is
    // deleted (and gsThird typed besides); then Finish with A's tab open or
    // closed.
    QTest::addColumn<bool>("tabClosed");
    QTest::addColumn<bool>("thirdTyped");
    QTest::newRow("tab open") << false << false;
    QTest::newRow("tab closed") << true << false;
    QTest::newRow("tab closed, third typed") << true << true;
}

void TestAvgEndToEnd::transmitterDeletedAfterAFailedFinishKeepsItsFrequencies()
{
    // The deleted transmitter stays as A was read with it, its frequencies
    // and measurements on it, and no box says anything was left out. The
    // file holds the transmitters the tab held; without the tab also every
    // other one of the options page (gsThird, with no frequency), as every
    // GDP AVG Finish writes them. The closed tab's measurements are masked.
    // Azimuth 0, no swap: everything is written as read.
    QFETCH(bool, tabClosed);
    QFETCH(bool, thirdTyped);
    driveToOptions();
    fillOptions(2, 0, true);
    next();
    QCOMPARE(addFiles({pathA}), QStringList());
    QCOMPARE(guitest::finishWithoutWriting(wizard.get(), root->path(), true), QString());
    button(QWizard::BackButton)->click();
    QCOMPARE(wizard->currentId(), int(PageAvgType));
    QWizardPage *options = wizard->currentPage();
    auto *combo = options->findChild<QComboBox *>(QStringLiteral("combo_V8Source"));
    combo->setCurrentIndex(1);
    auto yes = guitest::whenModal(guitest::press(QMessageBox::Yes));
    options->findChild<QPushButton *>(QStringLiteral("btn_delSource"))->click();
    QVERIFY(yes->shown);
    QCOMPARE(combo->count(), 1);
    if (thirdTyped)
        QCOMPARE(guitest::addTransmitter(wizard.get(), options, gsThird), QString());
    next();
    QCOMPARE(wizard->currentId(), int(PageAvgData));
    if (tabClosed)
        guitest::closeTab(dataPage()->tabs(), 0);

    const QString chosen = root->filePath(QStringLiteral("out/deleted"));
    QCOMPARE(guitest::finishTo(wizard.get(), chosen, false), QStringList());
    QTRY_VERIFY(!wizard->isVisible());
    const SurveySet imp = readImp(chosen + QStringLiteral(".imp"));
    QCOMPARE(finishfiles::idFaults(imp).join("; "), QString());
    QVector<guitest::GsEntry> written{gsFirst, gsSecond};
    if (thirdTyped)
        written << gsThird;
    QCOMPARE(imp.gs.size(), written.size());
    for (int i = 0; i < written.size(); ++i) {
        const Point want = gsPoint(written[i]);
        QCOMPARE(imp.gs[i].gsid, qint16(i));
        QCOMPARE(imp.gs[i].x, want.x);
        QCOMPARE(imp.gs[i].z, want.z);
        QCOMPARE(imp.gs[i].txlx, written[i].length.toDouble());
    }
    QCOMPARE(imp.ps.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(imp.ps[i].freq, i == 0 ? 4096.0 : 64.0);
        QCOMPARE(imp.ps[i].gsid, qint16(1));
        QCOMPARE(imp.ps[i].moment, gsSecond.length.toDouble());
    }
    const Expected e = expectedMerge({&fileA});
    QCOMPARE(imp.data.size(), e.data.size());
    for (int i = 0; i < imp.data.size(); ++i) {
        QCOMPARE(imp.ps[imp.data[i].psid].freq, fileA.lines[i].freq);
        QCOMPARE(imp.data[i].mask, qint16(tabClosed ? 0 : e.data[i].mask));
    }
}

GUITEST_MAIN(TestAvgEndToEnd)

#include "test_avg_endtoend.moc"
