// The five data pages in the real wizard, one table of cases over their
// differences: reached through the kind, source and options pages as a user
// does, each shows its buttons, label and subtitle, adds a directory or file
// through the real dialog, applies its duplicate rule, gathers for the map
// and keeps its path list parallel to its tabs when a tab is closed.
#include "import/datakinds.h"
#include "pages/datapageframe.h"
#include "pages/wizardpage_impdata.h"
#include "pages/wizardpage_v8data.h"
#include "wizard/tabwidget_lfs.h"
#include "wizard/wizard_dataimport.h"

#include "dataentries.h"
#include "guitest.h"
#include "transmitterform.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

using namespace dataentries;

void clickRadio(QRadioButton *radio)
{
    QVERIFY(radio);
    QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(8, radio->height() / 2));
}

// What the user sees and gets on the data page of one kind.
struct Road {
    int kind;
    QStringList radios;        // clicked on the kind page, in order
    int pageId;
    QString subTitle;
    QString addText;
    QString saveText;
    QStringList duplicateBoxes; // boxes of adding the loaded entry again
    bool gathersTransmitters;
};

} // namespace

Q_DECLARE_METATYPE(Road)

class TestDataPages : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void entryShowsTheProfile_data() { roads(); }
    void entryShowsTheProfile();
    void addingAndTheDuplicateRule_data() { roads(); }
    void addingAndTheDuplicateRule();
    void closingKeepsPathsAndTabsParallel_data() { roads(); }
    void closingKeepsPathsAndTabsParallel();
    void refusedDirectoryLeavesTheLabel_data();
    void refusedDirectoryLeavesTheLabel();
    void v8ShiftKeyNeedsNoClipboard();
    void impValidatesByTabsAndClosesWithoutQuestion();

private:
    QTemporaryDir root;
    std::unique_ptr<Wizard_DataImport> wizard;
    DataPageFrame *page = nullptr;

    void roads();
    // Through the kind, source and options pages to the kind's data page.
    void driveTo(const Road &road);
    // A fresh directory or file of the kind's data under the given name.
    QString makeEntry(int kind, const QString &name);
    // Answers the add dialog with the paths; every box of the run is recorded.
    QStringList add(const QStringList &paths);
    QAbstractButton *button(QWizard::WizardButton b) { return wizard->button(b); }
    QLabel *label() { return page->findChild<QLabel *>(QStringLiteral("label")); }
};

void TestDataPages::roads()
{
    QTest::addColumn<Road>("road");
    const QStringList none;
    QTest::newRow("EDI") << Road{KindEdi, {"radioButton"}, PageEdiData, "MT EDI/PLT数据导入及编辑", "添加目录",
                                 "地形", {"信息/该目录已经添加，请重新选择目录！"}, false};
    QTest::newRow("GDP AVG") << Road{KindGdpAvg, {"radioButton_2", "radio_GDP"}, PageAvgData,
                                     "GDP AVG格式数据导入及编辑", "添加文件", "暂存", none, true};
    QTest::newRow("V8") << Road{KindV8, {"radioButton_2"}, PageV8Data, "V8 AVG格式数据导入及编辑", "添加文件", "暂存",
                                none, true};
    QTest::newRow("Langfang") << Road{KindLangfang, {"radioButton_2", "radio_Langf"}, PageLfsData,
                                      "廊坊所 Ex振幅/相位数据导入及编辑", "添加目录", "暂存", none, false};
    QTest::newRow(".imp") << Road{KindImp, {"radioButton_4"}, PageImpData, "Quandrell标准格式数据导入", "添加文件",
                                  "暂存", {"信息/该目录中没有IMP数据！"}, true};
}

void TestDataPages::init()
{
    guitest::Sandbox::clearStore(QStringLiteral("ORVE"), QStringLiteral("Wizard"));
    wizard = std::make_unique<Wizard_DataImport>(QString());
    wizard->show();
}

void TestDataPages::cleanup()
{
    wizard.reset();
    page = nullptr;
}

void TestDataPages::driveTo(const Road &road)
{
    QCOMPARE(wizard->currentId(), int(PageKind));
    for (const QString &name : road.radios)
        clickRadio(wizard->currentPage()->findChild<QRadioButton *>(name));
    QCOMPARE(wizard->m_settings.D1Type, road.kind);
    button(QWizard::NextButton)->click();
    QCOMPARE(wizard->currentId(), int(PageSource));
    clickRadio(wizard->currentPage()->findChild<QRadioButton *>(QStringLiteral("radio_NewData")));
    button(QWizard::NextButton)->click();
    // The GDP AVG and Langfang options refuse Next without a transmitter.
    if (road.kind == KindGdpAvg || road.kind == KindLangfang)
        QCOMPARE(guitest::addTransmitter(wizard.get(), wizard->currentPage(), {"100"}), QString());
    if (road.kind != KindImp)
        button(QWizard::NextButton)->click();
    QCOMPARE(wizard->currentId(), road.pageId);
    page = qobject_cast<DataPageFrame *>(wizard->currentPage());
    QVERIFY(page);
}

