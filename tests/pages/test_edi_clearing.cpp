// The EDI options page over loaded EDI tables: a change of data type or of
// the reference point asks before the tables, read with the old choice, are
// thrown away; No keeps the tables and puts the old choice back.
#include "pages/wizardpage_edidata.h"
#include "pages/wizardpage_editype.h"
#include "wizard/wizard_dataimport.h"

#include "guitest.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

namespace {

// Path of the EDI fixture under the data directory the build defines; loadTableAndGoBack copies it
// into the test's own directory, so the fixture itself is never written.
const QString ediFixture = QStringLiteral(WIZARD_TEST_DATA_DIR "/edi/three_freq.edi");

using guitest::clickRadio;
using guitest::typeInto;

} // namespace

// Each slot gets a fresh wizard from init holding only the options page at id 2 and the data page
// at id 3, so Next and Back move only between those two.
class TestEdiClearing : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dataTypeChangeCountsLoadedTables();
    void referenceChangeOverLoadedTables_data();
    void referenceChangeOverLoadedTables();
    void referenceChangeWithoutTablesAsksNothing();
    void untouchedReferenceAsksNothing();

private:
    QTemporaryDir root;
    // The wizard owns both pages once setPage hands them over, so cleanup deletes all three
    // through it.
    Wizard_DataImport *wizard = nullptr;
    WizardPage_EdiType *options = nullptr;
    WizardPage_EdiData *data = nullptr;

    // Loads one EDI directory on the data page and goes back to the options.
    void loadTableAndGoBack();
    // Searches only the options page, for controls named in Latin-1.
    template <class T>
    T *find(const char *name) { return options->findChild<T *>(QString::fromLatin1(name)); }
};

// The preset settings are what each slot expects back after a No: data type 33 with the
// full-tensor radio checked, and a reference point of 110, 40.
void TestEdiClearing::init()
{
    guitest::Sandbox::clearStore(QStringLiteral("ORVE"), QStringLiteral("Wizard"));
    wizard = new Wizard_DataImport(QString());
    DataWizardSettings s;
    s.D3DtType = 33;
    s.lonref = 110.0;
    s.latref = 40.0;
    s.D2FileName = root.path();
    wizard->m_settings = s;
    options = new WizardPage_EdiType;
    data = new WizardPage_EdiData;
    wizard->setPage(2, options);
    wizard->setPage(3, data);
    wizard->setStartId(2);
    wizard->show();
    // restart after setStartId makes the options page current, filled from the preset settings.
    wizard->restart();
}

void TestEdiClearing::cleanup()
{
    delete wizard;
    // The page pointers dangle until the next init replaces them.
    wizard = nullptr;
}

void TestEdiClearing::loadTableAndGoBack()
{
    const QString dir = root.filePath(QStringLiteral("line1"));
    QDir().mkpath(dir);
    // root lives across every slot, so s.edi may already exist from an earlier one; QFile::copy
    // does not overwrite, so the old copy is removed first.
    QFile::remove(dir + QStringLiteral("/s.edi"));
    QVERIFY(QFile::copy(ediFixture, dir + QStringLiteral("/s.edi")));
    wizard->button(QWizard::NextButton)->click();
    QCOMPARE(wizard->currentId(), 3);
    // The dialog's boxes are not checked here; the tab count below is the check.
    guitest::addThroughDialog(wizard, {dir});
    QCOMPARE(data->tabs()->count(), 1);
    QVERIFY(!wizard->m_rx.isEmpty());
    wizard->button(QWizard::BackButton)->click();
    QCOMPARE(wizard->currentId(), 2);
    // Finish has merged nothing yet: the tables are the only data.
    QVERIFY(wizard->m_data.isEmpty());
}

void TestEdiClearing::dataTypeChangeCountsLoadedTables()
{
    loadTableAndGoBack();
    // The answer is armed before the click, because the question is modal and blocks the click
    // until answered.
    auto no = guitest::whenModal(guitest::press(QMessageBox::No), wizard);
    clickRadio(find<QRadioButton>("radio_datatype_master"));
    QVERIFY(no->shown);
    QCOMPARE(no->title, QStringLiteral("确认清除数据"));
    QCOMPARE(no->text, QStringLiteral("更改数据类型需要清除原有数据，是否确认清除数据？"));
    QVERIFY(find<QRadioButton>("radio_datatype_all")->isChecked());
    QCOMPARE(wizard->m_settings.D3DtType, 33);
    QCOMPARE(data->tabs()->count(), 1);

    // The same click answered Yes: the type becomes 34 and the tables and the wizard's receivers
    // are emptied.
    auto yes = guitest::whenModal(guitest::press(QMessageBox::Yes), wizard);
    clickRadio(find<QRadioButton>("radio_datatype_master"));
    QVERIFY(yes->shown);
    QCOMPARE(wizard->m_settings.D3DtType, 34);
    QCOMPARE(data->tabs()->count(), 0);
    QVERIFY(data->paths().isEmpty());
    QVERIFY(wizard->m_rx.isEmpty());
}

