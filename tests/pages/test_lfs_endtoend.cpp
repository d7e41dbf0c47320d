// A Langfang import from the first page to the written .imp, driven as a
// user would: kind of data, new data, the data type and the line azimuth,
// two transmitters typed into the transmitter form (Next refused before the
// first, a repeated one refused), two directories of R/P pairs, one with
// Chinese file names, added through the directory dialog, a placeholder
// coordinate corrected in the table, a data-type change refused while tables
// are loaded, and Finish with the output dialog, with and without the swap.
// The .imp file is checked against what the test works out from its own
// fixtures: amplitudes and phases turned into complex values, the placeholder
// positions, the exchange of x and y, the rotation about the receivers'
// bounding-box centre by the azimuth (also by 0), the transmitter's azimuth
// reduced by it and the moments set to the transmitter's length. A
// directory added after the map and a cancelled Finish is read with the
// options page's transmitter, not the merge's copy left in the wizard. A
// Finish that failed at writing, tried again with or without the tabs,
// writes the file of a single Finish; so does a Finish without tabs after
// one cancelled or failed, whatever the map, a directory added or Back and
// Next did to the wizard's lists, with a transmitter corrected since as
// corrected and one deleted since as read, and with two transmitters typed
// only the one the tables were read with. A new import, a recovery or a
// changed data type gives up what the cancelled Finish left; Back to the
// data-source page and Next keep the transmitters the options page lists.
#include "formats/impfile.h"
#include "formats/stashfile.h"
#include "model/surveyset.h"
#include "pages/optionspage.h"
#include "pages/wizardpage_lfsdata.h"
#include "wizard/tabwidget_lfs.h"
#include "wizard/wizard_dataimport.h"

#include "finishfiles.h"
#include "guitest.h"
#include "transmitterform.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// One line of an R or P file: the frequency column, the value, its error.
struct Triple {
    double column, value, error;
};

struct PairSpec {
    const char *dir;
    const char *rName;
    const char *pName;
    const char *receiverName; // the name the table gives the pair's receiver
    QVector<Triple> r, p;
};

// Directory "lineA" holds two pairs (the first with Chinese file names),
// the receiver name the R name, "_" and its last piece between lone
// characters ("_" between two word characters separates nothing);
// "测线B" one pair that shares two frequencies with lineA and brings a new
// one, and an R file without its P file (no pair). The P file of rxy02.dat
// lists its frequencies in another order and within 1 % of the R file's.
const PairSpec pairs[] = {
    {"lineA", "rxy01.数据", "pxy01.数据", "rxy01.数据_数据",
     {{1, 2e9, 1e8}, {10, 1e9, 1e8}, {100, 3e9, 0}},
     {{1, 90, 0}, {10, 60, 0.5}, {100, -45, 2}}},
    {"lineA", "rxy02.dat", "pxy02.dat", "rxy02.dat_dat",
     {{1, 4e9, 2e8}, {10, 5e8, 1e7}, {100, 1.5e9, 3e7}},
     {{100.5, 170, 1}, {1, -30, 0.25}, {10.02, 12.5, 3}}},
    {"测线B", "rxyL1_点2", "pxyL1_点2", "rxyL1_点2_rxyL1_点2",
     {{10, 7e8, 5e7}, {100, 2.5e9, 1e8}, {1000, 6e9, 4e8}},
     {{10, 135, 1.5}, {100, 200, 0}, {1000, -10, 0.75}}},
};
constexpr int pairCount = 3;
// The frequency columns of the merged set, in order of first appearance.
const double columns[] = {1, 10, 100, 1000};

constexpr double amplitudeScale = 1e-9;
constexpr double degree = 0.017453292519943295;

struct Source {
    guitest::GsEntry entry;
    double x, y, z, azimuth, length, width;
};
const Source first{{"100", "200", "10", "40", "1000", "0"}, 100, 200, 10, 40, 1000, 0};
const Source second{{"-500.5", "3000.25", "5", "75", "1500.5", "20"}, -500.5, 3000.25, 5, 75, 1500.5, 20};

QByteArray tripleText(const QVector<Triple> &triples)
{
    QByteArray bytes;
    for (const Triple &t : triples)
        bytes += QByteArray::number(t.column, 'g', 17) + ' ' + QByteArray::number(t.value, 'g', 17) + ' '
                 + QByteArray::number(t.error, 'g', 17) + '\n';
    return bytes;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write a fixture");
    f.write(bytes);
}

int columnIndex(double column)
{
    for (int i = 0; i < 4; ++i)
        if (columns[i] == column)
            return i;
    return -1;
}

struct Point {
    double x, y;
};

// The expected measurement: frequency index, receiver index, values, errors.
struct Measurement {
    int frequency, receiver;
    double value[2], err[2];
};

using finishfiles::readImp;

// Whether the .imp files Finish wrote for the two chosen names hold the
// same bytes.
bool sameImp(const QString &chosen, const QString &other)
{
    return finishfiles::readAll(chosen + QStringLiteral(".imp")) == finishfiles::readAll(other + QStringLiteral(".imp"));
}

// Deletes the transmitter an options page shows, Yes to the question;
// whether the question came.
bool deleteShownTransmitter(QWidget *options)
{
    auto yes = guitest::whenModal(guitest::press(QMessageBox::Yes));
    options->findChild<QPushButton *>(QStringLiteral("btn_delSource"))->click();
    return yes->shown;
}

} // namespace

class TestLfsEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void init();
    void wholeImport_data();
    void wholeImport();
    void finishWithoutTransmitterDoesNothing();
    void finishWithoutMeasurementAsksNothing();
    void unwritableOutputIsTold();
    void existingImpIsReplacedOnlyAfterYes();
    void transmitterCorrectedAfterLoadingReachesTheImp();
    void directoryAddedAfterTheMapAndACancelledFinishKeepsItsTransmitter();
    void finishAfterAFailedWriteTurnsOnce_data();
    void finishAfterAFailedWriteTurnsOnce();
    void keptMergeIsWrittenWithoutTabs_data();
    void keptMergeIsWrittenWithoutTabs();
    void transmitterCorrectedAfterTheMergeWasKept_data();
    void transmitterCorrectedAfterTheMergeWasKept();
    void earlierWorkIsGivenUpAtTheDataSourcePage_data();
    void earlierWorkIsGivenUpAtTheDataSourcePage();
    void typeChangeAnsweredYesGivesUpTheKeptMerge();
    void deletedTransmitterStaysAsRead_data();
    void deletedTransmitterStaysAsRead();
    void transmitterTypedAgainBeforeTheFinishIsNoCopyOfTheTables_data();
    void transmitterTypedAgainBeforeTheFinishIsNoCopyOfTheTables();
    void backToTheDataSourceKeepsTheTypedTransmitters_data();
    void backToTheDataSourceKeepsTheTypedTransmitters();

private:
    QTemporaryDir root;
    // The two directories of R/P pairs under the folder given.
    QStringList writeFixtures(const QString &folder);
    // Through the kind and source pages to the Langfang options page.
    void driveToOptions(Wizard_DataImport *wizard);
    // With the transmitters typed (the first, unless others are given; the
    // tables read with the last) to the data page, the directories added
    // there; the line azimuth typed on the options page first when one is
    // given.
    void driveToLoadedData(Wizard_DataImport *wizard, const QStringList &dirs, int azimuth = 0,
                           const QVector<guitest::GsEntry> &transmitters = {first.entry});
    // The same with the transmitter given id 1: the second one typed, deleted,
    // then the first typed.
    void driveToLoadedDataWithId1(Wizard_DataImport *wizard, const QStringList &dirs, int azimuth);
    // Adds the directories through the directory dialog; the boxes of the
    // run. *startFolder receives the folder the dialog opened in.
    QStringList addDirectories(Wizard_DataImport *wizard, const QStringList &dirs, QString *startFolder = nullptr);
    // A wizard of its own taken to the data page with the directories and
    // the azimuth, then finished swapped to the chosen name: the .imp of a
    // single Finish.
    void finishOnce(const QStringList &dirs, int azimuth, const QString &chosen,
                    const QVector<guitest::GsEntry> &transmitters = {first.entry});
    // A stash, written to path, of a wizard of its own taken to the data page
    // with the directories, read with the second transmitter.
    void stashOf(const QStringList &dirs, const QString &path);
    // Closes every tab of the page, each with Yes to the question; Finish
    // stays enabled.
    void closeEveryTab(Wizard_DataImport *wizard, WizardPage_LfsData *page);
};

void TestLfsEndToEnd::finishOnce(const QStringList &dirs, int azimuth, const QString &chosen,
                                 const QVector<guitest::GsEntry> &transmitters)
{
    Wizard_DataImport wizard{QString()};
    wizard.show();
    driveToLoadedData(&wizard, dirs, azimuth, transmitters);
    QCOMPARE(guitest::finishSwapped(&wizard, chosen), QStringList());
    QTRY_VERIFY(!wizard.isVisible());
}

