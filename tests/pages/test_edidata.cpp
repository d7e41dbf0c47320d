// The EDI data page in a wizard: adding directories through the directory
// dialog with each of its messages, the terrain file, going back and forth,
// and closing the last tab.
#include "pages/wizardpage_edidata.h"
#include "wizard/tabwidget_lfs.h"
#include "wizard/wizard_dataimport.h"

#include "formats/edifixture.h"
#include "guitest.h"
#include "proto/workdata.pb.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointF>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString ediFixture = QStringLiteral(WIZARD_TEST_DATA_DIR "/edi/three_freq.edi");

// Counts the presses that reach the page's Finish and map slots.
class CountingEdiPage : public WizardPage_EdiData {
public:
    int finishes = 0;
    int maps = 0;
    void on_btn_finish() override { ++finishes; }
    void on_btn_showRx() override
    {
        ++maps;
        WizardPage_EdiData::on_btn_showRx();
    }
};

} // namespace

class TestEdiData : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void addRunStopsAtDirectoryWithoutFiles();
    void alreadyLoadedDirectoryIsRefused();
    void directoryWithoutImpedance();
    void pltSettingRefusesEdiDirectory();
    void backAndForthKeepsTabsAndConnections();
    void closingTheLastTab();
    void terrainFile();
    void restoreReloadsTheEdiBlockDirectories();
    void farSitesAreNamedOnce_data();
    void farSitesAreNamedOnce();
    void farSitesOfSeveralDirectoriesInOneBox();
    void farRealFile();
    void repeatedSitesAreNamed_data();
    void repeatedSitesAreNamed();
    void farAndRepeatedSitesInOrder();
    void restoreNamesNothing();

private:
    QTemporaryDir root;
    Wizard_DataImport *wizard = nullptr;
    CountingEdiPage *page = nullptr;

    QString makeDir(const QString &name, const QString &file);
    // A directory of EDI files "s01.edi", "s02.edi" ..., one site each at
    // the given longitude texts, a minute of latitude apart.
    QString makeSites(const QString &name, const QStringList &longitudes);
    // A directory holding copies of the project's small EDI file (a site at
    // LONG=111:00:00), "r01.edi" ... "rNN.edi", made here; with a longitude
    // text its LONG line gives that one instead.
    QString copiesOfFixture(const QString &name, int copies, const QString &longitude = QString());
    // Copies of the fixture moved to LONG=-106:17:00, far from the reference
    // 111, in *far, and copies of it as it is, near, in *near; the reference
    // set to 111.
    void farAndNearCopies(int farCopies, QString *far, int nearCopies, QString *near);
    // Answers the directory dialog with the given directories and collects every box shown afterwards.
    QStringList addDirectories(const QStringList &dirs);
    // Back, then the page entered again to recover a work-data message whose
    // edi block lists the directories; every box shown is answered and collected.
    QStringList enterWithWorkData(const QStringList &dirs);
    QAbstractButton *button(QWizard::WizardButton b) { return wizard->button(b); }
};

QString TestEdiData::makeDir(const QString &name, const QString &file)
{
    const QString dir = root.filePath(name);
    QDir().mkpath(dir);
    if (!file.isEmpty()) {
        QFile::remove(dir + "/" + file);
        if (file == "s.edi")
            QFile::copy(ediFixture, dir + "/" + file);
        else {
            QFile f(dir + "/" + file);
            f.open(QIODevice::WriteOnly);
            f.write(">HEAD\n>END\n");
        }
    }
    return dir;
}

QString TestEdiData::makeSites(const QString &name, const QStringList &longitudes)
{
    const QString dir = root.filePath(name);
    QDir().mkpath(dir);
    for (int i = 0; i < longitudes.size(); ++i) {
        edifixture::Site site = edifixture::fullSite(3);
        site.lat = QStringLiteral("30:%1:00").arg(i, 2, 10, QLatin1Char('0'));
        site.lon = longitudes[i];
        QFile f(QStringLiteral("%1/s%2.edi").arg(dir).arg(i + 1, 2, 10, QLatin1Char('0')));
        f.open(QIODevice::WriteOnly);
        f.write(edifixture::text(site).toUtf8());
    }
    return dir;
}

