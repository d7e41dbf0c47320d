// Entering a transmitter as a user does: 新建 on an options page opens the
// transmitter form, the fields are typed and the form is accepted.
#pragma once

#include "dialogs/dlg_gs.h"

#include "guitest.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPair>
#include <QTableWidget>
#include <QVector>
#include <QWizardPage>
#include <QtTest>

namespace guitest {

struct GsEntry {
    QString x, y = "0", z = "0", azimuth = "0", length = "1000", width = "0";
};

// Presses the page's 新建 and fills the transmitter form; "title/text" of the
// box that followed, empty when none came. `owner` is the window the boxes
// belong to (the wizard).
inline QString addTransmitter(QWidget *owner, QWidget *page, const GsEntry &e)
{
    std::shared_ptr<SeenBox> after;
    auto form = whenModal([e, &after, owner](QWidget *m) {
        auto *dlg = qobject_cast<Dlg_Gs *>(m);
        QVERIFY(dlg);
        const QPair<const char *, QString> fields[] = {{"edit_x", e.x},       {"edit_y", e.y},
                                                       {"edit_z", e.z},       {"edit_angle3", e.azimuth},
                                                       {"edit_lx", e.length}, {"edit_ly", e.width}};
        for (const auto &f : fields)
            dlg->findChild<QLineEdit *>(f.first)->setText(f.second);
        dlg->findChild<QPushButton *>("pushButton_2")->click();
        after = whenModal(press(QMessageBox::Ok), owner);
    }, owner);
    page->findChild<QPushButton *>(QStringLiteral("btn_new"))->click();
    form->cancelled = true;
    if (!form->shown) {
        QTest::qFail("the transmitter form did not open", __FILE__, __LINE__);
        return QString();
    }
    after->cancelled = true;
    return after->shown ? after->title + QLatin1Char('/') + after->text : QString();
}

// Types each text into its row of an options page's transmitter table, as
// a user does (click, double click, typing, Enter), waiting each time until
// the cell shows it: the delegate commits, and lets its editor go, through
// queued calls. False when an editor did not open or the text did not stay.
inline bool typeIntoTransmitterCells(QTableWidget *cells, const QVector<QPair<int, QString>> &edits)
{
    for (const auto &e : edits) {
        if (!typeIntoCell(cells, e.first, 0, e.second))
            return false;
        if (!QTest::qWaitFor([&] { return cells->item(e.first, 0)->text() == e.second; }))
            return false;
    }
    return true;
}

} // namespace guitest