void TestLfsEndToEnd::closeEveryTab(Wizard_DataImport *wizard, WizardPage_LfsData *page)
{
    guitest::closeEveryTab(page->tabs());
    QVERIFY(wizard->button(QWizard::FinishButton)->isEnabled());
}

void TestLfsEndToEnd::init()
{
    guitest::Sandbox::clearStore(QStringLiteral("ORVE"), QStringLiteral("Wizard"));
}

QStringList TestLfsEndToEnd::writeFixtures(const QString &folder)
{
    QStringList dirs;
    for (const PairSpec &spec : pairs) {
        const QString dir = folder + QLatin1Char('/') + QString::fromUtf8(spec.dir);
        if (!dirs.contains(dir)) {
            QDir().mkpath(dir);
            dirs << dir;
        }
        writeFile(dir + QLatin1Char('/') + QString::fromUtf8(spec.rName), tripleText(spec.r));
        writeFile(dir + QLatin1Char('/') + QString::fromUtf8(spec.pName), tripleText(spec.p));
    }
    // Found by the R name filter, but without a partner: no receiver.
    writeFile(dirs.at(1) + QStringLiteral("/rxy99.dat"), tripleText({{1, 1e9, 0}}));
    return dirs;
}

void TestLfsEndToEnd::driveToOptions(Wizard_DataImport *wizard)
{
    QCOMPARE(wizard->currentId(), 0);
    guitest::clickRadio(wizard->currentPage()->findChild<QRadioButton *>(QStringLiteral("radioButton_2")));
    guitest::clickRadio(wizard->currentPage()->findChild<QRadioButton *>(QStringLiteral("radio_Langf")));
    QCOMPARE(wizard->m_settings.D1Type, 1);
    wizard->button(QWizard::NextButton)->click();
    QCOMPARE(wizard->currentId(), 1);
    guitest::clickRadio(wizard->currentPage()->findChild<QRadioButton *>(QStringLiteral("radio_NewData")));
    wizard->button(QWizard::NextButton)->click();
    QCOMPARE(wizard->currentId(), 6);
}

void TestLfsEndToEnd::stashOf(const QStringList &dirs, const QString &path)
{
    Wizard_DataImport wizard{QString()};
    wizard.show();
    driveToLoadedData(&wizard, dirs, 0, {second.entry});
    auto *page = qobject_cast<WizardPage_LfsData *>(wizard.currentPage());
    QVERIFY(page);
    StashContents stash{wizard.m_settings, {}};
    for (int i = 0; i < page->tabs()->count(); ++i) {
        const TabWidget_Lfs *t = page->tableAt(i);
        stash.tabs.append(StashTab{t->path, SurveySet{t->m_gs, t->m_ps, t->m_rx, t->m_dt, t->m_data}});
    }
    QVERIFY(writeStash(path, stash));
    guitest::closeEveryTab(page->tabs());
}

void TestLfsEndToEnd::driveToLoadedData(Wizard_DataImport *wizard, const QStringList &dirs, int azimuth,
                                        const QVector<guitest::GsEntry> &transmitters)
{
    driveToOptions(wizard);
    if (azimuth != 0) {
        auto *angle = wizard->currentPage()->findChild<QSpinBox *>(QStringLiteral("edit_angle"));
        angle->selectAll();
        QTest::keyClicks(angle, QString::number(azimuth));
        QCOMPARE(wizard->m_settings.D3Angle, double(azimuth));
    }
    for (const guitest::GsEntry &transmitter : transmitters)
        QCOMPARE(guitest::addTransmitter(wizard, wizard->currentPage(), transmitter), QString());
    wizard->button(QWizard::NextButton)->click();
    QCOMPARE(wizard->currentId(), 7);
    QCOMPARE(addDirectories(wizard, dirs), QStringList());
}

void TestLfsEndToEnd::driveToLoadedDataWithId1(Wizard_DataImport *wizard, const QStringList &dirs, int azimuth)
{
    driveToOptions(wizard);
    auto *options = qobject_cast<TransmitterOptionsPage *>(wizard->currentPage());
    QVERIFY(options);
    auto *angle = options->findChild<QSpinBox *>(QStringLiteral("edit_angle"));
    angle->selectAll();
    QTest::keyClicks(angle, QString::number(azimuth));
    QCOMPARE(guitest::addTransmitter(wizard, options, second.entry), QString());
    QVERIFY(deleteShownTransmitter(options));
    QCOMPARE(guitest::addTransmitter(wizard, options, first.entry), QString());
    QCOMPARE(options->transmitters().size(), 1);
    QCOMPARE(options->transmitters()[0].gsid, qint16(1));
    QCOMPARE(options->transmitters()[0].x, first.x);
    wizard->button(QWizard::NextButton)->click();
    QCOMPARE(wizard->currentId(), 7);
    QCOMPARE(addDirectories(wizard, dirs), QStringList());
}

QStringList TestLfsEndToEnd::addDirectories(Wizard_DataImport *wizard, const QStringList &dirs, QString *startFolder)
{
    const auto choose = guitest::chooseFile(guitest::quotedNames(dirs));
    auto dialog = guitest::whenModal([choose, startFolder](QWidget *w) {
        if (auto *files = qobject_cast<QFileDialog *>(w); files && startFolder)
            *startFolder = files->directory().absolutePath();
        choose(w);
    });
    guitest::BoxAnswerer answerer;
    wizard->button(QWizard::CustomButton1)->click();
    QTest::qWait(400);
    const QStringList boxes = answerer.stop();
    if (!dialog->shown)
        return {QStringLiteral("the directory dialog did not open")};
    if (dialog->title != QStringLiteral("请选择文件夹"))
        return {QStringLiteral("the directory dialog was titled ") + dialog->title};
    return boxes;
}

void TestLfsEndToEnd::wholeImport_data()
{
    QTest::addColumn<bool>("amplitudeOnly");
    QTest::addColumn<int>("azimuth");
    QTest::addColumn<bool>("swap");
    QTest::newRow("Ex, azimuth 30, swapped") << false << 30 << true;
    QTest::newRow("Ex, azimuth 0, not swapped") << false << 0 << false;
    QTest::newRow("|Ex|, azimuth 124, not swapped") << true << 124 << false;
}