QString TestEdiData::copiesOfFixture(const QString &name, int copies, const QString &longitude)
{
    QFile source(ediFixture);
    if (!source.open(QIODevice::ReadOnly))
        qFatal("the EDI fixture cannot be read");
    QByteArray text = source.readAll();
    if (!longitude.isEmpty()) {
        const QByteArray line = "LONG=111:00:00";
        if (!text.contains(line))
            qFatal("the EDI fixture moved its LONG line");
        text.replace(line, "LONG=" + longitude.toLatin1());
    }
    const QString dir = root.filePath(name);
    QDir().mkpath(dir);
    for (int i = 1; i <= copies; ++i) {
        QFile f(QStringLiteral("%1/r%2.edi").arg(dir).arg(i, 2, 10, QLatin1Char('0')));
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            qFatal("a copy of the EDI fixture cannot be written");
    }
    return dir;
}

void TestEdiData::farAndNearCopies(int farCopies, QString *far, int nearCopies, QString *near)
{
    static int made = 0;
    ++made;
    *far = copiesOfFixture(QStringLiteral("far%1").arg(made), farCopies, QStringLiteral("-106:17:00"));
    *near = copiesOfFixture(QStringLiteral("near%1").arg(made), nearCopies);
    wizard->m_settings.lonref = 111.0;
}

void TestEdiData::init()
{
    wizard = new Wizard_DataImport(QString());
    wizard->m_settings = DataWizardSettings();
    wizard->m_settings.D3DtType = 33;
    wizard->m_settings.D2FileName = root.path();
    // The fixture's site lies on the meridian 111, in the reference's zone.
    wizard->m_settings.lonref = 111.0;
    wizard->setPage(2, new QWizardPage);
    page = new CountingEdiPage;
    wizard->setPage(3, page);
    wizard->setStartId(2);
    wizard->show();
    button(QWizard::NextButton)->click();
    QCOMPARE(wizard->currentId(), 3);
}

void TestEdiData::cleanup()
{
    delete wizard;
    wizard = nullptr;
}

QStringList TestEdiData::addDirectories(const QStringList &dirs)
{
    // Every box of the run is answered with OK (Yes for the warning) and recorded.
    return guitest::addThroughDialog(wizard, dirs).boxes;
}

QStringList TestEdiData::enterWithWorkData(const QStringList &dirs)
{
    button(QWizard::BackButton)->click();
    auto message = std::make_unique<project_workdata::WorkData>();
    message->set_filetype(0);
    for (const QString &dir : dirs)
        message->mutable_edi()->add_sheet()->set_path(dir.toStdString());
    wizard->m_workData = std::move(message);
    wizard->m_settings.D2Type = 1;
    wizard->m_settings.bIsRecover = false;
    guitest::BoxAnswerer answerer;
    button(QWizard::NextButton)->click();
    return answerer.stop();
}

void TestEdiData::addRunStopsAtDirectoryWithoutFiles()
{
    const QString d1 = makeDir("one", "s.edi"), d2 = makeDir("two", ""), d3 = makeDir("three", "s.edi");
    QVERIFY(!button(QWizard::CustomButton2)->isEnabled());
    const QStringList boxes = addDirectories({d1, d2, d3});
    QCOMPARE(boxes, QStringList{"信息/该目录中没有EDI/PLT文件！"});
    QCOMPARE(page->tabs()->count(), 1);
    QCOMPARE(page->paths(), QVector<QString>{d1});
    QCOMPARE(page->tabs()->tabText(0), QString("one"));
    QCOMPARE(page->tabs()->tabToolTip(0), d1);
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(wizard->defPath, root.path());
    QCOMPARE(wizard->m_settings.D2FileName, root.path());
    // The run ended before the buttons were changed.
    QVERIFY(!button(QWizard::CustomButton2)->isEnabled());
    QVERIFY(page->findChild<QLabel *>("label")->isHidden());
}

