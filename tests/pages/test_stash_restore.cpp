// Work put aside and taken up again, on every data page, driven as a user
// would: files loaded, a coordinate corrected, "暂存" answered in the stash
// dialog (the MT page has no stash button; there the test writes the stash
// the other pages would), the wizard closed by a Finish, a new wizard started
// on the same settings store, the stash chosen with "恢复数据" in the real
// file dialog. The restored tables must hold the stashed records, show their
// rows and take edits and the table tools; Finish on them must write the same
// files, byte for byte, as the Finish without the detour. A work-data message
// naming the loaded files brings them back read anew, on every page.
#include "formats/impfile.h"
#include "formats/stashfile.h"
#include "import/datakinds.h"
#include "import/finishoutputs.h"
#include "model/datatypes.h"
#include "pages/datapageframe.h"
#include "proto/workdata.pb.h"
#include "wizard/tabwidget_lfs.h"
#include "wizard/wizard_dataimport.h"

#include "dataentries.h"
#include "guitest.h"
#include "tablemenu.h"
#include "transmitterform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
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

// A binary .imp file of one grounded-wire source (method 2): two
// frequencies at two sites, "Ex Only" measurements. Beside the text .imp
// files' natural-field data it makes a Finish write one file per method.
QString writeSourceImp(const QString &path)
{
    define_Gs g;
    g.flag = QStringLiteral("2");
    g.x = 500.0;
    g.y = 600.0;
    g.angle3 = 30.0;
    QVector<define_Ps> ps;
    QVector<define_Rx> rx;
    QVector<define_Data> data;
    for (int f = 0; f < 2; ++f) {
        define_Ps p;
        p.psid = qint16(f);
        p.freq = 1.0 + 7.0 * f;
        p.moment = 1000.0;
        ps << p;
    }
    for (int r = 0; r < 2; ++r) {
        define_Rx x;
        x.rxid = qint16(r);
        x.name = QStringLiteral("R%1").arg(r + 1);
        x.x = 1000.0 + 100.0 * r;
        x.y = 2000.0;
        x.z = 10.0;
        rx << x;
        for (int f = 0; f < 2; ++f) {
            define_Data d;
            d.did = qint16(data.size());
            d.psid = qint16(f);
            d.rxid = qint16(r);
            d.dtid = 2;
            d.mask = 1;
            d.value[0] = 10.0 * r + f + 0.25;
            d.value[1] = -d.value[0];
            data << d;
        }
    }
    if (!WriteIMPFile(path, {g}, ps, rx, {standardDataType(2)}, data))
        qWarning("the source .imp file was not written");
    return path;
}

// The files of a folder with their bytes, by name.
QMap<QString, QByteArray> folderFiles(const QString &folder)
{
    QMap<QString, QByteArray> files;
    for (const QString &name : QDir(folder).entryList(QDir::Files))
        files.insert(name, readBytes(folder + QLatin1Char('/') + name));
    return files;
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
    void restoredTableTakesTheTools_data() { roads(); }
    void restoredTableTakesTheTools();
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
    // new data, or the recovery file chosen through the browse dialog. On
    // the controlled-source options pages the line azimuth is typed in as
    // angle, when one is given; the GDP AVG and Langfang options pages are
    // given the transmitter.
    void start(const Road &road, const QString &recoveryFile = QString(), int angle = -1,
               const guitest::GsEntry &transmitter = {"100"});
    // Two entries of the kind's data, loaded through the add dialog.
    QStringList loadTwo(const Road &road);
    // The entries added through the add dialog in one run.
    void add(const QStringList &entries);
    // Cancel with "确认退出" answered Yes; the wizard's settings are stored.
    void closeWizard();
    // Finish through the output dialog to the chosen name, every box after
    // it answered (the overwrite question with Yes); the wizard closes. The
    // boxes shown, as "title/text"; the files the kind's Finish writes for
    // the merged transmitters in *outputs.
    QStringList finishTo(const QString &chosen, QStringList *outputs = nullptr);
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

void TestStashRestore::start(const Road &road, const QString &recoveryFile, int angle,
                             const guitest::GsEntry &transmitter)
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
    if (angle >= 0 && road.kind != KindEdi && road.kind != KindImp) {
        auto *spin = wizard->currentPage()->findChild<QSpinBox *>(QStringLiteral("edit_angle"));
        QVERIFY(spin && spin->isEnabled());
        guitest::typeInto(spin->findChild<QLineEdit *>(), QString::number(angle));
        QCOMPARE(wizard->m_settings.D3Angle, double(angle));
    }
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
    add(entries);
    return entries;
}