void TestLfsEndToEnd::wholeImport()
{
    QFETCH(bool, amplitudeOnly);
    QFETCH(int, azimuth);
    QFETCH(bool, swap);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QStringList dirs = writeFixtures(folder.path());
    QDir().mkpath(folder.filePath(QStringLiteral("结果")));
    const QString outChosen = folder.filePath(QStringLiteral("结果/剖面1"));
    const QString impPath = outChosen + QStringLiteral(".imp");

    Wizard_DataImport wizard{QString()};
    wizard.show();
    driveToOptions(&wizard);

    // Page 6: the data type, the azimuth and the transmitters.
    QWizardPage *options = wizard.currentPage();
    const char *typeRadio = amplitudeOnly ? "radio_typeEx2" : "radio_typeEx";
    const char *otherRadio = amplitudeOnly ? "radio_typeEx" : "radio_typeEx2";
    guitest::clickRadio(options->findChild<QRadioButton *>(QLatin1String(typeRadio)));
    QCOMPARE(wizard.m_settings.D3DtType, amplitudeOnly ? 15 : 2);
    auto *angle = options->findChild<QSpinBox *>(QStringLiteral("edit_angle"));
    angle->selectAll();
    QTest::keyClicks(angle, QString::number(azimuth));
    QCOMPARE(angle->value(), azimuth);
    QCOMPARE(wizard.m_settings.D3Angle, double(azimuth));

    // Next without a transmitter is refused.
    auto refusedNext = guitest::whenModal(guitest::press(QMessageBox::Ok));
    wizard.button(QWizard::NextButton)->click();
    QTRY_VERIFY(refusedNext->shown);
    QCOMPARE(refusedNext->title + QLatin1Char('/') + refusedNext->text, QStringLiteral("信息/请添加源信息"));
    QCOMPARE(wizard.currentId(), 6);

    QCOMPARE(guitest::addTransmitter(&wizard, options, first.entry), QString());
    QCOMPARE(guitest::addTransmitter(&wizard, options, second.entry), QString());
    // The same transmitter again is refused and not listed twice.
    QCOMPARE(guitest::addTransmitter(&wizard, options, first.entry), QStringLiteral("信息/源信息已存在，请重新添加"));
    auto *combo = options->findChild<QComboBox *>(QStringLiteral("combo_V8Source"));
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), QStringLiteral("1"));
    QCOMPARE(combo->itemText(1), QStringLiteral("1"));
    guitest::screenshot(&wizard, QStringLiteral("lfs_options_%1").arg(QTest::currentDataTag()));
    wizard.button(QWizard::NextButton)->click();
    QCOMPARE(wizard.currentId(), 7);

    // Page 7: the options page's transmitters became the wizard's.
    auto *page = qobject_cast<WizardPage_LfsData *>(wizard.currentPage());
    QVERIFY(page);
    QCOMPARE(wizard.m_gs.size(), 2);
    QCOMPARE(wizard.m_gs[1].x, second.x);
    // The first directory alone, then both: the one already loaded is
    // skipped without a word. Each dialog opens in defPath, the second in
    // the folder of the first directory chosen.
    QString startFolder;
    const QString entryFolder = QDir(wizard.defPath).absolutePath();
    QCOMPARE(addDirectories(&wizard, {dirs.at(0)}, &startFolder), QStringList());
    QCOMPARE(startFolder, entryFolder);
    QCOMPARE(page->tabs()->count(), 1);
    QCOMPARE(addDirectories(&wizard, dirs, &startFolder), QStringList());
    QCOMPARE(startFolder, QDir(folder.path()).absolutePath());
    QCOMPARE(page->tabs()->count(), 2);
    QCOMPARE(page->paths(), QVector<QString>::fromList(dirs));
    QCOMPARE(page->tabs()->tabText(1), QStringLiteral("测线B"));
    TabWidget_Lfs *tableA = page->tableAt(0);
    TabWidget_Lfs *tableB = page->tableAt(1);
    QCOMPARE(tableA->m_rx.size(), 2);
    QCOMPARE(tableB->m_rx.size(), 1);
    for (int i = 0; i < pairCount; ++i) {
        TabWidget_Lfs *t = i < 2 ? tableA : tableB;
        QCOMPARE(t->item(i < 2 ? i + 1 : 1, 0)->text(), QString::fromUtf8(pairs[i].receiverName));
    }
    QVERIFY(wizard.button(QWizard::FinishButton)->isEnabled());

    // The placeholder X of rxy02.dat corrected in its cell.
    QTest::mouseClick(page->tabs()->tabBar(), Qt::LeftButton, {}, page->tabs()->tabBar()->tabRect(0).center());
    QCOMPARE(page->tabs()->currentIndex(), 0);
    const double editedX = 1234.5;
    QVERIFY(guitest::typeIntoCell(tableA, 2, 1, QStringLiteral("1234.5")));
    QTRY_COMPARE(tableA->m_rx[1].x, editedX);
    guitest::screenshot(&wizard, QStringLiteral("lfs_data_%1").arg(QTest::currentDataTag()));

    // The map gathers the tables' receivers; the transmitters stay those of
    // the options page.
    wizard.button(QWizard::CustomButton3)->click();
    QCOMPARE(wizard.m_rx.size(), pairCount);
    QCOMPARE(wizard.m_rx[1].x, editedX);
    QCOMPARE(wizard.m_gs.size(), 2);
    QWidget *map = guitest::shownReceiverMap();
    QVERIFY(map);
    guitest::screenshot(map, QStringLiteral("lfs_map_%1").arg(QTest::currentDataTag()));
    map->close();

    // Back on the options page a change of data type is refused while the
    // tables are loaded: the tables were read with the old type.
    wizard.button(QWizard::BackButton)->click();
    QCOMPARE(wizard.currentId(), 6);
    auto no = guitest::whenModal(guitest::press(QMessageBox::No));
    guitest::clickRadio(options->findChild<QRadioButton *>(QLatin1String(otherRadio)));
    QTRY_VERIFY(no->shown);
    QCOMPARE(no->title, QStringLiteral("确认清除数据"));
    QCOMPARE(no->text, QStringLiteral("更改数据类型需要清除原有数据，是否确认清除数据？"));
    QVERIFY(options->findChild<QRadioButton *>(QLatin1String(typeRadio))->isChecked());
    QCOMPARE(wizard.m_settings.D3DtType, amplitudeOnly ? 15 : 2);
    wizard.button(QWizard::NextButton)->click();
    QCOMPARE(wizard.currentId(), 7);
    QCOMPARE(page->tabs()->count(), 2);
    QCOMPARE(tableA->m_rx[1].x, editedX);

    // A cancelled output dialog writes nothing and keeps the wizard open.
    auto cancelled = guitest::whenModal([](QWidget *w) {
        w->findChild<QPushButton *>(QStringLiteral("btn_cancel"))->click();
    });
    wizard.button(QWizard::FinishButton)->click();
    QVERIFY(cancelled->shown);
    QCOMPARE(cancelled->title, QStringLiteral("保存数据"));
    QVERIFY(wizard.isVisible());
    QVERIFY(!QFile::exists(impPath));

    // Finish: the output dialog, its file chooser, the swap box, OK. No
    // message follows a Langfang Finish.
    QString shownPath;
    std::shared_ptr<guitest::SeenBox> after;
    auto save = guitest::whenModal([&](QWidget *w) {
        auto browse = guitest::whenModal(guitest::chooseFile(outChosen), w);
        w->findChild<QPushButton *>(QStringLiteral("btn_path"))->click();
        shownPath = w->findChild<QLineEdit *>(QStringLiteral("edit_path"))->text();
        auto *swapBox = w->findChild<QCheckBox *>(QStringLiteral("check_change"));
        if (swapBox->isChecked() != swap)
            QTest::mouseClick(swapBox, Qt::LeftButton, Qt::NoModifier, QPoint(8, swapBox->height() / 2));
        guitest::screenshot(w, QStringLiteral("lfs_save_%1").arg(QTest::currentDataTag()));
        after = guitest::whenModal(guitest::press(QMessageBox::Ok), w);
        w->findChild<QPushButton *>(QStringLiteral("btn_ok"))->click();
    });
    wizard.button(QWizard::FinishButton)->click();
    QVERIFY(save->shown);
    QCOMPARE(shownPath, impPath);
    QTRY_VERIFY(!wizard.isVisible());
    QVERIFY(after);
    QTest::qWait(100);
    after->cancelled = true;
    QVERIFY2(!after->shown, qPrintable(after->title + QLatin1Char('/') + after->text));

    // Only the .imp file: no coordinate file beside it.
    const QStringList written = QDir(folder.filePath(QStringLiteral("结果"))).entryList(QDir::Files);
    QCOMPARE(written, QStringList{QStringLiteral("剖面1.imp")});

    // What the file must hold, worked out from the fixtures. Receivers: the
    // placeholders of each directory's tab (x from 50 in steps of 25, y 50
    // plus 100 per tab number), the corrected X, depth 0.
    QVector<Point> rx = {{50, 50}, {editedX, 50}, {50, 150}};
    // The tables read with the last transmitter of the list; its elevation
    // becomes a depth like the receivers'.
    Point tx{second.x, second.y};
    if (swap) {
        for (Point &p : rx)
            std::swap(p.x, p.y);
        std::swap(tx.x, tx.y);
    }
    double minX = rx[0].x, maxX = rx[0].x, minY = rx[0].y, maxY = rx[0].y;
    for (const Point &p : qAsConst(rx)) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const double cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
    // A turn of the axes by the azimuth, clockwise from north (x) towards
    // east (y): a point on the new x axis keeps its distance on it.
    const double a = azimuth / 180.0 * M_PI;
    auto turn = [&](Point *p) {
        const double dx = p->x - cx, dy = p->y - cy;
        p->x = std::cos(a) * dx + std::sin(a) * dy;
        p->y = std::cos(a) * dy - std::sin(a) * dx;
    };
    for (Point &p : rx)
        turn(&p);
    turn(&tx);
    // Worked by hand for the turn by 0: the centre of the box of (50, 50),
    // (1234.5, 50) and (50, 150) is (642.25, 100), which becomes the origin.
    if (azimuth == 0 && !swap) {
        QCOMPARE(rx[0].x, -592.25);
        QCOMPARE(rx[0].y, -50.0);
        QCOMPARE(tx.x, -1142.75);
        QCOMPARE(tx.y, 2900.25);
    }

    QVector<Measurement> expected;
    for (int r = 0; r < pairCount; ++r) {
        const PairSpec &spec = pairs[r];
        for (const Triple &re : spec.r) {
            Measurement m;
            m.frequency = columnIndex(re.column);
            m.receiver = r;
            const double amp = re.value * amplitudeScale, dAmp = re.error * amplitudeScale;
            if (amplitudeOnly) {
                m.value[0] = amp;
                m.value[1] = 0;
                m.err[0] = m.err[1] = dAmp;
            } else {
                const Triple *pe = nullptr;
                for (const Triple &t : spec.p) {
                    if (std::fabs(1 / re.column - 1 / t.column) / (1 / re.column + 1 / t.column) < 0.01) {
                        pe = &t;
                        break;
                    }
                }
                QVERIFY(pe);
                const double phi = pe->value * degree, dPhi = pe->error * degree;
                m.value[0] = amp * std::cos(phi);
                m.value[1] = amp * std::sin(phi);
                // First-order errors of A cos phi and A sin phi.
                m.err[0] = std::hypot(amp * std::sin(phi) * dPhi, std::cos(phi) * dAmp);
                m.err[1] = std::hypot(amp * std::cos(phi) * dPhi, std::sin(phi) * dAmp);
            }
            expected << m;
        }
    }

    const SurveySet imp = readImp(impPath);
    QCOMPARE(finishfiles::idFaults(imp).join("; "), QString());
    const QVector<define_Gs> &gs = imp.gs;
    const QVector<define_Ps> &ps = imp.ps;
    const QVector<define_Rx> &rxs = imp.rx;
    const QVector<define_Dt> &dt = imp.dt;
    const QVector<define_Data> &data = imp.data;

    // The last of the two transmitters typed, at position 0.
    QCOMPARE(gs.size(), 1);
    QCOMPARE(gs[0].gsid, qint16(0));
    QCOMPARE(gs[0].flag, QStringLiteral("2"));
    QVERIFY2(std::fabs(gs[0].x - tx.x) < 1e-9 && std::fabs(gs[0].y - tx.y) < 1e-9,
             qPrintable(QStringLiteral("transmitter at %1, %2 against %3, %4")
                            .arg(gs[0].x, 0, 'g', 17).arg(gs[0].y, 0, 'g', 17).arg(tx.x, 0, 'g', 17)
                            .arg(tx.y, 0, 'g', 17)));
    QCOMPARE(gs[0].z, -second.z);
    QCOMPARE(gs[0].angle3, second.azimuth - azimuth);
    QCOMPARE(gs[0].txlx, second.length);
    QCOMPARE(gs[0].txly, second.width);

    QCOMPARE(ps.size(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(ps[i].psid, qint16(i));
        QCOMPARE(ps[i].gsid, gs[0].gsid);
        QCOMPARE(ps[i].freq, 1.0 / columns[i]);
        QCOMPARE(ps[i].moment, second.length);
    }

    QCOMPARE(rxs.size(), pairCount);
    for (int r = 0; r < pairCount; ++r) {
        QCOMPARE(rxs[r].rxid, qint16(r));
        // The binary form keeps names in Latin-1 only.
        QCOMPARE(rxs[r].name, QString::fromLatin1(QString::fromUtf8(pairs[r].receiverName).toLatin1()));
        QVERIFY2(std::fabs(rxs[r].x - rx[r].x) < 1e-9 && std::fabs(rxs[r].y - rx[r].y) < 1e-9
                     && rxs[r].z == 0.0,
                 qPrintable(QStringLiteral("receiver %1 at %2, %3 against %4, %5")
                                .arg(r).arg(rxs[r].x, 0, 'g', 17).arg(rxs[r].y, 0, 'g', 17)
                                .arg(rx[r].x, 0, 'g', 17).arg(rx[r].y, 0, 'g', 17)));
    }

    QCOMPARE(dt.size(), 1);
    QCOMPARE(dt[0].dtid, qint16(amplitudeOnly ? 15 : 2));

    QCOMPARE(data.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const define_Data &d = data[i];
        const Measurement &m = expected[i];
        QCOMPARE(d.did, qint16(i));
        QCOMPARE(d.psid, qint16(m.frequency));
        QCOMPARE(d.rxid, qint16(m.receiver));
        QCOMPARE(d.dtid, qint16(amplitudeOnly ? 15 : 2));
        QCOMPARE(d.mask, qint16(1));
        for (int k = 0; k < 2; ++k) {
            QVERIFY2(std::fabs(d.value[k] - m.value[k]) < 1e-12 * (1 + std::fabs(m.value[k])),
                     qPrintable(QStringLiteral("measurement %1 value %2: %3 against %4")
                                    .arg(i).arg(k).arg(d.value[k], 0, 'g', 17).arg(m.value[k], 0, 'g', 17)));
            QVERIFY2(std::fabs(d.err[k] - m.err[k]) < 1e-12 * (1 + m.err[k]),
                     qPrintable(QStringLiteral("measurement %1 error %2: %3 against %4")
                                    .arg(i).arg(k).arg(d.err[k], 0, 'g', 17).arg(m.err[k], 0, 'g', 17)));
        }
    }
}

