// The data-source page driven in a real wizard: the pages it adds for each
// kind of data, the choice of new or restored work, the browse dialog and
// the check of a recovery file, with the header copied into the settings.
#include "formats/stashfile.h"
#include "proto/workdata.pb.h"
#include "wizard/wizard_dataimport.h"
#include "wizard/wizardpage_datasource.h"

#include "guitest.h"
#include "settingsfixture.h"
#include "testsupport.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

#include <string>

using project_workdata::WorkData;

Q_DECLARE_METATYPE(DataWizardSettings)

namespace {

const QString mismatchText = QStringLiteral("打开的文件内容和选择的数据类型不一样，恢复数据失败.");

// Fresh-data settings whose values no header copy gives.
DataWizardSettings startSettings(int kind)
{
    return distinctSettings(kind);
}

QByteArray encode(const WorkData &message)
{
    std::string bytes;
    if (!message.SerializeToString(&bytes))
        qFatal("a test message lacks a required field");
    return QByteArray(bytes.data(), int(bytes.size()));
}

WorkData ofKind(int kind)
{
    WorkData m;
    m.set_filetype(kind);
    return m;
}

QByteArray ediFile()
{
    WorkData m = ofKind(0);
    auto *h = m.mutable_edi()->mutable_edihder();
    h->set_editype(0);
    h->set_zukang(34);
    h->set_rotate(0);
    h->set_angle(-35.5);
    h->set_latref(28.25);
    h->set_lonref(103.0);
    return encode(m);
}

QByteArray lfsFile()
{
    WorkData m = ofKind(1);
    m.mutable_lfs()->mutable_hder()->set_type(4);
    return encode(m);
}

// The V8 and GDP AVG headers have the same fields but are types of their own.
template <typename Header>
void fillHeader(Header *h, bool withAngle)
{
    h->set_type(3);
    if (withAngle)
        h->set_angle(47.0);
}

QByteArray v8File(bool withAngle)
{
    WorkData m = ofKind(2);
    fillHeader(m.mutable_gdp_v8()->mutable_hder(), withAngle);
    return encode(m);
}

QByteArray avgFile(bool withAngle)
{
    WorkData m = ofKind(3);
    fillHeader(m.mutable_avg()->mutable_hder(), withAngle);
    return encode(m);
}

QByteArray impFile()
{
    WorkData m = ofKind(5);
    auto *sheet = m.mutable_imp()->add_sheet();
    sheet->set_filetype(1);
    sheet->set_databegin(0);
    sheet->set_dataend(3);
    sheet->set_path("/survey/a.imp");
    return encode(m);
}

// The settings record of a test stash, unlike the wizard's.
DataWizardSettings stashSettings(int kind)
{
    DataWizardSettings s = distinctSettings(kind);
    s.D2FileName = QStringLiteral("/elsewhere/earlier.@");
    s.D3CoordDirIndex = 0;
    s.Oref_X = 71.0;
    s.Oref_Y = 72.0;
    s.latref = 20.0;
    s.lonref = 99.0;
    return s;
}

// A stash of the kind holding one tab.
QByteArray stashFile(int kind)
{
    StashContents stash;
    stash.settings = stashSettings(kind);
    StashTab tab;
    tab.path = QStringLiteral("/survey/线 1");
    tab.set.rx = {define_Rx{}};
    stash.tabs = {tab};
    return encodeStash(stash);
}

// A wizard on page 1 of the given kind (entered through page 0, as a user does).
struct Page1 {
    explicit Page1(int kind, const DataWizardSettings &settings)
    {
        wizard.m_settings = settings;
        wizard.m_settings.D1Type = kind;
        wizard.show();
        wizard.next();
        page = qobject_cast<WizardPage_DataSource *>(wizard.currentPage());
    }
    explicit Page1(int kind) : Page1(kind, startSettings(kind)) {}

