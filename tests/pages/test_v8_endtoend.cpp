// A V8 import from the first page to the written files, driven as a user
// would: the V8 instrument, new data, the data type and the line azimuth,
// two V8 files from two folders (one name in Chinese) added through the
// file dialog, one coordinate corrected in its cell, Finish with the output
// dialog, with and without the exchange of x and y. The .imp and "_Rx.txt"
// files are checked against what the test works out from its own fixtures:
// amplitudes over the transmitter's moment, phases less its phase, the
// shared receiver joined, x and y exchanged, receivers and transmitters
// turned about the receivers' centre by the azimuth (not below a squared
// angle of 0.1), transmitter azimuths reduced by it and moments that are the
// transmitters' lengths. Files without measurements write nothing, and a
// change of data type while tables are loaded asks first.
#include "formats/impfile.h"
#include "model/surveyset.h"
#include "pages/wizardpage_v8data.h"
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
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstdio>

namespace {

constexpr double degree = 0.017453292519943295;

struct TxRow {
    double freq, moment, phaseDeg;
};
struct DataRow {
    double f, a, ae, pDeg, peDeg;
};
// An electric dipole between two electrodes.
struct Dipole {
    int id;
    double mx, my, mz, nx, ny, nz;
};
struct V8Spec {
    const char *folder;
    const char *file;
    double ax, ay, az, bx, by, bz, azimuth;  // transmitter electrodes A and B
    QVector<Dipole> dipoles;                 // each with an "EX" block
    QVector<TxRow> table;
    QVector<QVector<DataRow>> blocks;        // one per dipole, one row per table row
};

// File A: two dipoles at (5000, 125) and (5000, 175), three frequencies.
// File B, in a folder and under a name in Chinese: another transmitter, one
// dipole of its own and one at the place of A's second, two frequencies.
// Each file also has a magnetic sensor, whose receiver the reader drops.
const V8Spec files[] = {
    {"lineA",
     "lineA.avg",
     0, 0, 0, 1000, 0, 0, 90,
     {{1, 5000, 100, 10, 5000, 150, 10}, {2, 5000, 150, 10, 5000, 200, 10}},
     {{1024, 8.4, 18.5}, {256, 6.28, -10.25}, {64, 11.8, 3.0}},
     {{{1024, 1957.47, 39.611, -82.16, 4.96}, {256, 409.135, 26.927, -41.75, 3.37}, {64, 1758.349, 126.983, -0.82, 3.32}},
      {{1024, 4516.737, 281.566, -121.67, 0.51}, {256, 4735.652, 255.631, -104.09, 4.74},
       {64, 2936.913, 222.045, 129.53, 1.57}}}},
    {"测区",
     "测线二.avg",
     0, 2000, 0, 800, 2000, 0, 80,
     {{1, 6000, 100, 5, 6000, 160, 5}, {2, 5000, 150, 10, 5000, 200, 10}},
     {{1024, 5.5, 12.0}, {16, 4.25, -7.5}},
     {{{1024, 1847.814, 164.505, -124.11, 3.87}, {16, 578.321, 41.706, 68.73, 4.76}},
      {{1024, 4233.116, 234.201, -102.8, 0.92}, {16, 2690.729, 150.361, -145.72, 4.54}}}},
};

QByteArray num(double v)
{
    return QByteArray::number(v, 'g', 17);
}

QByteArray v8Text(const V8Spec &s)
{
    QByteArray t = "CSAMT V8 export\n<SURVEY INFORMATION>\nSurvey: fixture\n<CHANNEL INFORMATION>\n"
                   "Type No Id Pole Ax Ay Az - Pole Bx By Bz - Azimuth\n";
    t += "Tx 0 0 A " + num(s.ax) + ' ' + num(s.ay) + ' ' + num(s.az) + " - B " + num(s.bx) + ' ' + num(s.by) + ' '
         + num(s.bz) + " - " + num(s.azimuth) + '\n';
    for (const Dipole &d : s.dipoles)
        t += "Ch " + num(d.id) + ' ' + num(d.id) + " M " + num(d.mx) + ' ' + num(d.my) + ' ' + num(d.mz) + " - N "
             + num(d.nx) + ' ' + num(d.ny) + ' ' + num(d.nz) + " - 0\n";
    t += "Ch 9 9 S 7000 300 12 - 90\n<DATA>\nDATA:TX\nFreq Moment Current Phase\n";
    for (const TxRow &r : s.table)
        t += num(r.freq) + ' ' + num(r.moment) + " 10 " + num(r.phaseDeg) + '\n';
    for (int b = 0; b < s.blocks.size(); ++b) {
        t += "CH ID: " + num(s.dipoles[b].id) + " EX\nFreq Amp AmpErr Phase PhaseErr\n";
        for (const DataRow &r : s.blocks[b])
            t += num(r.f) + ' ' + num(r.a) + ' ' + num(r.ae) + ' ' + num(r.pDeg) + ' ' + num(r.peDeg) + '\n';
    }
    t += "CH ID: 9 HY\nFreq Amp AmpErr Phase PhaseErr\n";
    for (const TxRow &r : s.table)
        t += num(r.freq) + " 1.5 0.03 -38.65 2.95\n";
    return t + "<END>\n";
}

QString writeFixture(const QString &root, const V8Spec &s, const QByteArray &text)
{
    const QString dir = root + QLatin1Char('/') + QString::fromUtf8(s.folder);
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + QString::fromUtf8(s.file);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        qFatal("cannot write a fixture");
    return path;
}

// Both fixture files as written.
QStringList writeFixtures(const QString &root)
{
    QStringList paths;
    for (const V8Spec &s : files)
        paths << writeFixture(root, s, v8Text(s));
    return paths;
}

using finishfiles::Point;
using finishfiles::coordinateFile;
using finishfiles::readAll;

using finishfiles::partErrors;

struct Expected {
    QVector<Point> rx;
    QVector<Point> gs;
    QVector<double> gsAzimuth, gsLength;
    QVector<double> freq;
    QVector<int> psGs;
    struct Measurement {
        int psid, rxid;
        double value[2], err[2];
    };
    QVector<Measurement> data;
};

bool near(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance * (1.0 + std::fabs(b));
}

void clickRadio(QWidget *page, const char *name)
{
    auto *radio = page->findChild<QRadioButton *>(QLatin1String(name));
    QVERIFY2(radio, name);
    guitest::clickRadio(radio);
}

} // namespace

