// Helpers for QtTest files that drive the real widgets on the offscreen
// platform: answering modal boxes and dialogs the way a user would.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWizard>

#include <functional>
#include <memory>

namespace guitest {

// What a modal box showed before the test answered it.
struct SeenBox {
    bool shown = false;
    QString title;
    QString text;
    QString className;
    bool cancelled = false;
};

// Arms a timer that waits for the next modal widget (other than `except`)
// and hands it to `answer`. Call before the action that opens the box; the
// returned record is filled when the box appears. The wait ends at the
// timeout, when `except` is destroyed, or when the record is cancelled, so a
// box that never came cannot be answered by a later test.
inline std::shared_ptr<SeenBox> whenModal(std::function<void(QWidget *)> answer, QWidget *except = nullptr,
                                          int timeoutMs = 10000)
{
    auto seen = std::make_shared<SeenBox>();
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto poll = std::make_shared<std::function<void()>>();
    const bool guarded = except != nullptr;
    QPointer<QWidget> guard(except);
    *poll = [=]() {
        if (seen->cancelled || (guarded && guard.isNull()))
            return;
        QWidget *w = QApplication::activeModalWidget();
        if (w && w != except) {
            seen->shown = true;
            seen->title = w->windowTitle();
            seen->className = QString::fromLatin1(w->metaObject()->className());
            if (auto *box = qobject_cast<QMessageBox *>(w))
                seen->text = box->text();
            answer(w);
            return;
        }
        if (clock->elapsed() < timeoutMs)
            QTimer::singleShot(10, *poll);
    };
    QTimer::singleShot(0, *poll);
    return seen;
}

// Presses the standard button of a message box.
inline std::function<void(QWidget *)> press(QMessageBox::StandardButton which)
{
    return [which](QWidget *w) {
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            if (QAbstractButton *b = box->button(which)) {
                b->click();
                return;
            }
        }
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
    };
}

// Fills a Qt file dialog's name field and accepts it; an empty text cancels.
inline std::function<void(QWidget *)> chooseFile(const QString &text)
{
    return [text](QWidget *w) {
        auto *dlg = qobject_cast<QFileDialog *>(w);
        if (!dlg) {
            if (auto *d = qobject_cast<QDialog *>(w))
                d->reject();
            return;
        }
        if (text.isEmpty()) {
            dlg->reject();
            return;
        }
        dlg->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(text);
        QMetaObject::invokeMethod(dlg, "accept", Qt::QueuedConnection);
    };
}

// Directory or file names as a user types several into a file dialog's
// name field: each in double quotes, separated by blanks.
inline QString quotedNames(const QStringList &names)
{
    QStringList q;
    for (const QString &n : names)
        q << QLatin1Char('"') + n + QLatin1Char('"');
    return q.join(QLatin1Char(' '));
}

// Answers every message box that comes up while an action runs, with OK
// (Yes when the box has no OK, else its first button), and records each as
// "title/text". Other modal widgets (a file dialog still closing) are left
// alone and looked at again. Create it before the action; the watch ends
// when no box has come for quietMs, or at stop().
class BoxAnswerer {
public:
    explicit BoxAnswerer(int startDelayMs = 50, int quietMs = 300)
        : m_boxes(std::make_shared<QStringList>()), m_arm(std::make_shared<std::function<void()>>())
    {
        auto boxes = m_boxes;
        std::weak_ptr<std::function<void()>> weakArm = m_arm;
        *m_arm = [boxes, weakArm, quietMs]() {
            whenModal(
                [boxes, weakArm](QWidget *w) {
                    if (auto *box = qobject_cast<QMessageBox *>(w)) {
                        *boxes << box->windowTitle() + QLatin1Char('/') + box->text();
                        QAbstractButton *b = box->button(QMessageBox::Ok);
                        if (!b)
                            b = box->button(QMessageBox::Yes);
                        if (!b && !box->buttons().isEmpty())
                            b = box->buttons().first();
                        if (b)
                            b->click();
                        else
                            box->reject();
                    }
                    QTimer::singleShot(10, [weakArm]() {
                        if (auto arm = weakArm.lock())
                            (*arm)();
                    });
                },
                nullptr, quietMs);
        };
        QTimer::singleShot(startDelayMs, [weakArm]() {
            if (auto arm = weakArm.lock())
                (*arm)();
        });
    }
    ~BoxAnswerer() { stop(); }
    BoxAnswerer(const BoxAnswerer &) = delete;
    BoxAnswerer &operator=(const BoxAnswerer &) = delete;

    // Ends the watch; the boxes answered so far.
    QStringList stop()
    {
        *m_arm = []() {};
        return *m_boxes;
    }

private:
    std::shared_ptr<QStringList> m_boxes;
    std::shared_ptr<std::function<void()>> m_arm;
};