void TestLfsEndToEnd::finishWithoutTransmitterDoesNothing()
{
    // The options page lets no one past without a transmitter; should the
    // wizard's list still be empty at Finish, nothing is asked or written.
    QTemporaryDir folder;
    const QStringList dirs = writeFixtures(folder.path());
    Wizard_DataImport wizard{QString()};
    wizard.show();
    driveToLoadedData(&wizard, dirs);
    wizard.m_gs.clear();

    QCOMPARE(guitest::dialogsOfFinish(&wizard), QString());
    QVERIFY(wizard.isVisible());
    QVERIFY(wizard.m_data.isEmpty());
}

void TestLfsEndToEnd::finishWithoutMeasurementAsksNothing()
{
    // A pair whose P frequencies match none of the R file's makes a tab
    // without measurements: the merge holds none and Finish stops before the
    // output dialog.
    QTemporaryDir folder;
    const QString dir = folder.filePath(QStringLiteral("apart"));
    QDir().mkpath(dir);
    writeFile(dir + QStringLiteral("/rxy01.dat"), tripleText({{1, 1e9, 0}, {10, 1e9, 0}}));
    writeFile(dir + QStringLiteral("/pxy01.dat"), tripleText({{3, 10, 0}, {30, 10, 0}}));
    Wizard_DataImport wizard{QString()};
    wizard.show();
    driveToLoadedData(&wizard, {dir});
    auto *page = qobject_cast<WizardPage_LfsData *>(wizard.currentPage());
    QCOMPARE(page->tabs()->count(), 1);

    QCOMPARE(guitest::dialogsOfFinish(&wizard), QString());
    QVERIFY(wizard.isVisible());
    QVERIFY(wizard.m_data.isEmpty());
    QCOMPARE(wizard.m_rx.size(), 1);
}

void TestLfsEndToEnd::unwritableOutputIsTold()
{
    // A folder that does not exist, chosen in the output dialog: the user
    // is told which file could not be written, and the wizard stays open
    // with its tables.
    QTemporaryDir folder;
    const QStringList dirs = writeFixtures(folder.path());
    Wizard_DataImport wizard{QString()};
    wizard.show();
    driveToLoadedData(&wizard, dirs);
    const QString impPath = folder.filePath(QStringLiteral("没有/out.imp"));

    std::shared_ptr<guitest::SeenBox> told = std::make_shared<guitest::SeenBox>();
    auto save = guitest::whenModal([&](QWidget *w) {
        auto browse = guitest::whenModal(guitest::chooseFile(impPath), w);
        w->findChild<QPushButton *>(QStringLiteral("btn_path"))->click();
        told = guitest::whenModal(guitest::press(QMessageBox::Ok), w);
        w->findChild<QPushButton *>(QStringLiteral("btn_ok"))->click();
    });
    wizard.button(QWizard::FinishButton)->click();
    QVERIFY(save->shown);
    QTRY_VERIFY(told->shown);
    QCOMPARE(told->title, QStringLiteral("信息"));
    QCOMPARE(told->text, QStringLiteral("无法写入文件：\n%1\n数据未能完整保存。").arg(impPath));
    QVERIFY(wizard.isVisible());
    QVERIFY(!QFile::exists(impPath));
    QCOMPARE(qobject_cast<WizardPage_LfsData *>(wizard.currentPage())->tabs()->count(), 2);
}

void TestLfsEndToEnd::existingImpIsReplacedOnlyAfterYes()
{
    // The chooser is given "out", which does not exist; Finish appends
    // ".imp", and "out.imp" does. No brings the output dialog back and keeps
    // the file; Yes replaces it.
    QTemporaryDir folder;
    const QStringList dirs = writeFixtures(folder.path());
    const QString chosen = folder.filePath(QStringLiteral("out"));
    const QString impPath = chosen + QStringLiteral(".imp");
    writeFile(impPath, "earlier result");
    Wizard_DataImport wizard{QString()};
    wizard.show();
    driveToLoadedData(&wizard, dirs);

    QStringList questions;
    int dialogs = 0;
    // The output dialog answered with the chosen name, the question with
    // answer; after No the dialog that comes again is cancelled.
    auto answerWith = [&](QMessageBox::StandardButton answer) {
        return [&, answer](QWidget *w) {
            ++dialogs;
            auto browse = guitest::whenModal(guitest::chooseFile(chosen), w);
            w->findChild<QPushButton *>(QStringLiteral("btn_path"))->click();
            auto question = guitest::whenModal(
                [&questions, &dialogs, answer](QWidget *box) {
                    auto *b = qobject_cast<QMessageBox *>(box);
                    QVERIFY(b);
                    questions << b->windowTitle() + QLatin1Char('/') + b->text();
                    b->button(answer)->click();
                    if (answer != QMessageBox::No)
                        return;
                    guitest::whenModal([&dialogs](QWidget *again) {
                        ++dialogs;
                        again->findChild<QPushButton *>(QStringLiteral("btn_cancel"))->click();
                    });
                },
                w);
            w->findChild<QPushButton *>(QStringLiteral("btn_ok"))->click();
        };
    };
    auto first = guitest::whenModal(answerWith(QMessageBox::No));
    wizard.button(QWizard::FinishButton)->click();
    QTRY_COMPARE(dialogs, 2);
    QCOMPARE(questions, QStringList{QStringLiteral("确认覆盖/文件已存在，是否确认覆盖？")});
    QVERIFY(wizard.isVisible());
    QFile earlier(impPath);
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("earlier result"));
    earlier.close();

    auto second = guitest::whenModal(answerWith(QMessageBox::Yes));
    wizard.button(QWizard::FinishButton)->click();
    QTRY_VERIFY(!wizard.isVisible());
    QCOMPARE(questions.size(), 2);
    QCOMPARE(readImp(impPath).rx.size(), pairCount);
}

