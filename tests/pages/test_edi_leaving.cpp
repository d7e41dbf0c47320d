// Leaving the wizard while the EDI data page holds a tab: Cancel, Escape and
// the window's close button ask first, No keeps the wizard and its tables,
// Yes closes it; without a tab nothing is asked, and a Finish that wrote its
// files closes the wizard without a question.
#include "pages/wizardpage_edidata.h"
#include "wizard/wizard_dataimport.h"

#include "guitest.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString ediFixture = QStringLiteral(WIZARD_TEST_DATA_DIR "/edi/three_freq.edi");

enum class Way { Cancel, Escape, CloseButton };

} // namespace

Q_DECLARE_METATYPE(Way)

class TestEdiLeaving : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void leaving_data();
    void leaving();
    void finishClosesWithoutAsking();

private:
    // One temporary directory serves the whole test object, so directories made in it persist
    // between test functions; loadOneDirectory removes s.edi before copying because QFile::copy
    // does not overwrite an existing file.
    QTemporaryDir root;
    // Created in init and deleted in cleanup, so each test function works on a fresh wizard; the
    // wizard owns page once setPage has been called.
    Wizard_DataImport *wizard = nullptr;
    WizardPage_EdiData *page = nullptr;

    void loadOneDirectory();
    void leave(Way way);
};

void TestEdiLeaving::init()
{
    guitest::Sandbox::clearStore(QStringLiteral("ORVE"), QStringLiteral("Wizard"));
    wizard = new Wizard_DataImport(QString());
    wizard->m_settings = DataWizardSettings();
    wizard->m_settings.D3DtType = 33;
    wizard->m_settings.D2FileName = root.path();
    // The fixture's site lies on the meridian 111, in the reference's zone.
    wizard->m_settings.lonref = 111.0;
    // A blank start page lets Next enter the EDI page by normal navigation, which runs its
    // initializePage; the QCOMPARE confirms the wizard reached id 3.
    wizard->setPage(2, new QWizardPage);
    page = new WizardPage_EdiData;
    wizard->setPage(3, page);
    wizard->setStartId(2);
    wizard->show();
    wizard->button(QWizard::NextButton)->click();
    QCOMPARE(wizard->currentId(), 3);
}

void TestEdiLeaving::cleanup()
{
    delete wizard;
    wizard = nullptr;
}

// QCOMPARE and QVERIFY return only from this helper, so if a check fails here, the caller carries
// on and fails on its own checks later.
void TestEdiLeaving::loadOneDirectory()
{
    const QString dir = root.filePath(QStringLiteral("line1"));
    QDir().mkpath(dir);
    QFile::remove(dir + QStringLiteral("/s.edi"));
    QVERIFY(QFile::copy(ediFixture, dir + QStringLiteral("/s.edi")));
    const guitest::AddRun run = guitest::addThroughDialog(wizard, {dir});
    QCOMPARE(run.boxes, QStringList());
    QVERIFY(run.dialogShown);
    QCOMPARE(page->tabs()->count(), 1);
}

// Each exit is a synchronous call, so any modal question it raises must already have a handler
// armed before it is called.
void TestEdiLeaving::leave(Way way)
{
    switch (way) {
    case Way::Cancel:
        wizard->button(QWizard::CancelButton)->click();
        break;
    case Way::Escape: {
        // Pressed where the keyboard is, so it travels up to the window.
        QWidget *focus = wizard->focusWidget();
        QTest::keyClick(focus ? focus : wizard, Qt::Key_Escape);
        break;
    }
    case Way::CloseButton:
        // close() sends the same close event as the title bar button, so the wizard's close
        // handling runs.
        wizard->close();
        break;
    }
}

// Builds nine rows: each way with a tab answered No, with a tab answered Yes, and without a tab.
// In the tab-less row the answer is never used, because no box is expected.
void TestEdiLeaving::leaving_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<bool>("withTab");
    QTest::addColumn<int>("answer");
    const struct {
        const char *name;
        Way way;
    } ways[] = {{"Cancel", Way::Cancel}, {"Escape", Way::Escape}, {"close button", Way::CloseButton}};
    for (const auto &w : ways) {
        QTest::addRow("%s with a tab, No", w.name) << w.way << true << int(QMessageBox::No);
        QTest::addRow("%s with a tab, Yes", w.name) << w.way << true << int(QMessageBox::Yes);
        QTest::addRow("%s without a tab", w.name) << w.way << false << int(QMessageBox::Yes);
    }
}

