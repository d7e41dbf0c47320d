// Work put aside and taken up again, on every data page, driven as a user
// would: files loaded, a coordinate corrected, "暂存" answered in the stash
// dialog (the MT page has no stash button; there the test writes the stash
// the other pages would), the wizard closed, a new wizard started on the same
// settings store, the stash chosen with "恢复数据" in the real file dialog.
// The restored tables must hold the stashed records, show their rows and take
// edits; on the MT page Finish on the restored tables must write the same
// files as Finish without the detour. A work-data message naming the loaded
// files brings them back read anew, on every page.
#include "formats/stashfile.h"
#include "import/datakinds.h"
#include "pages/datapageframe.h"
#include "proto/workdata.pb.h"
#include "wizard/tabwidget_lfs.h"
#include "wizard/wizard_dataimport.h"

#include "dataentries.h"
#include "guitest.h"
#include "transmitterform.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>
#include <string>

using namespace dataentries;

namespace {

struct Road {
    int kind;
    QStringList radios;  // clicked on the kind page, in order
    int pageId;
    QString stashName;   // the stash dialog's default name; empty: no stash button
};

// The tabs' paths and records in the stash layout: equal bytes are equal
// records, field for field, ids included.
QByteArray recordsOf(const QVector<StashTab> &tabs)
{
    StashContents c;
    c.tabs = tabs;
    return encodeStash(c);
}

QVector<StashTab> tabsOf(const DataPageFrame *page)
{
    QVector<StashTab> tabs;
    for (int i = 0; i < page->tabs()->count(); ++i) {
        const TabWidget_Lfs *t = page->tableAt(i);
        tabs.append(StashTab{t->path, SurveySet{t->m_gs, t->m_ps, t->m_rx, t->m_dt, t->m_data}});
    }
    return tabs;
}

QString numberText(double v)
{
    return QString::number(v, 'f', 1);
}

} // namespace

Q_DECLARE_METATYPE(Road)

class TestStashRestore : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void stashAndRestore_data() { roads(); }
    void stashAndRestore();
    void workDataMessageReloadsTheFiles_data() { roads(); }
    void workDataMessageReloadsTheFiles();
    void stashFailureNamesTheFile();
    void cancelledStashWritesNothing();
    void restoredTablesFollowOnlyTheirOwnTransmitter_data();
    void restoredTablesFollowOnlyTheirOwnTransmitter();

private:
    std::unique_ptr<QTemporaryDir> root;
    std::unique_ptr<Wizard_DataImport> wizard;
    DataPageFrame *page = nullptr;

    void roads();
    // A new wizard on the settings store, driven to the kind's data page:
    // new data, or the recovery file chosen through the browse dialog.
    // The GDP AVG and Langfang options pages are given the transmitter.
    void start(const Road &road, const QString &recoveryFile = QString(), const guitest::GsEntry &transmitter = {"100"});
    // Two entries of the kind's data, loaded through the add dialog.
    QStringList loadTwo(const Road &road);
    // Cancel with "确认退出" answered Yes; the wizard's settings are stored.
    void closeWizard();
    // Finish through the output dialog to the chosen name; the wizard closes.
    void finishTo(const QString &chosen);
    // The restored tables against the stashed ones: records, tabs, rows.
    void compareRestored(const QVector<StashTab> &expected);
    QAbstractButton *button(QWizard::WizardButton b) { return wizard->button(b); }
};

void TestStashRestore::roads()
{
    QTest::addColumn<Road>("road");
    QTest::newRow("MT") << Road{KindEdi, {"radioButton"}, PageEdiData, QString()};
    QTest::newRow("GDP AVG") << Road{KindGdpAvg, {"radioButton_2", "radio_GDP"}, PageAvgData, "GDPAVG"};
    QTest::newRow("V8") << Road{KindV8, {"radioButton_2"}, PageV8Data, "V8AVG"};
    QTest::newRow("Langfang") << Road{KindLangfang, {"radioButton_2", "radio_Langf"}, PageLfsData, "LFS_CSEM"};
    QTest::newRow(".imp") << Road{KindImp, {"radioButton_4"}, PageImpData, "QUANDRELL"};
}

void TestStashRestore::init()
{
    guitest::Sandbox::clearStore(QStringLiteral("ORVE"), QStringLiteral("Wizard"));
    root = std::make_unique<QTemporaryDir>();
}