void TestLfsEndToEnd::transmitterCorrectedAfterLoadingReachesTheImp()
{
    // The directories are read with the last of two transmitters; going back
    // and forward unchanged leaves the tables alone. Then the user corrects
    // that transmitter in the options page's table: the tables, and the .imp
    // written from them, carry the corrected one with its length as the
    // moments. Azimuth 0 and no swap: the only turn is the shift to the
    // centre (62.5, 100) of the receivers' box, (50, 50) to (75, 150).
    QTemporaryDir folder;
    const QStringList dirs = writeFixtures(folder.path());
    const QString chosen = folder.filePath(QStringLiteral("改正"));
    Wizard_DataImport wizard{QString()};
    wizard.show();
    driveToOptions(&wizard);
    auto *options = qobject_cast<TransmitterOptionsPage *>(wizard.currentPage());
    QVERIFY(options);
    QCOMPARE(guitest::addTransmitter(&wizard, options, first.entry), QString());
    QCOMPARE(guitest::addTransmitter(&wizard, options, second.entry), QString());
    QCOMPARE(wizard.m_settings.D3Angle, 0.0);
    wizard.button(QWizard::NextButton)->click();
    QCOMPARE(addDirectories(&wizard, dirs), QStringList());
    auto *page = qobject_cast<WizardPage_LfsData *>(wizard.currentPage());
    QVERIFY(page);
    QCOMPARE(page->tabs()->count(), 2);
    QCOMPARE(page->tableAt(0)->m_gs.size(), 1);
    QCOMPARE(page->tableAt(0)->m_gs[0].gsid, qint16(1));
    const define_Gs loaded = page->tableAt(0)->m_gs[0];

    wizard.button(QWizard::BackButton)->click();
    wizard.button(QWizard::NextButton)->click();
    QCOMPARE(wizard.currentId(), 7);
    for (int t = 0; t < 2; ++t) {
        QCOMPARE(page->tableAt(t)->m_gs.size(), 1);
        QCOMPARE(page->tableAt(t)->m_gs[0].x, loaded.x);
        QCOMPARE(page->tableAt(t)->m_gs[0].z, loaded.z);
    }

    wizard.button(QWizard::BackButton)->click();
    QCOMPARE(wizard.currentId(), 6);
    QCOMPARE(options->findChild<QComboBox *>(QStringLiteral("combo_V8Source"))->currentIndex(), 1);
    auto *cells = options->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QVERIFY(guitest::typeIntoTransmitterCells(cells, {{0, "-450.25"}, {2, "8"}, {3, "70"}, {6, "1700"}}));
    QCOMPARE(options->transmitters()[1].x, -450.25);
    QCOMPARE(options->transmitters()[1].txlx, 1700.0);
    wizard.button(QWizard::NextButton)->click();
    QCOMPARE(wizard.currentId(), 7);
    for (int t = 0; t < 2; ++t) {
        const define_Gs &g = page->tableAt(t)->m_gs[0];
        QCOMPARE(g.gsid, qint16(1));
        QCOMPARE(g.x, -450.25);
        QCOMPARE(g.z, -8.0);
        QCOMPARE(g.angle3, 70.0);
        QCOMPARE(g.txlx, 1700.0);
    }

    QCOMPARE(guitest::finishTo(&wizard, chosen, false), QStringList());
    QTRY_VERIFY(!wizard.isVisible());

    const SurveySet imp = readImp(chosen + QStringLiteral(".imp"));
    QCOMPARE(finishfiles::idFaults(imp).join("; "), QString());
    QCOMPARE(imp.gs.size(), 1);
    const define_Gs &g = imp.gs[0];
    QCOMPARE(g.x, -450.25 - 62.5);
    QCOMPARE(g.y, second.y - 100.0);
    QCOMPARE(g.z, -8.0);
    QCOMPARE(g.angle3, 70.0);
    QCOMPARE(g.txlx, 1700.0);
    QCOMPARE(g.txly, second.width);
    QCOMPARE(imp.ps.size(), 4);
    for (const define_Ps &ps : imp.ps) {
        QCOMPARE(ps.gsid, g.gsid);
        QCOMPARE(ps.moment, 1700.0);
    }
}

void TestLfsEndToEnd::directoryAddedAfterTheMapAndACancelledFinishKeepsItsTransmitter()
{
    // The transmitter is typed at elevation 10; the tables hold it at depth
    // 10. The map gathers receivers only, but Finish merges the tables into
    // the wizard's lists before its output dialog, cancelled here, and so
    // leaves the tables' copy (a depth) in the wizard's transmitter list. A
    // directory added afterwards is read with the options page's transmitter
    // all the same: the .imp holds it once, not a second one upside down.
    QTemporaryDir folder;
    const QStringList dirs = writeFixtures(folder.path());
    const QString chosen = folder.filePath(QStringLiteral("aftermap"));
    Wizard_DataImport wizard{QString()};
    wizard.show();
    driveToLoadedData(&wizard, {dirs.at(0)});
    auto *page = qobject_cast<WizardPage_LfsData *>(wizard.currentPage());
    QVERIFY(page);
    QCOMPARE(page->tableAt(0)->m_gs.size(), 1);
    QCOMPARE(page->tableAt(0)->m_gs[0].z, -first.z);

    QVERIFY(guitest::openAndCloseReceiverMap(&wizard));
    auto cancelled = guitest::whenModal([](QWidget *w) {
        w->findChild<QPushButton *>(QStringLiteral("btn_cancel"))->click();
    });
    wizard.button(QWizard::FinishButton)->click();
    QVERIFY(cancelled->shown);
    QCOMPARE(wizard.m_gs.size(), 1);
    QCOMPARE(wizard.m_gs[0].z, -first.z);

    QCOMPARE(addDirectories(&wizard, {dirs.at(1)}), QStringList());
    QCOMPARE(page->tabs()->count(), 2);
    QCOMPARE(page->tableAt(1)->m_gs.size(), 1);
    QCOMPARE(page->tableAt(1)->m_gs[0].z, -first.z);

    QCOMPARE(guitest::finishTo(&wizard, chosen, false), QStringList());
    QTRY_VERIFY(!wizard.isVisible());
    const SurveySet imp = readImp(chosen + QStringLiteral(".imp"));
    QCOMPARE(finishfiles::idFaults(imp).join("; "), QString());
    QCOMPARE(imp.gs.size(), 1);
    QCOMPARE(imp.gs[0].z, -first.z);
    QCOMPARE(imp.gs[0].txlx, first.length);
    QCOMPARE(imp.ps.size(), 4);
    QCOMPARE(imp.rx.size(), pairCount);
    QCOMPARE(imp.data.size(), 9);
}

void TestLfsEndToEnd::finishAfterAFailedWriteTurnsOnce_data()
{
    QTest::addColumn<bool>("closeTabs");
    QTest::newRow("tabs kept") << false;
    QTest::newRow("tabs closed") << true;
}

