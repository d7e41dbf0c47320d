// The EDI Finish before it writes: an existing output file that the file
// chooser of the output dialog did not ask about ("_Rx.txt" beside a new
// .imp) brings the overwrite question; No writes nothing and shows the
// output dialog again, Yes writes every file.
#include "pages/edifinish.h"
#include "model/datatypes.h"
#include "wizard/wizard_dataimport.h"

#include "guitest.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One station, one site, one receiver, data type 33 and one data record: the smallest set for
// which Finish writes all its files.
SurveySet oneSite()
{
    SurveySet tab;
    tab.gs << define_Gs();
    tab.ps << define_Ps();
    tab.rx << define_Rx();
    tab.dt << standardDataType(33);
    tab.data << define_Data();
    return tab;
}

const QByteArray earlier = "earlier result\n";

// A file left by an earlier Finish.
bool writeEarlier(const QString &path)
{
    QFile f(path);
    // Returns true only when the file opened and every byte of the marker was written.
    return f.open(QIODevice::WriteOnly) && f.write(earlier) == earlier.size();
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, so a missing file never compares equal to the
    // marker.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestFinishOverwrite : public QObject
{
    Q_OBJECT

private slots:
    void existingCoordinateFileIsAskedAbout_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }

    // Only the "_Rx.txt" file exists beforehand. The chosen name has no extension, and the .imp
    // and "_Grd.txt" names are built from it by suffix.
    void existingCoordinateFileIsAskedAbout()
    {
        QFETCH(bool, yes);
        QTemporaryDir dir;
        const QString chosen = dir.filePath(QStringLiteral("测线1"));
        const QString imp = chosen + QStringLiteral(".imp");
        const QString rx = chosen + QStringLiteral("_Rx.txt");
        const QString grd = chosen + QStringLiteral("_Grd.txt");
        QVERIFY(writeEarlier(rx));
        Wizard_DataImport wizard{QString()};
        wizard.defPath = dir.path();

        // The output dialog: browse (the chooser asks nothing, "测线1" does
        // not exist), then OK; the question follows, then what the answer brings.
        std::shared_ptr<guitest::SeenBox> question, next;
        QString shownAgain;
        auto save = guitest::whenModal([&](QWidget *w) {
            // The chooser handler is scoped to the output dialog. It stays armed only until this
            // handler returns, when browse goes out of scope.
            auto browse = guitest::whenModal(guitest::chooseFile(chosen), w);
            w->findChild<QPushButton *>(QStringLiteral("btn_path"))->click();
            // Armed before OK is clicked, because the overwrite question opens modally from inside
            // the click.
            question = guitest::whenModal(
                [&](QWidget *box) {
                    if (yes) {
                        // The next box comes while Yes is being handled, so its handler has to be
                        // armed before Yes is pressed.
                        next = guitest::whenModal(guitest::press(QMessageBox::Ok));
                        guitest::press(QMessageBox::Yes)(box);
                    } else {
                        guitest::screenshot(box, QStringLiteral("finish_overwrite_question"));
                        // After No, the output dialog opens again. The handler records its path
                        // and cancels it, so Finish ends without writing.
                        next = guitest::whenModal([&](QWidget *again) {
                            shownAgain = again->findChild<QLineEdit *>(QStringLiteral("edit_path"))->text();
                            again->findChild<QPushButton *>(QStringLiteral("btn_cancel"))->click();
                        });
                        guitest::press(QMessageBox::No)(box);
                    }
                },
                w);
            w->findChild<QPushButton *>(QStringLiteral("btn_ok"))->click();
        });
        const bool written = runEdiFinish(&wizard, &wizard, oneSite(), QString());
        QVERIFY(save->shown);
        QVERIFY(question && question->shown);
        QCOMPARE(question->title, QStringLiteral("确认覆盖"));
        QCOMPARE(question->text, QStringLiteral("文件已存在，是否确认覆盖？"));
        QVERIFY(next && next->shown);
        // Finish reports success only when Yes was answered.
        QCOMPARE(written, yes);
        if (yes) {
            QCOMPARE(next->text, QStringLiteral("Data File Writing OK!"));
            QVERIFY(QFile::exists(imp));
            QVERIFY(QFile::exists(grd));
            // Yes replaces the old "_Rx.txt" and also writes the .imp and "_Grd.txt" files.
            QVERIFY(contents(rx) != earlier);
        } else {
            QCOMPARE(next->title, QStringLiteral("保存数据"));
            // The reopened dialog shows the name with ".imp" added, although the chooser returned
            // it without an extension.
            QCOMPARE(shownAgain, imp);
            QVERIFY(!QFile::exists(imp));
            QVERIFY(!QFile::exists(grd));
            // No leaves the old file byte for byte, and neither new file is created.
            QCOMPARE(contents(rx), earlier);
        }
    }

    // Nothing to replace: no question comes between OK and the final box.
    void newFilesAreWrittenWithoutAQuestion()
    {
        QTemporaryDir dir;
        Wizard_DataImport wizard{QString()};
        wizard.defPath = dir.path();
        const QString chosen = dir.filePath(QStringLiteral("new.imp"));
        std::shared_ptr<guitest::SeenBox> after;
        auto save = guitest::whenModal([&](QWidget *w) {
            auto browse = guitest::whenModal(guitest::chooseFile(chosen), w);
            w->findChild<QPushButton *>(QStringLiteral("btn_path"))->click();
            after = guitest::whenModal(guitest::press(QMessageBox::Ok), w);
            w->findChild<QPushButton *>(QStringLiteral("btn_ok"))->click();
        });
        QVERIFY(runEdiFinish(&wizard, &wizard, oneSite(), QString()));
        QVERIFY(after && after->shown);
        QCOMPARE(after->text, QStringLiteral("Data File Writing OK!"));
        QVERIFY(QFile::exists(chosen));
        // The receiver file name is "new_Rx.txt", built from the chosen name without its ".imp".
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("new_Rx.txt"))));
    }

    // The chooser itself asks about the .imp chosen with its name; Finish
    // does not ask about it a second time.
    void theChoosersOwnQuestionIsNotRepeated()
    {
        QTemporaryDir dir;
        const QString chosen = dir.filePath(QStringLiteral("old.imp"));
        QVERIFY(writeEarlier(chosen));
        Wizard_DataImport wizard{QString()};
        wizard.defPath = dir.path();
        std::shared_ptr<guitest::SeenBox> chooserQuestion, after;
        auto save = guitest::whenModal([&](QWidget *w) {
            auto browse = guitest::whenModal(
                [&](QWidget *chooser) {
                    // The chooser's own overwrite question is answered Yes inside the chooser,
                    // before it returns the existing "old.imp".
                    chooserQuestion = guitest::whenModal(guitest::press(QMessageBox::Yes), chooser);
                    guitest::chooseFile(chosen)(chooser);
                },
                w);
            w->findChild<QPushButton *>(QStringLiteral("btn_path"))->click();
            // This is the only handler armed for the later boxes. A second overwrite question from
            // Finish would reach it first and fail the text check below.
            after = guitest::whenModal(guitest::press(QMessageBox::Ok), w);
            w->findChild<QPushButton *>(QStringLiteral("btn_ok"))->click();
        });
        QVERIFY(runEdiFinish(&wizard, &wizard, oneSite(), QString()));
        QVERIFY(chooserQuestion && chooserQuestion->shown);
        QVERIFY(after && after->shown);
        QCOMPARE(after->text, QStringLiteral("Data File Writing OK!"));
        // The earlier file is overwritten: its contents are no longer the marker.
        QVERIFY(contents(chosen) != earlier);
    }
};

GUITEST_MAIN(TestFinishOverwrite)

#include "test_finishoverwrite.moc"