void TestEdiLeaving::leaving()
{
    QFETCH(Way, way);
    QFETCH(bool, withTab);
    QFETCH(int, answer);
    if (withTab)
        loadOneDirectory();

    // Armed before leave because the question is modal and blocks inside leave until it is
    // answered; the handler takes a screenshot and then presses the row's answer.
    auto box = guitest::whenModal(
        [answer](QWidget *w) {
            guitest::screenshot(w, QStringLiteral("leaving_question"));
            guitest::press(QMessageBox::StandardButton(answer))(w);
        },
        nullptr, 1000);
    leave(way);
    box->cancelled = true;

    if (!withTab) {
        QVERIFY(!box->shown);
        QVERIFY(!wizard->isVisible());
        QCOMPARE(wizard->result(), int(QDialog::Rejected));
        return;
    }
    QVERIFY(box->shown);
    QCOMPARE(box->title, QStringLiteral("确认退出"));
    QCOMPARE(box->text, QStringLiteral("数据尚未保存，是否确认退出？"));
    // After No, the wizard must stay on page 3 with its single tab and path; a second attempt to
    // leave must ask again.
    if (answer == QMessageBox::No) {
        QVERIFY(wizard->isVisible());
        QCOMPARE(wizard->currentId(), 3);
        QCOMPARE(page->tabs()->count(), 1);
        QCOMPARE(page->paths().size(), 1);
        // Asked again the next time, and Yes then closes.
        auto again = guitest::whenModal(guitest::press(QMessageBox::Yes), nullptr, 1000);
        leave(way);
        again->cancelled = true;
        QVERIFY(again->shown);
    }
    // A Yes at the first question and a Yes after a No both end here, with the wizard hidden and
    // rejected.
    QVERIFY(!wizard->isVisible());
    QCOMPARE(wizard->result(), int(QDialog::Rejected));
}

void TestEdiLeaving::finishClosesWithoutAsking()
{
    loadOneDirectory();
    const QString outChosen = root.filePath(QStringLiteral("Survey"));
    QFile::remove(outChosen + QStringLiteral(".imp"));

    // The output dialog with its browse dialog, then the closing report;
    // every other box the Finish raises is recorded.
    std::shared_ptr<guitest::SeenBox> done = std::make_shared<guitest::SeenBox>();
    auto save = guitest::whenModal([&](QWidget *w) {
        auto browse = guitest::whenModal(guitest::chooseFile(outChosen), w);
        w->findChild<QPushButton *>(QStringLiteral("btn_path"))->click();
        done = guitest::whenModal(guitest::press(QMessageBox::Ok), w);
        w->findChild<QPushButton *>(QStringLiteral("btn_ok"))->click();
    });
    wizard->button(QWizard::FinishButton)->click();
    QVERIFY(save->shown);
    QTRY_VERIFY(done->shown);
    QCOMPARE(done->text, QStringLiteral("Data File Writing OK!"));
    QVERIFY(QFile::exists(outChosen + QStringLiteral(".imp")));

    // Armed after Finish as a trap: a finished wizard closes without asking, so this handler must
    // never see a box; qWait leaves time for a late one to appear.
    auto question = guitest::whenModal(guitest::press(QMessageBox::No), nullptr, 1000);
    QTRY_VERIFY(!wizard->isVisible());
    QTest::qWait(300);
    question->cancelled = true;
    QVERIFY(!question->shown);
    // Accepted here, unlike the Rejected result of every leaving row.
    QCOMPARE(wizard->result(), int(QDialog::Accepted));
}

int main(int argc, char *argv[])
{
    guitest::Sandbox sandbox;
    QApplication app(argc, argv);
    TestEdiLeaving test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_edi_leaving.moc"
