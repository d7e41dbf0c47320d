// An MT import from the first page to the written files, driven as a user
// would: kind of data, new data, the EDI options, two directories of EDI
// sites added through the directory dialog, one coordinate corrected and one
// junk entry refused in the table, a terrain file, Finish with the output
// dialog (swap ticked). The .imp, "_Rx.txt" and "_Grd.txt" files are checked
// against what the test works out from its own fixtures: sites projected with
// the chosen reference, elevations turned into depths, the corrected
// coordinate, receiver depths from the terrain, the rotations of each pair of
// rotation choices and the exchange of x and y. A Finish without tabs after
// one cancelled or failed at writing writes the files of a single Finish of
// the tables it merged, whatever the map or a directory added since did to
// the wizard's receiver list; a reference point changed over that kept merge
// asks first, and Yes gives the merge up.
#include "formats/edifixture.h"
#include "formats/impfile.h"
#include "model/datatypes.h"
#include "model/geometry.h"
#include "pages/wizardpage_edidata.h"
#include "wizard/tabwidget_lfs.h"
#include "wizard/wizard_dataimport.h"

#include "finishfiles.h"
#include "model/surveyset.h"
#include "guitest.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <complex>
#include <cstdio>

namespace {

constexpr double lonRef = 111.5;
constexpr double latRef = 30.5;
constexpr int azimuth = 35;
constexpr double toTesla = 1000.0;        // mV/km/nT to [V/m]/[T]
constexpr double varianceToError = 0.7071068;

struct SiteSpec {
    const char *dir, *file, *lat, *lon, *elev;
    double latDeg, lonDeg, elevation;
    int nFreq;
};

// Directory "lineA" holds three sites of three frequencies, "lineB" two of
// four (the first three shared with lineA). Degrees are exact in binary, so
// the test's projection sees the same numbers as the reader's.
const SiteSpec sites[] = {
    {"lineA", "a1.edi", "30.125", "111.375", "1200", 30.125, 111.375, 1200.0, 3},
    {"lineA", "a2.edi", "30:15:00", "111:30:00", "1350.5", 30.25, 111.5, 1350.5, 3},
    {"lineA", "a3.edi", "30.1875", "111.625", "980", 30.1875, 111.625, 980.0, 3},
    {"lineB", "b1.edi", "30.3125", "111.4375", "1500", 30.3125, 111.4375, 1500.0, 4},
    {"lineB", "b2.edi", "30.0625", "111.6875", "1100", 30.0625, 111.6875, 1100.0, 4},
};
constexpr int siteCount = 5;

// Terrain points, longitude latitude elevation.
const double terrain[][3] = {
    {111.3, 30.0, 1000.0}, {111.8, 30.05, 1100.0}, {111.35, 30.4, 1400.0}, {111.75, 30.45, 1600.0}};

double frequencyOf(int i)
{
    return 1000.0 * std::pow(10.0, -0.1 * i);
}

using finishfiles::Point;
using finishfiles::coordinateFile;
using finishfiles::readAll;

// Inverse squared distance over all points (with fewer than nine terrain
// points every point is a neighbour): sum(z_i / d_i^2) / sum(1 / d_i^2).
double terrainDepth(const QVector<Point> &points, double x, double y)
{
    double weighted = 0.0, weights = 0.0;
    for (const Point &p : points) {
        const double d2 = (x - p.x) * (x - p.x) + (y - p.y) * (y - p.y);
        weighted += p.z / d2;
        weights += 1.0 / d2;
    }
    return weighted / weights;
}

// Z' = R Z R^T with R = [[c, s], [-s, c]], theta the angle in radians.
void turnTensor(double theta, std::complex<double> z[4])
{
    const double c = std::cos(theta), s = std::sin(theta);
    const std::complex<double> xx = z[0], xy = z[1], yx = z[2], yy = z[3];
    z[0] = c * c * xx + c * s * (xy + yx) + s * s * yy;
    z[1] = c * c * xy - s * s * yx + c * s * (yy - xx);
    z[2] = c * c * yx - s * s * xy + c * s * (yy - xx);
    z[3] = c * c * yy - c * s * (xy + yx) + s * s * xx;
}

void clickRadio(QRadioButton *radio)
{
    QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(8, radio->height() / 2));
}

void typeInto(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

} // namespace

class TestEdiEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void init();
    void wholeImport_data();
    void wholeImport();
    void keptMergeIsWrittenWithoutTabs_data();
    void keptMergeIsWrittenWithoutTabs();
    void referenceChangedOverAKeptMergeAsksFirst_data();
    void referenceChangedOverAKeptMergeAsksFirst();

private:
    QStringList writeFixtures(const QString &root);
    // Through the kind, source and options pages (the reference point, both
    // rotations by the azimuth) to the data page, the directories added.
    void driveToLoadedData(Wizard_DataImport *wizard, const QStringList &dirs);
    // A wizard of its own taken to the data page with the directories and
    // finished swapped to the chosen name: the files of a single Finish.
    void finishOnce(const QStringList &dirs, const QString &chosen);
};

void TestEdiEndToEnd::finishOnce(const QStringList &dirs, const QString &chosen)
{
    Wizard_DataImport wizard{QString()};
    wizard.show();
    driveToLoadedData(&wizard, dirs);
    QCOMPARE(guitest::finishSwapped(&wizard, chosen), QStringList{QStringLiteral("信息/Data File Writing OK!")});
    QTRY_VERIFY(!wizard.isVisible());
}

void TestEdiEndToEnd::driveToLoadedData(Wizard_DataImport *wizard, const QStringList &dirs)
{
    clickRadio(wizard->currentPage()->findChild<QRadioButton *>(QStringLiteral("radioButton")));
    wizard->button(QWizard::NextButton)->click();
    clickRadio(wizard->currentPage()->findChild<QRadioButton *>(QStringLiteral("radio_NewData")));
    wizard->button(QWizard::NextButton)->click();
    QCOMPARE(wizard->currentId(), 2);
    QWizardPage *options = wizard->currentPage();
    typeInto(options->findChild<QLineEdit *>(QStringLiteral("edit_lonref")), QString::number(lonRef));
    typeInto(options->findChild<QLineEdit *>(QStringLiteral("edit_latref")), QString::number(latRef));
    clickRadio(options->findChild<QRadioButton *>(QStringLiteral("radio_ZtoLine")));
    auto *angle = options->findChild<QSpinBox *>(QStringLiteral("edit_angle"));
    angle->selectAll();
    QTest::keyClicks(angle, QString::number(azimuth));
    clickRadio(options->findChild<QRadioButton *>(QStringLiteral("radio_ZtoNorth")));
    clickRadio(options->findChild<QRadioButton *>(QStringLiteral("radio_CoordtoNorth")));
    wizard->button(QWizard::NextButton)->click();
    QCOMPARE(wizard->currentId(), 3);
    QCOMPARE(wizard->m_settings.D3Angle, double(azimuth));
    QCOMPARE(wizard->m_settings.D3RotateIndex, 1);
    QCOMPARE(wizard->m_settings.D3CoordDirIndex, 1);
    const guitest::AddRun run = guitest::addThroughDialog(wizard, dirs);
    QVERIFY(run.dialogShown);
    QCOMPARE(run.boxes, QStringList());
}

void TestEdiEndToEnd::init()
{
    guitest::Sandbox::clearStore(QStringLiteral("ORVE"), QStringLiteral("Wizard"));
}

QStringList TestEdiEndToEnd::writeFixtures(const QString &root)
{
    QStringList dirs;
    for (const SiteSpec &spec : sites) {
        const QString dir = root + QLatin1Char('/') + QLatin1String(spec.dir);
        if (!dirs.contains(dir)) {
            QDir().mkpath(dir);
            dirs << dir;
        }
        edifixture::Site site = edifixture::fullSite(spec.nFreq);
        site.lat = QLatin1String(spec.lat);
        site.lon = QLatin1String(spec.lon);
        site.elev = QLatin1String(spec.elev);
        QFile f(dir + QLatin1Char('/') + QLatin1String(spec.file));
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write a fixture");
        f.write(edifixture::text(site).toUtf8());
    }
    return dirs;
}

void TestEdiEndToEnd::wholeImport_data()
{
    // Rows: (D3RotateIndex, D3CoordDirIndex), the data type, what must turn.
    QTest::addColumn<int>("rotateIndex");
    QTest::addColumn<int>("coordDirIndex");
    QTest::addColumn<int>("dtType");
    QTest::addColumn<bool>("impedancesTurn");
    QTest::addColumn<bool>("coordinatesTurn");
    QTest::addColumn<bool>("withTerrain");
    QTest::newRow("(1,1) impedances and coordinates turn") << 1 << 1 << 33 << true << true << true;
    QTest::newRow("(1,0) nothing turns") << 1 << 0 << 33 << false << false << true;
    QTest::newRow("(0,0) impedances turn") << 0 << 0 << 33 << true << false << true;
    QTest::newRow("(0,1) coordinates turn") << 0 << 1 << 33 << false << true << true;
    // Without a terrain file the depths are the sites' elevations negated
    // and the grid file is empty.
    QTest::newRow("principal impedance (1,1) nothing turns, no terrain") << 1 << 1 << 34 << false << false << false;
}