class TestV8EndToEnd : public QObject {
    Q_OBJECT

private slots:
    void init();
    void wholeImport_data();
    void wholeImport();
    void filesWithoutMeasurementsWriteNothing();
    void anUnwritableFileIsNamedAndTheWizardStays();
    void dataTypeChangeWithLoadedTablesAsksFirst();
    void aDroppedMagneticReceiverLeavesNoGap_data();
    void aDroppedMagneticReceiverLeavesNoGap();
    void storedAzimuthIsTheOneShownAndApplied_data();
    void storedAzimuthIsTheOneShownAndApplied();

private:
    // Pages 0, 1 and 4 as a user goes through them; a stored angle (a
    // fraction a recovery left) keeps the spin box from being read. With
    // kindStored the kind of the settings store is taken as it is, also when
    // an azimuth is typed.
    void throughOptions(Wizard_DataImport &wizard, const char *typeRadio, int typedAzimuth, bool kindStored = false);
    // What an earlier session left in the settings store: V8 data with the
    // given D3RotateIndex and D3Angle.
    static void storeEarlierSession(int rotateIndex, double angle);
    // Both fixture files added at once through the file dialog.
    void addFiles(Wizard_DataImport &wizard, const QStringList &paths);
    // Finish answered with the chosen name and the swap box; what boxes came after it.
    QStringList finish(Wizard_DataImport &wizard, const QString &chosen, bool swap);
};

void TestV8EndToEnd::init()
{
    guitest::Sandbox::clearStore(QStringLiteral("ORVE"), QStringLiteral("Wizard"));
}

void TestV8EndToEnd::storeEarlierSession(int rotateIndex, double angle)
{
    QSettings store(QStringLiteral("ORVE"), QStringLiteral("Wizard"));
    store.beginGroup(QStringLiteral("DataWizard"));
    store.setValue(QStringLiteral("D1Type"), 2);
    store.setValue(QStringLiteral("D3RotateIndex"), rotateIndex);
    store.setValue(QStringLiteral("D3Angle"), angle);
    store.endGroup();
    store.sync();
}

