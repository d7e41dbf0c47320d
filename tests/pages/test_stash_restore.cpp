// Work put aside and taken up again, on every data page, driven as a user
// would: files loaded, a coordinate corrected, "暂存" answered in the stash
// dialog (the MT page has no stash button; there the test writes the stash
// the other pages would), the wizard closed by a Finish, a new wizard started
// on the same settings store, the stash chosen with "恢复数据" in the real
// file dialog. The options page shows the stashed options and transmitters,
// and Next passes without typing them again. The restored tables must hold
// the stashed records, show their rows and take edits and the table tools;
// Finish on them must write the same files, byte for byte, as the Finish
// without the detour. A work-data message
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
#include "finishfiles.h"
#include "guitest.h"
#include "tablemenu.h"
#include "transmitterform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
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
#include <functional>
#include <memory>
#include <string>

using namespace dataentries;

namespace {

struct Road {
    int kind;
    QStringList radios;  // clicked on the kind page, in order
    int pageId;
    QString stashName;   // the stash dialog's default name; empty: no stash button
    QString typeRadio;   // a data type other than the options page's first; empty: none
};

using OptionsStep = std::function<void(QWizardPage *)>;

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
    void restoreKeepsTheOptionsAsLeft_data();
    void restoreKeepsTheOptionsAsLeft();
    void correctedTransmitterReachesTheRestoredTables_data();
    void correctedTransmitterReachesTheRestoredTables();
    void correctionAfterBackFindsTheRestoredTransmitter_data();
    void correctionAfterBackFindsTheRestoredTransmitter();
    void restoredLangfangMeasurementsTakeMaskOne();

private:
    std::unique_ptr<QTemporaryDir> root;
    std::unique_ptr<Wizard_DataImport> wizard;
    DataPageFrame *page = nullptr;

    void roads();
    // A new wizard on the settings store, driven to the kind's data page:
    // new data, or the recovery file chosen through the browse dialog. On
    // the options page the step runs first, when one is given; then the
    // GDP AVG and Langfang options pages are given the transmitter when they
    // list none, and on the controlled-source options pages the line azimuth
    // is typed in as angle, when one is given. Next must pass without a box.
    void start(const Road &road, const QString &recoveryFile = QString(), int angle = -1,
               const guitest::GsEntry &transmitter = {"100"}, const OptionsStep &onOptions = {});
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
    // finishTo "Survey" in a folder of its own; the written .imp read back.
    SurveySet finishToImp();
    // The restored tables against the stashed ones: records, tabs, rows.
    void compareRestored(const QVector<StashTab> &expected);
    QAbstractButton *button(QWizard::WizardButton b) { return wizard->button(b); }
};

const Road avgRoad{KindGdpAvg, {"radioButton_2", "radio_GDP"}, PageAvgData, "GDPAVG", "radio_typeHy"};
const Road lfsRoad{KindLangfang, {"radioButton_2", "radio_Langf"}, PageLfsData, "LFS_CSEM", "radio_typeEx2"};

void TestStashRestore::roads()
{
    QTest::addColumn<Road>("road");
    QTest::newRow("MT") << Road{KindEdi, {"radioButton"}, PageEdiData, QString(), QString()};
    QTest::newRow("GDP AVG") << avgRoad;
    QTest::newRow("V8") << Road{KindV8, {"radioButton_2"}, PageV8Data, "V8AVG", "radio_typeZxy"};
    QTest::newRow("Langfang") << lfsRoad;
    QTest::newRow(".imp") << Road{KindImp, {"radioButton_4"}, PageImpData, "QUANDRELL", QString()};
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
                             const guitest::GsEntry &transmitter, const OptionsStep &onOptions)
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
    if (onOptions && road.kind != KindImp) {
        onOptions(wizard->currentPage());
        if (QTest::currentTestFailed())
            return;
    }
    // The GDP AVG and Langfang options refuse Next without a transmitter; a
    // stash brings its own, a work-data message none.
    auto *combo = wizard->currentPage()->findChild<QComboBox *>(QStringLiteral("combo_V8Source"));
    if ((road.kind == KindGdpAvg || road.kind == KindLangfang) && combo && combo->count() == 0)
        QCOMPARE(guitest::addTransmitter(wizard.get(), wizard->currentPage(), transmitter), QString());
    if (angle >= 0 && road.kind != KindEdi && road.kind != KindImp) {
        auto *spin = wizard->currentPage()->findChild<QSpinBox *>(QStringLiteral("edit_angle"));
        QVERIFY(spin && spin->isEnabled());
        guitest::typeInto(spin->findChild<QLineEdit *>(), QString::number(angle));
        QCOMPARE(wizard->m_settings.D3Angle, double(angle));
    }
    if (road.kind != KindImp) {
        auto refused = guitest::whenModal(guitest::press(QMessageBox::Ok), wizard.get(), 1000);
        button(QWizard::NextButton)->click();
        refused->cancelled = true;
        QVERIFY2(!refused->shown, qPrintable(refused->text));
    }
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

