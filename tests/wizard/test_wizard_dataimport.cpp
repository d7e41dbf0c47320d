// The wizard window: its settings group, the transmitter list file, the
// clear-data question, its pictures and its first two pages.
//
// main points the settings store at a private folder before the application
// exists and works in a private folder, since every wizard writes the
// transmitter list file into the working folder when it is destroyed.
#include "wizard/datapagebase.h"
#include "wizard/wizard_dataimport.h"
#include "wizard/wizardpage_datasource.h"
#include "wizard/wizardpage_datatype.h"

#include "guitest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

QString configHome;

QString storePath()
{
    return configHome + QStringLiteral("/ORVE/Wizard.conf");
}

// Goes through QSettings, whose per-process cache would not notice a file
// removed behind its back.
void clearStore()
{
    QSettings store(QStringLiteral("ORVE"), QStringLiteral("Wizard"));
    store.clear();
    store.sync();
    QFile::remove(storePath());
}

// Writes under DataWizard, the group the wizard reads, and syncs so the next wizard constructed
// sees the values.
void writeStore(const QVariantMap &values)
{
    QSettings store(QStringLiteral("ORVE"), QStringLiteral("Wizard"));
    store.beginGroup(QStringLiteral("DataWizard"));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        store.setValue(it.key(), it.value());
    store.endGroup();
    store.sync();
}

// Runs the test body in a fresh working folder and comes back afterwards.
class WorkingFolder {
public:
    // dir is declared before previous, so the temporary folder exists before the body switches
    // into it. The destructor body switches back before the members are destroyed, so the folder
    // is no longer current when QTemporaryDir removes it.
    WorkingFolder() : previous(QDir::currentPath()) { QDir::setCurrent(dir.path()); }
    ~WorkingFolder() { QDir::setCurrent(previous); }
    QString path() const { return dir.path(); }

private:
    QTemporaryDir dir;
    QString previous;
};

// A default transmitter record that differs only in its id.
define_Gs transmitter(qint16 id)
{
    define_Gs gs;
    gs.gsid = id;
    return gs;
}

define_Data measurement()
{
    return define_Data();
}

// A data page as far as the wizard sees it.
class FakeDataPage : public QWizardPage, public DataPageBase {
public:
    // The counters record how often the wizard called clearTabs and dropUnwrittenMerge. hasTabs
    // reports true while tabs is above zero, and clearTabs drops it back to zero.
    int cleared = 0;
    int tabs = 0;
    int mergesDropped = 0;
    void clearTabs() override
    {
        ++cleared;
        tabs = 0;
    }
    bool hasTabs() const override { return tabs > 0; }
    void dropUnwrittenMerge() override { ++mergesDropped; }
};

} // namespace

class TestWizardDataImport : public QObject {
    Q_OBJECT

private slots:
    // Every wizard writes its settings when destroyed, so without this a previous test's values
    // would become the next test's starting point.
    void init() { clearStore(); }

    void firstRunTakesTheDefaults()
    {
        Wizard_DataImport wizard(QStringLiteral("./"));
        const DataWizardSettings &s = wizard.m_settings;
        QCOMPARE(s.D1Type, 0);
        QCOMPARE(s.D2Type, 0);
        QVERIFY(s.D2FileName.isEmpty());
        QCOMPARE(s.D3DataType, 0);
        QCOMPARE(s.D3DtType, 0);
        QCOMPARE(s.D3RotateIndex, 0);
        QCOMPARE(s.D3Angle, 0.0);
        QCOMPARE(s.D3CoordDirIndex, 0);
        QCOMPARE(s.bIsRecover, true);
        QCOMPARE(s.Oref_X, 0.0);
        QCOMPARE(s.Oref_Y, 0.0);
        // latref 40 and lonref 110 are the first-run reference point. defPath is "." because
        // D2FileName is empty.
        QCOMPARE(s.latref, 40.0);
        QCOMPARE(s.lonref, 110.0);
        QCOMPARE(wizard.defPath, QStringLiteral("."));
        QVERIFY(wizard.m_gs.isEmpty() && wizard.m_ps.isEmpty() && wizard.m_rx.isEmpty()
                && wizard.m_dt.isEmpty() && wizard.m_data.isEmpty());
        QVERIFY(!wizard.m_workData);
    }