void TestV8EndToEnd::throughOptions(Wizard_DataImport &wizard, const char *typeRadio, int typedAzimuth,
                                    bool kindStored)
{
    auto next = [&]() { wizard.button(QWizard::NextButton)->click(); };
    QCOMPARE(wizard.currentId(), 0);
    if (typedAzimuth >= 0 && !kindStored) {
        clickRadio(wizard.currentPage(), "radioButton_2");
        clickRadio(wizard.currentPage(), "radio_v8");
    } else {
        // The kind of the earlier session is checked already; a click on it
        // would put the kind's defaults back.
        QVERIFY(wizard.currentPage()->findChild<QRadioButton *>(QStringLiteral("radio_v8"))->isChecked());
    }
    QCOMPARE(wizard.m_settings.D1Type, 2);
    next();
    QCOMPARE(wizard.currentId(), 1);
    clickRadio(wizard.currentPage(), "radio_NewData");
    next();
    QCOMPARE(wizard.currentId(), 4);
    QWizardPage *options = wizard.currentPage();
    clickRadio(options, typeRadio);
    if (typedAzimuth >= 0) {
        auto *angle = options->findChild<QSpinBox *>(QStringLiteral("edit_angle"));
        QVERIFY(angle->isVisible());
        angle->selectAll();
        QTest::keyClicks(angle, QString::number(typedAzimuth));
        QCOMPARE(angle->value(), typedAzimuth);
    }
    guitest::screenshot(&wizard, QStringLiteral("v8_options_%1").arg(QTest::currentDataTag()));
    next();
    QCOMPARE(wizard.currentId(), 5);
}

void TestV8EndToEnd::addFiles(Wizard_DataImport &wizard, const QStringList &paths)
{
    const guitest::AddRun run = guitest::addThroughDialog(&wizard, paths);
    QVERIFY(run.dialogShown);
    QCOMPARE(run.dialogTitle, QStringLiteral("请选择V8文件"));
    QCOMPARE(run.boxes, QStringList());
}

QStringList TestV8EndToEnd::finish(Wizard_DataImport &wizard, const QString &chosen, bool swap)
{
    QString shownPath;
    auto save = guitest::whenModal([&](QWidget *w) {
        auto browse = guitest::whenModal(guitest::chooseFile(chosen), w);
        w->findChild<QPushButton *>(QStringLiteral("btn_path"))->click();
        shownPath = w->findChild<QLineEdit *>(QStringLiteral("edit_path"))->text();
        if (swap) {
            auto *box = w->findChild<QCheckBox *>(QStringLiteral("check_change"));
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
        }
        guitest::screenshot(w, QStringLiteral("v8_save_%1").arg(QTest::currentDataTag()));
        w->findChild<QPushButton *>(QStringLiteral("btn_ok"))->click();
    });
    // Every box that comes is recorded and answered (Yes to a question).
    guitest::BoxAnswerer answerer(50, 1500);
    wizard.button(QWizard::FinishButton)->click();
    const QStringList boxes = answerer.stop();
    if (!save->shown)
        return {QStringLiteral("<no output dialog>")};
    if (save->title != QStringLiteral("保存数据"))
        return {QStringLiteral("<output dialog titled %1>").arg(save->title)};
    if (shownPath != chosen + QStringLiteral(".imp"))
        return {QStringLiteral("<output path %1>").arg(shownPath)};
    return boxes;
}

void TestV8EndToEnd::wholeImport_data()
{
    QTest::addColumn<QString>("typeRadio");
    QTest::addColumn<int>("dtType");
    QTest::addColumn<int>("typedAzimuth");  // -1: the stored angle stands
    QTest::addColumn<double>("storedAngle");
    QTest::addColumn<bool>("swap");
    QTest::addColumn<bool>("turns");
    QTest::newRow("Ex, azimuth 30 typed, swap") << "radio_typeEx" << 2 << 30 << 0.0 << true << true;
    QTest::newRow("|Ex|, azimuth 0, no swap") << "radio_typeEx2" << 15 << 0 << 0.0 << false << false;
    QTest::newRow("Ex, stored 0.3, swap") << "radio_typeEx" << 2 << -1 << 0.3 << true << false;
    QTest::newRow("Ex, stored 0.32, no swap") << "radio_typeEx" << 2 << -1 << 0.32 << false << true;
    QTest::newRow("|Ex|, stored -0.32, swap") << "radio_typeEx2" << 15 << -1 << -0.32 << true << true;
}