void TestEdiData::alreadyLoadedDirectoryIsRefused()
{
    const QString d1 = makeDir("a1", "s.edi"), d2 = makeDir("a2", "s.edi");
    QVERIFY(addDirectories({d1}).isEmpty());
    const QStringList boxes = addDirectories({d1 + "/", d2});
    QCOMPARE(boxes, QStringList{"信息/该目录已经添加，请重新选择目录！"});
    QCOMPARE(page->paths(), (QVector<QString>{d1, d2}));
    QVERIFY(button(QWizard::CustomButton2)->isEnabled());
    QVERIFY(button(QWizard::CustomButton3)->isEnabled());
    QVERIFY(button(QWizard::FinishButton)->isEnabled());
    QCOMPARE(button(QWizard::CustomButton2)->text(), QString("地形"));
    QCOMPARE(button(QWizard::CustomButton1)->text(), QString("添加目录"));
    QCOMPARE(button(QWizard::CustomButton3)->text(), QString("测点分布"));
    guitest::screenshot(wizard, "edidata_two_tabs");
}

void TestEdiData::directoryWithoutImpedance()
{
    const QString d = makeDir("noz", "empty.edi");
    QCOMPARE(addDirectories({d}), (QStringList{"Waring..../No valid data or data in EDI does not contains impedence!",
                                               "信息/该目录中没有EDI/PLT数据！"}));
    QCOMPARE(page->tabs()->count(), 0);
    QVERIFY(page->paths().isEmpty());
    QVERIFY(!QApplication::overrideCursor());
    // Not recorded: choosing it again gives the same warning, not "already added".
    QCOMPARE(addDirectories({d}).first(), QString("Waring..../No valid data or data in EDI does not contains impedence!"));
}

void TestEdiData::pltSettingRefusesEdiDirectory()
{
    wizard->m_settings.D3DataType = 1;
    const QString d = makeDir("ediOnly", "s.edi");
    QCOMPARE(addDirectories({d}), QStringList{"信息/该目录中没有EDI/PLT文件！"});
}

void TestEdiData::backAndForthKeepsTabsAndConnections()
{
    const QString d = makeDir("bf", "s.edi");
    addDirectories({d});
    button(QWizard::BackButton)->click();
    QCOMPARE(wizard->currentId(), 2);
    QVERIFY(button(QWizard::CustomButton1)->isHidden());
    button(QWizard::NextButton)->click();
    button(QWizard::BackButton)->click();
    button(QWizard::NextButton)->click();
    QCOMPARE(page->tabs()->count(), 1);
    QVERIFY(!page->tabs()->isHidden());
    QVERIFY(button(QWizard::CustomButton3)->isEnabled());
    button(QWizard::CustomButton3)->click();
    QCOMPARE(page->maps, 1);
    QCOMPARE(wizard->m_rx.size(), page->tableAt(0)->m_rx.size());
    button(QWizard::FinishButton)->click();
    QCOMPARE(page->finishes, 1);
}

void TestEdiData::closingTheLastTab()
{
    addDirectories({makeDir("close", "s.edi")});
    const bool finishBefore = button(QWizard::FinishButton)->isEnabled();
    auto no = guitest::whenModal(guitest::press(QMessageBox::No));
    emit page->tabs()->tabCloseRequested(0);
    QCOMPARE(no->title, QString("确认删除"));
    QCOMPARE(no->text, QString("是否确认删除当前页面？"));
    QCOMPARE(page->tabs()->count(), 1);
    guitest::whenModal(guitest::press(QMessageBox::Yes));
    emit page->tabs()->tabCloseRequested(0);
    QCOMPARE(page->tabs()->count(), 0);
    QVERIFY(page->paths().isEmpty());
    QVERIFY(!page->findChild<QLabel *>("label")->isHidden());
    QVERIFY(page->tabs()->isHidden());
    QVERIFY(!button(QWizard::CustomButton2)->isEnabled());
    QVERIFY(!button(QWizard::CustomButton3)->isEnabled());
    QCOMPARE(button(QWizard::FinishButton)->isEnabled(), finishBefore);
    guitest::screenshot(wizard, "edidata_empty");
}

void TestEdiData::terrainFile()
{
    addDirectories({makeDir("terrain", "s.edi")});
    const QString file = root.filePath("points.xyz");
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    auto seen = guitest::whenModal(guitest::chooseFile(file));
    button(QWizard::CustomButton2)->click();
    QCOMPARE(seen->title, QString("请选择地形文件"));
    QCOMPARE(page->terrainFilePath, file);
    guitest::whenModal(guitest::chooseFile(QString()));
    button(QWizard::CustomButton2)->click();
    QVERIFY(page->terrainFilePath.isEmpty());
}