void TestLfsEndToEnd::finishAfterAFailedWriteTurnsOnce()
{
    // The first Finish, swapped, goes to a folder that does not exist and
    // fails; the user then Finishes again to a writable place, with the
    // tabs still there or after closing them. The .imp must be the one a
    // single Finish of the same input writes: swapped once and turned once
    // by the azimuth, not a second time from what the failure left.
    QFETCH(bool, closeTabs);
    constexpr int azimuth = 30;
    QTemporaryDir folder;
    const QStringList dirs = writeFixtures(folder.path());

    const QString once = folder.filePath(QStringLiteral("once"));
    finishOnce(dirs, azimuth, once);

    Wizard_DataImport wizard{QString()};
    wizard.show();
    driveToLoadedData(&wizard, dirs, azimuth);
    auto *page = qobject_cast<WizardPage_LfsData *>(wizard.currentPage());
    QVERIFY(page);
    const QString blocked = folder.filePath(QStringLiteral("没有/out.imp"));
    QCOMPARE(guitest::finishSwapped(&wizard, blocked),
             QStringList{QStringLiteral("信息/无法写入文件：\n%1\n数据未能完整保存。").arg(blocked)});
    QVERIFY(wizard.isVisible());
    if (closeTabs)
        closeEveryTab(&wizard, page);
    const QString again = folder.filePath(QStringLiteral("again"));
    QCOMPARE(guitest::finishSwapped(&wizard, again), QStringList());
    QTRY_VERIFY(!wizard.isVisible());

    // Worked by hand: the placeholders (50, 50), (75, 50) and (50, 150) and
    // the transmitter (100, 200) swapped, the centre of the receivers' box
    // (100, 62.5) made the origin, then the axes turned by 30 degrees:
    // x' = dx cos 30 + dy sin 30, y' = dy cos 30 - dx sin 30.
    const SurveySet imp = readImp(again + QStringLiteral(".imp"));
    QCOMPARE(finishfiles::idFaults(imp).join("; "), QString());
    const double c = std::sqrt(3.0) / 2;
    const Point rx[] = {{-50 * c - 12.5 / 2, -12.5 * c + 50.0 / 2},
                        {-50 * c + 12.5 / 2, 12.5 * c + 50.0 / 2},
                        {50 * c - 12.5 / 2, -12.5 * c - 50.0 / 2}};
    QCOMPARE(imp.rx.size(), pairCount);
    for (int r = 0; r < pairCount; ++r)
        QVERIFY2(std::fabs(imp.rx[r].x - rx[r].x) < 1e-9 && std::fabs(imp.rx[r].y - rx[r].y) < 1e-9,
                 qPrintable(QStringLiteral("receiver %1 at %2, %3").arg(r).arg(imp.rx[r].x).arg(imp.rx[r].y)));
    QCOMPARE(imp.gs.size(), 1);
    const define_Gs &g = imp.gs[0];
    QVERIFY2(std::fabs(g.x - (100 * c + 37.5 / 2)) < 1e-9 && std::fabs(g.y - (37.5 * c - 100.0 / 2)) < 1e-9,
             qPrintable(QStringLiteral("transmitter at %1, %2").arg(g.x).arg(g.y)));
    QCOMPARE(g.z, -first.z);
    QCOMPARE(g.angle3, first.azimuth - azimuth);
    QCOMPARE(imp.ps.size(), 4);
    QCOMPARE(imp.data.size(), 9);

    QFile onceFile(once + QStringLiteral(".imp")), againFile(again + QStringLiteral(".imp"));
    QVERIFY(onceFile.open(QIODevice::ReadOnly) && againFile.open(QIODevice::ReadOnly));
    QVERIFY(againFile.readAll() == onceFile.readAll());
}

void TestLfsEndToEnd::keptMergeIsWrittenWithoutTabs_data()
{
    // The first Finish ends without writing: its output dialog cancelled, or
    // its file refused (the folder chosen is a file). The wizard's lists are
    // then refilled: by the receiver map from the tables, each numbering its
    // receivers from 0; or by a directory added (its receivers) and by Back
    // and Next (the options page's transmitter as typed, with that page's
    // id). Every tab is closed and Finish pressed again. With two
    // transmitters typed the tables are read with the last, and the first,
    // which no frequency names, is written by no single Finish.
    QTest::addColumn<bool>("failedWrite");
    QTest::addColumn<bool>("map"); // else a directory added, Back and Next
    QTest::addColumn<bool>("id1");  // the options page's transmitter has id 1
    QTest::addColumn<bool>("twoTyped"); // the second transmitter typed after the first
    QTest::newRow("cancelled, map") << false << true << false << false;
    QTest::newRow("write failed, map") << true << true << false << false;
    QTest::newRow("cancelled, directory added, Back and Next") << false << false << false << false;
    QTest::newRow("write failed, directory added, Back and Next") << true << false << false << false;
    QTest::newRow("cancelled, directory added, Back and Next, id 1") << false << false << true << false;
    QTest::newRow("write failed, directory added, Back and Next, id 1") << true << false << true << false;
    QTest::newRow("cancelled, map, two typed") << false << true << false << true;
    QTest::newRow("write failed, map, two typed") << true << true << false << true;
    QTest::newRow("cancelled, directory added, Back and Next, two typed") << false << false << false << true;
    QTest::newRow("write failed, directory added, Back and Next, two typed") << true << false << false << true;
}

void TestLfsEndToEnd::keptMergeIsWrittenWithoutTabs()
{
    // The Finish without tabs writes the merge the first Finish kept, as it
    // would have written it: the same bytes as a single Finish of the
    // directories then loaded, and no box.
    QFETCH(bool, failedWrite);
    QFETCH(bool, map);
    QFETCH(bool, id1);
    QFETCH(bool, twoTyped);
    constexpr int azimuth = 30;
    QTemporaryDir folder;
    const QStringList dirs = writeFixtures(folder.path());
    const QStringList keptDirs = map ? dirs : QStringList{dirs.at(0)};
    const QVector<guitest::GsEntry> typed =
        twoTyped ? QVector<guitest::GsEntry>{first.entry, second.entry} : QVector<guitest::GsEntry>{first.entry};
    const Source &last = twoTyped ? second : first;

    const QString once = folder.filePath(QStringLiteral("once"));
    finishOnce(keptDirs, azimuth, once, typed);

    Wizard_DataImport wizard{QString()};
    wizard.show();
    if (id1)
        driveToLoadedDataWithId1(&wizard, keptDirs, azimuth);
    else
        driveToLoadedData(&wizard, keptDirs, azimuth, typed);
    auto *page = qobject_cast<WizardPage_LfsData *>(wizard.currentPage());
    QVERIFY(page);
    QCOMPARE(page->tabs()->count(), keptDirs.size());

    QCOMPARE(guitest::finishWithoutWriting(&wizard, folder.path(), failedWrite), QString());
    QVERIFY(wizard.isVisible());

    if (map) {
        wizard.button(QWizard::CustomButton3)->click();
        QWidget *shown = guitest::shownReceiverMap();
        QVERIFY(shown);
        QCOMPARE(wizard.m_rx.size(), pairCount);
        shown->close();
    } else {
        QCOMPARE(addDirectories(&wizard, {dirs.at(1)}), QStringList());
        QCOMPARE(page->tabs()->count(), 2);
        wizard.button(QWizard::BackButton)->click();
        QCOMPARE(wizard.currentId(), 6);
        wizard.button(QWizard::NextButton)->click();
        QCOMPARE(wizard.currentId(), 7);
        QCOMPARE(wizard.m_gs.size(), typed.size());
        QCOMPARE(wizard.m_gs.last().z, last.z);
    }
    closeEveryTab(&wizard, page);

    const QString again = folder.filePath(QStringLiteral("again"));
    QCOMPARE(guitest::finishSwapped(&wizard, again), QStringList());
    QTRY_VERIFY(!wizard.isVisible());

    // Read back as a peer would: sound ids, one transmitter at depth, every
    // measurement of the kept directories and no receiver of another.
    const SurveySet imp = readImp(again + QStringLiteral(".imp"));
    QCOMPARE(finishfiles::idFaults(imp).join("; "), QString());
    QCOMPARE(imp.gs.size(), 1);
    QCOMPARE(imp.gs[0].gsid, qint16(0));
    QCOMPARE(imp.gs[0].z, -last.z);
    QCOMPARE(imp.gs[0].angle3, last.azimuth - azimuth);
    QCOMPARE(imp.rx.size(), map ? pairCount : 2);
    QCOMPARE(imp.data.size(), map ? 9 : 6);
    for (const define_Data &d : imp.data)
        QCOMPARE(d.mask, qint16(1));
    QVERIFY(sameImp(again, once));
}

void TestLfsEndToEnd::transmitterCorrectedAfterTheMergeWasKept_data()
{
    QTest::addColumn<bool>("failedWrite");
    // The second transmitter typed first, so that the corrected one, the
    // table's, is the last of two and has id 1.
    QTest::addColumn<bool>("twoTyped");
    QTest::newRow("cancelled") << false << false;
    QTest::newRow("write failed") << true << false;
    QTest::newRow("cancelled, two typed") << false << true;
    QTest::newRow("write failed, two typed") << true << true;
}