void TestV8EndToEnd::wholeImport()
{
    QFETCH(QString, typeRadio);
    QFETCH(int, dtType);
    QFETCH(int, typedAzimuth);
    QFETCH(double, storedAngle);
    QFETCH(bool, swap);
    QFETCH(bool, turns);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QStringList paths = writeFixtures(root.path());
    QDir().mkpath(root.filePath(QStringLiteral("out")));
    const QString outChosen = root.filePath(QStringLiteral("out/测线成果"));

    // What an earlier session left: V8 data whose header carried an angle.
    if (typedAzimuth < 0)
        storeEarlierSession(1, storedAngle);
    Wizard_DataImport wizard{QString()};
    wizard.show();
    throughOptions(wizard, typeRadio.toLatin1().constData(), typedAzimuth);
    const double angle = typedAzimuth < 0 ? storedAngle : double(typedAzimuth);
    QCOMPARE(wizard.m_settings.D3DtType, dtType);
    QCOMPARE(wizard.m_settings.D3Angle, angle);

    auto *page = qobject_cast<WizardPage_V8Data *>(wizard.currentPage());
    QVERIFY(page);
    addFiles(wizard, paths);
    QCOMPARE(page->tabs()->count(), 2);
    QCOMPARE(page->paths(), QVector<QString>::fromList(paths));
    QCOMPARE(page->tabs()->tabText(1), QStringLiteral("测线二.avg"));
    // Each tab moves the start folders to its file's folder: the last one's stays.
    QCOMPARE(wizard.defPath, QFileInfo(paths[1]).absolutePath());
    QCOMPARE(wizard.m_settings.D2FileName, QFileInfo(paths[1]).absolutePath());
    QVERIFY(wizard.button(QWizard::CustomButton2)->isEnabled());
    QVERIFY(wizard.button(QWizard::CustomButton3)->isEnabled());
    QVERIFY(wizard.button(QWizard::FinishButton)->isEnabled());
    TabWidget_Lfs *tableA = page->tableAt(0);
    QCOMPARE(tableA->m_rx.size(), 2);
    QCOMPARE(page->tableAt(1)->m_rx.size(), 2);

    // A corrected X of A's first dipole, typed into its cell.
    page->tabs()->setCurrentIndex(0);
    const double editedX = 5012.5;
    QVERIFY(guitest::typeIntoCell(tableA, 1, 1, QStringLiteral("5012.5")));
    QTRY_COMPARE(tableA->m_rx[0].x, editedX);
    guitest::screenshot(&wizard, QStringLiteral("v8_data_%1").arg(QTest::currentDataTag()));

    // A cancelled output dialog writes nothing, changes nothing and keeps the wizard.
    auto cancelled = guitest::whenModal([](QWidget *w) {
        w->findChild<QPushButton *>(QStringLiteral("btn_cancel"))->click();
    });
    wizard.button(QWizard::FinishButton)->click();
    QVERIFY(cancelled->shown);
    QVERIFY(wizard.isVisible());
    QVERIFY(wizard.m_data.isEmpty());
    QCOMPARE(QDir(root.filePath(QStringLiteral("out"))).entryList(QDir::Files), QStringList());

    QCOMPARE(finish(wizard, outChosen, swap), QStringList());
    // Only a Finish that wrote its files closes the wizard.
    QTRY_VERIFY(!wizard.isVisible());

    // What the files must hold, worked out from the fixtures.
    Expected want;
    for (int f = 0; f < 2; ++f) {
        const V8Spec &s = files[f];
        const int gsid = f;
        want.gs << Point{(s.ax + s.bx) / 2, (s.ay + s.by) / 2, -(s.az + s.bz) / 2};
        want.gsAzimuth << s.azimuth;
        want.gsLength << std::hypot(std::hypot(s.bx - s.ax, s.by - s.ay), s.bz - s.az);
        const int firstPs = want.freq.size();
        for (const TxRow &r : s.table) {
            want.freq << r.freq;
            want.psGs << gsid;
        }
        for (int b = 0; b < s.dipoles.size(); ++b) {
            const Dipole &d = s.dipoles[b];
            const Point at{(d.mx + d.nx) / 2, (d.my + d.ny) / 2, -(d.mz + d.nz) / 2};
            int rxid = -1;
            for (int i = 0; i < want.rx.size(); ++i)
                if (std::hypot(std::hypot(want.rx[i].x - at.x, want.rx[i].y - at.y), want.rx[i].z - at.z) < 1.0)
                    rxid = i;
            if (rxid < 0) {
                rxid = want.rx.size();
                want.rx << at;
            }
            for (int i = 0; i < s.table.size(); ++i) {
                const DataRow &r = s.blocks[b][i];
                const double a = r.a / s.table[i].moment;
                const double p = (r.pDeg - s.table[i].phaseDeg) * degree;
                Expected::Measurement m{firstPs + i, rxid, {}, {}};
                if (dtType == 2) {
                    m.value[0] = a * std::cos(p) * 1e-6;
                    m.value[1] = a * std::sin(p) * 1e-6;
                    partErrors(a, r.ae, p, r.peDeg * degree, &m.err[0], &m.err[1]);
                    m.err[0] *= 1e-6 / 100;
                    m.err[1] *= 1e-6 / 100;
                } else {
                    m.value[0] = a * 1e-6;
                    m.value[1] = 0.0;
                    m.err[0] = m.err[1] = r.ae * 1e-6 / 100;
                }
                want.data << m;
            }
        }
    }
    want.rx[0].x = editedX;
    if (swap) {
        for (QVector<Point> *set : {&want.rx, &want.gs})
            for (Point &p : *set)
                std::swap(p.x, p.y);
    }
    if (turns) {
        double minX = want.rx[0].x, maxX = minX, minY = want.rx[0].y, maxY = minY;
        for (const Point &p : qAsConst(want.rx)) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        const double cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
        const double t = angle * M_PI / 180.0;
        for (QVector<Point> *set : {&want.rx, &want.gs}) {
            for (Point &p : *set) {
                const double dx = p.x - cx, dy = p.y - cy;
                p.x = std::cos(t) * dx + std::sin(t) * dy;
                p.y = std::cos(t) * dy - std::sin(t) * dx;
            }
        }
        for (double &a : want.gsAzimuth)
            a -= angle;
    }

    const QString impPath = outChosen + QStringLiteral(".imp");
    QCOMPARE(QDir(root.filePath(QStringLiteral("out"))).entryList(QDir::Files),
             (QStringList{QStringLiteral("测线成果.imp"), QStringLiteral("测线成果_Rx.txt")}));
    QCOMPARE(readAll(root.filePath(QStringLiteral("out/测线成果_Rx.txt"))), coordinateFile(want.rx));

    const SurveySet out = finishfiles::readImp(impPath);
    QCOMPARE(finishfiles::idFaults(out).join("; "), QString());
    QCOMPARE(out.gs.size(), 2);
    for (int g = 0; g < 2; ++g) {
        QCOMPARE(out.gs[g].gsid, qint16(g));
        QCOMPARE(out.gs[g].flag, QStringLiteral("2"));
        QVERIFY2(near(out.gs[g].x, want.gs[g].x, 1e-12) && near(out.gs[g].y, want.gs[g].y, 1e-12)
                     && out.gs[g].z == want.gs[g].z,
                 qPrintable(QStringLiteral("transmitter %1 at %2 %3").arg(g).arg(out.gs[g].x).arg(out.gs[g].y)));
        QCOMPARE(out.gs[g].angle3, want.gsAzimuth[g]);
        QCOMPARE(out.gs[g].txlx, want.gsLength[g]);
    }
    QCOMPARE(out.ps.size(), want.freq.size());
    for (int i = 0; i < out.ps.size(); ++i) {
        QCOMPARE(out.ps[i].psid, qint16(i));
        QCOMPARE(out.ps[i].gsid, qint16(want.psGs[i]));
        QCOMPARE(out.ps[i].freq, want.freq[i]);
        // The moment is the length of the frequency's transmitter.
        QCOMPARE(out.ps[i].moment, want.gsLength[want.psGs[i]]);
    }
    QCOMPARE(out.rx.size(), 3);
    // A receiver is named by its channel and the file's suffix.
    const QString names[] = {QStringLiteral("1_avg"), QStringLiteral("2_avg"), QStringLiteral("1_avg")};
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(out.rx[r].rxid, qint16(r));
        QCOMPARE(out.rx[r].name, names[r]);
        QVERIFY2(near(out.rx[r].x, want.rx[r].x, 1e-12) && near(out.rx[r].y, want.rx[r].y, 1e-12)
                     && out.rx[r].z == want.rx[r].z,
                 qPrintable(QStringLiteral("receiver %1 at %2 %3").arg(r).arg(out.rx[r].x).arg(out.rx[r].y)));
    }
    QCOMPARE(out.dt.size(), 1);
    QCOMPARE(out.dt[0].dtid, qint16(dtType));
    QCOMPARE(out.data.size(), want.data.size());
    for (int i = 0; i < out.data.size(); ++i) {
        const define_Data &d = out.data[i];
        const Expected::Measurement &m = want.data[i];
        QCOMPARE(d.did, qint16(i));
        QCOMPARE(d.psid, qint16(m.psid));
        QCOMPARE(d.rxid, qint16(m.rxid));
        QCOMPARE(d.dtid, qint16(dtType));
        QCOMPARE(d.mask, qint16(1));
        for (int k = 0; k < 2; ++k) {
            QVERIFY2(near(d.value[k], m.value[k], 1e-12) && near(d.err[k], m.err[k], 1e-12),
                     qPrintable(QStringLiteral("measurement %1 slot %2: %3 %4 against %5 %6")
                                    .arg(i).arg(k)
                                    .arg(d.value[k], 0, 'g', 17).arg(d.err[k], 0, 'g', 17)
                                    .arg(m.value[k], 0, 'g', 17).arg(m.err[k], 0, 'g', 17)));
        }
    }
}