void TestStashRestore::cleanup()
{
    wizard.reset();
    page = nullptr;
}

void TestStashRestore::start(const Road &road, const QString &recoveryFile, const guitest::GsEntry &transmitter)
{
    wizard = std::make_unique<Wizard_DataImport>(QString());
    wizard->show();
    QCOMPARE(wizard->currentId(), int(PageKind));
    for (const QString &name : road.radios)
        guitest::clickRadio(wizard->currentPage()->findChild<QRadioButton *>(name));
    QCOMPARE(wizard->m_settings.D1Type, road.kind);
    button(QWizard::NextButton)->click();
    QCOMPARE(wizard->currentId(), int(PageSource));
    QWizardPage *source = wizard->currentPage();
    if (recoveryFile.isEmpty()) {
        guitest::clickRadio(source->findChild<QRadioButton *>(QStringLiteral("radio_NewData")));
    } else {
        guitest::clickRadio(source->findChild<QRadioButton *>(QStringLiteral("radio_RecoverData")));
        auto chosen = guitest::whenModal(guitest::chooseFile(recoveryFile), wizard.get());
        QTest::mouseClick(source->findChild<QPushButton *>(QStringLiteral("btn_RecoverPath")), Qt::LeftButton);
        QVERIFY(chosen->shown);
        QCOMPARE(chosen->title, QStringLiteral("请选择恢复文件"));
    }
    // A box on Next would be a refusal of the file.
    auto refusal = guitest::whenModal(guitest::press(QMessageBox::Ok), wizard.get(), 1000);
    button(QWizard::NextButton)->click();
    refusal->cancelled = true;
    QVERIFY2(!refusal->shown, qPrintable(refusal->text));
    // The GDP AVG and Langfang options refuse Next without a transmitter.
    if (road.kind == KindGdpAvg || road.kind == KindLangfang)
        QCOMPARE(guitest::addTransmitter(wizard.get(), wizard->currentPage(), transmitter), QString());
    if (road.kind != KindImp)
        button(QWizard::NextButton)->click();
    QCOMPARE(wizard->currentId(), road.pageId);
    page = qobject_cast<DataPageFrame *>(wizard->currentPage());
    QVERIFY(page);
}

QStringList TestStashRestore::loadTwo(const Road &road)
{
    QStringList entries;
    for (const char *name : {"first", "second"}) {
        entries << makeEntry(road.kind, root->filePath(QLatin1String(name)));
    }
    auto dialog = guitest::whenModal(guitest::chooseFile(guitest::quotedNames(entries)));
    guitest::BoxAnswerer answerer;
    button(QWizard::CustomButton1)->click();
    QTest::qWait(400);
    const QStringList boxes = answerer.stop();
    if (!dialog->shown)
        qWarning("the add dialog did not open");
    if (!boxes.isEmpty())
        qWarning("%s", qPrintable(boxes.join(QLatin1Char('\n'))));
    return entries;
}

void TestStashRestore::closeWizard()
{
    auto leave = guitest::whenModal(guitest::press(QMessageBox::Yes), wizard.get());
    button(QWizard::CancelButton)->click();
    QVERIFY(leave->shown);
    QCOMPARE(leave->title, QStringLiteral("确认退出"));
    QVERIFY(!wizard->isVisible());
    wizard.reset();
    page = nullptr;
}

void TestStashRestore::finishTo(const QString &chosen)
{
    auto done = std::make_shared<guitest::SeenBox>();
    auto save = guitest::whenModal([&](QWidget *w) {
        auto browse = guitest::whenModal(guitest::chooseFile(chosen), w);
        w->findChild<QPushButton *>(QStringLiteral("btn_path"))->click();
        done = guitest::whenModal(guitest::press(QMessageBox::Ok), w);
        w->findChild<QPushButton *>(QStringLiteral("btn_ok"))->click();
    });
    QVERIFY(button(QWizard::FinishButton)->isEnabled());
    button(QWizard::FinishButton)->click();
    QVERIFY(save->shown);
    QTRY_VERIFY(done->shown);
    QCOMPARE(done->text, QStringLiteral("Data File Writing OK!"));
    QTRY_VERIFY(!wizard->isVisible());
    wizard.reset();
    page = nullptr;
}

