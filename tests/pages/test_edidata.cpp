// The EDI data page in a wizard: adding directories through the directory
// dialog with each of its messages, the terrain file, going back and forth,
// and closing the last tab.
#include "pages/wizardpage_edidata.h"
#include "wizard/tabwidget_lfs.h"
#include "wizard/wizard_dataimport.h"

#include "guitest.h"
#include "proto/workdata.pb.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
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

private:
    QTemporaryDir root;
    Wizard_DataImport *wizard = nullptr;
    CountingEdiPage *page = nullptr;

    QString makeDir(const QString &name, const QString &file);
    // Answers the directory dialog with the given directories and collects every box shown afterwards.
    QStringList addDirectories(const QStringList &dirs);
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

void TestEdiData::init()
{
    wizard = new Wizard_DataImport(QString());
    wizard->m_settings = DataWizardSettings();
    wizard->m_settings.D3DtType = 33;
    wizard->m_settings.D2FileName = root.path();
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
    button(QWizard::BackButton)->click();
    auto message = std::make_unique<project_workdata::WorkData>();
    message->set_filetype(0);
    for (const QString &dir : {line1, root.filePath("gone"), line2})
        message->mutable_edi()->add_sheet()->set_path(dir.toStdString());
    wizard->m_workData = std::move(message);
    wizard->m_settings.D2Type = 1;
    wizard->m_settings.bIsRecover = false;
    guitest::BoxAnswerer answerer;
    button(QWizard::NextButton)->click();
    QCOMPARE(answerer.stop(),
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

GUITEST_MAIN(TestEdiData)

#include "test_edidata.moc"