void TestLfsEndToEnd::transmitterCorrectedAfterTheMergeWasKept()
{
    // lineA is read with the first transmitter and the first Finish ends
    // without writing. Back on the options page the transmitter is corrected
    // in its cells: position, elevation, azimuth and length. With every tab
    // closed, Finish writes the kept merge with the corrected transmitter:
    // the file of a single Finish of lineA with the corrected one typed from
    // the start.
    QFETCH(bool, failedWrite);
    QFETCH(bool, twoTyped);
    constexpr int azimuth = 30;
    const guitest::GsEntry corrected{"150", "200", "12", "55", "1200", "0"};
    QTemporaryDir folder;
    const QStringList dirs = writeFixtures(folder.path());
    const QString once = folder.filePath(QStringLiteral("once"));
    finishOnce({dirs.at(0)}, azimuth, once,
               twoTyped ? QVector<guitest::GsEntry>{second.entry, corrected} : QVector<guitest::GsEntry>{corrected});

    Wizard_DataImport wizard{QString()};
    wizard.show();
    driveToLoadedData(&wizard, {dirs.at(0)}, azimuth,
                      twoTyped ? QVector<guitest::GsEntry>{second.entry, first.entry}
                               : QVector<guitest::GsEntry>{first.entry});
    auto *page = qobject_cast<WizardPage_LfsData *>(wizard.currentPage());
    QVERIFY(page);
    QCOMPARE(guitest::finishWithoutWriting(&wizard, folder.path(), failedWrite), QString());
    wizard.button(QWizard::BackButton)->click();
    QCOMPARE(wizard.currentId(), 6);
    auto *options = qobject_cast<TransmitterOptionsPage *>(wizard.currentPage());
    auto *cells = options->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QCOMPARE(options->findChild<QComboBox *>(QStringLiteral("combo_V8Source"))->currentIndex(), twoTyped ? 1 : 0);
    QVERIFY(guitest::typeIntoTransmitterCells(cells, {{0, "150"}, {2, "12"}, {3, "55"}, {6, "1200"}}));
    QCOMPARE(options->transmitters().size(), twoTyped ? 2 : 1);
    QCOMPARE(options->transmitters().last().txlx, 1200.0);
    wizard.button(QWizard::NextButton)->click();
    QCOMPARE(wizard.currentId(), 7);
    closeEveryTab(&wizard, page);

    const QString again = folder.filePath(QStringLiteral("again"));
    QCOMPARE(guitest::finishSwapped(&wizard, again), QStringList());
    QTRY_VERIFY(!wizard.isVisible());
    const SurveySet imp = readImp(again + QStringLiteral(".imp"));
    QCOMPARE(finishfiles::idFaults(imp).join("; "), QString());
    QCOMPARE(imp.gs.size(), 1);
    QCOMPARE(imp.gs[0].z, -12.0);
    QCOMPARE(imp.gs[0].angle3, 55.0 - azimuth);
    QCOMPARE(imp.gs[0].txlx, 1200.0);
    QCOMPARE(imp.ps.size(), 3);
    for (const define_Ps &ps : imp.ps)
        QCOMPARE(ps.moment, 1200.0);
    QCOMPARE(imp.rx.size(), 2);
    QCOMPARE(imp.data.size(), 6);
    QVERIFY(sameImp(again, once));
}

void TestLfsEndToEnd::earlierWorkIsGivenUpAtTheDataSourcePage_data()
{
    // The first Finish, of lineA, is cancelled. The data-source page is then
    // reached again through the kind page (which makes the options and data
    // pages anew) or by Back (which keeps them, lineA's tab included), and
    // left for a new import (the second transmitter typed, lineB added) or
    // for a stash of lineB recovered.
    guitest::addReentryRows();
}

void TestLfsEndToEnd::earlierWorkIsGivenUpAtTheDataSourcePage()
{
    // What the cancelled Finish left belongs to the work given up: with
    // every tab of the new work closed, Finish finds no measurement and ends
    // before its output dialog, as with nothing loaded.
    QFETCH(bool, throughKindPage);
    QFETCH(bool, recovery);
    QTemporaryDir folder;
    const QStringList dirs = writeFixtures(folder.path());
    const QString stash = folder.filePath(QStringLiteral("lineB.@"));
    if (recovery)
        stashOf({dirs.at(1)}, stash);

    Wizard_DataImport wizard{QString()};
    wizard.show();
    driveToLoadedData(&wizard, {dirs.at(0)});
    QVERIFY(guitest::cancelFinish(&wizard));
    QCOMPARE(wizard.m_data.size(), 6);
    guitest::reenterDataSource(&wizard, throughKindPage, recovery ? stash : QString());
    QCOMPARE(wizard.currentId(), 6);
    // The options page offers the stash's transmitter, or in a new import
    // what the user typed (nothing on new pages, the first transmitter
    // after Back): never the copy (a depth) that the abandoned Finish left
    // in the wizard's list.
    auto *options = qobject_cast<TransmitterOptionsPage *>(wizard.currentPage());
    QCOMPARE(options->transmitters().size(), recovery || !throughKindPage ? 1 : 0);
    if (recovery)
        QCOMPARE(options->transmitters()[0].z, second.z);
    else if (!throughKindPage)
        QCOMPARE(options->transmitters()[0].z, first.z);
    if (!recovery)
        QCOMPARE(guitest::addTransmitter(&wizard, options, second.entry), QString());
    wizard.button(QWizard::NextButton)->click();
    QCOMPARE(wizard.currentId(), 7);
    auto *page = qobject_cast<WizardPage_LfsData *>(wizard.currentPage());
    QVERIFY(page);
    if (recovery)
        QCOMPARE(page->paths(), QVector<QString>{dirs.at(1)});
    else
        QCOMPARE(addDirectories(&wizard, {dirs.at(1)}), QStringList());
    QCOMPARE(page->tabs()->count(), recovery || throughKindPage ? 1 : 2);
    closeEveryTab(&wizard, page);

    QCOMPARE(guitest::dialogsOfFinish(&wizard), QString());
    QVERIFY(wizard.isVisible());
}

void TestLfsEndToEnd::typeChangeAnsweredYesGivesUpTheKeptMerge()
{
    // A cancelled Finish leaves its merge; every tab is closed and, Back on
    // the options page, the data type changed with Yes to the question. The
    // merge of the old type is given up with the wizard's data set: Finish
    // finds nothing to write and ends before its output dialog.
    QTemporaryDir folder;
    const QStringList dirs = writeFixtures(folder.path());
    Wizard_DataImport wizard{QString()};
    wizard.show();
    driveToLoadedData(&wizard, {dirs.at(0)});
    auto *page = qobject_cast<WizardPage_LfsData *>(wizard.currentPage());
    QVERIFY(page);
    QVERIFY(guitest::cancelFinish(&wizard));
    closeEveryTab(&wizard, page);
    wizard.button(QWizard::BackButton)->click();
    QCOMPARE(wizard.currentId(), 6);
    auto yes = guitest::whenModal(guitest::press(QMessageBox::Yes));
    guitest::clickRadio(wizard.currentPage()->findChild<QRadioButton *>(QStringLiteral("radio_typeEx2")));
    QTRY_VERIFY(yes->shown);
    QCOMPARE(yes->text, QStringLiteral("更改数据类型需要清除原有数据，是否确认清除数据？"));
    QCOMPARE(wizard.m_settings.D3DtType, 15);
    wizard.button(QWizard::NextButton)->click();
    QCOMPARE(wizard.currentId(), 7);

    QCOMPARE(guitest::dialogsOfFinish(&wizard), QString());
    QVERIFY(wizard.isVisible());
}

void TestLfsEndToEnd::deletedTransmitterStaysAsRead_data()
{
    // lineA is read with the first transmitter. Then, Back on the options
    // page, that transmitter is deleted and one typed in its place: the same
    // values again (under a new id) or the second transmitter. Before that a
    // Finish ended without writing (cancelled or failed), or none ran; the
    // Finish after Next runs with lineA's tab closed or open.
    QTest::addColumn<int>("earlier"); // 0 none, 1 cancelled, 2 write failed
    QTest::addColumn<bool>("typedAgain"); // else the second transmitter typed
    QTest::addColumn<bool>("closeTabs");
    QTest::newRow("no earlier Finish, another typed, tab open") << 0 << false << false;
    QTest::newRow("cancelled, typed again, tab open") << 1 << true << false;
    QTest::newRow("cancelled, typed again, tab closed") << 1 << true << true;
    QTest::newRow("write failed, typed again, tab closed") << 2 << true << true;
    QTest::newRow("cancelled, another typed, tab closed") << 1 << false << true;
    QTest::newRow("write failed, another typed, tab closed") << 2 << false << true;
}