void TestV8EndToEnd::filesWithoutMeasurementsWriteNothing()
{
    // Hy data from files whose magnetic block is gone: no measurement at all.
    QTemporaryDir root;
    QStringList paths;
    for (const V8Spec &s : files) {
        QByteArray text = v8Text(s);
        text.truncate(text.indexOf("CH ID: 9 HY"));
        paths << writeFixture(root.path(), s, text + "<END>\n");
    }
    Wizard_DataImport wizard{QString()};
    wizard.show();
    throughOptions(wizard, "radio_typeHy", 45);
    QCOMPARE(wizard.m_settings.D3DtType, 11);
    addFiles(wizard, paths);
    auto *page = qobject_cast<WizardPage_V8Data *>(wizard.currentPage());
    QCOMPARE(page->tabs()->count(), 2);
    QVERIFY(page->tableAt(0)->m_data.isEmpty());
    QVERIFY(wizard.button(QWizard::FinishButton)->isEnabled());

    const QString outChosen = root.filePath(QStringLiteral("empty"));
    // Ends silently after the output dialog: no box, no file, the wizard stays.
    QCOMPARE(finish(wizard, outChosen, true), QStringList());
    QVERIFY(wizard.isVisible());
    QCOMPARE(wizard.currentId(), 5);
    QVERIFY(!QFile::exists(outChosen + QStringLiteral(".imp")));
    QVERIFY(!QFile::exists(outChosen + QStringLiteral("_Rx.txt")));
    QCOMPARE(page->tabs()->count(), 2);
}

