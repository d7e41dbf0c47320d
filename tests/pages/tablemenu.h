// The table pop-up menu as a user reaches it: a right-click on a cell, an
// entry chosen in the menu that comes up.
#pragma once

#include "wizard/tabwidget_lfs.h"

#include "guitest.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace tablemenu {

// What a right-click showed and what the test chose in it.
struct MenuSeen {
    bool shown = false;
    QStringList entries;
};

// Right-clicks the cell as a user does (the selection stays as it is) and,
// when the menu comes up, records its entries and clicks the entry `choice`
// (an empty choice dismisses the menu with Escape).
inline MenuSeen rightClick(TabWidget_Lfs *table, int row, int column, const QString &choice)
{
    auto seen = std::make_shared<MenuSeen>();
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [=]() {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) {
            if (clock->elapsed() < 2000)
                QTimer::singleShot(10, *poll);
            return;
        }
        seen->shown = true;
        guitest::screenshot(menu, QStringLiteral("table_menu_%1").arg(menu->actions().size()));
        QAction *chosen = nullptr;
        for (QAction *a : menu->actions()) {
            seen->entries << a->text();
            if (a->text() == choice)
                chosen = a;
        }
        if (chosen)
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(chosen).center());
        else
            QTest::keyClick(menu, Qt::Key_Escape);
    };
    QTimer::singleShot(0, *poll);
    QTableWidgetItem *cell = table->item(row, column);
    const QPoint local = cell ? table->visualItemRect(cell).center() : QPoint(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, local, table->viewport()->mapToGlobal(local));
    QApplication::sendEvent(table->viewport(), &event);
    QTest::qWait(20);
    *poll = []() {};
    return *seen;
}

// Selects the cells from (row1, column1) to (row2, column2), as a drag does.
inline void select(TabWidget_Lfs *table, int row1, int column1, int row2, int column2)
{
    table->clearSelection();
    table->setCurrentCell(row1, column1);
    table->setRangeSelected(QTableWidgetSelectionRange(row1, column1, row2, column2), true);
}

} // namespace tablemenu