    template <typename T>
    T *child(const char *name) const
    {
        return page->findChild<T *>(QLatin1String(name));
    }
    QRadioButton *radio(const char *name) const { return child<QRadioButton>(name); }
    QLineEdit *edit() const { return child<QLineEdit>("edit_RecoverPath"); }
    QPushButton *browse() const { return child<QPushButton>("btn_RecoverPath"); }
    void click(const char *name) const
    {
        QRadioButton *b = radio(name);
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(8, b->height() / 2));
    }
    bool recoverWidgetsEnabled() const
    {
        const bool e = edit()->isEnabled();
        if (child<QLabel>("label_Recover")->isEnabled() != e || browse()->isEnabled() != e)
            qWarning("recovery widgets disagree");
        return e;
    }
    // Chooses a file through the browse dialog as a user does.
    std::shared_ptr<guitest::SeenBox> choose(const QString &file)
    {
        auto seen = guitest::whenModal(
            [this, file](QWidget *w) {
                if (auto *dlg = qobject_cast<QFileDialog *>(w))
                    dialogFolder = dlg->directory().absolutePath();
                guitest::chooseFile(file)(w);
            },
            &wizard);
        QTest::mouseClick(browse(), Qt::LeftButton);
        return seen;
    }
    // Presses Next; returns the box shown, if any (answered with OK).
    std::shared_ptr<guitest::SeenBox> next()
    {
        auto seen = guitest::whenModal(guitest::press(QMessageBox::Ok), &wizard, 2000);
        wizard.button(QWizard::NextButton)->click();
        seen->cancelled = true;
        return seen;
    }

    Wizard_DataImport wizard{QStringLiteral("./")};
    WizardPage_DataSource *page = nullptr;
    QString dialogFolder;
};

QStringList classNames(QWizard &w)
{
    QStringList names;
    for (int id : w.pageIds())
        names << QLatin1String(w.page(id)->metaObject()->className());
    return names;
}

} // namespace

class TestWizardPageDataSource : public QObject {
    Q_OBJECT

    QTemporaryDir files;

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = files.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write a test file");
        f.write(bytes);
        return path;
    }