SurveySet TestStashRestore::finishToImp()
{
    const QString out = root->filePath(QStringLiteral("out"));
    if (!QDir().mkpath(out))
        qWarning("the output folder was not made");
    finishTo(out + QStringLiteral("/Survey"));
    return finishfiles::readImp(out + QStringLiteral("/Survey.imp"));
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
    // A line azimuth that the rotating Finishes turn the survey by, and a
    // data type other than the page's first.
    const OptionsStep chooseType = [&road](QWizardPage *options) {
        if (!road.typeRadio.isEmpty())
            guitest::clickRadio(options->findChild<QRadioButton *>(road.typeRadio));
    };
    start(road, QString(), 30, {"100"}, chooseType);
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

    // A new wizard on the same settings store takes the stash up again. The
    // options page shows the stashed data type, azimuth and transmitter, and
    // Next passes without anything typed.
    const OptionsStep shown = [&road](QWizardPage *options) {
        if (!road.typeRadio.isEmpty())
            QVERIFY(options->findChild<QRadioButton *>(road.typeRadio)->isChecked());
        if (road.kind == KindEdi)
            return;
        QCOMPARE(options->findChild<QSpinBox *>(QStringLiteral("edit_angle"))->value(), 30);
        auto *combo = options->findChild<QComboBox *>(QStringLiteral("combo_V8Source"));
        if (!combo)
            return;
        QCOMPARE(combo->count(), 1);
        QCOMPARE(options->findChild<QTableWidget *>(QStringLiteral("tableWidget"))->item(0, 0)->text(),
                 QStringLiteral("100"));
    };
    start(road, stashPath, -1, {"999"}, shown);
    if (QTest::currentTestFailed())
        return;
    compareRestored(stashed);
    const DataWizardSettings &s = wizard->m_settings;
    QCOMPARE(s.D3DtType, settings.D3DtType);
    if (!road.typeRadio.isEmpty())
        QVERIFY(s.D3DtType != 2);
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
    const Road road{KindImp, {"radioButton_4"}, PageImpData, "QUANDRELL", QString()};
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
    const Road road{KindV8, {"radioButton_2"}, PageV8Data, "V8AVG", QString()};
    start(road);
    loadTwo(road);
    auto dialog = guitest::whenModal(
        [](QWidget *w) { w->findChild<QPushButton *>(QStringLiteral("btn_cancel"))->click(); });
    button(QWizard::CustomButton2)->click();
    QVERIFY(dialog->shown);
    QVERIFY(!QFile::exists(wizard->defPath + QStringLiteral("/V8AVG.@")));
}

void TestStashRestore::restoreKeepsTheOptionsAsLeft_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<int>("code");
    QTest::newRow("GDP AVG") << avgRoad << "radio_typeZxy" << 4;
    QTest::newRow("V8") << Road{KindV8, {"radioButton_2"}, PageV8Data, "V8AVG", QString()} << "radio_typeHy" << 11;
    QTest::newRow("Langfang") << lfsRoad << "radio_typeEx2" << 15;
}

void TestStashRestore::restoreKeepsTheOptionsAsLeft()
{
    // Options changed on the options page after the recovery showed the
    // stashed ones stay in force when the data page restores the tables.
    QFETCH(Road, road);
    QFETCH(QString, radio);
    QFETCH(int, code);
    start(road, QString(), 30);
    if (QTest::currentTestFailed())
        return;
    loadTwo(road);
    const QVector<StashTab> stashed = tabsOf(page);
    const QString stashPath = root->filePath(QStringLiteral("options.@"));
    QVERIFY(writeStash(stashPath, StashContents{wizard->m_settings, stashed}));
    closeWizard();

    start(road, stashPath, 44, {"999"}, [&](QWizardPage *options) {
        guitest::clickRadio(options->findChild<QRadioButton *>(radio));
    });
    if (QTest::currentTestFailed())
        return;
    compareRestored(stashed);
    QCOMPARE(wizard->m_settings.D3DtType, code);
    QCOMPARE(wizard->m_settings.D3Angle, 44.0);
    QCOMPARE(wizard->m_settings.D2FileName, stashPath);
}