void TestStashRestore::compareRestored(const QVector<StashTab> &expected)
{
    QCOMPARE(page->tabs()->count(), expected.size());
    QCOMPARE(recordsOf(tabsOf(page)), recordsOf(expected));
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(page->paths().at(i), expected[i].path);
        QCOMPARE(page->tabs()->tabText(i), QFileInfo(expected[i].path).fileName());
        QCOMPARE(page->tabs()->tabToolTip(i), expected[i].path);
        const TabWidget_Lfs *t = page->tableAt(i);
        QCOMPARE(t->rowCount(), t->m_rx.size() + 1);
        for (int r = 0; r < t->m_rx.size(); ++r) {
            QCOMPARE(t->item(r + 1, 0)->text(), t->m_rx[r].name);
            QCOMPARE(t->item(r + 1, 1)->text(), numberText(t->m_rx[r].x));
            QCOMPARE(t->item(r + 1, 2)->text(), numberText(t->m_rx[r].y));
        }
    }
    QCOMPARE(page->paths().size(), page->tabs()->count());
    guitest::screenshot(wizard.get(), QStringLiteral("restored_%1_%2").arg(QTest::currentTestFunction(),
                                                                           QTest::currentDataTag()));
    QVERIFY(page->tabs()->isVisible());
    QVERIFY(button(QWizard::FinishButton)->isEnabled());
    QVERIFY(button(QWizard::CustomButton2)->isEnabled());
    QVERIFY(button(QWizard::CustomButton3)->isEnabled());
    QCOMPARE(wizard->m_settings.D2Type, 0);
    QCOMPARE(wizard->m_settings.bIsRecover, true);
}

void TestStashRestore::stashAndRestore()
{
    QFETCH(Road, road);
    start(road);
    if (QTest::currentTestFailed())
        return;
    loadTwo(road);
    QCOMPARE(page->tabs()->count(), 2);

    // A corrected X in the second site row of the first table (the first
    // row on pages whose files hold one site).
    QTest::mouseClick(page->tabs()->tabBar(), Qt::LeftButton, {}, page->tabs()->tabBar()->tabRect(0).center());
    TabWidget_Lfs *first = page->tableAt(0);
    const int row = first->m_rx.size() > 1 ? 2 : 1;
    const double editedX = std::round(first->m_rx[row - 1].x) + 123.5;
    guitest::typeIntoCell(first, row, 1, numberText(editedX));
    QTRY_COMPARE(first->m_rx[row - 1].x, editedX);

    const QVector<StashTab> stashed = tabsOf(page);
    const DataWizardSettings settings = wizard->m_settings;
    QString stashPath;
    if (road.stashName.isEmpty()) {
        // The MT page has no stash button; its stash is the one the other
        // pages write.
        QCOMPARE(button(QWizard::CustomButton2)->text(), QStringLiteral("地形"));
        stashPath = root->filePath(QStringLiteral("MT.@"));
        QVERIFY(writeStash(stashPath, StashContents{settings, stashed}));
        finishTo(root->filePath(QStringLiteral("direct")));
    } else {
        QCOMPARE(button(QWizard::CustomButton2)->text(), QStringLiteral("暂存"));
        QString shownName, shownFolder;
        auto dialog = guitest::whenModal([&](QWidget *w) {
            shownName = w->findChild<QLineEdit *>(QStringLiteral("edit_Name"))->text();
            shownFolder = w->findChild<QLineEdit *>(QStringLiteral("edit_Path"))->text();
            w->findChild<QPushButton *>(QStringLiteral("btn_ok"))->click();
        });
        guitest::BoxAnswerer answerer;
        button(QWizard::CustomButton2)->click();
        QTest::qWait(400);
        // Nothing is shown after a stash that was written.
        QCOMPARE(answerer.stop(), QStringList());
        QVERIFY(dialog->shown);
        QCOMPARE(dialog->title, QStringLiteral("数据暂存"));
        QCOMPARE(shownName, road.stashName);
        QCOMPARE(shownFolder, wizard->defPath);
        stashPath = shownFolder + QLatin1Char('/') + road.stashName + QStringLiteral(".@");
        StashContents written;
        QVERIFY(readStash(stashPath, &written));
        QCOMPARE(recordsOf(written.tabs), recordsOf(stashed));
        QCOMPARE(written.settings.D1Type, road.kind);
        closeWizard();
    }

    // A new wizard on the same settings store takes the stash up again.
    start(road, stashPath);
    if (QTest::currentTestFailed())
        return;
    compareRestored(stashed);
    const DataWizardSettings &s = wizard->m_settings;
    QCOMPARE(s.D3DtType, settings.D3DtType);
    QCOMPARE(s.D3Angle, settings.D3Angle);
    QCOMPARE(s.latref, settings.latref);
    QCOMPARE(s.lonref, settings.lonref);
    TabWidget_Lfs *restored = page->tableAt(0);
    QCOMPARE(restored->item(row, 1)->text(), numberText(editedX));

    // A restored table takes edits as a loaded one does, and tells the map.
    page->tabs()->setCurrentIndex(page->tabs()->count() - 1);
    TabWidget_Lfs *last = page->tableAt(page->tabs()->count() - 1);
    QSignalSpy plotted(wizard.get(), &Wizard_DataImport::plotRx);
    const double editedY = std::round(last->m_rx[0].y) - 42.5;
    guitest::typeIntoCell(last, 1, 2, numberText(editedY));
    QTRY_COMPARE(last->m_rx[0].y, editedY);
    QVERIFY(plotted.count() >= 1);
    // Put back, so that Finish sees the stashed records.
    guitest::typeIntoCell(last, 1, 2, numberText(stashed.last().set.rx[0].y));
    QTRY_COMPARE(last->m_rx[0].y, stashed.last().set.rx[0].y);

    if (road.kind == KindEdi) {
        finishTo(root->filePath(QStringLiteral("restored")));
        for (const char *suffix : {".imp", "_Rx.txt"}) {
            const QByteArray direct = readBytes(root->filePath(QStringLiteral("direct") + QLatin1String(suffix)));
            QVERIFY(direct.size() > 40);
            QCOMPARE(readBytes(root->filePath(QStringLiteral("restored") + QLatin1String(suffix))), direct);
        }
    }
}