private slots:
    void init() { guitest::Sandbox::clearStore(QStringLiteral("ORVE"), QStringLiteral("Wizard")); }

    void form()
    {
        Page1 p(3);
        QVERIFY(p.page);
        QCOMPARE(p.page->objectName(), QStringLiteral("WizardPage_DataSource"));
        QCOMPARE(p.child<QGroupBox>("groupBox_5")->title(), QStringLiteral("数据源"));
        QCOMPARE(p.radio("radio_NewData")->text(), QStringLiteral("新建数据"));
        QCOMPARE(p.child<QLabel>("label_Recover")->text(), QStringLiteral("数据文件"));
        QCOMPARE(p.browse()->text(), QStringLiteral("浏览"));
        QVERIFY(p.child<QSplitter>("splitter"));
        QVERIFY(p.radio("radio_NewData")->isChecked());
        QVERIFY(!p.recoverWidgetsEnabled());
        QCOMPARE(p.page->pixmap(QWizard::WatermarkPixmap).size(), QSize(168, 375));
        QVERIFY(p.page->pixmap(QWizard::LogoPixmap).isNull());
        guitest::screenshot(&p.wizard, QStringLiteral("datasource_new"));
        p.click("radio_RecoverData");
        p.edit()->setText(QStringLiteral("/survey/line 7/工作.dat"));
        guitest::screenshot(&p.wizard, QStringLiteral("datasource_restore"));
    }

    void pagesOfEachKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QStringList>("classes");
        QTest::addColumn<QString>("subTitle");
        QTest::addColumn<QString>("recoverText");
        const QStringList fixed{"WizardPage_DataType", "WizardPage_DataSource"};
        QTest::newRow("MT") << 0 << QList<int>{0, 1, 2, 3}
                            << fixed + QStringList{"WizardPage_EdiType", "WizardPage_EdiData"}
                            << "导入(音频)大地电磁数据" << "恢复(音频)大地电磁数据";
        QTest::newRow("Langfang") << 1 << QList<int>{0, 1, 6, 7}
                                  << fixed + QStringList{"WizardPage_LfsType", "WizardPage_LfsData"}
                                  << "导入廊坊所可控源数据" << "恢复廊坊所可控源数据";
        QTest::newRow("V8") << 2 << QList<int>{0, 1, 4, 5}
                            << fixed + QStringList{"WizardPage_V8Type", "WizardPage_V8Data"}
                            << "导入V8可控源数据" << "恢复V8可控源数据";
        QTest::newRow("GDP") << 3 << QList<int>{0, 1, 9, 10}
                             << fixed + QStringList{"WizardPage_AvgType", "WizardPage_AvgData"}
                             << "导入GDP32可控源数据" << "恢复GDP32可控源数据";
        QTest::newRow(".imp") << 5 << QList<int>{0, 1, 8} << fixed + QStringList{"WizardPage_ImpData"}
                              << "导入Quandrell标准格式数据" << "恢复Quandrell标准格式数据";
    }

    void pagesOfEachKind()
    {
        QFETCH(int, kind);
        QFETCH(QList<int>, ids);
        QFETCH(QStringList, classes);
        QFETCH(QString, subTitle);
        QFETCH(QString, recoverText);
        Page1 p(kind);
        QCOMPARE(p.wizard.currentId(), 1);
        QCOMPARE(p.wizard.pageIds(), ids);
        QCOMPARE(classNames(p.wizard), classes);
        QCOMPARE(p.page->subTitle(), subTitle);
        QCOMPARE(p.radio("radio_RecoverData")->text(), recoverText);
        // New data: Next goes to the lowest added page at once.
        const auto box = p.next();
        QVERIFY(!box->shown);
        QCOMPARE(p.wizard.currentId(), ids.at(2));
    }

    void kindWithoutPagesLeavesTheTexts()
    {
        Page1 p(3);
        p.page->createTypePages(4);
        QCOMPARE(p.wizard.pageIds(), (QList<int>{0, 1}));
        QCOMPARE(p.page->subTitle(), QStringLiteral("导入GDP32可控源数据"));
        QCOMPARE(p.radio("radio_RecoverData")->text(), QStringLiteral("恢复GDP32可控源数据"));
    }

    void eachEntryBuildsFreshPages()
    {
        Page1 p(3);
        QPointer<QWizardPage> oldOptions = p.wizard.page(9);
        QPointer<QWizardPage> oldData = p.wizard.page(10);
        p.wizard.back();
        p.wizard.next();
        QCOMPARE(p.wizard.currentId(), 1);
        QCOMPARE(p.wizard.pageIds(), (QList<int>{0, 1, 9, 10}));
        QVERIFY(oldOptions.isNull());
        QVERIFY(oldData.isNull());
        QVERIFY(p.wizard.page(9) && p.wizard.page(10));

        // Another kind chosen on page 0 replaces them all.
        p.wizard.back();
        auto *langfang = p.wizard.page(0)->findChild<QRadioButton *>(QStringLiteral("radio_Langf"));
        QTest::mouseClick(langfang, Qt::LeftButton, Qt::NoModifier, QPoint(8, langfang->height() / 2));
        p.wizard.next();
        QCOMPARE(p.wizard.pageIds(), (QList<int>{0, 1, 6, 7}));
        QCOMPARE(p.page->subTitle(), QStringLiteral("导入廊坊所可控源数据"));
    }

    void newDataPassesWithoutTouchingTheMessage()
    {
        Page1 p(3);
        p.wizard.m_workData.reset(new WorkData(ofKind(9)));
        const WorkData *kept = p.wizard.m_workData.get();
        const auto box = p.next();
        QVERIFY(!box->shown);
        QCOMPARE(p.wizard.currentId(), 9);
        QCOMPARE(p.wizard.m_workData.get(), kept);
        QCOMPARE(p.wizard.m_workData->filetype(), 9);
        QCOMPARE(p.wizard.m_settings.D2Type, 0);
    }

    // Next gives up the data set of earlier work (a merge a Finish left
    // unwritten): a new import, or a recovery accepted, empties it before
    // the options page; a refused file changes nothing; Next again after an
    // accepted recovery, Back from the options page, keeps the recovery's
    // transmitters and what was added to them.
    void nextGivesUpTheDataSet_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("sourcesLeft"); // -1: the earlier set untouched
        QTest::newRow("new import") << "new" << 0;
        QTest::newRow("file of another kind refused") << "refused" << -1;
        QTest::newRow("stash accepted") << "stash" << 1;
        QTest::newRow("stash accepted, Back, Next again") << "again" << 2;
    }
    void nextGivesUpTheDataSet()
    {
        QFETCH(QString, road);
        QFETCH(int, sourcesLeft);
        // A stash of GDP AVG data whose one tab holds one transmitter.
        StashContents stash;
        stash.settings = stashSettings(3);
        StashTab tab;
        tab.path = QStringLiteral("/survey/a.avg");
        define_Gs stashed;
        stashed.x = 700.0;
        stashed.txlx = 1000.0;
        tab.set.gs = {stashed};
        stash.tabs = {tab};
        const QString stashPath = writeFile(QStringLiteral("giving up.@"), encodeStash(stash));
        const QString otherKind = writeFile(QStringLiteral("giving up.msg"), lfsFile());

        Page1 p(3);
        define_Gs earlier;
        earlier.x = -1.0;
        earlier.gsid = 4;
        p.wizard.m_gs = {earlier, earlier};
        p.wizard.m_ps = {define_Ps()};
        p.wizard.m_rx = {define_Rx(), define_Rx()};
        p.wizard.m_dt = {define_Dt()};
        p.wizard.m_data = {define_Data(), define_Data()};
        if (road != QLatin1String("new")) {
            p.click("radio_RecoverData");
            p.choose(road == QLatin1String("refused") ? otherKind : stashPath);
        }
        const auto box = p.next();
        QCOMPARE(box->shown, road == QLatin1String("refused"));
        if (road == QLatin1String("again")) {
            QCOMPARE(p.wizard.currentId(), 9);
            p.wizard.m_gs.append(earlier);
            p.wizard.back();
            QCOMPARE(p.wizard.currentId(), 1);
            QVERIFY(!p.next()->shown);
        }
        if (sourcesLeft < 0) {
            QCOMPARE(p.wizard.currentId(), 1);
            QCOMPARE(p.wizard.m_gs.size(), 2);
            QCOMPARE(p.wizard.m_data.size(), 2);
            QCOMPARE(p.wizard.m_rx.size(), 2);
            return;
        }
        QCOMPARE(p.wizard.currentId(), 9);
        QVERIFY(p.wizard.m_ps.isEmpty());
        QVERIFY(p.wizard.m_rx.isEmpty());
        QVERIFY(p.wizard.m_dt.isEmpty());
        QVERIFY(p.wizard.m_data.isEmpty());
        QCOMPARE(p.wizard.m_gs.size(), sourcesLeft);
        if (sourcesLeft > 0)
            QCOMPARE(p.wizard.m_gs[0].x, 700.0);
    }

    void restoreThenNewDataThenNext()
    {
        Page1 p(3);
        p.click("radio_RecoverData");
        QCOMPARE(p.wizard.m_settings.D2Type, 1);
        QVERIFY(p.recoverWidgetsEnabled());
        p.click("radio_NewData");
        QCOMPARE(p.wizard.m_settings.D2Type, 0);
        QVERIFY(!p.recoverWidgetsEnabled());
        const auto box = p.next();
        QVERIFY(!box->shown);
        QCOMPARE(p.wizard.currentId(), 9);
        QCOMPARE(p.wizard.m_settings.D2Type, 0);
        QVERIFY(!p.wizard.m_workData);
    }

    void refusalsBeforeTheFileIsRead_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::newRow("no path") << "" << "请选择要恢复的数据文件.";
        QTest::newRow("missing file") << "missing.dat" << "打开文件失败";
        QTest::newRow("a folder") << "." << "打开文件失败";
    }

    // The file restored last time is taken from the settings, as after a restart.
    void refusalsBeforeTheFileIsRead()
    {
        QFETCH(QString, file);
        QFETCH(QString, text);
        DataWizardSettings s = startSettings(2);
        s.D2Type = 1;
        s.D2FileName = file.isEmpty() ? QString() : files.filePath(file);
        Page1 p(2, s);
        QVERIFY(p.radio("radio_RecoverData")->isChecked());
        QVERIFY(p.recoverWidgetsEnabled());
        // Only the chosen path counts, not what the line shows.
        QVERIFY(p.edit()->text().isEmpty());
        p.edit()->setText(writeFile(QStringLiteral("typed.dat"), v8File(true)));

        const auto box = p.next();
        QVERIFY(box->shown);
        QCOMPARE(box->title, QStringLiteral("信息"));
        QCOMPARE(box->text, text);
        QCOMPARE(p.wizard.currentId(), 1);
        QVERIFY(!p.wizard.m_workData);
        compareSettings(p.wizard.m_settings, s);
    }

    void recoveryFile_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<DataWizardSettings>("expected"); // D2FileName, D2Type, bIsRecover set by the test

        // Files that are neither a stash nor a whole message: refused for
        // every kind, MT included, whose code 0 is also what the partial
        // parse of any of them gives.
        const QByteArray zeroFirst("\x00\x08\x03\x12\x05", 5);
        const QByteArray rxFile("  0.00000000E+00    1.25000000E+02    0.00000000E+00\n"
                                "  1.50000000E+01    1.25000000E+02    0.00000000E+00\n");
        for (int kind : {0, 1, 2, 3, 5}) {
            const DataWizardSettings e = startSettings(kind);
            QTest::addRow("first byte zero, kind %d", kind) << kind << zeroFirst << false << e;
            QTest::addRow("empty file, kind %d", kind) << kind << QByteArray() << false << e;
            QTest::addRow("receiver coordinate file, kind %d", kind) << kind << rxFile << false << e;
            QTest::addRow("random bytes, kind %d", kind)
                << kind << randomBytes(1024, 11u + unsigned(kind)) << false << e;
            QTest::addRow("cut stash, kind %d", kind) << kind << stashFile(kind).chopped(1) << false << e;
            QTest::addRow("stash of another kind, kind %d", kind)
                << kind << stashFile(kind == 5 ? 3 : kind + 1) << false << e;
        }
        // A stash of the kind passes with its settings taken, so that the
        // options page shows them (but for the chosen file, D2Type and
        // bIsRecover); page 2 of MT has a test of its own.
        for (int kind : {1, 2, 3, 5})
            QTest::addRow("stash, kind %d", kind) << kind << stashFile(kind) << true << stashSettings(kind);
        QTest::newRow("cut message, kind 0") << 0 << ediFile().chopped(1) << false << startSettings(0);
        QTest::newRow("GDP message for V8") << 2 << avgFile(true) << false << startSettings(2);
        QTest::newRow("V8 message for GDP") << 3 << v8File(true) << false << startSettings(3);
        QTest::newRow("MT message for .imp") << 5 << ediFile() << false << startSettings(5);

        DataWizardSettings e = startSettings(0);
        e.D3DataType = 0;
        e.D3DtType = 34;
        e.D3RotateIndex = 0;
        // The message holds -35.5; the EDI options page, entered next, shows
        // the whole degrees and writes them back.
        e.D3Angle = -35.0;
        e.latref = 28.25;
        e.lonref = 103.0;
        QTest::newRow("MT") << 0 << ediFile() << true << e;

        e = startSettings(1);
        e.D3DtType = 4;
        QTest::newRow("Langfang") << 1 << lfsFile() << true << e;

        e = startSettings(2);
        e.D3DtType = 3;
        e.D3RotateIndex = 1;
        e.D3Angle = 47.0;
        QTest::newRow("V8 with azimuth") << 2 << v8File(true) << true << e;
        e.D3RotateIndex = 0;
        e.D3Angle = startSettings(2).D3Angle;
        QTest::newRow("V8 without azimuth") << 2 << v8File(false) << true << e;

        e = startSettings(3);
        e.D3DtType = 3;
        e.D3RotateIndex = 1;
        e.D3Angle = 47.0;
        QTest::newRow("GDP with azimuth") << 3 << avgFile(true) << true << e;
        e.D3RotateIndex = 0;
        e.D3Angle = startSettings(3).D3Angle;
        QTest::newRow("GDP without azimuth") << 3 << avgFile(false) << true << e;

        QTest::newRow(".imp") << 5 << impFile() << true << startSettings(5);

        // The parser stops at the damage after reading the kind: a message
        // that is not whole is refused.
        QTest::newRow("GDP message cut by damage")
            << 3 << avgFile(true).left(2) + QByteArray("\xff\xff\xff", 3) << false << startSettings(3);
    }

    void recoveryFile()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, accepted);
        QFETCH(DataWizardSettings, expected);
        const QString path = writeFile(QStringLiteral("work %1.dat").arg(QTest::currentDataTag()), bytes);

        Page1 p(kind);
        p.wizard.defPath = files.path();
        p.click("radio_RecoverData");
        auto dialog = p.choose(path);
        QVERIFY(dialog->shown);
        QCOMPARE(dialog->title, QStringLiteral("请选择恢复文件"));
        QCOMPARE(p.dialogFolder, files.path());
        QCOMPARE(p.edit()->text(), path);
        QCOMPARE(p.wizard.m_settings.D2FileName, path);

        const auto box = p.next();
        QVERIFY(p.wizard.m_workData);
        expected.D1Type = kind;
        if (accepted) {
            QVERIFY(!box->shown);
            QCOMPARE(p.wizard.currentId(), p.wizard.pageIds().at(2));
            expected.D2Type = 1;
            expected.bIsRecover = false;
            expected.D2FileName = path;
            // The .imp kind has no options page: its data page comes next
            // and takes the recovery on entry, a stash keeping the settings,
            // a message by reading the files it lists (a read file moves
            // D2FileName to its folder).
            if (kind == 5) {
                StashContents stash;
                if (!decodeStash(bytes, &stash))
                    expected.D2FileName = QStringLiteral("/survey");
                expected.D2Type = 0;
                expected.bIsRecover = true;
            }
            QCOMPARE(p.edit()->text(), path);
            // The controlled-source options page stores the azimuth it shows,
            // in whole degrees (V8 and GDP AVG: unless the header carried one).
            if (kind == 1 || ((kind == 2 || kind == 3) && expected.D3RotateIndex == 0))
                expected.D3Angle = std::trunc(qBound(0.0, expected.D3Angle, 180.0));
        } else {
            QVERIFY(box->shown);
            QCOMPARE(box->title, QStringLiteral("信息"));
            QCOMPARE(box->text, mismatchText);
            QCOMPARE(p.wizard.currentId(), 1);
            expected.D2Type = 1;
            expected.D2FileName.clear();
            QVERIFY(p.edit()->text().isEmpty());
        }
        compareSettings(p.wizard.m_settings, expected);
    }

    // An MT stash passes without its message's empty header zeroing the
    // reference point and the options that the EDI options page shows next:
    // the page shows the stash's.
    void mtStashKeepsTheOptions()
    {
        const QString path = writeFile(QStringLiteral("mt.@"), stashFile(0));
        Page1 p(0);
        p.wizard.defPath = files.path();
        p.click("radio_RecoverData");
        p.choose(path);
        const auto box = p.next();
        QVERIFY(!box->shown);
        QCOMPARE(p.wizard.currentId(), 2);
        const DataWizardSettings &s = p.wizard.m_settings;
        QCOMPARE(s.D2Type, 1);
        QCOMPARE(s.bIsRecover, false);
        QCOMPARE(s.D2FileName, path);
        QCOMPARE(s.latref, 20.0);
        QCOMPARE(s.lonref, 99.0);
        QCOMPARE(s.Oref_X, 71.0);
        QCOMPARE(s.D3DtType, 15);
        QCOMPARE(s.D3CoordDirIndex, 0);
        QWizardPage *options = p.wizard.currentPage();
        QCOMPARE(options->findChild<QLineEdit *>(QStringLiteral("edit_lonref"))->text(), QStringLiteral("99"));
        QCOMPARE(options->findChild<QLineEdit *>(QStringLiteral("edit_latref"))->text(), QStringLiteral("20"));
    }

    // The transmitters a stash's tables hold become the wizard's list on the
    // kinds whose options page keeps one: each once, in tab order, as the
    // elevation the user entered (the tables hold depths), under its own id
    // unless an earlier one has it. The options page shows them and lets Next
    // pass. Whatever the list held before is gone: on the other kinds the
    // list is empty.
    void stashTransmittersBecomeTheList_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("optionsId");
        QTest::addColumn<bool>("listed");
        QTest::newRow("GDP AVG") << 3 << 9 << true;
        QTest::newRow("Langfang") << 1 << 6 << true;
        QTest::newRow("V8") << 2 << 4 << false;
    }
    void stashTransmittersBecomeTheList()
    {
        QFETCH(int, kind);
        QFETCH(int, optionsId);
        QFETCH(bool, listed);
        auto gs = [](qint16 id, double x, double z) {
            define_Gs g;
            g.gsid = id;
            g.x = x;
            g.z = z;
            g.txlx = 1000.0;
            g.name = QStringLiteral("3");
            return g;
        };
        StashContents stash;
        stash.settings = stashSettings(kind);
        StashTab first, second;
        first.set.gs = {gs(0, 100.0, -50.0), gs(1, 900.0, -0.0)};
        // Within 1 of the first tab's transmitter 0: the same one. The
        // other holds id 1, which the list gave already.
        second.set.gs = {gs(0, 100.4, -50.3), gs(1, 5000.0, -7.0)};
        stash.tabs = {first, second};
        const QString path = writeFile(QStringLiteral("sources %1.@").arg(kind), encodeStash(stash));

        Page1 p(kind);
        const define_Gs before = gs(9, 1.0, 2.0);
        p.wizard.m_gs = {before};
        p.wizard.defPath = files.path();
        p.click("radio_RecoverData");
        p.choose(path);
        const auto box = p.next();
        QVERIFY(!box->shown);
        QCOMPARE(p.wizard.currentId(), optionsId);
        const QVector<define_Gs> &list = p.wizard.m_gs;
        if (!listed) {
            QVERIFY(list.isEmpty());
            return;
        }
        QCOMPARE(list.size(), 3);
        const struct { qint16 id; double x, z; } expected[] = {{0, 100.0, 50.0}, {1, 900.0, 0.0}, {2, 5000.0, 7.0}};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(list[i].gsid, expected[i].id);
            QCOMPARE(list[i].x, expected[i].x);
            QCOMPARE(list[i].z, expected[i].z);
            QCOMPARE(list[i].txlx, 1000.0);
        }
        QWizardPage *options = p.wizard.currentPage();
        auto *combo = options->findChild<QComboBox *>(QStringLiteral("combo_V8Source"));
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->currentIndex(), 0);
        auto *cells = options->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
        QCOMPARE(cells->item(2, 0)->text(), QStringLiteral("50"));
        combo->setCurrentIndex(1);
        QCOMPARE(cells->item(2, 0)->text(), QStringLiteral("0"));
        QVERIFY(!p.next()->shown);
        QCOMPARE(p.wizard.currentId(), optionsId + 1);
    }

    void browseSetsTheStartFolderAndCancelChangesNothing()
    {
        Page1 p(3);
        p.wizard.defPath = files.path();
        p.click("radio_RecoverData");
        auto cancelled = p.choose(QString());
        QVERIFY(cancelled->shown);
        QVERIFY(p.edit()->text().isEmpty());
        QVERIFY(p.wizard.m_settings.D2FileName.isEmpty());
        QCOMPARE(p.wizard.defPath, files.path());

        QDir(files.path()).mkdir(QStringLiteral("deeper"));
        const QString deeper = writeFile(QStringLiteral("deeper/work.dat"), avgFile(true));
        p.choose(deeper);
        QCOMPARE(p.wizard.defPath, files.filePath(QStringLiteral("deeper")));
    }

    // After a file passed, Next after Back passes without a second look;
    // a file chosen anew is checked again before the data page may take it.
    void fileChosenAfterAPassIsCheckedAgain()
    {
        Page1 p(3);
        p.wizard.defPath = files.path();
        p.click("radio_RecoverData");
        const QString good = writeFile(QStringLiteral("good.dat"), avgFile(true));
        p.choose(good);
        QVERIFY(!p.next()->shown);
        QCOMPARE(p.wizard.currentId(), 9);

        p.wizard.back();
        QFile::remove(good);
        QVERIFY(!p.next()->shown);
        QCOMPARE(p.wizard.currentId(), 9);

        p.wizard.back();
        const QString wrong = writeFile(QStringLiteral("wrong.dat"), v8File(true));
        p.choose(wrong);
        const auto box = p.next();
        QVERIFY(box->shown);
        QCOMPARE(box->text, mismatchText);
        QCOMPARE(p.wizard.currentId(), 1);
        QVERIFY(p.wizard.m_settings.D2FileName.isEmpty());
    }
};

int main(int argc, char *argv[])
{
    guitest::Sandbox sandbox;
    QApplication app(argc, argv);
    TestWizardPageDataSource test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_wizardpage_datasource.moc"