void TestStashRestore::correctedTransmitterReachesTheRestoredTables_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<int>("row");  // of the options page's transmitter table
    QTest::addColumn<double>("value");
    QTest::newRow("GDP AVG, length") << avgRoad << 6 << 2500.0;
    QTest::newRow("GDP AVG, y") << avgRoad << 1 << 700.0;
    QTest::newRow("Langfang, length") << lfsRoad << 6 << 2500.0;
    QTest::newRow("Langfang, x") << lfsRoad << 0 << 2500.0;
}

void TestStashRestore::correctedTransmitterReachesTheRestoredTables()
{
    // The transmitter entered at x 100, length 1000, is corrected on the
    // options page after the recovery showed it: the restored tables take
    // the correction under their ids, and the written .imp holds it.
    QFETCH(Road, road);
    QFETCH(int, row);
    QFETCH(double, value);
    start(road);
    if (QTest::currentTestFailed())
        return;
    loadTwo(road);
    QVector<StashTab> expected = tabsOf(page);
    QCOMPARE(expected.size(), 2);
    const QString stashPath = root->filePath(QStringLiteral("work.@"));
    QVERIFY(writeStash(stashPath, StashContents{wizard->m_settings, expected}));
    closeWizard();

    double define_Gs::*const field = row == 0 ? &define_Gs::x : row == 1 ? &define_Gs::y : &define_Gs::txlx;
    for (StashTab &tab : expected) {
        QCOMPARE(tab.set.gs.size(), 1);
        QCOMPARE(tab.set.gs[0].x, 100.0);
        QCOMPARE(tab.set.gs[0].txlx, 1000.0);
        tab.set.gs[0].*field = value;
    }
    start(road, stashPath, -1, {"999"}, [&](QWizardPage *options) {
        auto *cells = options->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
        QVERIFY(guitest::typeIntoTransmitterCells(cells, {{row, QString::number(value)}}));
    });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(wizard->m_gs.size(), 1);
    QCOMPARE(wizard->m_gs[0].*field, value);
    // The frequencies still name their transmitter: every other record as stashed.
    QCOMPARE(recordsOf(tabsOf(page)), recordsOf(expected));

    const QString out = root->filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));
    finishTo(out + QStringLiteral("/Survey"));
    QVector<define_Gs> gs;
    QVector<define_Ps> ps;
    QVector<define_Rx> rx;
    QVector<define_Dt> dt;
    QVector<define_Data> data;
    ReadIMPFile(out + QStringLiteral("/Survey.imp"), &gs, &ps, &rx, &dt, &data, false);
    QCOMPARE(gs.size(), 1);
    QCOMPARE(gs[0].gsid, qint16(0));
    QVERIFY(!ps.isEmpty() && !rx.isEmpty() && !data.isEmpty());
    if (row == 6) {
        QCOMPARE(gs[0].txlx, value);
    } else {
        // Langfang's Finish turns the survey by its azimuth, 0 here, about
        // the receivers' centre, which it takes as the origin: the place
        // relative to the westmost (southmost) receiver is kept.
        double define_Rx::*const axis = row == 0 ? &define_Rx::x : &define_Rx::y;
        double stashedMin = expected[0].set.rx[0].*axis, writtenMin = rx[0].*axis;
        for (const StashTab &tab : expected)
            for (const define_Rx &r : tab.set.rx)
                stashedMin = std::min(stashedMin, r.*axis);
        for (const define_Rx &r : rx)
            writtenMin = std::min(writtenMin, r.*axis);
        const double offset = (gs[0].*field - writtenMin) - (value - stashedMin);
        QVERIFY2(std::fabs(offset) < 1e-6, qPrintable(QString::number(offset)));
    }
    for (int i = 0; i < ps.size(); ++i) {
        QCOMPARE(ps[i].psid, qint16(i));
        QCOMPARE(ps[i].gsid, qint16(0));
        // A frequency's moment is its transmitter's length.
        QCOMPARE(ps[i].moment, row == 6 ? value : 1000.0);
    }
    for (int i = 0; i < rx.size(); ++i)
        QCOMPARE(rx[i].rxid, qint16(i));
    for (int i = 0; i < data.size(); ++i) {
        QCOMPARE(data[i].did, qint16(i));
        QVERIFY(data[i].psid >= 0 && data[i].psid < ps.size());
        QVERIFY(data[i].rxid >= 0 && data[i].rxid < rx.size());
    }
}

void TestStashRestore::correctionAfterBackFindsTheRestoredTransmitter_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<int>("corrected");  // index on the options page: 0 kept its id, 1 was given a new one
    for (const Road &road : {avgRoad, lfsRoad}) {
        const QString name = road.kind == KindGdpAvg ? QStringLiteral("GDP AVG") : QStringLiteral("Langfang");
        QTest::newRow(qPrintable(name + QStringLiteral(", the one under its stashed id"))) << road << 0;
        QTest::newRow(qPrintable(name + QStringLiteral(", the one given a new id"))) << road << 1;
    }
}