// What one run of a data page's add button showed: whether the file or
// directory dialog opened, its title, and every box after it (answered as
// BoxAnswerer does).
struct AddRun {
    bool dialogShown = false;
    QString dialogTitle;
    QStringList boxes;
};

// Presses the wizard's add button (custom button 1) and chooses the entries
// in the dialog it opens, as a user types their names.
inline AddRun addThroughDialog(QWizard *wizard, const QStringList &entries)
{
    auto dialog = whenModal(chooseFile(quotedNames(entries)));
    BoxAnswerer answerer;
    wizard->button(QWizard::CustomButton1)->click();
    QTest::qWait(400);
    AddRun run;
    run.boxes = answerer.stop();
    run.dialogShown = dialog->shown;
    run.dialogTitle = dialog->title;
    return run;
}

// The receiver map window on screen (the last one when several are), as a
// press of the map button opens it; nullptr when none is shown.
inline QWidget *shownReceiverMap()
{
    QWidget *map = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->inherits("dlg_showRx") && top->isVisible())
            map = top;
    return map;
}

// Presses the map button (custom button 3) and closes the map it opened, as
// a user glances at it; whether a map was shown.
inline bool openAndCloseReceiverMap(QWizard *wizard)
{
    wizard->button(QWizard::CustomButton3)->click();
    QWidget *map = shownReceiverMap();
    if (map)
        map->close();
    return map != nullptr;
}

// Presses Finish and cancels its output dialog; whether the dialog opened.
inline bool cancelFinish(QWizard *wizard)
{
    auto cancelled = whenModal([](QWidget *w) {
        w->findChild<QPushButton *>(QStringLiteral("btn_cancel"))->click();
    });
    wizard->button(QWizard::FinishButton)->click();
    return cancelled->shown;
}

// Presses Finish; the title and class of a dialog or box that opened (and
// was closed), empty when none did.
inline QString dialogsOfFinish(QWizard *wizard)
{
    auto seen = whenModal(
        [](QWidget *w) {
            if (auto *d = qobject_cast<QDialog *>(w))
                d->reject();
        },
        nullptr, 300);
    wizard->button(QWizard::FinishButton)->click();
    QTest::qWait(400);
    return seen->shown ? seen->title + QLatin1Char(' ') + seen->className : QString();
}

// Presses Finish and answers the output dialog: the chosen name, the swap
// box as asked, OK. Every box that follows is answered (OK or Yes) and
// returned as "title/text"; a failure when the dialog did not open.
inline QStringList finishTo(QWizard *wizard, const QString &chosen, bool swap)
{
    auto save = whenModal([chosen, swap](QWidget *w) {
        whenModal(chooseFile(chosen), w);
        w->findChild<QPushButton *>(QStringLiteral("btn_path"))->click();
        auto *swapBox = w->findChild<QCheckBox *>(QStringLiteral("check_change"));
        if (swapBox->isChecked() != swap)
            QTest::mouseClick(swapBox, Qt::LeftButton, Qt::NoModifier, QPoint(8, swapBox->height() / 2));
        w->findChild<QPushButton *>(QStringLiteral("btn_ok"))->click();
    });
    BoxAnswerer answerer(300);
    wizard->button(QWizard::FinishButton)->click();
    QTest::qWait(400);
    if (!save->shown)
        QTest::qFail("the output dialog did not open", __FILE__, __LINE__);
    return answerer.stop();
}

// finishTo with the swap box ticked.
inline QStringList finishSwapped(QWizard *wizard, const QString &chosen)
{
    return finishTo(wizard, chosen, true);
}

// Closes tab index of a data page with its close button, Yes to the question.
inline void closeTab(QTabWidget *tabs, int index)
{
    whenModal(press(QMessageBox::Yes));
    auto *close = qobject_cast<QAbstractButton *>(tabs->tabBar()->tabButton(index, QTabBar::RightSide));
    if (!close)
        QTest::qFail("the tab has no close button", __FILE__, __LINE__);
    else
        close->click();
}

// Closes every tab of a data page, each with Yes to the question.
inline void closeEveryTab(QTabWidget *tabs)
{
    while (tabs->count() > 0) {
        const int before = tabs->count();
        closeTab(tabs, before - 1);
        if (tabs->count() == before)
            return;
    }
}

// An output path that cannot be written: its folder, made in the given
// one, is a file.
inline QString unwritableOutput(const QString &folder)
{
    QFile file(folder + QStringLiteral("/afile"));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write a fixture");
    return file.fileName() + QStringLiteral("/out.imp");
}

// Presses Finish and lets it end without writing: its output dialog
// cancelled, or (failedWrite) the swap ticked and an output path chosen
// that cannot be written, in the given folder. Empty when it ended so;
// otherwise what went otherwise.
inline QString finishWithoutWriting(QWizard *wizard, const QString &folder, bool failedWrite)
{
    if (!failedWrite)
        return cancelFinish(wizard) ? QString() : QStringLiteral("the output dialog did not open");
    const QString blocked = unwritableOutput(folder);
    const QStringList boxes = finishSwapped(wizard, blocked);
    const QString told = QStringLiteral("信息/无法写入文件：\n%1\n数据未能完整保存。").arg(blocked);
    return boxes == QStringList{told} ? QString() : boxes.join(QStringLiteral("; "));
}