QString TestDataPages::makeEntry(int kind, const QString &name)
{
    return dataentries::makeEntry(kind, root.filePath(name));
}

QStringList TestDataPages::add(const QStringList &paths)
{
    const guitest::AddRun run = guitest::addThroughDialog(wizard.get(), paths);
    if (!run.dialogShown)
        qWarning("the add dialog did not open");
    return run.boxes;
}

void TestDataPages::entryShowsTheProfile()
{
    QFETCH(Road, road);
    driveTo(road);
    QCOMPARE(page->subTitle(), road.subTitle);
    QCOMPARE(button(QWizard::CustomButton1)->text(), road.addText);
    QCOMPARE(button(QWizard::CustomButton2)->text(), road.saveText);
    QCOMPARE(button(QWizard::CustomButton3)->text(), QString("测点分布"));
    for (auto b : {QWizard::CustomButton1, QWizard::CustomButton2, QWizard::CustomButton3})
        QVERIFY(button(b)->isVisible());
    QVERIFY(!button(QWizard::CustomButton2)->isEnabled());
    QVERIFY(!button(QWizard::CustomButton3)->isEnabled());
    // The wizard's own button update shows Finish again on its last page,
    // also on the pages that hide it at entry.
    QVERIFY(button(QWizard::FinishButton)->isVisible());
    QVERIFY(label()->isVisible());
    QCOMPARE(label()->text(), QString("请加载数据"));
    QVERIFY(page->tabs()->isHidden());
    // The resource holds the logos under their .bmp names only.
    QVERIFY(page->pixmap(QWizard::LogoPixmap).isNull());
    guitest::screenshot(wizard.get(), QStringLiteral("datapage_%1").arg(road.kind));

    // Back and forth: the buttons are handed back and taken again.
    button(QWizard::BackButton)->click();
    QVERIFY(button(QWizard::CustomButton1)->isHidden());
    button(QWizard::NextButton)->click();
    QCOMPARE(wizard->currentId(), road.pageId);
    QVERIFY(button(QWizard::CustomButton1)->isVisible());
}

void TestDataPages::addingAndTheDuplicateRule()
{
    QFETCH(Road, road);
    driveTo(road);
    const bool files = road.addText == "添加文件";
    const QString entry = makeEntry(road.kind, files ? "first.dat" : "first");
    // A GDP AVG file is read against the transmitters of its options page.
    if (road.kind == KindGdpAvg)
        wizard->m_gs.append(define_Gs());

    QCOMPARE(add({entry}), QStringList());
    QCOMPARE(page->tabs()->count(), 1);
    QCOMPARE(page->paths(), QVector<QString>{entry});
    QCOMPARE(page->tabs()->tabText(0), QFileInfo(entry).fileName());
    QCOMPARE(page->tabs()->tabToolTip(0), entry);
    QVERIFY(label()->isHidden());
    QVERIFY(page->tabs()->isVisible());
    QVERIFY(button(QWizard::CustomButton2)->isEnabled());
    QVERIFY(button(QWizard::CustomButton3)->isEnabled());
    QVERIFY(button(QWizard::FinishButton)->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    // The next dialog starts in the entry's parent folder.
    QCOMPARE(wizard->defPath, root.path());

    // The same entry again: the page's duplicate rule, no second tab.
    QCOMPARE(add({entry}), road.duplicateBoxes);
    QCOMPARE(page->tabs()->count(), 1);
    QCOMPARE(page->paths(), QVector<QString>{entry});

    // The map button gathers the tables' receivers, and on some pages their transmitters.
    const QVector<define_Gs> wizardSources = wizard->m_gs;
    button(QWizard::CustomButton3)->click();
    TabWidget_Lfs *table = page->tableAt(0);
    QCOMPARE(wizard->m_rx.size(), table->m_rx.size());
    QVERIFY(!table->m_rx.isEmpty());
    QCOMPARE(wizard->m_gs.size(), road.gathersTransmitters ? table->m_gs.size() : wizardSources.size());
}

void TestDataPages::closingKeepsPathsAndTabsParallel()
{
    QFETCH(Road, road);
    driveTo(road);
    const bool files = road.addText == "添加文件";
    const QString a = makeEntry(road.kind, files ? "a.dat" : "a");
    const QString b = makeEntry(road.kind, files ? "b.dat" : "b");
    const QString c = makeEntry(road.kind, files ? "c.dat" : "c");
    add({a, b});
    add({c});
    QCOMPARE(page->paths(), (QVector<QString>{a, b, c}));

    auto no = guitest::whenModal(guitest::press(QMessageBox::No));
    emit page->tabs()->tabCloseRequested(1);
    QCOMPARE(no->title, QString("确认删除"));
    QCOMPARE(no->text, QString("是否确认删除当前页面？"));
    QCOMPARE(page->tabs()->count(), 3);

    guitest::whenModal(guitest::press(QMessageBox::Yes));
    emit page->tabs()->tabCloseRequested(1);
    QCOMPARE(page->paths(), (QVector<QString>{a, c}));
    QCOMPARE(page->tabs()->count(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(page->tabs()->tabToolTip(i), page->paths().at(i));
        QCOMPARE(page->tableAt(i)->path, page->paths().at(i));
    }

    for (int i = 0; i < 2; ++i) {
        guitest::whenModal(guitest::press(QMessageBox::Yes));
        emit page->tabs()->tabCloseRequested(0);
    }
    QVERIFY(page->paths().isEmpty());
    QVERIFY(label()->isVisible());
    QVERIFY(page->tabs()->isHidden());
    QVERIFY(!button(QWizard::CustomButton2)->isEnabled());
    QVERIFY(!button(QWizard::CustomButton3)->isEnabled());
    // Finish keeps its state.
    QVERIFY(button(QWizard::FinishButton)->isEnabled());
}

void TestDataPages::refusedDirectoryLeavesTheLabel_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("boxes");
    // An EDI file of spectra only holds no impedance.
    QTest::newRow("EDI spectra only")
        << Road{KindEdi, {"radioButton"}, PageEdiData, {}, {}, {}, {}, false} << "spectra.edi"
        << QByteArray(">HEAD\n>=SPECTRASECT\n>END\n")
        << QStringList{"Waring..../No valid data or data in EDI does not contains impedence!",
                       "信息/该目录中没有EDI/PLT数据！"};
    QTest::newRow("Langfang R without P")
        << Road{KindLangfang, {"radioButton_2", "radio_Langf"}, PageLfsData, {}, {}, {}, {}, false} << "rxy001.dat"
        << lfsR << QStringList{"信息/该目录中没有廊坊所数据！"};
}

void TestDataPages::refusedDirectoryLeavesTheLabel()
{
    QFETCH(Road, road);
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, boxes);
    driveTo(road);
    const QString dir = root.filePath(QStringLiteral("refused_%1").arg(road.kind));
    QDir().mkpath(dir);
    writeBytes(dir + "/" + file, bytes);
    QCOMPARE(add({dir}), boxes);
    QCOMPARE(page->tabs()->count(), 0);
    QVERIFY(page->paths().isEmpty());
    QVERIFY(label()->isVisible());
    QVERIFY(page->tabs()->isHidden());
}