    void settingsAreWrittenAtDestructionAndReadBack()
    {
        const QString recovery = QStringLiteral("/data/测区/line 7.@");
        DataWizardSettings stored;
        stored.D1Type = 3;
        stored.D2Type = 1;
        stored.D2FileName = recovery;
        stored.D3DataType = 1;
        stored.D3DtType = 15;
        stored.D3RotateIndex = 1;
        stored.D3Angle = 37.5;
        stored.D3CoordDirIndex = 1;
        stored.bIsRecover = false;
        stored.Oref_X = 4410000.25;
        stored.Oref_Y = -120.5;
        stored.latref = 31.25;
        stored.lonref = 117.0;

        {
            Wizard_DataImport wizard(QStringLiteral("./"));
            wizard.m_settings = stored;
            wizard.defPath = QStringLiteral("/elsewhere");
            // This is checked while the wizard is still alive, which proves the store is written
            // only by the destructor.
            QVERIFY2(!QFile::exists(storePath()), "settings written before the wizard ended");
        }

        QFile raw(storePath());
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QVERIFY(raw.readAll().contains("[DataWizard]"));

        QSettings ini(storePath(), QSettings::IniFormat);
        QCOMPARE(ini.childGroups(), QStringList{QStringLiteral("DataWizard")});
        ini.beginGroup(QStringLiteral("DataWizard"));
        QStringList keys = ini.childKeys();
        keys.sort();
        // Exactly these fifteen keys are written, in one group, including defPath and the window
        // geometry.
        QStringList expected{"D1Type", "D2Type", "D2FileName", "D3DataType", "D3DtType",
                             "D3RotateIndex", "D3Angle", "D3CoordDirIndex", "bIsRecover",
                             "Oref_X", "Oref_Y", "latref", "lonref", "defPath",
                             "DataWizardGeometry"};
        expected.sort();
        QCOMPARE(keys, expected);
        QCOMPARE(ini.value("D1Type").toInt(), 3);
        QCOMPARE(ini.value("D2Type").toInt(), 1);
        QCOMPARE(ini.value("D2FileName").toString(), recovery);
        QCOMPARE(ini.value("D3DataType").toInt(), 1);
        QCOMPARE(ini.value("D3DtType").toInt(), 15);
        QCOMPARE(ini.value("D3RotateIndex").toInt(), 1);
        QCOMPARE(ini.value("D3Angle").toDouble(), 37.5);
        QCOMPARE(ini.value("D3CoordDirIndex").toInt(), 1);
        QCOMPARE(ini.value("bIsRecover").toBool(), false);
        QCOMPARE(ini.value("Oref_X").toDouble(), 4410000.25);
        QCOMPARE(ini.value("Oref_Y").toDouble(), -120.5);
        QCOMPARE(ini.value("latref").toDouble(), 31.25);
        QCOMPARE(ini.value("lonref").toDouble(), 117.0);
        QCOMPARE(ini.value("defPath").toString(), QStringLiteral("/elsewhere"));
        QVERIFY(!ini.value("DataWizardGeometry").toByteArray().isEmpty());
        ini.endGroup();

        Wizard_DataImport next(QStringLiteral("./"));
        const DataWizardSettings &s = next.m_settings;
        QCOMPARE(s.D1Type, stored.D1Type);
        QCOMPARE(s.D2Type, stored.D2Type);
        QCOMPARE(s.D2FileName, stored.D2FileName);
        QCOMPARE(s.D3DataType, stored.D3DataType);
        QCOMPARE(s.D3DtType, stored.D3DtType);
        QCOMPARE(s.D3RotateIndex, stored.D3RotateIndex);
        QCOMPARE(s.D3Angle, stored.D3Angle);
        QCOMPARE(s.D3CoordDirIndex, stored.D3CoordDirIndex);
        QCOMPARE(s.bIsRecover, stored.bIsRecover);
        QCOMPARE(s.Oref_X, stored.Oref_X);
        QCOMPARE(s.Oref_Y, stored.Oref_Y);
        QCOMPARE(s.latref, stored.latref);
        QCOMPARE(s.lonref, stored.lonref);
        // defPath is not read back as stored ("/elsewhere"). It is taken from the folder of
        // D2FileName, which is "/data/测区".
        QCOMPARE(next.defPath, QStringLiteral("/data/测区"));
    }