// A restored work-data message lists directories in its edi block: they are
// read anew into tabs, so the path list and the tabs stay parallel; a listed
// directory without impedances is refused as in an add run.
void TestEdiData::restoreReloadsTheEdiBlockDirectories()
{
    addDirectories({makeDir("before", "s.edi")});
    const QString line1 = makeDir("line1", "s.edi");
    const QString line2 = makeDir("line2", "s.edi");
    QCOMPARE(enterWithWorkData({line1, root.filePath("gone"), line2}),
             QStringList{"Waring..../No valid data or data in EDI does not contains impedence!"});
    // The earlier tab is cleared; each listed directory with data has its tab.
    QCOMPARE(page->paths(), (QVector<QString>{line1, line2}));
    QCOMPARE(page->tabs()->count(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(page->tabs()->tabToolTip(i), page->paths().at(i));
        QVERIFY(!page->tableAt(i)->m_data.isEmpty());
        QCOMPARE(page->tableAt(i)->rowCount(), 2);
    }
    QCOMPARE(wizard->defPath, root.path());
    QCOMPARE(wizard->m_settings.D2Type, 0);
    QVERIFY(wizard->m_settings.bIsRecover);
    QVERIFY(button(QWizard::FinishButton)->isEnabled());
    QVERIFY(button(QWizard::CustomButton2)->isEnabled());
    QVERIFY(button(QWizard::CustomButton3)->isEnabled());
    QVERIFY(!page->tabs()->isHidden());
    // A later entry does not restore again.
    button(QWizard::BackButton)->click();
    button(QWizard::NextButton)->click();
    QCOMPARE(page->tabs()->count(), 2);
    QCOMPARE(page->paths().size(), 2);
}


namespace {

const QString farHead = QStringLiteral("以下测点距投影中央经线超过6度，平面坐标不可信，请检查参考点或数据文件：");
const QString repeatedHead = QStringLiteral("以下文件的测点与已加载的测点位置相同（相距不足1米），未加载：");

// The one box that names the far sites, as the box answerer records it.
QStringList farBox(const QStringList &lines)
{
    return {QStringLiteral("信息/") + farHead + QLatin1Char('\n') + lines.join(QLatin1Char('\n'))};
}

// The one box that names the files skipped for a repeated site.
QStringList repeatedBox(const QStringList &names)
{
    return {QStringLiteral("信息/") + repeatedHead + QLatin1Char('\n') + names.join(QLatin1Char('\n'))};
}

// Northing and easting of a site as PROJ places it about the zone's meridian.
using Places = QVector<QPointF>;

} // namespace

void TestEdiData::farSitesAreNamedOnce_data()
{
    QTest::addColumn<double>("lonRef");
    QTest::addColumn<QStringList>("longitudes");
    QTest::addColumn<QStringList>("boxes");
    // Where PROJ puts the sites, at latitudes 30:00, 30:01, ...; empty:
    // not checked. From
    //   echo "lon lat" | cs2cs -f %.4f +proj=longlat +ellps=krass
    //       +to +proj=tmerc +ellps=krass +lon_0=L0 +k=1 +x_0=0
    // (easting first; y() here) with L0 the meridian of the reference's zone.
    QTest::addColumn<Places>("places");
    const QStringList none;
    // The reference 139 lies in the zone of the meridian 141.
    QTest::newRow("none far") << 139.0 << QStringList{"139:30:00", "135.5", "146.5"} << none << Places();
    QTest::newRow("exactly six east and west") << 139.0 << QStringList{"147", "135"} << none << Places();
    QTest::newRow("one far") << 139.0 << QStringList{"139:30:00", "147:00:01"}
                             << farBox({"s02.edi  147.000278"}) << Places();
    // 118 + 32/60 + 6.94/3600 = 118.5352611: 100.46 degrees west of 141 the
    // other way round.
    QTest::newRow("west of the antimeridian") << 139.0 << QStringList{"-118:32:06.94"}
                                              << farBox({"s01.edi  -118.535261"}) << Places();
    // Meridian 177: -179.5 is 3.5 degrees east of it, -177.1 5.9, -176.9 6.1.
    QTest::newRow("across the antimeridian")
        << 179.0 << QStringList{"179:30", "-179:30", "-177:06", "-176:54"} << farBox({"s04.edi  -176.900000"})
        << Places{{3322805.1821, 241258.3132},
                  {3327184.7369, 337756.8798},
                  {3338578.5757, 569593.6565},
                  {3341449.0675, 588838.7843}};
    // Meridian 129 whether the reference lies west or east of it: 120.4 is
    // 8.6 degrees from it, 122.9 6.1, 123.1 5.9, 134.9 5.9, 135.1 6.1.
    const QStringList about129{"120.4", "122.9", "123.1", "134.9", "135.1"};
    const QStringList farFrom129 = farBox({"s01.edi  120.400000", "s02.edi  122.900000", "s05.edi  135.100000"});
    QTest::newRow("reference west of its meridian") << 126.1 << about129 << farFrom129 << Places();
    QTest::newRow("reference east of its meridian") << 131.9 << about129 << farFrom129 << Places();
    // The reference -117.5 lies in the zone of the meridian -117.
    QTest::newRow("reference west of Greenwich")
        << -117.5 << QStringList{"-123.1", "-122.9", "-111.1", "-110.9"}
        << farBox({"s01.edi  -123.100000", "s04.edi  -110.900000"})
        << Places{{3335890.5412, -589136.0391},
                  {3336726.0727, -569689.4515},
                  {3338578.5757, 569593.6565},
                  {3341449.0675, 588838.7843}};
    // 242.5 is -117.5, 243.9 -116.1, 238.6 -121.4.
    QTest::newRow("written 0..360") << -117.5 << QStringList{"242.5", "243.9", "238.6"} << none
                                    << Places{{3320277.6611, -48244.2597},
                                              {3322361.1381, 86826.3947},
                                              {3332037.9317, -424614.4826}};
    QStringList twenty, twentyLines;
    for (int i = 1; i <= 20; ++i) {
        twenty << "100.5";
        twentyLines << QStringLiteral("s%1.edi  100.500000").arg(i, 2, 10, QLatin1Char('0'));
    }
    QTest::newRow("twenty far") << 139.0 << twenty << farBox(twentyLines) << Places();
    QTest::newRow("twenty-two far") << 139.0 << (twenty + QStringList{"100.5", "100.5"})
                                    << farBox(twentyLines + QStringList{"……"}) << Places();
}

// Sites more than 6 degrees from the frame's central meridian are loaded
// as any other, and the add run ends with one box that names them. Sites
// across the antimeridian or written 0..360 land where PROJ puts them:
// northings within 5 cm, eastings as far apart as PROJ's within 5 cm.
void TestEdiData::farSitesAreNamedOnce()
{
    QFETCH(double, lonRef);
    QFETCH(QStringList, longitudes);
    QFETCH(QStringList, boxes);
    QFETCH(Places, places);
    wizard->m_settings.lonref = lonRef;
    const QString dir = makeSites(QString::fromUtf8(QTest::currentDataTag()), longitudes);
    QCOMPARE(addDirectories({dir}), boxes);
    QCOMPARE(page->tabs()->count(), 1);
    TabWidget_Lfs *table = page->tableAt(0);
    QCOMPARE(table->m_rx.size(), longitudes.size());
    QCOMPARE(table->rowCount(), longitudes.size() + 1);
    for (const define_Rx &rx : table->m_rx)
        QVERIFY(std::isfinite(rx.x) && std::isfinite(rx.y));
    for (int i = 0; i < places.size(); ++i) {
        const define_Rx &rx = table->m_rx[i];
        QVERIFY2(std::fabs(rx.x - places[i].x()) < 0.05, qPrintable(QString::number(rx.x, 'f', 4)));
        const double apart = rx.y - table->m_rx[0].y, projApart = places[i].y() - places[0].y();
        QVERIFY2(std::fabs(apart - projApart) < 0.05, qPrintable(QString::number(apart, 'f', 4)));
    }
}

// One box at the end of a run of several directories, for the run's own
// sites; tabs loaded before are not named again.
void TestEdiData::farSitesOfSeveralDirectoriesInOneBox()
{
    wizard->m_settings.lonref = 139.0;
    QCOMPARE(addDirectories({makeSites("first", {"100"})}), farBox({"s01.edi  100.000000"}));
    const QString near = makeSites("near", {"140"}), far = makeSites("far", {"140", "150.25"});
    const QString noFiles = makeDir("noFiles", "");
    const QString last = makeSites("last", {"120"});
    QCOMPARE(addDirectories({near, far}), farBox({"s02.edi  150.250000"}));
    // A run that ends at a directory without files names what it loaded.
    QCOMPARE(addDirectories({last, noFiles}),
             (QStringList{"信息/该目录中没有EDI/PLT文件！"} + farBox({"s01.edi  120.000000"})));
    QCOMPARE(page->tabs()->count(), 4);
}

// A file written by another program at 106 degrees west, its position on a
// line keyed LON, read with a reference on the other side of the Pacific.
void TestEdiData::farRealFile()
{
    const QString real = QStringLiteral(WIZARD_REAL_DATA_DIR "/mt_metadata/tf_edi_spectra_out.edi");
    if (!QFile::exists(real))
        QSKIP("no real data file tf_edi_spectra_out.edi");
    const QString dir = root.filePath(QStringLiteral("real"));
    QDir().mkpath(dir);
    QVERIFY(QFile::copy(real, dir + QStringLiteral("/tf_edi_spectra_out.edi")));
    wizard->m_settings.lonref = 139.0;
    // LON=-106:17:00.00: 106 + 17/60 degrees west.
    QCOMPARE(addDirectories({dir}), farBox({"tf_edi_spectra_out.edi  -106.283333"}));
    QCOMPARE(page->tabs()->count(), 1);
    QCOMPARE(page->tableAt(0)->m_rx.size(), 1);
}

void TestEdiData::repeatedSitesAreNamed_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("two copies") << 2 << repeatedBox({"r02.edi"});
    QStringList twenty;
    for (int i = 2; i <= 21; ++i)
        twenty << QStringLiteral("r%1.edi").arg(i, 2, 10, QLatin1Char('0'));
    QTest::newRow("twenty-two repeats") << 23 << repeatedBox(twenty + QStringList{"……"});
}