void TestV8EndToEnd::anUnwritableFileIsNamedAndTheWizardStays()
{
    QTemporaryDir root;
    Wizard_DataImport wizard{QString()};
    wizard.show();
    throughOptions(wizard, "radio_typeEx", 0);
    addFiles(wizard, writeFixtures(root.path()));

    // A folder stands where the receiver file must go: the question, Yes,
    // then the box naming the file; the tables stay for another try.
    const QString outChosen = root.filePath(QStringLiteral("blocked"));
    const QString rxPath = outChosen + QStringLiteral("_Rx.txt");
    QVERIFY(QDir().mkpath(rxPath));
    QCOMPARE(finish(wizard, outChosen, false),
             (QStringList{QStringLiteral("确认覆盖/文件已存在，是否确认覆盖？"),
                          QStringLiteral("信息/无法写入文件：\n%1\n数据未能完整保存。").arg(rxPath)}));
    QVERIFY(wizard.isVisible());
    auto *page = qobject_cast<WizardPage_V8Data *>(wizard.currentPage());
    QCOMPARE(page->tabs()->count(), 2);
}

void TestV8EndToEnd::dataTypeChangeWithLoadedTablesAsksFirst()
{
    QTemporaryDir root;
    Wizard_DataImport wizard{QString()};
    wizard.show();
    throughOptions(wizard, "radio_typeEx", 0);
    addFiles(wizard, writeFixtures(root.path()));
    auto *page = qobject_cast<WizardPage_V8Data *>(wizard.currentPage());
    QCOMPARE(page->tabs()->count(), 2);

    // Back on the options: "Hy" with tables read as Ex asks; No keeps both.
    wizard.button(QWizard::BackButton)->click();
    QCOMPARE(wizard.currentId(), 4);
    QWizardPage *options = wizard.currentPage();
    auto refused = guitest::whenModal([](QWidget *box) {
        guitest::screenshot(box, QStringLiteral("v8_clearing_question"));
        guitest::press(QMessageBox::No)(box);
    });
    clickRadio(options, "radio_typeHy");
    QVERIFY(refused->shown);
    QCOMPARE(refused->title, QStringLiteral("确认清除数据"));
    QCOMPARE(refused->text, QStringLiteral("更改数据类型需要清除原有数据，是否确认清除数据？"));
    QVERIFY(options->findChild<QRadioButton *>(QStringLiteral("radio_typeEx"))->isChecked());
    QVERIFY(!options->findChild<QRadioButton *>(QStringLiteral("radio_typeHy"))->isChecked());
    QCOMPARE(wizard.m_settings.D3DtType, 2);
    wizard.button(QWizard::NextButton)->click();
    QCOMPARE(page->tabs()->count(), 2);
    QCOMPARE(page->tableAt(0)->m_dt.first().dtid, qint16(2));

    // Yes clears the tables, so nothing read as Ex reaches a Hy import.
    wizard.button(QWizard::BackButton)->click();
    auto accepted = guitest::whenModal(guitest::press(QMessageBox::Yes));
    clickRadio(wizard.currentPage(), "radio_typeHy");
    QVERIFY(accepted->shown);
    QCOMPARE(wizard.m_settings.D3DtType, 11);
    wizard.button(QWizard::NextButton)->click();
    QCOMPARE(page->tabs()->count(), 0);
    QVERIFY(page->paths().isEmpty());
}