void TestStashRestore::add(const QStringList &entries)
{
    const guitest::AddRun run = guitest::addThroughDialog(wizard.get(), entries);
    const QStringList &boxes = run.boxes;
    if (!run.dialogShown)
        qWarning("the add dialog did not open");
    if (!boxes.isEmpty())
        qWarning("%s", qPrintable(boxes.join(QLatin1Char('\n'))));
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

QStringList TestStashRestore::finishTo(const QString &chosen, QStringList *outputs)
{
    bool browsed = false;
    auto save = guitest::whenModal([&](QWidget *w) {
        auto browse = guitest::whenModal(guitest::chooseFile(chosen), w);
        w->findChild<QPushButton *>(QStringLiteral("btn_path"))->click();
        browsed = browse->shown;
        w->findChild<QPushButton *>(QStringLiteral("btn_ok"))->click();
    });
    if (!button(QWizard::FinishButton)->isEnabled()) {
        qWarning("Finish is not enabled");
        return {};
    }
    const FinishKind kind = page->profile().finishKind;
    guitest::BoxAnswerer answerer;
    button(QWizard::FinishButton)->click();
    QTest::qWait(400);
    const QStringList boxes = answerer.stop();
    if (!save->shown || !browsed)
        qWarning("the output dialog was not answered");
    if (outputs) {
        outputs->clear();
        for (const FinishOutputFile &f : finishOutputFiles(kind, chosen + QStringLiteral(".imp"), wizard->m_gs))
            *outputs << QFileInfo(f.path).fileName();
        outputs->sort();
    }
    if (!QTest::qWaitFor([this]() { return !wizard->isVisible(); }))
        qWarning("the wizard stayed open after Finish");
    wizard.reset();
    page = nullptr;
    return boxes;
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
    // A line azimuth that the rotating Finishes turn the survey by.
    start(road, QString(), 30);
    if (QTest::currentTestFailed())
        return;
    loadTwo(road);
    // On the .imp page a controlled source beside the natural field: Finish
    // writes a file per method.
    if (road.kind == KindImp)
        add({writeSourceImp(root->filePath(QStringLiteral("source.imp")))});
    QCOMPARE(page->tabs()->count(), road.kind == KindImp ? 3 : 2);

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
    // Both Finishes write into folders of their own under the same name.
    const QString direct = root->filePath(QStringLiteral("direct"));
    const QString restoredOut = root->filePath(QStringLiteral("restored"));
    QVERIFY(QDir().mkpath(direct) && QDir().mkpath(restoredOut));
    QStringList directBoxes, expectedFiles;
    QString stashPath;
    if (road.stashName.isEmpty()) {
        // The MT page has no stash button; its stash is the one the other
        // pages write.
        QCOMPARE(button(QWizard::CustomButton2)->text(), QStringLiteral("地形"));
        stashPath = root->filePath(QStringLiteral("MT.@"));
        QVERIFY(writeStash(stashPath, StashContents{settings, stashed}));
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
    }
    // Finish without the detour, from the tables as they were stashed,
    // closes the wizard.
    directBoxes = finishTo(direct + QStringLiteral("/Survey"), &expectedFiles);
    if (QTest::currentTestFailed())
        return;

    // A new wizard on the same settings store takes the stash up again; the
    // stash brings back its settings whatever the options page showed.
    start(road, stashPath, 0);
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

    const QStringList restoredBoxes = finishTo(restoredOut + QStringLiteral("/Survey"));
    QCOMPARE(restoredBoxes, directBoxes);
    QVERIFY2(!directBoxes.join(QLatin1Char('\n')).contains(QStringLiteral("确认覆盖")),
             qPrintable(directBoxes.join(QLatin1Char('\n'))));
    if (road.kind == KindEdi)
        QCOMPARE(directBoxes, QStringList{QStringLiteral("信息/Data File Writing OK!")});
    const QMap<QString, QByteArray> directFiles = folderFiles(direct);
    QCOMPARE(directFiles.keys(), expectedFiles);
    // The .imp page writes a file per work method.
    if (road.kind == KindImp)
        QCOMPARE(expectedFiles.size(), 3);
    const QMap<QString, QByteArray> restoredFiles = folderFiles(restoredOut);
    QCOMPARE(restoredFiles.keys(), directFiles.keys());
    for (const QString &name : directFiles.keys()) {
        if (name.endsWith(QStringLiteral(".imp")) || name.endsWith(QStringLiteral("_Rx.txt")))
            QVERIFY2(directFiles[name].size() > 40, qPrintable(name));
        QVERIFY2(restoredFiles[name] == directFiles[name], qPrintable(name));
    }
}

// The pop-up menu and the keys over a restored table, as over a loaded one:
// the X of a site copied through the menu and pasted into its Y by the bare
// V key; the pasted number is the site's record.
void TestStashRestore::restoredTableTakesTheTools()
{
    QFETCH(Road, road);
    start(road);
    if (QTest::currentTestFailed())
        return;
    loadTwo(road);
    QCOMPARE(page->tabs()->count(), 2);
    TabWidget_Lfs *loaded = page->tableAt(0);
    page->tabs()->setCurrentIndex(0);
    QApplication::clipboard()->clear();
    tablemenu::select(loaded, 1, 1, 1, 1);
    const tablemenu::MenuSeen loadedMenu = tablemenu::rightClick(loaded, 1, 1, QString());
    QVERIFY(loadedMenu.shown);
    QVERIFY(loadedMenu.entries.contains(QStringLiteral("复制数据")));
    const QString stashPath = root->filePath(QStringLiteral("tools.@"));
    QVERIFY(writeStash(stashPath, StashContents{wizard->m_settings, tabsOf(page)}));
    closeWizard();

    start(road, stashPath);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(page->tabs()->count(), 2);
    page->tabs()->setCurrentIndex(0);
    TabWidget_Lfs *t = page->tableAt(0);
    QApplication::clipboard()->clear();
    tablemenu::select(t, 1, 1, 1, 1);
    const QString x = t->item(1, 1)->text();
    const tablemenu::MenuSeen copy = tablemenu::rightClick(t, 1, 1, QStringLiteral("复制数据"));
    QVERIFY(copy.shown);
    QCOMPARE(copy.entries, loadedMenu.entries);
    QCOMPARE(QApplication::clipboard()->text(), x + QStringLiteral("   "));

    tablemenu::select(t, 1, 2, 1, 2);
    QSignalSpy plotted(wizard.get(), &Wizard_DataImport::plotRx);
    QTest::keyRelease(t, Qt::Key_V);
    QCOMPARE(t->item(1, 2)->text(), x);
    QCOMPARE(t->m_rx[0].y, x.toDouble());
    QCOMPARE(t->item(1, 1)->text(), x);
    QVERIFY(plotted.count() >= 1);
    // The menu now offers the paste, as over a loaded table.
    const tablemenu::MenuSeen paste = tablemenu::rightClick(t, 1, 2, QString());
    QVERIFY(paste.entries.contains(QStringLiteral("粘贴数据")));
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

    start(road, stashPath, -1, {enteredX});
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