void TestStashRestore::workDataMessageReloadsTheFiles()
{
    QFETCH(Road, road);
    start(road);
    if (QTest::currentTestFailed())
        return;
    const QStringList entries = loadTwo(road);
    const QVector<StashTab> loaded = tabsOf(page);
    QCOMPARE(loaded.size(), 2);
    const DataWizardSettings s = wizard->m_settings;
    closeWizard();

    // The message names the two entries in the block of the kind.
    project_workdata::WorkData m;
    m.set_filetype(road.kind);
    for (const QString &entry : entries) {
        const std::string path = entry.toStdString();
        switch (road.kind) {
        case KindEdi: {
            auto *h = m.mutable_edi()->mutable_edihder();
            h->set_editype(s.D3DataType);
            h->set_zukang(s.D3DtType);
            h->set_rotate(s.D3RotateIndex);
            h->set_angle(s.D3Angle);
            h->set_latref(s.latref);
            h->set_lonref(s.lonref);
            m.mutable_edi()->add_sheet()->set_path(path);
            break;
        }
        case KindLangfang: {
            m.mutable_lfs()->mutable_hder()->set_type(s.D3DtType);
            auto *sheet = m.mutable_lfs()->add_sheet();
            sheet->set_path(path);
            sheet->set_angle(0);
            sheet->set_gsname("1");
            break;
        }
        case KindV8: {
            m.mutable_gdp_v8()->mutable_hder()->set_type(s.D3DtType);
            auto *sheet = m.mutable_gdp_v8()->add_sheet();
            sheet->set_path(path);
            sheet->set_gsname("1");
            break;
        }
        case KindGdpAvg: {
            m.mutable_avg()->mutable_hder()->set_type(s.D3DtType);
            auto *sheet = m.mutable_avg()->add_sheet();
            sheet->set_path(path);
            sheet->set_angle(0);
            sheet->set_gsname("3");
            break;
        }
        case KindImp: {
            auto *sheet = m.mutable_imp()->add_sheet();
            sheet->set_filetype(1);
            sheet->set_databegin(0);
            sheet->set_dataend(3);
            sheet->set_path(path);
            break;
        }
        }
    }
    std::string bytes;
    QVERIFY(m.SerializeToString(&bytes));
    const QString messagePath = root->filePath(QStringLiteral("work.dat"));
    writeBytes(messagePath, QByteArray(bytes.data(), int(bytes.size())));

    start(road, messagePath);
    if (QTest::currentTestFailed())
        return;
    compareRestored(loaded);
}

