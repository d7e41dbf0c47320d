/*
 * Tests two dialogs through their widgets: the save dialog, which picks an ".imp" file name and an
 * X/Y swap, and the stash dialog, which takes a folder and a name, refuses empty fields and asks
 * before overwriting. Each test either shows the dialog or queues its clicks with a zero-delay
 * timer before exec, since exec blocks until the dialog closes. A file or folder chooser or a
 * message box opened inside a click is answered by the action given to whenModal. The record it
 * returns says whether such a window appeared and gives its title and text.
 */
#include "dialogs/dlg_save.h"
#include "dialogs/dlg_workdatasave.h"
#include "guitest.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using guitest::chooseFile;
using guitest::press;
using guitest::whenModal;

// Each private slot is one test; a slot ending in "_data" supplies the rows that the slot of the
// same name reads through QFETCH.
class TestDialogs : public QObject
{
    Q_OBJECT

private:
    // findChild searches at any depth, so the tests depend on the object names set in the forms.
    template <typename T> T *child(QWidget *w, const char *name) { return w->findChild<T *>(QLatin1String(name)); }

private slots:
    // The file dialogs remember their places in the per-user settings store:
    // this program's store is the sandbox's, never the user's.
    void settingsStayInTheSandbox()
    {
        const QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
        QVERIFY(!home.isEmpty());
        QVERIFY(home != QDir::homePath() + QLatin1String("/.config"));
        // A QSettings built from an organization name alone resolves its file under
        // XDG_CONFIG_HOME, so a path inside that folder shows the redirect works.
        QVERIFY(QSettings(QStringLiteral("QtProject")).fileName().startsWith(home + QLatin1Char('/')));
    }

    void saveDialogForm()
    {
        // Before any browse, the constructor's path appears in the edit and as filePath, while
        // chosenPath stays empty and OK stays disabled.
        Dlg_Save dlg("/tmp/start");
        QCOMPARE(dlg.objectName(), QString("Dialog"));
        QCOMPARE(dlg.windowTitle(), QString::fromUtf8("保存数据"));
        QCOMPARE(dlg.size(), QSize(363, 125));
        auto *path = child<QLineEdit>(&dlg, "edit_path");
        QCOMPARE(path->text(), QString("/tmp/start"));
        QVERIFY(path->isReadOnly());
        QCOMPARE(child<QPushButton>(&dlg, "btn_path")->text(), QString::fromUtf8("浏览..."));
        QCOMPARE(child<QCheckBox>(&dlg, "check_change")->text(), QString::fromUtf8("交换X、Y坐标"));
        QVERIFY(!child<QPushButton>(&dlg, "btn_ok")->isEnabled());
        QVERIFY(child<QPushButton>(&dlg, "btn_cancel")->isEnabled());
        QVERIFY(!dlg.isSwapXY());
        QCOMPARE(dlg.filePath(), QString("/tmp/start"));
        QVERIFY(dlg.chosenPath().isEmpty());
        auto *grid = child<QGridLayout>(&dlg, "gridLayout");
        int row, col, rs, cs;
        grid->getItemPosition(grid->indexOf(path), &row, &col, &rs, &cs);
        // The path edit sits at row 0, column 0, and spans one row and four columns of the grid.
        QCOMPARE(QList<int>({row, col, rs, cs}), QList<int>({0, 0, 1, 4}));
        guitest::screenshot(&dlg, "dlg_save");
    }