void TestV8EndToEnd::aDroppedMagneticReceiverLeavesNoGap_data()
{
    QTest::addColumn<bool>("secondFile");
    QTest::newRow("alone") << false;
    // File B merged after it: its own dipole must not take the id that the
    // gap left free, nor its measurements land on A's second dipole.
    QTest::newRow("merged with a second file") << true;
}

void TestV8EndToEnd::aDroppedMagneticReceiverLeavesNoGap()
{
    // File A with its magnetic sensor listed between the two dipoles: the
    // reader makes receivers of the first dipole, the sensor and the second
    // dipole, and drops the sensor's for want of Ex data, which leaves ids 0
    // and 2. The .imp holds two receivers at positions 0 and 1, the first
    // dipole's three measurements on the first (y 125) and the second's on
    // the second (y 175). File B adds its first dipole (6000, 130) as a
    // third receiver, its second dipole is A's second: two measurements on
    // each.
    QFETCH(bool, secondFile);
    QTemporaryDir root;
    QByteArray text = v8Text(files[0]);
    const QByteArray sensor = "Ch 9 9 S 7000 300 12 - 90\n";
    QVERIFY(text.contains(sensor));
    text.replace(sensor, "");
    const int second = text.indexOf("Ch 2 2 M");
    QVERIFY(second > 0);
    text.insert(second, sensor);
    QStringList paths{writeFixture(root.path(), files[0], text)};
    if (secondFile)
        paths << writeFixture(root.path(), files[1], v8Text(files[1]));

    Wizard_DataImport wizard{QString()};
    wizard.show();
    throughOptions(wizard, "radio_typeEx", 0);
    addFiles(wizard, paths);
    auto *page = qobject_cast<WizardPage_V8Data *>(wizard.currentPage());
    QCOMPARE(page->tabs()->count(), paths.size());
    QCOMPARE(page->tableAt(0)->m_rx.size(), 2);
    QCOMPARE(page->tableAt(0)->m_rx[1].rxid, qint16(2));

    const QString chosen = root.filePath(QStringLiteral("gap"));
    QCOMPARE(finish(wizard, chosen, false), QStringList());
    QTRY_VERIFY(!wizard.isVisible());
    const SurveySet imp = finishfiles::readImp(chosen + QStringLiteral(".imp"));
    QCOMPARE(finishfiles::idFaults(imp).join("; "), QString());
    QVector<Point> want{{5000, 125, 0}, {5000, 175, 0}};
    QVector<int> measurementRx{0, 0, 0, 1, 1, 1};
    if (secondFile) {
        want << Point{6000, 130, 0};
        measurementRx << 2 << 2 << 1 << 1;
    }
    QCOMPARE(imp.rx.size(), want.size());
    for (int r = 0; r < want.size(); ++r) {
        QCOMPARE(imp.rx[r].x, want[r].x);
        QCOMPARE(imp.rx[r].y, want[r].y);
    }
    QCOMPARE(imp.data.size(), measurementRx.size());
    for (int i = 0; i < imp.data.size(); ++i) {
        const define_Rx &at = imp.rx[imp.data[i].rxid];
        QVERIFY2(at.x == want[measurementRx[i]].x && at.y == want[measurementRx[i]].y,
                 qPrintable(QStringLiteral("measurement %1 at %2, %3").arg(i).arg(at.x).arg(at.y)));
    }
}