void TestEdiClearing::referenceChangeOverLoadedTables_data()
{
    // Each row names an edit and a value unlike the preset one, so typing it is a real change.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::newRow("longitude") << "edit_lonref" << "117";
    QTest::newRow("latitude") << "edit_latref" << "31.5";
}

void TestEdiClearing::referenceChangeOverLoadedTables()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    const bool lon = edit == QLatin1String("edit_lonref");
    // Reads whichever setting the row's edit feeds, so one body checks both rows.
    auto stored = [&]() { return lon ? wizard->m_settings.lonref : wizard->m_settings.latref; };
    const double before = stored();
    loadTableAndGoBack();
    auto *line = find<QLineEdit>(qPrintable(edit));

    // Return answers the question, then takes the wizard on as Next does.
    auto no = guitest::whenModal(guitest::press(QMessageBox::No), wizard);
    typeInto(line, typed);
    QTest::keyClick(line, Qt::Key_Return);
    QVERIFY(no->shown);
    QCOMPARE(no->title, QStringLiteral("确认清除数据"));
    QCOMPARE(no->text, QStringLiteral("更改参考点需要重新加载数据，是否确认清除数据？"));
    // No writes the old value back as QString::number formats it, e.g. 110 shows as "110".
    QCOMPARE(line->text(), QString::number(before));
    QCOMPARE(wizard->currentId(), 3);
    QCOMPARE(stored(), before);
    QCOMPARE(data->tabs()->count(), 1);
    QVERIFY(!wizard->m_rx.isEmpty());
    // Back to the options for the Yes round; line still points at the same edit.
    wizard->button(QWizard::BackButton)->click();

    auto yes = guitest::whenModal(guitest::press(QMessageBox::Yes), wizard);
    typeInto(line, typed);
    QTest::keyClick(line, Qt::Key_Return);
    QVERIFY(yes->shown);
    QCOMPARE(wizard->currentId(), 3);
    // Yes keeps the typed value, e.g. "31.5" stored as 31.5.
    QCOMPARE(stored(), typed.toDouble());
    QCOMPARE(data->tabs()->count(), 0);
    QVERIFY(data->paths().isEmpty());
    QVERIFY(wizard->m_rx.isEmpty());
}

void TestEdiClearing::referenceChangeWithoutTablesAsksNothing()
{
    auto *line = find<QLineEdit>("edit_lonref");
    // With no tables loaded no question may appear; processEvents below gives any pending box its
    // chance to show.
    auto none = guitest::whenModal(guitest::press(QMessageBox::No), wizard, 0);
    typeInto(line, QStringLiteral("117"));
    QTest::keyClick(line, Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY(!none->shown);
    QCOMPARE(wizard->m_settings.lonref, 117.0);
}

void TestEdiClearing::untouchedReferenceAsksNothing()
{
    wizard->m_settings.lonref = 117.1234567;
    wizard->restart();
    loadTableAndGoBack();
    auto *line = find<QLineEdit>("edit_lonref");
    // The edit shows three decimals, so its text differs from the stored 117.1234567.
    QCOMPARE(line->text(), QStringLiteral("117.123"));
    const double kept = wizard->m_settings.lonref;
    // The user passes through the edit without typing.
    QApplication::setActiveWindow(wizard);
    line->setFocus();
    QTRY_VERIFY(line->hasFocus());
    auto none = guitest::whenModal(guitest::press(QMessageBox::No), wizard, 0);
    find<QLineEdit>("edit_latref")->setFocus();
    QCoreApplication::processEvents();
    QVERIFY(!none->shown);
    // Leaving the edit untyped keeps the full stored value, not the rounded text, and asks
    // nothing.
    QCOMPARE(wizard->m_settings.lonref, kept);
    QCOMPARE(data->tabs()->count(), 1);
}

int main(int argc, char **argv)
{
    // The sandbox is made before the application and outlives it.
    guitest::Sandbox sandbox;
    QApplication app(argc, argv);
    TestEdiClearing test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_edi_clearing.moc"