    // The chooser appends ".imp" unless the lower-cased name already holds it;
    // a cancelled second browse disables OK but keeps the first name.
    void saveDialogChoosesNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no suffix") << "result" << "result.imp";
        QTest::newRow("upper case") << "RESULT.IMP" << "RESULT.IMP";
        // The rows trace the suffix rule: "result" gains ".imp", "RESULT.IMP" matches once
        // lower-cased, and "a.imp.bak" holds ".imp" in the middle, so it is left unchanged.
        QTest::newRow("inside") << "a.imp.bak" << "a.imp.bak";
    }
    void saveDialogChoosesNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        Dlg_Save dlg(dir.path());
        dlg.show();
        // The watch is set before the click because the chooser runs modally inside the click and
        // returns only after it has been answered.
        auto seen = whenModal(chooseFile(dir.filePath(typed)), &dlg);
        child<QPushButton>(&dlg, "btn_path")->click();
        QVERIFY(seen->shown);
        QCOMPARE(seen->title, QString::fromUtf8("指定数据文件名称"));
        QCOMPARE(dlg.filePath(), dir.filePath(shown));
        // The chooser confirmed the name as typed, not the one with ".imp".
        QCOMPARE(dlg.chosenPath(), dir.filePath(typed));
        QVERIFY(child<QPushButton>(&dlg, "btn_ok")->isEnabled());

        // An empty name cancels the chooser.
        whenModal(chooseFile(QString()), &dlg);
        child<QPushButton>(&dlg, "btn_path")->click();
        QVERIFY(!child<QPushButton>(&dlg, "btn_ok")->isEnabled());
        QCOMPARE(dlg.filePath(), dir.filePath(shown));
        QCOMPARE(dlg.chosenPath(), dir.filePath(typed));
    }

    void saveDialogAcceptsThroughOkWithSwap()
    {
        QTemporaryDir dir;
        Dlg_Save dlg(dir.path());
        // These steps run only after exec has started its event loop; OK becomes enabled only
        // after the browse, so the choice must come before the click on OK.
        QTimer::singleShot(0, [&] {
            whenModal(chooseFile(dir.filePath("out")), &dlg);
            child<QPushButton>(&dlg, "btn_path")->click();
            child<QCheckBox>(&dlg, "check_change")->setChecked(true);
            child<QPushButton>(&dlg, "btn_ok")->click();
        });
        QCOMPARE(dlg.exec(), int(QDialog::Accepted));
        QVERIFY(dlg.isSwapXY());
        QCOMPARE(dlg.filePath(), dir.filePath("out.imp"));
        QVERIFY(!QFile::exists(dir.filePath("out.imp")));  // the dialog writes nothing
    }

    void saveDialogCancelAndEscapeReject()
    {
        Dlg_Save dlg(".");
        QTimer::singleShot(0, [&] { child<QPushButton>(&dlg, "btn_cancel")->click(); });
        QCOMPARE(dlg.exec(), int(QDialog::Rejected));
        // A rejected dialog can be run again; Escape rejects it just as Cancel does.
        QTimer::singleShot(0, [&] { QTest::keyClick(&dlg, Qt::Key_Escape); });
        QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    }

    void stashDialogForm()
    {
        Dlg_WorkdataSave dlg("/data", "GDPAVG");
        QCOMPARE(dlg.objectName(), QString("Dlg_WorkdataSave"));
        QCOMPARE(dlg.windowTitle(), QString::fromUtf8("数据暂存"));
        QCOMPARE(dlg.size(), QSize(426, 148));
        QCOMPARE(dlg.fileName(), QString("GDPAVG"));
        QCOMPARE(dlg.dirPath(), QString("/data"));
        QVERIFY(!child<QLineEdit>(&dlg, "edit_Path")->isEnabled());
        QVERIFY(child<QLineEdit>(&dlg, "edit_Name")->isEnabled());
        QCOMPARE(child<QLabel>(&dlg, "label")->text(), QString::fromUtf8("文件名称"));
        QCOMPARE(child<QLabel>(&dlg, "label_2")->text(), QString::fromUtf8("存储路径"));
        QCOMPARE(child<QPushButton>(&dlg, "btn_path")->text(), QString::fromUtf8("浏览"));
        guitest::screenshot(&dlg, "dlg_workdatasave");
    }

    void stashDialogRefusesEmptyFields_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        QTest::newRow("empty folder") << "" << "a" << true;
        QTest::newRow("empty name") << "/tmp" << "" << true;
        // The folder row is filled in here because the data rows are built before the temporary
        // folder exists; a name of spaces counts as filled, so the dialog accepts it.
        QTest::newRow("blank name passes") << "%TMP%" << "   " << false;
    }
    void stashDialogRefusesEmptyFields()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(bool, refused);
        QTemporaryDir dir;
        path.replace("%TMP%", dir.path());
        Dlg_WorkdataSave dlg(path, name);
        std::shared_ptr<guitest::SeenBox> seen;
        QTimer::singleShot(0, [&] {
            seen = whenModal(press(QMessageBox::Ok), &dlg);
            child<QPushButton>(&dlg, "btn_ok")->click();
            // After a refusal the dialog is still open, so it is rejected here to let exec return;
            // in the accepting row the click has already closed it.
            if (dlg.isVisible())
                dlg.reject();
        });
        const int result = dlg.exec();
        QCOMPARE(seen->shown, refused);
        if (refused) {
            QCOMPARE(seen->title, QString::fromUtf8("信息"));
            QCOMPARE(seen->text, QString::fromUtf8("请填写文件名称或路径！"));
            QCOMPARE(result, int(QDialog::Rejected));
            // A refusal leaves both fields as they were given.
            QCOMPARE(dlg.fileName(), name);
            QCOMPARE(dlg.dirPath(), path);
        } else {
            QCOMPARE(result, int(QDialog::Accepted));
        }
    }

    // An existing "<folder>/<name>.@" asks before overwriting: No keeps the
    // dialog open with its fields, Yes accepts. A name ending in ".@" is tested
    // with a second suffix.
    void stashDialogAsksBeforeOverwrite()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath("GDPAVG.@"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();

        // Each answer gets a fresh dialog against the same existing file, so the second pass still
        // finds "GDPAVG.@" and asks again.
        for (QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
            Dlg_WorkdataSave dlg(dir.path(), "GDPAVG");
            std::shared_ptr<guitest::SeenBox> seen;
            bool openAfterAnswer = false;
            QTimer::singleShot(0, [&] {
                seen = whenModal(press(answer), &dlg);
                child<QPushButton>(&dlg, "btn_ok")->click();
                // The question box runs inside the click, so the visibility read here comes after
                // the box has been answered.
                openAfterAnswer = dlg.isVisible();
                if (openAfterAnswer)
                    dlg.reject();
            });
            const int result = dlg.exec();
            QVERIFY(seen->shown);
            QCOMPARE(seen->title, QString::fromUtf8("确认覆盖"));
            QCOMPARE(seen->text, QString::fromUtf8("文件已存在，是否确认覆盖？"));
            QCOMPARE(openAfterAnswer, answer == QMessageBox::No);
            QCOMPARE(result, int(answer == QMessageBox::Yes ? QDialog::Accepted : QDialog::Rejected));
            QCOMPARE(dlg.fileName(), QString("GDPAVG"));
        }

        Dlg_WorkdataSave twice(dir.path(), "GDPAVG.@");
        std::shared_ptr<guitest::SeenBox> seen;
        QTimer::singleShot(0, [&] {
            seen = whenModal(press(QMessageBox::Yes), &twice, 300);
            child<QPushButton>(&twice, "btn_ok")->click();
        });
        QCOMPARE(twice.exec(), int(QDialog::Accepted));
        // The dialog appends ".@" to the name "GDPAVG.@" and checks for "GDPAVG.@.@", which was
        // never created, so no question appears and OK accepts at once.
        QVERIFY(!seen->shown);  // GDPAVG.@.@ does not exist
    }

    void stashDialogBrowsesForAFolder()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        Dlg_WorkdataSave dlg(dir.path(), "n");
        dlg.show();
        auto seen = whenModal(chooseFile(dir.filePath("sub")), &dlg);
        child<QPushButton>(&dlg, "btn_path")->click();
        QVERIFY(seen->shown);
        QCOMPARE(seen->title, QString::fromUtf8("请选择文件夹"));
        // The paths are compared in canonical form because the chooser may return the folder in a
        // form that differs from the one built here.
        QCOMPARE(QDir(dlg.dirPath()).canonicalPath(), QDir(dir.filePath("sub")).canonicalPath());

        whenModal(chooseFile(QString()), &dlg);
        const QString before = dlg.dirPath();
        child<QPushButton>(&dlg, "btn_path")->click();
        // A cancelled folder chooser leaves the folder as it was.
        QCOMPARE(dlg.dirPath(), before);
    }

    void stashDialogCancelRejectsWithoutQuestion()
    {
        Dlg_WorkdataSave dlg("/tmp", "x");
        QTimer::singleShot(0, [&] { child<QPushButton>(&dlg, "btn_cancel")->click(); });
        QCOMPARE(dlg.exec(), int(QDialog::Rejected));
        QTimer::singleShot(0, [&] { QTest::keyClick(&dlg, Qt::Key_Escape); });
        QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    }
};

GUITEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