    void defPathIsTheFolderOfTheRecoveryFile_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("expected");
        // Each row gives D2FileName and the folder expected as defPath. A bare name and an empty
        // name both give ".", and the stored defPath never wins.
        QTest::newRow("file in a folder") << "/survey/2026/work.@" << "/survey/2026";
        QTest::newRow("bare name") << "work.@" << ".";
        QTest::newRow("relative folder") << "stash/work.@" << "stash";
        QTest::newRow("empty") << "" << ".";
    }

    void defPathIsTheFolderOfTheRecoveryFile()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, expected);
        writeStore({{"D2FileName", fileName}, {"defPath", "/stored/default/path"}});
        Wizard_DataImport wizard(QStringLiteral("./"));
        QCOMPARE(wizard.defPath, expected);
    }

    void valuesOfTheWrongTypeConvertAsQtDoes()
    {
        // Unreadable numbers become 0 and the text "false" becomes false, as the QVariant
        // conversions give them; the wizard adds no checks of its own.
        writeStore({{"D1Type", "kind"}, {"D3Angle", "north"}, {"latref", ""}, {"bIsRecover", "false"}});
        Wizard_DataImport wizard(QStringLiteral("./"));
        QCOMPARE(wizard.m_settings.D1Type, 0);
        QCOMPARE(wizard.m_settings.D3Angle, 0.0);
        QCOMPARE(wizard.m_settings.latref, 0.0);
        QCOMPARE(wizard.m_settings.bIsRecover, false);
    }

    void transmitterListFile_data()
    {
        QTest::addColumn<QVector<define_Gs>>("transmitters");
        QTest::addColumn<QByteArray>("bytes");

        // With no transmitters the file is just the count.
        QTest::newRow("none") << QVector<define_Gs>() << QByteArray::fromHex("00000000");

        define_Gs second;
        second.gsid = 1;
        second.x = -2.5;
        second.y = 3.5;
        second.z = 1.25;
        second.angle1 = 0.0;
        second.angle2 = 7.0;
        second.angle3 = 90.0;
        second.txlx = 250.0;
        second.txly = 30.0;
        second.flag = QStringLiteral("3");
        second.name = QStringLiteral("源A");
        // The first record is a default define_Gs, so its bytes pin down the record's default
        // values. The annotations give the field order: id, coordinates, three angles, two loop
        // sizes, then flag and name, each string prefixed by a length.
        QTest::newRow("two") << QVector<define_Gs>{define_Gs(), second} << QByteArray::fromHex(
            "02000000"                             // count
            // a transmitter with the record's defaults
            "0000"                                 // gsid 0
            "000000000088c340"                     // x 10000
            "0000000000000000" "0000000000000000"  // y, z
            "0000000000000000" "0000000000000000" "0000000000000000" // angles
            "0000000000408f40"                     // txlx 1000
            "0000000000000000"                     // txly
            "02000000" "3200"                      // flag "2"
            "06000000" "470073003100"              // name "Gs1"
            // the second one
            "0100"                                 // gsid 1
            "00000000000004c0"                     // x -2.5
            "0000000000000c40"                     // y 3.5
            "000000000000f43f"                     // z 1.25
            "0000000000000000"                     // angle1 0
            "0000000000001c40"                     // angle2 7
            "0000000000805640"                     // angle3 90
            "0000000000406f40"                     // txlx 250
            "0000000000003e40"                     // txly 30
            "02000000" "3300"                      // flag "3"
            "04000000" "906e" "4100");             // name "源A"
    }

    void transmitterListFile()
    {
        QFETCH(QVector<define_Gs>, transmitters);
        QFETCH(QByteArray, bytes);
        // The list file goes into the current working folder, so the wizard runs inside a fresh
        // one. It is destroyed at the closing brace, which is when the file is written.
        WorkingFolder folder;
        {
            Wizard_DataImport wizard(QStringLiteral("./"));
            wizard.m_gs = transmitters;
        }
        QFile file(folder.path() + QStringLiteral("/Quandrell@gs"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Comparing as hex makes a mismatch readable in the failure message.
        QCOMPARE(file.readAll().toHex(), bytes.toHex());
    }

    void transmitterListFileThatCannotBeCreatedIsSkipped_data()
    {
        QTest::addColumn<bool>("readOnlyFolder");
        // The file cannot be created in two ways: a folder already holds its name, or the working
        // folder is read-only.
        QTest::newRow("name taken by a folder") << false;
        QTest::newRow("read-only working folder") << true;
    }

    void transmitterListFileThatCannotBeCreatedIsSkipped()
    {
        QFETCH(bool, readOnlyFolder);
        // root ignores folder permissions, so the read-only case would not fail and is skipped.
        if (readOnlyFolder && geteuid() == 0)
            QSKIP("root writes into a read-only folder");
        WorkingFolder folder;
        QDir dir(folder.path());
        if (readOnlyFolder)
            QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
        else
            QVERIFY(dir.mkdir(QStringLiteral("Quandrell@gs")));
        {
            Wizard_DataImport wizard(QStringLiteral("./"));
            wizard.m_gs = {transmitter(0)};
            wizard.m_settings.D1Type = 5;
        }
        // Write permission is restored before checking, so QTemporaryDir can remove the folder
        // afterwards.
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("Quandrell@gs"))).isDir(), !readOnlyFolder);
        QCOMPARE(QFileInfo::exists(dir.filePath(QStringLiteral("Quandrell@gs"))), !readOnlyFolder);
        // The settings are saved all the same.
        QSettings store(QStringLiteral("ORVE"), QStringLiteral("Wizard"));
        QCOMPARE(store.value(QStringLiteral("DataWizard/D1Type")).toInt(), 5);
    }

    void confirmClearDataWithoutMeasurementsAsksNothing()
    {
        Wizard_DataImport wizard(QStringLiteral("./"));
        wizard.m_gs = {transmitter(0)};
        wizard.m_rx = {define_Rx()};
        // There are no measurements and no data page, so confirmClearData returns true without
        // asking. processEvents gives any box that was posted a chance to appear before the check.
        auto seen = guitest::whenModal(guitest::press(QMessageBox::No), nullptr, 0);
        QVERIFY(wizard.confirmClearData(10));
        QCoreApplication::processEvents();
        QVERIFY(!seen->shown);
        QCOMPARE(wizard.m_gs.size(), 1);
        QCOMPARE(wizard.m_rx.size(), 1);
    }

    // Tables loaded with the old data type are data too, before Finish has
    // merged a single measurement.
    void confirmClearDataCountsTheTabsOfThePage()
    {
        Wizard_DataImport wizard(QStringLiteral("./"));
        auto *dataPage = new FakeDataPage;
        dataPage->tabs = 2;
        // The page's tabs count as data even though m_data is empty, so the question is asked when
        // the page id given is this page.
        wizard.setPage(7, dataPage);
        wizard.m_rx = {define_Rx()};
        auto no = guitest::whenModal(guitest::press(QMessageBox::No), &wizard);
        // No returns false and leaves both the tabs and the data set as they were.
        QVERIFY(!wizard.confirmClearData(7));
        QVERIFY(no->shown);
        QCOMPARE(no->text, QStringLiteral("更改数据类型需要清除原有数据，是否确认清除数据？"));
        QCOMPARE(dataPage->tabs, 2);
        QCOMPARE(wizard.m_rx.size(), 1);

        auto yes = guitest::whenModal(guitest::press(QMessageBox::Yes), &wizard);
        // Yes clears the page's tabs once and empties the wizard's records.
        QVERIFY(wizard.confirmClearData(7));
        QVERIFY(yes->shown);
        QCOMPARE(dataPage->cleared, 1);
        QVERIFY(wizard.m_rx.isEmpty());
        // The tabs of another kind's page are not asked about.
        dataPage->tabs = 1;
        auto none = guitest::whenModal(guitest::press(QMessageBox::No), nullptr, 0);
        // Asked for page 10, which is not this page, so page 7's tabs raise no question.
        QVERIFY(wizard.confirmClearData(10));
        QCoreApplication::processEvents();
        QVERIFY(!none->shown);
    }

    // Measurements in the data set without a tab: the merge a Finish left
    // unwritten. Both questions count them, the reference question as the
    // data-type one.
    void confirmClearDataWithMeasurements_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("pageId");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("reference");
        for (bool reference : {false, true}) {
            const char *question = reference ? "reference: " : "data type: ";
            QTest::addRow("%sNo keeps everything", question) << "no" << 10 << false << reference;
            QTest::addRow("%sEscape keeps everything", question) << "escape" << 10 << false << reference;
            QTest::addRow("%sYes clears data and tabs", question) << "yes" << 10 << true << reference;
            // The page sits at id 10. Id 7 names no page in this wizard, and id 0 is the data-type
            // page, which is no data page; both still clear the data set.
            QTest::addRow("%sYes, the page is not in the wizard", question) << "yes" << 7 << true << reference;
            QTest::addRow("%sYes, the page is no data page", question) << "yes" << 0 << true << reference;
        }
    }

    void confirmClearDataWithMeasurements()
    {
        QFETCH(QString, answer);
        QFETCH(int, pageId);
        QFETCH(bool, result);
        QFETCH(bool, reference);

        Wizard_DataImport wizard(QStringLiteral("./"));
        auto *dataPage = new FakeDataPage;
        wizard.setPage(10, dataPage);
        wizard.m_gs = {transmitter(0)};
        wizard.m_ps = {define_Ps()};
        wizard.m_rx = {define_Rx()};
        wizard.m_dt = {define_Dt()};
        wizard.m_data = {measurement(), measurement()};

        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        // The handler records the icon and buttons before answering. Escape closes the box as No
        // does and keeps everything.
        auto seen = guitest::whenModal([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box);
            icon = box->icon();
            buttons = box->standardButtons();
            if (answer == QLatin1String("escape"))
                QTest::keyClick(box, Qt::Key_Escape);
            else
                guitest::press(answer == QLatin1String("yes") ? QMessageBox::Yes : QMessageBox::No)(box);
        }, &wizard);
        QCOMPARE(reference ? wizard.confirmReferenceChange(pageId) : wizard.confirmClearData(pageId), result);

        QVERIFY(seen->shown);
        QCOMPARE(seen->title, QStringLiteral("确认清除数据"));
        QCOMPARE(seen->text, reference ? QStringLiteral("更改参考点需要重新加载数据，是否确认清除数据？")
                                       : QStringLiteral("更改数据类型需要清除原有数据，是否确认清除数据？"));
        QCOMPARE(icon, QMessageBox::Warning);
        QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No);

        // A refusal keeps one of each record and both measurements; a Yes leaves every list empty.
        const int kept = result ? 0 : 1;
        QCOMPARE(wizard.m_gs.size(), kept);
        QCOMPARE(wizard.m_ps.size(), kept);
        QCOMPARE(wizard.m_rx.size(), kept);
        QCOMPARE(wizard.m_dt.size(), kept);
        QCOMPARE(wizard.m_data.size(), 2 * kept);
        // Only a Yes for page 10 clears that page's tabs.
        QCOMPARE(dataPage->cleared, result && pageId == 10 ? 1 : 0);
        // Clearing the data set drops what every data page kept of it.
        QCOMPARE(dataPage->mergesDropped, result ? 1 : 0);
    }

    void window()
    {
        Wizard_DataImport wizard(QStringLiteral("./"));
        QCOMPARE(wizard.objectName(), QStringLiteral("Wizard_DataImport"));
        // The window opens at the form's size with two pages, 0 and 1. The banner is exactly as
        // wide as the window, and there is no logo.
        QCOMPARE(wizard.size(), QSize(725, 407));
        QCOMPARE(wizard.windowTitle(), QStringLiteral("Quandrell系统数据向导"));
        QCOMPARE(wizard.wizardStyle(), QWizard::ModernStyle);
        QCOMPARE(wizard.titleFormat(), Qt::RichText);
        QCOMPARE(wizard.subTitleFormat(), Qt::RichText);
        QCOMPARE(wizard.pixmap(QWizard::BannerPixmap).size(), QSize(725, 75));
        QVERIFY(wizard.pixmap(QWizard::LogoPixmap).isNull());

        QCOMPARE(wizard.pageIds(), (QList<int>{0, 1}));
        QCOMPARE(wizard.startId(), 0);
        QVERIFY(qobject_cast<WizardPage_DataType *>(wizard.page(0)));
        auto *source = qobject_cast<WizardPage_DataSource *>(wizard.page(1));
        QVERIFY(source);
        // The watermark belongs to the source page, not to the wizard.
        QCOMPARE(source->pixmap(QWizard::WatermarkPixmap).size(), QSize(168, 375));

        // The screenshots are taken before and after next(), one of each page.
        guitest::screenshot(&wizard, QStringLiteral("wizard_page0"));
        wizard.next();
        guitest::screenshot(&wizard, QStringLiteral("wizard_page1"));
    }

    // The window opens at the form's size and is resizable both ways on
    // every page, the watermark page included; the banner widens with it,
    // its drawing kept at the right edge.
    void windowIsResizable()
    {
        Wizard_DataImport wizard(QStringLiteral("./"));
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        // As tall as the form, or as the first page needs.
        QCOMPARE(wizard.width(), 725);
        // The height may grow past 407 if the first page needs more.
        QVERIFY(wizard.height() >= 407);
        const QImage original(QStringLiteral(":/Resources/Wizard_banner.png"));
        for (int page = 0; page < 2; ++page) {
            if (page == 1)
                wizard.next();
            QCOMPARE(wizard.currentId(), page);
            QVERIFY(wizard.minimumWidth() <= 725);
            QCOMPARE(wizard.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
            wizard.resize(1300, 800);
            QTRY_COMPARE(wizard.size(), QSize(1300, 800));
            const QImage banner = wizard.pixmap(QWizard::BannerPixmap).toImage();
            QCOMPARE(banner.size(), QSize(1300, 75));
            // The rightmost 725 columns of the widened banner equal the picture itself, and its
            // left-edge pixel matches the picture's own left-edge pixel on row 40.
            QCOMPARE(banner.copy(1300 - 725, 0, 725, 75).convertToFormat(original.format()), original);
            QCOMPARE(banner.pixelColor(0, 40), original.pixelColor(0, 40));
            QCOMPARE(wizard.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
            guitest::screenshot(&wizard, QStringLiteral("wizard_wide_page%1").arg(page));
            // Back at the form's width, the banner shrinks to 725 again.
            wizard.resize(725, 407);
            QTRY_COMPARE(wizard.width(), 725);
            QCOMPARE(wizard.pixmap(QWizard::BannerPixmap).width(), 725);
        }
    }

    void resourcePictures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        // A valid size means the picture must load at that size. An invalid QSize means the
        // resource must be absent: the PNG logos and the splash cover are expected not to load.
        QTest::newRow("banner") << ":/Resources/Wizard_banner.png" << QSize(725, 75);
        QTest::newRow("watermark") << ":/Resources/Wizard_watermark.png" << QSize(168, 375);
        QTest::newRow("unrotated sketch") << ":/Resources/Wizard-Coordinate_annotation.bmp" << QSize(563, 315);
        QTest::newRow("rotated sketch") << ":/Resources/Wizard-Coordinate_annotation-2.bmp" << QSize(544, 326);
        for (const char *logo : {"Wizard_LOGO1", "Wizard_LOGO2", "Wizard_LOGO3"}) {
            QTest::newRow(logo) << QStringLiteral(":/Resources/%1.bmp").arg(logo) << QSize(110, 110);
            QTest::newRow(QByteArray(logo).append(" as png").constData())
                << QStringLiteral(":/Resources/%1.png").arg(logo) << QSize();
        }
        QTest::newRow("splash cover") << ":/Resources/Quandrell_wizard_cover.png" << QSize();
    }

    void resourcePictures()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        const QPixmap picture(path);
        QCOMPARE(picture.isNull(), !size.isValid());
        if (size.isValid())
            QCOMPARE(picture.size(), size);
    }

    // The receiver map follows plotRx through its own connection, which may be queued.
    void plotRxCrossesAQueuedConnection()
    {
        Wizard_DataImport wizard(QStringLiteral("./"));
        define_Rx rx;
        rx.rxid = 4;
        rx.x = 12.5;
        QVector<define_Rx> received;
        QObject receiver;
        // A queued connection copies its arguments through Qt's meta-type system, so this only
        // passes if QVector<define_Rx> is known to it.
        connect(&wizard, &Wizard_DataImport::plotRx, &receiver,
                [&received](QVector<define_Rx> list) { received = list; }, Qt::QueuedConnection);
        emit wizard.plotRx({rx});
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received.at(0).rxid, qint16(4));
        QCOMPARE(received.at(0).x, 12.5);
    }
};

int main(int argc, char *argv[])
{
    // The sandbox comes first, so configHome is known before any QSettings or storePath use.
    guitest::Sandbox sandbox;
    configHome = sandbox.configHome();
    QApplication app(argc, argv);
    TestWizardDataImport test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_wizard_dataimport.moc"