void TestLfsEndToEnd::deletedTransmitterStaysAsRead()
{
    // A transmitter deleted on the options page stays in the table that was
    // read with it, and in the merge a Finish kept of that table: the data
    // were measured with it. Every road writes the file of a single Finish
    // of lineA with nothing deleted, and shows no box.
    QFETCH(int, earlier);
    QFETCH(bool, typedAgain);
    QFETCH(bool, closeTabs);
    constexpr int azimuth = 30;
    QTemporaryDir folder;
    const QStringList dirs = writeFixtures(folder.path());
    const QString once = folder.filePath(QStringLiteral("once"));
    finishOnce({dirs.at(0)}, azimuth, once);

    Wizard_DataImport wizard{QString()};
    wizard.show();
    driveToLoadedData(&wizard, {dirs.at(0)}, azimuth);
    auto *page = qobject_cast<WizardPage_LfsData *>(wizard.currentPage());
    QVERIFY(page);
    if (earlier > 0)
        QCOMPARE(guitest::finishWithoutWriting(&wizard, folder.path(), earlier == 2), QString());
    wizard.button(QWizard::BackButton)->click();
    QCOMPARE(wizard.currentId(), 6);
    auto *options = qobject_cast<TransmitterOptionsPage *>(wizard.currentPage());
    QVERIFY(deleteShownTransmitter(options));
    QVERIFY(options->transmitters().isEmpty());
    QCOMPARE(guitest::addTransmitter(&wizard, options, typedAgain ? first.entry : second.entry), QString());
    QCOMPARE(options->transmitters().size(), 1);
    QCOMPARE(options->transmitters()[0].gsid, qint16(1));
    wizard.button(QWizard::NextButton)->click();
    QCOMPARE(wizard.currentId(), 7);
    QCOMPARE(page->tableAt(0)->m_gs.size(), 1);
    QCOMPARE(page->tableAt(0)->m_gs[0].gsid, qint16(0));
    if (closeTabs)
        closeEveryTab(&wizard, page);

    const QString again = folder.filePath(QStringLiteral("again"));
    QCOMPARE(guitest::finishSwapped(&wizard, again), QStringList());
    QTRY_VERIFY(!wizard.isVisible());
    const SurveySet imp = readImp(again + QStringLiteral(".imp"));
    QCOMPARE(finishfiles::idFaults(imp).join("; "), QString());
    QCOMPARE(imp.gs.size(), 1);
    QCOMPARE(imp.gs[0].z, -first.z);
    QCOMPARE(imp.gs[0].txlx, first.length);
    QCOMPARE(imp.ps.size(), 3);
    QCOMPARE(imp.data.size(), 6);
    QVERIFY(sameImp(again, once));
}

void TestLfsEndToEnd::transmitterTypedAgainBeforeTheFinishIsNoCopyOfTheTables_data()
{
    QTest::addColumn<bool>("closeTabs");
    QTest::newRow("tab open") << false;
    QTest::newRow("tab closed") << true;
}

void TestLfsEndToEnd::transmitterTypedAgainBeforeTheFinishIsNoCopyOfTheTables()
{
    // lineA is read with the first transmitter, which is then deleted and
    // typed again with the same values, under a new id, before a Finish
    // that is cancelled. The one typed again is then corrected: it is not
    // the one lineA was read with, which stays as read in the table and in
    // the merge the cancelled Finish kept. With the tab open or closed,
    // Finish writes the file of a single Finish of lineA, uncorrected.
    QFETCH(bool, closeTabs);
    constexpr int azimuth = 30;
    QTemporaryDir folder;
    const QStringList dirs = writeFixtures(folder.path());
    const QString once = folder.filePath(QStringLiteral("once"));
    finishOnce({dirs.at(0)}, azimuth, once);

    Wizard_DataImport wizard{QString()};
    wizard.show();
    driveToLoadedData(&wizard, {dirs.at(0)}, azimuth);
    auto *page = qobject_cast<WizardPage_LfsData *>(wizard.currentPage());
    QVERIFY(page);
    wizard.button(QWizard::BackButton)->click();
    auto *options = qobject_cast<TransmitterOptionsPage *>(wizard.currentPage());
    QVERIFY(options);
    QVERIFY(deleteShownTransmitter(options));
    QCOMPARE(guitest::addTransmitter(&wizard, options, first.entry), QString());
    wizard.button(QWizard::NextButton)->click();
    QCOMPARE(wizard.currentId(), 7);
    QVERIFY(guitest::cancelFinish(&wizard));

    wizard.button(QWizard::BackButton)->click();
    auto *cells = options->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QVERIFY(guitest::typeIntoTransmitterCells(cells, {{0, "150"}, {2, "12"}, {6, "1200"}}));
    QCOMPARE(options->transmitters()[0].gsid, qint16(1));
    QCOMPARE(options->transmitters()[0].txlx, 1200.0);
    wizard.button(QWizard::NextButton)->click();
    QCOMPARE(wizard.currentId(), 7);
    QCOMPARE(page->tableAt(0)->m_gs[0].txlx, first.length);
    if (closeTabs)
        closeEveryTab(&wizard, page);

    const QString again = folder.filePath(QStringLiteral("again"));
    QCOMPARE(guitest::finishSwapped(&wizard, again), QStringList());
    QTRY_VERIFY(!wizard.isVisible());
    const SurveySet imp = readImp(again + QStringLiteral(".imp"));
    QCOMPARE(finishfiles::idFaults(imp).join("; "), QString());
    QCOMPARE(imp.gs.size(), 1);
    QCOMPARE(imp.gs[0].txlx, first.length);
    QVERIFY(sameImp(again, once));
}

void TestLfsEndToEnd::backToTheDataSourceKeepsTheTypedTransmitters_data()
{
    // The work on the data page: lineA loaded with the first transmitter
    // typed in a new import, or lineB restored from a stash read with the
    // second.
    QTest::addColumn<bool>("recovery");
    QTest::newRow("new import") << false;
    QTest::newRow("recovery") << true;
}

void TestLfsEndToEnd::backToTheDataSourceKeepsTheTypedTransmitters()
{
    // Back to the data-source page and Next twice, nothing chosen or typed
    // there: the options page still lists the transmitter the tab holds, in
    // its combo box and cells, Next passes, and Finish writes the file of a
    // single Finish of the same tab.
    QFETCH(bool, recovery);
    QTemporaryDir folder;
    const QStringList dirs = writeFixtures(folder.path());
    const QString stash = folder.filePath(QStringLiteral("lineB.@"));
    const QString once = folder.filePath(QStringLiteral("once"));
    const Source &held = recovery ? second : first;
    if (recovery) {
        stashOf({dirs.at(1)}, stash);
        finishOnce({dirs.at(1)}, 0, once, {second.entry});
    } else {
        finishOnce({dirs.at(0)}, 0, once);
    }

    Wizard_DataImport wizard{QString()};
    wizard.show();
    if (recovery) {
        guitest::clickRadio(wizard.currentPage()->findChild<QRadioButton *>(QStringLiteral("radioButton_2")));
        guitest::clickRadio(wizard.currentPage()->findChild<QRadioButton *>(QStringLiteral("radio_Langf")));
        wizard.button(QWizard::NextButton)->click();
        QWizardPage *source = wizard.currentPage();
        guitest::clickRadio(source->findChild<QRadioButton *>(QStringLiteral("radio_RecoverData")));
        auto chosen = guitest::whenModal(guitest::chooseFile(stash));
        source->findChild<QPushButton *>(QStringLiteral("btn_RecoverPath"))->click();
        QVERIFY(chosen->shown);
        wizard.button(QWizard::NextButton)->click();
        QCOMPARE(wizard.currentId(), 6);
        wizard.button(QWizard::NextButton)->click();
        QCOMPARE(wizard.currentId(), 7);
    } else {
        driveToLoadedData(&wizard, {dirs.at(0)});
    }
    auto *page = qobject_cast<WizardPage_LfsData *>(wizard.currentPage());
    QVERIFY(page);
    QCOMPARE(page->tabs()->count(), 1);

    for (int i = 0; i < 2; ++i)
        wizard.button(QWizard::BackButton)->click();
    QCOMPARE(wizard.currentId(), 1);
    wizard.button(QWizard::NextButton)->click();
    QCOMPARE(wizard.currentId(), 6);
    auto *options = qobject_cast<TransmitterOptionsPage *>(wizard.currentPage());
    QCOMPARE(options->transmitters().size(), 1);
    QCOMPARE(options->transmitters()[0].z, held.z);
    auto *combo = options->findChild<QComboBox *>(QStringLiteral("combo_V8Source"));
    QCOMPARE(combo->count(), 1);
    QCOMPARE(combo->currentIndex(), 0);
    auto *cells = options->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QCOMPARE(cells->columnCount(), 1);
    QCOMPARE(cells->item(0, 0)->text().toDouble(), held.x);
    QVERIFY(options->findChild<QPushButton *>(QStringLiteral("btn_delSource"))->isEnabled());
    auto refused = guitest::whenModal(guitest::press(QMessageBox::Ok));
    wizard.button(QWizard::NextButton)->click();
    QTest::qWait(100);
    refused->cancelled = true;
    QVERIFY2(!refused->shown, qPrintable(refused->title + QLatin1Char('/') + refused->text));
    QCOMPARE(wizard.currentId(), 7);
    QCOMPARE(page->tabs()->count(), 1);

    const QString again = folder.filePath(QStringLiteral("again"));
    QCOMPARE(guitest::finishSwapped(&wizard, again), QStringList());
    QTRY_VERIFY(!wizard.isVisible());
    const SurveySet imp = readImp(again + QStringLiteral(".imp"));
    QCOMPARE(finishfiles::idFaults(imp).join("; "), QString());
    QCOMPARE(imp.gs.size(), 1);
    QCOMPARE(imp.gs[0].z, -held.z);
    QVERIFY(!imp.data.isEmpty());
    QVERIFY(sameImp(again, once));
}

GUITEST_MAIN(TestLfsEndToEnd)

#include "test_lfs_endtoend.moc"