namespace {

class CountingV8Page : public WizardPage_V8Data {
public:
    int shifts = 0;
    int pastes = 0;
    void on_popmenu_shift_x() override { ++shifts; }
    void on_popmenu_paste() override { ++pastes; }
};

} // namespace

void TestDataPages::v8ShiftKeyNeedsNoClipboard()
{
    wizard->m_settings.D1Type = KindV8;
    wizard->m_settings.D3DtType = 2;
    wizard->setPage(PageV8Type, new QWizardPage);
    auto *v8 = new CountingV8Page;
    wizard->setPage(PageV8Data, v8);
    wizard->setStartId(PageV8Type);
    wizard->restart();
    button(QWizard::NextButton)->click();
    QCOMPARE(wizard->currentId(), int(PageV8Data));
    page = v8;
    add({makeEntry(KindV8, "shift.txt")});
    TabWidget_Lfs *table = page->tableAt(0);
    QVERIFY(table && table->rowCount() > 1);
    table->setCurrentCell(1, 1);

    QApplication::clipboard()->clear();
    QTest::keyRelease(table, Qt::Key_S);
    QTest::keyRelease(table, Qt::Key_V);
    QCOMPARE(v8->shifts, 1);
    QCOMPARE(v8->pastes, 0);
    QApplication::clipboard()->setText(QStringLiteral("1.5"));
    QTest::keyRelease(table, Qt::Key_V);
    QCOMPARE(v8->pastes, 1);
    // Outside the coordinate columns no key acts.
    table->setCurrentCell(1, 4);
    QTest::keyRelease(table, Qt::Key_S);
    QCOMPARE(v8->shifts, 1);
}

void TestDataPages::impValidatesByTabsAndClosesWithoutQuestion()
{
    driveTo(Road{KindImp, {"radioButton_4"}, PageImpData, {}, {}, {}, {}, true});
    auto *imp = qobject_cast<WizardPage_ImpData *>(page);
    QVERIFY(imp);
    QVERIFY(!imp->validatePage());
    add({makeEntry(KindImp, "one.imp")});
    QVERIFY(imp->validatePage());
    auto box = guitest::whenModal(guitest::press(QMessageBox::No), nullptr, 300);
    imp->on_close_tabPage(0, false);
    QTest::qWait(350);
    QVERIFY(!box->shown);
    QCOMPARE(imp->tabs()->count(), 0);
    QVERIFY(imp->paths().isEmpty());
    QVERIFY(!imp->validatePage());
}

int main(int argc, char **argv)
{
    guitest::Sandbox sandbox;
    QApplication app(argc, argv);
    TestDataPages test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_datapages.moc"