void TestEdiEndToEnd::wholeImport()
{
    QFETCH(int, rotateIndex);
    QFETCH(int, coordDirIndex);
    QFETCH(int, dtType);
    QFETCH(bool, impedancesTurn);
    QFETCH(bool, coordinatesTurn);
    QFETCH(bool, withTerrain);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QStringList dirs = writeFixtures(root.path());
    const QString terrainPath = root.filePath(QStringLiteral("terrain.xyz"));
    {
        QFile f(terrainPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        for (const auto &t : terrain)
            f.write(QByteArray::number(t[0], 'f', 3) + ' ' + QByteArray::number(t[1], 'f', 3) + ' '
                    + QByteArray::number(t[2], 'f', 1) + '\n');
    }
    QDir().mkpath(root.filePath(QStringLiteral("out")));
    const QString outChosen = root.filePath(QStringLiteral("out/Survey"));

    Wizard_DataImport wizard{QString()};
    wizard.show();
    auto next = [&]() { wizard.button(QWizard::NextButton)->click(); };

    // Page 0: magnetotellurics.
    QCOMPARE(wizard.currentId(), 0);
    clickRadio(wizard.currentPage()->findChild<QRadioButton *>(QStringLiteral("radioButton")));
    QCOMPARE(wizard.m_settings.D1Type, 0);
    next();
    // Page 1: new data.
    QCOMPARE(wizard.currentId(), 1);
    clickRadio(wizard.currentPage()->findChild<QRadioButton *>(QStringLiteral("radio_NewData")));
    next();

    // Page 2: the options. The azimuth first, while its row is shown.
    QCOMPARE(wizard.currentId(), 2);
    QWizardPage *options = wizard.currentPage();
    typeInto(options->findChild<QLineEdit *>(QStringLiteral("edit_lonref")), QString::number(lonRef));
    typeInto(options->findChild<QLineEdit *>(QStringLiteral("edit_latref")), QString::number(latRef));
    clickRadio(options->findChild<QRadioButton *>(QStringLiteral("radio_datatype_all")));
    clickRadio(options->findChild<QRadioButton *>(QStringLiteral("radio_ZtoLine")));
    clickRadio(options->findChild<QRadioButton *>(QStringLiteral("radio_CoordtoNorth")));
    auto *angle = options->findChild<QSpinBox *>(QStringLiteral("edit_angle"));
    QVERIFY(angle->isVisible());
    angle->selectAll();
    QTest::keyClicks(angle, QString::number(azimuth));
    QCOMPARE(angle->value(), azimuth);
    clickRadio(options->findChild<QRadioButton *>(
        QLatin1String(rotateIndex == 1 ? "radio_ZtoNorth" : "radio_ZtoLine")));
    clickRadio(options->findChild<QRadioButton *>(
        QLatin1String(coordDirIndex == 1 ? "radio_CoordtoNorth" : "radio_CoordtoLine")));
    if (dtType == 34)
        clickRadio(options->findChild<QRadioButton *>(QStringLiteral("radio_datatype_master")));
    guitest::screenshot(&wizard, QStringLiteral("e2e_options_%1").arg(QTest::currentDataTag()));
    next();
    QCOMPARE(wizard.currentId(), 3);
    const DataWizardSettings &s = wizard.m_settings;
    QCOMPARE(s.lonref, lonRef);
    QCOMPARE(s.latref, latRef);
    QCOMPARE(s.D3DtType, dtType);
    QCOMPARE(s.D3RotateIndex, rotateIndex);
    QCOMPARE(s.D3CoordDirIndex, coordDirIndex);
    QCOMPARE(s.D3Angle, double(azimuth));

    // Page 3: both directories at once through the directory dialog; any
    // other box would be a fault, recorded and answered so the run goes on.
    auto *page = qobject_cast<WizardPage_EdiData *>(wizard.currentPage());
    QVERIFY(page);
    const guitest::AddRun run = guitest::addThroughDialog(&wizard, dirs);
    QVERIFY(run.dialogShown);
    QCOMPARE(run.boxes, QStringList());
    QCOMPARE(page->tabs()->count(), 2);
    QCOMPARE(page->paths(), QVector<QString>::fromList(dirs));
    TabWidget_Lfs *tableA = page->tableAt(0);
    QCOMPARE(tableA->m_rx.size(), 3);
    QCOMPARE(page->tableAt(1)->m_rx.size(), 2);

    // A corrected X of the third site of lineA, typed into its cell.
    QTest::mouseClick(page->tabs()->tabBar(), Qt::LeftButton, {}, page->tabs()->tabBar()->tabRect(0).center());
    QCOMPARE(page->tabs()->currentIndex(), 0);
    const double editedX = std::round(tableA->m_rx[2].x) + 345.5;
    QVERIFY(guitest::typeIntoCell(tableA, 3, 1, QString::number(editedX, 'f', 1)));
    QTRY_COMPARE(tableA->m_rx[2].x, editedX);
    QCOMPARE(tableA->item(3, 1)->text(), QString::number(editedX, 'f', 1));

    // Junk in the Y cell of the first site: refused, the text comes back and
    // the record keeps its value, so the files hold the projected Y.
    const QString yText = tableA->item(1, 2)->text();
    const double yBefore = tableA->m_rx[0].y;
    auto refused = guitest::whenModal(guitest::press(QMessageBox::Ok));
    QVERIFY(guitest::typeIntoCell(tableA, 1, 2, QStringLiteral("12a4")));
    QTRY_VERIFY(refused->shown);
    QCOMPARE(refused->title, QStringLiteral("信息"));
    QCOMPARE(refused->text, QStringLiteral("无效的浮点数，请重新输入。"));
    QCOMPARE(tableA->item(1, 2)->text(), yText);
    QCOMPARE(tableA->m_rx[0].y, yBefore);
    guitest::screenshot(&wizard, QStringLiteral("e2e_data_%1").arg(QTest::currentDataTag()));

    // The terrain file through "地形".
    QCOMPARE(wizard.button(QWizard::CustomButton2)->text(), QStringLiteral("地形"));
    if (withTerrain) {
        auto chosenTerrain = guitest::whenModal(guitest::chooseFile(terrainPath));
        wizard.button(QWizard::CustomButton2)->click();
        QVERIFY(chosenTerrain->shown);
        QCOMPARE(page->terrainFilePath, terrainPath);
    }

    // A cancelled output dialog writes nothing and keeps the wizard open
    // with its tables, so no edit is lost.
    auto cancelled = guitest::whenModal([](QWidget *w) {
        w->findChild<QPushButton *>(QStringLiteral("btn_cancel"))->click();
    });
    wizard.button(QWizard::FinishButton)->click();
    QVERIFY(cancelled->shown);
    QCOMPARE(cancelled->title, QStringLiteral("保存数据"));
    QVERIFY(wizard.isVisible());
    QCOMPARE(wizard.currentId(), 3);
    QVERIFY(!QFile::exists(outChosen + QStringLiteral(".imp")));

    // Finish: the output dialog, its browse dialog, the swap box, OK, the final box.
    std::shared_ptr<guitest::SeenBox> done = std::make_shared<guitest::SeenBox>();
    QString shownPath;
    auto save = guitest::whenModal([&](QWidget *w) {
        auto browse = guitest::whenModal(guitest::chooseFile(outChosen), w);
        w->findChild<QPushButton *>(QStringLiteral("btn_path"))->click();
        shownPath = w->findChild<QLineEdit *>(QStringLiteral("edit_path"))->text();
        auto *swap = w->findChild<QCheckBox *>(QStringLiteral("check_change"));
        QTest::mouseClick(swap, Qt::LeftButton, Qt::NoModifier, QPoint(8, swap->height() / 2));
        done = guitest::whenModal(guitest::press(QMessageBox::Ok), w);
        w->findChild<QPushButton *>(QStringLiteral("btn_ok"))->click();
    });
    QVERIFY(wizard.button(QWizard::FinishButton)->isEnabled());
    wizard.button(QWizard::FinishButton)->click();
    QVERIFY(save->shown);
    QCOMPARE(shownPath, outChosen + QStringLiteral(".imp"));
    QTRY_VERIFY(done->shown);
    QCOMPARE(done->title, QStringLiteral("信息"));
    QCOMPARE(done->text, QStringLiteral("Data File Writing OK!"));
    // Only a Finish that wrote every file closes the wizard.
    QTRY_VERIFY(!wizard.isVisible());

    // What the files must hold, worked out from the fixtures.
    QVector<Point> rx;
    for (const SiteSpec &spec : sites) {
        Point p{0, 0, -spec.elevation};
        latLonToPlane(spec.lonDeg, spec.latDeg, lonRef, latRef, &p.x, &p.y);
        rx << p;
    }
    rx[2].x = editedX;
    QVector<Point> grid;
    if (withTerrain) {
        for (const auto &t : terrain) {
            Point p{0, 0, -t[2]};
            latLonToPlane(t[0], t[1], lonRef, latRef, &p.x, &p.y);
            grid << p;
        }
        for (Point &p : rx)
            p.z = terrainDepth(grid, p.x, p.y);
    }
    if (coordinatesTurn) {
        double minX = rx[0].x, maxX = rx[0].x, minY = rx[0].y, maxY = rx[0].y;
        for (const Point &p : qAsConst(rx)) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        const double cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
        const double a = azimuth / 180.0 * M_PI;
        for (QVector<Point> *set : {&rx, &grid}) {
            for (Point &p : *set) {
                const double dx = p.x - cx, dy = p.y - cy;
                p.x = std::cos(a) * dx + std::sin(a) * dy;
                p.y = std::cos(a) * dy - std::sin(a) * dx;
            }
        }
    }
    for (QVector<Point> *set : {&rx, &grid}) {
        for (Point &p : *set)
            std::swap(p.x, p.y);
    }

    const QString impPath = outChosen + QStringLiteral(".imp");
    QCOMPARE(readAll(root.filePath(QStringLiteral("out/Survey_Rx.txt"))), coordinateFile(rx));
    QCOMPARE(readAll(root.filePath(QStringLiteral("out/Survey_Grd.txt"))), coordinateFile(grid));

    // The .imp file read back, field by field.
    QVector<define_Gs> gs;
    QVector<define_Ps> ps;
    QVector<define_Rx> rxs;
    QVector<define_Dt> dt;
    QVector<define_Data> data;
    ReadIMPFile(impPath, &gs, &ps, &rxs, &dt, &data, false);
    QCOMPARE(finishfiles::idFaults(SurveySet{gs, ps, rxs, dt, data}).join("; "), QString());
    QCOMPARE(gs.size(), 1);
    QCOMPARE(gs[0].gsid, qint16(0));
    QCOMPARE(gs[0].flag, QStringLiteral("0"));
    // The natural-field source of every site, joined into one by the merge.
    QCOMPARE(gs[0].x, 0.0);
    QCOMPARE(gs[0].y, 0.0);
    QCOMPARE(gs[0].z, 0.0);
    QCOMPARE(gs[0].angle3, 0.0);
    QCOMPARE(gs[0].txlx, 1000.0);
    QCOMPARE(ps.size(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(ps[i].psid, qint16(i));
        QCOMPARE(ps[i].gsid, qint16(0));
        QCOMPARE(ps[i].freq, 1.0 / frequencyOf(i));
    }
    QCOMPARE(rxs.size(), siteCount);
    for (int r = 0; r < siteCount; ++r) {
        QCOMPARE(rxs[r].rxid, qint16(r));
        QCOMPARE(rxs[r].name, QLatin1String(sites[r].file));
        QVERIFY2(std::fabs(rxs[r].x - rx[r].x) < 1e-6 && std::fabs(rxs[r].y - rx[r].y) < 1e-6
                     && std::fabs(rxs[r].z - rx[r].z) < 1e-6,
                 qPrintable(QStringLiteral("receiver %1").arg(r)));
    }
    QCOMPARE(dt.size(), 1);
    QCOMPARE(dt[0].dtid, qint16(dtType));
    const int ncomp = dtType == 33 ? 8 : 4;

    int expectedData = 0;
    for (const SiteSpec &spec : sites)
        expectedData += spec.nFreq;
    QCOMPARE(data.size(), expectedData);
    const double theta = -azimuth * M_PI / 180.0;
    int did = 0;
    for (int r = 0; r < siteCount; ++r) {
        for (int i = 0; i < sites[r].nFreq; ++i, ++did) {
            const define_Data &d = data[did];
            QCOMPARE(d.did, qint16(did));
            QCOMPARE(d.psid, qint16(i));
            QCOMPARE(d.rxid, qint16(r));
            QCOMPARE(d.dtid, qint16(dtType));
            QCOMPARE(d.mask, qint16(1));
            // Components in file order: (ZXXR, ZXXI, ZXX.VAR), (ZXYR, ...), ...
            std::complex<double> z[4];
            double err[4];
            for (int c = 0; c < 4; ++c) {
                z[c] = std::complex<double>(edifixture::sampleValue(3 * c, i), edifixture::sampleValue(3 * c + 1, i))
                       * toTesla;
                err[c] = edifixture::sampleValue(3 * c + 2, i) * varianceToError * toTesla;
            }
            if (impedancesTurn)
                turnTensor(theta, z);
            double wantValue[8], wantErr[8];
            if (dtType == 33) {
                for (int c = 0; c < 4; ++c) {
                    wantValue[2 * c] = z[c].real();
                    wantValue[2 * c + 1] = z[c].imag();
                    wantErr[2 * c] = wantErr[2 * c + 1] = err[c];
                }
            } else {
                for (int c = 0; c < 2; ++c) {
                    wantValue[2 * c] = z[c + 1].real();
                    wantValue[2 * c + 1] = z[c + 1].imag();
                    wantErr[2 * c] = wantErr[2 * c + 1] = err[c + 1];
                }
            }
            for (int k = 0; k < ncomp; ++k) {
                QVERIFY2(std::fabs(d.value[k] - wantValue[k]) < 1e-9 * (1 + std::fabs(wantValue[k])),
                         qPrintable(QStringLiteral("measurement %1 value %2: %3 against %4")
                                        .arg(did).arg(k).arg(d.value[k], 0, 'g', 17).arg(wantValue[k], 0, 'g', 17)));
                QVERIFY2(std::fabs(d.err[k] - wantErr[k]) < 1e-9 * (1 + wantErr[k]),
                         qPrintable(QStringLiteral("measurement %1 error %2").arg(did).arg(k)));
            }
        }
    }

    // The exact size from the layout: header, transmitters, frequencies,
    // receivers (name bytes included), data types, measurements.
    qint64 size = 6 * 4 + 1 * (2 * 4 + 8 * 8) + 4 * (2 * 4 + 2 * 8) + 1 * 4;
    for (const SiteSpec &spec : sites)
        size += 4 + 4 + qint64(qstrlen(spec.file)) + 3 * 8;
    size += expectedData * (5 * 4 + ncomp * 2 * 8);
    QCOMPARE(QFileInfo(impPath).size(), size);
}

void TestEdiEndToEnd::keptMergeIsWrittenWithoutTabs_data()
{
    // The first Finish ends without writing: its output dialog cancelled,
    // or its .imp refused (the folder chosen is a file). The wizard's
    // receiver list is then refilled: by the receiver map from the tables,
    // each numbering its receivers from 0, or by a directory added. Every
    // tab is closed and Finish pressed again.
    QTest::addColumn<bool>("failedWrite");
    QTest::addColumn<bool>("map"); // else a directory added
    QTest::newRow("cancelled, map") << false << true;
    QTest::newRow("write failed, map") << true << true;
    QTest::newRow("cancelled, directory added") << false << false;
    QTest::newRow("write failed, directory added") << true << false;
}

void TestEdiEndToEnd::keptMergeIsWrittenWithoutTabs()
{
    // The Finish without tabs writes the merge the first Finish kept, as it
    // would have written it: the same files as a single Finish of the
    // directories then loaded, projected, turned and swapped once.
    QFETCH(bool, failedWrite);
    QFETCH(bool, map);
    QTemporaryDir root;
    const QStringList dirs = writeFixtures(root.path());
    const QStringList keptDirs = map ? dirs : QStringList{dirs.at(0)};
    const QString okBox = QStringLiteral("信息/Data File Writing OK!");

    const QString once = root.filePath(QStringLiteral("once"));
    finishOnce(keptDirs, once);

    Wizard_DataImport wizard{QString()};
    wizard.show();
    driveToLoadedData(&wizard, keptDirs);
    auto *page = qobject_cast<WizardPage_EdiData *>(wizard.currentPage());
    QVERIFY(page);
    QCOMPARE(guitest::finishWithoutWriting(&wizard, root.path(), failedWrite), QString());
    QVERIFY(wizard.isVisible());
    if (map) {
        wizard.button(QWizard::CustomButton3)->click();
        QWidget *shown = guitest::shownReceiverMap();
        QVERIFY(shown);
        QCOMPARE(wizard.m_rx.size(), siteCount);
        shown->close();
    } else {
        const guitest::AddRun run = guitest::addThroughDialog(&wizard, {dirs.at(1)});
        QCOMPARE(run.boxes, QStringList());
        QCOMPARE(page->tabs()->count(), 2);
    }
    guitest::closeEveryTab(page->tabs());

    const QString again = root.filePath(QStringLiteral("again"));
    QCOMPARE(guitest::finishSwapped(&wizard, again), QStringList{okBox});
    QTRY_VERIFY(!wizard.isVisible());
    const SurveySet imp = finishfiles::readImp(again + QStringLiteral(".imp"));
    QCOMPARE(finishfiles::idFaults(imp).join("; "), QString());
    QCOMPARE(imp.rx.size(), map ? siteCount : 3);
    for (const QString &suffix : {QStringLiteral(".imp"), QStringLiteral("_Rx.txt"), QStringLiteral("_Grd.txt")})
        QVERIFY2(readAll(again + suffix) == readAll(once + suffix), qPrintable(suffix));
}

void TestEdiEndToEnd::referenceChangedOverAKeptMergeAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No") << false;
    QTest::newRow("Yes") << true;
}

void TestEdiEndToEnd::referenceChangedOverAKeptMergeAsksFirst()
{
    // lineA is loaded, Finish cancelled and every tab closed. Back on the
    // options page the reference longitude is typed across the zone
    // boundary at 114 degrees: the kept merge was projected about the old
    // point, so the question is asked though no tab is loaded. No puts the
    // old value back, and Finish writes the files of a single Finish; Yes
    // gives the merge up, and Finish ends before its output dialog.
    QFETCH(bool, yes);
    QTemporaryDir root;
    const QStringList dirs = writeFixtures(root.path());
    const QString okBox = QStringLiteral("信息/Data File Writing OK!");
    const QString once = root.filePath(QStringLiteral("once"));
    finishOnce({dirs.at(0)}, once);

    Wizard_DataImport wizard{QString()};
    wizard.show();
    driveToLoadedData(&wizard, {dirs.at(0)});
    auto *page = qobject_cast<WizardPage_EdiData *>(wizard.currentPage());
    QVERIFY(page);
    QVERIFY(guitest::cancelFinish(&wizard));
    guitest::closeEveryTab(page->tabs());
    wizard.button(QWizard::BackButton)->click();
    QCOMPARE(wizard.currentId(), 2);
    auto *edit = wizard.currentPage()->findChild<QLineEdit *>(QStringLiteral("edit_lonref"));
    auto box = guitest::whenModal(guitest::press(yes ? QMessageBox::Yes : QMessageBox::No));
    // Return answers the question, then takes the wizard on as Next does.
    typeInto(edit, QStringLiteral("117"));
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_VERIFY(box->shown);
    QCOMPARE(box->title, QStringLiteral("确认清除数据"));
    QCOMPARE(box->text, QStringLiteral("更改参考点需要重新加载数据，是否确认清除数据？"));
    QCOMPARE(wizard.m_settings.lonref, yes ? 117.0 : lonRef);
    QCOMPARE(edit->text(), yes ? QStringLiteral("117") : QString::number(lonRef));
    QCOMPARE(wizard.currentId(), 3);
    QCOMPARE(page->tabs()->count(), 0);

    if (yes) {
        QCOMPARE(guitest::dialogsOfFinish(&wizard), QString());
        QVERIFY(wizard.isVisible());
        return;
    }
    const QString again = root.filePath(QStringLiteral("again"));
    QCOMPARE(guitest::finishSwapped(&wizard, again), QStringList{okBox});
    QTRY_VERIFY(!wizard.isVisible());
    QCOMPARE(finishfiles::idFaults(finishfiles::readImp(again + QStringLiteral(".imp"))).join("; "), QString());
    for (const QString &suffix : {QStringLiteral(".imp"), QStringLiteral("_Rx.txt"), QStringLiteral("_Grd.txt")})
        QVERIFY2(readAll(again + suffix) == readAll(once + suffix), qPrintable(suffix));
}

GUITEST_MAIN(TestEdiEndToEnd)

#include "test_edi_endtoend.moc"