// Saves a picture of the widget as a user would see it into the folder named
// by WIZARD_SCREENSHOT_DIR, when that is set; does nothing otherwise.
inline void screenshot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("WIZARD_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    w->show();
    QApplication::processEvents();
    w->grab().save(dir + QLatin1Char('/') + name + QLatin1String(".png"));
}

// Clicks a radio button on its indicator, as a user does.
inline void clickRadio(QRadioButton *radio)
{
    QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(8, radio->height() / 2));
}

// The rows of a test of the ways back to the data-source page and on
// (reenterDataSource): columns "throughKindPage" and "recovery", each way
// once for a new import and once for a recovery.
inline void addReentryRows()
{
    QTest::addColumn<bool>("throughKindPage");
    QTest::addColumn<bool>("recovery");
    QTest::newRow("kind page, new import") << true << false;
    QTest::newRow("kind page, recovery") << true << true;
    QTest::newRow("Back, new import") << false << false;
    QTest::newRow("Back, recovery") << false << true;
}

// From a data page back to the data-source page, through the kind page
// (Back to it, then Next) when asked, and on with Next: new data, or the
// recovery file chosen through the browse dialog. The page Next led to is
// the wizard's current page; a failure when the source page was not reached.
inline void reenterDataSource(QWizard *wizard, bool throughKindPage, const QString &recoveryFile)
{
    wizard->button(QWizard::BackButton)->click();
    wizard->button(QWizard::BackButton)->click();
    if (throughKindPage) {
        wizard->button(QWizard::BackButton)->click();
        if (wizard->currentId() != 0)
            QTest::qFail("Back did not reach the kind page", __FILE__, __LINE__);
        wizard->button(QWizard::NextButton)->click();
    }
    if (wizard->currentId() != 1) {
        QTest::qFail("the data-source page was not reached", __FILE__, __LINE__);
        return;
    }
    QWizardPage *source = wizard->currentPage();
    if (recoveryFile.isEmpty()) {
        clickRadio(source->findChild<QRadioButton *>(QStringLiteral("radio_NewData")));
    } else {
        clickRadio(source->findChild<QRadioButton *>(QStringLiteral("radio_RecoverData")));
        auto chosen = whenModal(chooseFile(recoveryFile));
        source->findChild<QPushButton *>(QStringLiteral("btn_RecoverPath"))->click();
        if (!chosen->shown)
            QTest::qFail("the recovery file dialog did not open", __FILE__, __LINE__);
    }
    wizard->button(QWizard::NextButton)->click();
}

// Replaces the text of an edit by typing, so the edit counts as modified.
inline void typeInto(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Opens a table cell's editor with a click and a double click, as a user
// does, its text selected; nullptr when no editor opened.
inline QLineEdit *openCellEditor(QTableWidget *table, int row, int column)
{
    const QPoint at = table->visualItemRect(table->item(row, column)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
    auto *editor = table->viewport()->findChild<QLineEdit *>();
    if (editor)
        editor->selectAll();
    return editor;
}

// Opens a table cell's editor, types the text and presses Enter, as a user
// does. False when no editor opened.
inline bool typeIntoCell(QTableWidget *table, int row, int column, const QString &text)
{
    QLineEdit *editor = openCellEditor(table, row, column);
    if (!editor)
        return false;
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    return true;
}

// Private folders for a GUI test program: the per-user settings store, the
// runtime folder and the working folder (the wizard writes its transmitter
// list file there). Create it before the QApplication, keep it for the run.
class Sandbox {
public:
    Sandbox()
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QDir::setCurrent(m_work.path());
    }
    QString configHome() const { return m_config.path(); }
    QString workPath() const { return m_work.path(); }

    // Empties a settings store through QSettings, whose per-process cache
    // would not notice a file removed behind its back.
    static void clearStore(const QString &organisation, const QString &application)
    {
        QSettings store(organisation, application);
        store.clear();
        store.sync();
    }

private:
    QTemporaryDir m_config;
    QTemporaryDir m_runtime;
    QTemporaryDir m_work;
};

} // namespace guitest

// The main function of a GUI test program: the sandbox first, then the
// application and the test object of class TestClass.
#define GUITEST_MAIN(TestClass)                                                                                 \
    int main(int argc, char **argv)                                                                            \
    {                                                                                                          \
        guitest::Sandbox sandbox;                                                                              \
        QApplication app(argc, argv);                                                                          \
        TestClass test;                                                                                        \
        return QTest::qExec(&test, argc, argv);                                                                \
    }