// A stash that cannot be written is reported with its name; a written one is not.
void TestStashRestore::stashFailureNamesTheFile()
{
    const Road road{KindImp, {"radioButton_4"}, PageImpData, "QUANDRELL"};
    start(road);
    loadTwo(road);
    // A folder where the stash file would go cannot be opened as a file.
    const QString blocked = wizard->defPath + QStringLiteral("/QUANDRELL.@");
    QVERIFY(QDir().mkpath(blocked));
    std::shared_ptr<guitest::SeenBox> failure;
    auto dialog = guitest::whenModal([&](QWidget *w) {
        // The overwrite question comes first: the name exists.
        auto overwrite = guitest::whenModal(guitest::press(QMessageBox::Yes), w);
        w->findChild<QPushButton *>(QStringLiteral("btn_ok"))->click();
        QVERIFY(overwrite->shown);
        failure = guitest::whenModal(guitest::press(QMessageBox::Ok), w);
    });
    button(QWizard::CustomButton2)->click();
    QVERIFY(dialog->shown);
    QTRY_VERIFY(failure && failure->shown);
    QCOMPARE(failure->title, QStringLiteral("信息"));
    QCOMPARE(failure->text, QStringLiteral("无法写入文件：\n%1\n数据未能完整保存。").arg(blocked));
    QVERIFY(QFileInfo(blocked).isDir());
}

void TestStashRestore::cancelledStashWritesNothing()
{
    const Road road{KindV8, {"radioButton_2"}, PageV8Data, "V8AVG"};
    start(road);
    loadTwo(road);
    auto dialog = guitest::whenModal(
        [](QWidget *w) { w->findChild<QPushButton *>(QStringLiteral("btn_cancel"))->click(); });
    button(QWizard::CustomButton2)->click();
    QVERIFY(dialog->shown);
    QVERIFY(!QFile::exists(wizard->defPath + QStringLiteral("/V8AVG.@")));
}

void TestStashRestore::restoredTablesFollowOnlyTheirOwnTransmitter_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<QString>("enteredX");
    QTest::addColumn<bool>("follows");
    const Road avg{KindGdpAvg, {"radioButton_2", "radio_GDP"}, PageAvgData, "GDPAVG"};
    const Road lfs{KindLangfang, {"radioButton_2", "radio_Langf"}, PageLfsData, "LFS_CSEM"};
    QTest::newRow("GDP AVG, another transmitter") << avg << "2000" << false;
    QTest::newRow("GDP AVG, the stashed one again") << avg << "100" << true;
    QTest::newRow("Langfang, another transmitter") << lfs << "2000" << false;
    QTest::newRow("Langfang, the stashed one again") << lfs << "100" << true;
}

void TestStashRestore::restoredTablesFollowOnlyTheirOwnTransmitter()
{
    // The restored tables hold the transmitter they were stashed with; the
    // options page of the new wizard starts without one. A transmitter
    // entered there and corrected after the restore reaches the tables only
    // when it is theirs (entered the same again), not merely under their id.
    QFETCH(Road, road);
    QFETCH(QString, enteredX);
    QFETCH(bool, follows);
    start(road);
    if (QTest::currentTestFailed())
        return;
    loadTwo(road);
    const QVector<StashTab> stashed = tabsOf(page);
    QCOMPARE(stashed.size(), 2);
    const QString stashPath = root->filePath(QStringLiteral("work.@"));
    QVERIFY(writeStash(stashPath, StashContents{wizard->m_settings, stashed}));
    closeWizard();

    start(road, stashPath, {enteredX});
    if (QTest::currentTestFailed())
        return;
    compareRestored(stashed);
    button(QWizard::BackButton)->click();
    QWizardPage *options = wizard->currentPage();
    auto *cells = options->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QVERIFY(guitest::typeIntoTransmitterCells(cells, {{0, "2500"}}));
    button(QWizard::NextButton)->click();
    QCOMPARE(wizard->currentId(), road.pageId);
    QCOMPARE(wizard->m_gs.size(), 1);
    QCOMPARE(wizard->m_gs[0].x, 2500.0);
    for (int i = 0; i < page->tabs()->count(); ++i) {
        const QVector<define_Gs> &gs = page->tableAt(i)->m_gs;
        QCOMPARE(gs.size(), 1);
        QCOMPARE(gs[0].x, follows ? 2500.0 : 100.0);
    }
}

GUITEST_MAIN(TestStashRestore)

#include "test_stash_restore.moc"