void TestV8EndToEnd::storedAzimuthIsTheOneShownAndApplied_data()
{
    QTest::addColumn<int>("rotateIndex");
    QTest::addColumn<int>("typed");       // -1: nothing typed
    QTest::addColumn<double>("applied");  // the angle the survey is turned by
    // 25 cos and 25 sin of the applied angle, by hand (a calculator).
    QTest::addColumn<double>("cos25");
    QTest::addColumn<double>("sin25");
    QTest::newRow("header angle kept") << 1 << -1 << 30.25 << 21.595887630109893 << 12.594349426138157;
    QTest::newRow("header angle changed to 45") << 1 << 45 << 45.0 << 17.67766952966369 << 17.67766952966369;
    QTest::newRow("no header angle: the shown 30") << 0 << -1 << 30.0 << 21.65063509461097 << 12.5;
}

void TestV8EndToEnd::storedAzimuthIsTheOneShownAndApplied()
{
    // An earlier session left V8 data with the angle 30.25 in the settings
    // store. A new import shows it as 30; the survey is turned by the angle
    // kept (30.25 with D3RotateIndex 1, the shown 30 without) or by the one
    // typed. File A's dipoles lie at (5000, 125) and (5000, 175), about the
    // centre (5000, 150): each lands at (dy sin a, dy cos a) for dy -25 and
    // 25; the transmitter's azimuth 90 becomes 90 - a.
    QFETCH(int, rotateIndex);
    QFETCH(int, typed);
    QFETCH(double, applied);
    QFETCH(double, cos25);
    QFETCH(double, sin25);
    QTemporaryDir root;
    const QString path = writeFixture(root.path(), files[0], v8Text(files[0]));
    storeEarlierSession(rotateIndex, 30.25);
    Wizard_DataImport wizard{QString()};
    wizard.show();
    // The spin box as the options page is entered, before anything is typed.
    int shown = -1;
    double storedOnEntry = 0.0;
    connect(&wizard, &QWizard::currentIdChanged, this, [&](int id) {
        if (id != 4)
            return;
        shown = wizard.currentPage()->findChild<QSpinBox *>(QStringLiteral("edit_angle"))->value();
        storedOnEntry = wizard.m_settings.D3Angle;
    });
    throughOptions(wizard, "radio_typeEx", typed, true);
    QCOMPARE(shown, 30);
    QCOMPARE(storedOnEntry, rotateIndex ? 30.25 : 30.0);
    QCOMPARE(wizard.m_settings.D3Angle, applied);
    addFiles(wizard, {path});

    const QString chosen = root.filePath(QStringLiteral("azimuth"));
    QCOMPARE(finish(wizard, chosen, false), QStringList());
    QTRY_VERIFY(!wizard.isVisible());
    const SurveySet imp = finishfiles::readImp(chosen + QStringLiteral(".imp"));
    QCOMPARE(finishfiles::idFaults(imp).join("; "), QString());
    const Point want[] = {{-sin25, -cos25, 0.0}, {sin25, cos25, 0.0}};
    QCOMPARE(imp.rx.size(), 2);
    for (int i = 0; i < 2; ++i)
        QVERIFY2(std::fabs(imp.rx[i].x - want[i].x) < 1e-6 && std::fabs(imp.rx[i].y - want[i].y) < 1e-6,
                 qPrintable(QStringLiteral("receiver %1 at %2 %3").arg(i).arg(imp.rx[i].x, 0, 'g', 12)
                                .arg(imp.rx[i].y, 0, 'g', 12)));
    QCOMPARE(imp.gs.size(), 1);
    QVERIFY(std::fabs(imp.gs[0].angle3 - (90.0 - applied)) < 1e-9);
}

GUITEST_MAIN(TestV8EndToEnd)

#include "test_v8_endtoend.moc"