// A stash whose two tables hold two transmitters under one id (as an
// earlier version numbered them after a deletion): the options page lists
// them under two ids. After the data page restored the tables, Back, a
// length corrected there and Next bring the correction to the table that
// holds that transmitter, whichever id it carries; the written .imp gives
// that transmitter's frequencies the corrected moment and leaves the other's.
void TestStashRestore::correctionAfterBackFindsTheRestoredTransmitter()
{
    QFETCH(Road, road);
    QFETCH(int, corrected);
    start(road);
    if (QTest::currentTestFailed())
        return;
    loadTwo(road);
    QVector<StashTab> stashed = tabsOf(page);
    QCOMPARE(stashed.size(), 2);
    for (const StashTab &tab : qAsConst(stashed)) {
        QCOMPARE(tab.set.gs.size(), 1);
        QCOMPARE(tab.set.gs[0].gsid, qint16(0));
    }
    // The second table's transmitter 200 m further east, under the same id.
    stashed[1].set.gs[0].x = 300.0;
    const QString stashPath = root->filePath(QStringLiteral("shared.@"));
    QVERIFY(writeStash(stashPath, StashContents{wizard->m_settings, stashed}));
    closeWizard();

    start(road, stashPath);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(page->tabs()->count(), 2);
    button(QWizard::BackButton)->click();
    QWizardPage *options = wizard->currentPage();
    auto *combo = options->findChild<QComboBox *>(QStringLiteral("combo_V8Source"));
    QVERIFY(combo);
    QCOMPARE(combo->count(), 2);
    combo->setCurrentIndex(corrected);
    auto *cells = options->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QCOMPARE(cells->item(0, 0)->text(), corrected == 0 ? QStringLiteral("100") : QStringLiteral("300"));
    QVERIFY(guitest::typeIntoTransmitterCells(cells, {{6, QStringLiteral("2500")}}));
    auto refused = guitest::whenModal(guitest::press(QMessageBox::Ok), wizard.get(), 1000);
    button(QWizard::NextButton)->click();
    refused->cancelled = true;
    QVERIFY2(!refused->shown, qPrintable(refused->text));
    QCOMPARE(wizard->currentId(), road.pageId);

    const SurveySet written = finishToImp();
    QCOMPARE(finishfiles::idFaults(written), QStringList());
    QCOMPARE(written.gs.size(), 2);
    // In tab order, 200 m apart whatever the Finish shifted them by.
    QCOMPARE(written.gs[1].x - written.gs[0].x, 200.0);
    const double lengths[2] = {corrected == 0 ? 2500.0 : 1000.0, corrected == 1 ? 2500.0 : 1000.0};
    int frequencies[2] = {0, 0};
    for (int i = 0; i < 2; ++i)
        QCOMPARE(written.gs[i].txlx, lengths[i]);
    for (const define_Ps &p : written.ps) {
        // A frequency's moment is its transmitter's length.
        QCOMPARE(p.moment, lengths[p.gsid]);
        ++frequencies[p.gsid];
    }
    QVERIFY(frequencies[0] > 0 && frequencies[1] > 0);
    QVERIFY(!written.data.isEmpty());
}

// A Langfang stash written while the reader left every measurement the
// record's mask 0: recovered and finished, each measurement is written with
// mask 1, as the tables loaded from the files hold it.
void TestStashRestore::restoredLangfangMeasurementsTakeMaskOne()
{
    start(lfsRoad);
    if (QTest::currentTestFailed())
        return;
    loadTwo(lfsRoad);
    QVector<StashTab> stashed = tabsOf(page);
    int measurements = 0;
    for (StashTab &tab : stashed) {
        for (define_Data &d : tab.set.data) {
            QCOMPARE(d.mask, qint16(1));
            d.mask = 0;
            ++measurements;
        }
    }
    QVERIFY(measurements > 0);
    const QString stashPath = root->filePath(QStringLiteral("masks.@"));
    QVERIFY(writeStash(stashPath, StashContents{wizard->m_settings, stashed}));
    closeWizard();

    start(lfsRoad, stashPath);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(page->tabs()->count(), 2);
    const SurveySet written = finishToImp();
    QCOMPARE(finishfiles::idFaults(written), QStringList());
    QCOMPARE(written.data.size(), measurements);
    for (const define_Data &d : written.data)
        QCOMPARE(d.mask, qint16(1));
}

GUITEST_MAIN(TestStashRestore)

#include "test_stash_restore.moc"