// Copies of one file under other names: the first is loaded, the others
// are still skipped, and the add run ends with one box naming them.
void TestEdiData::repeatedSitesAreNamed()
{
    QFETCH(int, copies);
    QFETCH(QStringList, boxes);
    // LONG=111:00:00: on the meridian 111 of the reference 111.
    const QString dir = copiesOfFixture(QString::fromUtf8(QTest::currentDataTag()), copies);
    wizard->m_settings.lonref = 111.0;
    QCOMPARE(addDirectories({dir}), boxes);
    QCOMPARE(page->tabs()->count(), 1);
    QCOMPARE(page->tableAt(0)->m_rx.size(), 1);
    QCOMPARE(page->tableAt(0)->m_rx[0].name, QString("r01.edi"));
}

// A run whose sites are far and repeated names the far ones first, then
// the repeated files, each in its own box.
void TestEdiData::farAndRepeatedSitesInOrder()
{
    QString far, near;
    farAndNearCopies(2, &far, 3, &near);
    QCOMPARE(addDirectories({far, near}),
             farBox({"r01.edi  -106.283333"}) + repeatedBox({"r02.edi", "r02.edi", "r03.edi"}));
    QCOMPARE(page->tabs()->count(), 2);
}

// A work-data message read anew is no add run: its tables' far and
// repeated sites show no box, and the next add run names its own alone.
void TestEdiData::restoreNamesNothing()
{
    QString restored, later;
    farAndNearCopies(2, &restored, 2, &later);
    QCOMPARE(enterWithWorkData({restored}), QStringList());
    QCOMPARE(page->tabs()->count(), 1);
    QCOMPARE(page->tableAt(0)->m_rx.size(), 1);
    QCOMPARE(addDirectories({later}), repeatedBox({"r02.edi"}));
}

GUITEST_MAIN(TestEdiData)

#include "test_edidata.moc"
