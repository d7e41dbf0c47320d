// The frame shared by the data pages: one tab per loaded directory or file,
// each a TabWidget_Lfs, the label "请加载数据" while there is none, and the
// wizard's custom buttons and Finish taken over between entry and leaving
// backwards. A page builds its own form and hands its label and tab widget
// to setFormWidgets; the virtual hooks carry what a page does differently.
#pragma once

#include "model/records.h"
#include "wizard/datapagebase.h"

#include <QString>
#include <QVector>
#include <QWizardPage>

class QContextMenuEvent;
class QKeyEvent;
class QLabel;
class QMenu;
class QTabWidget;
class TabWidget_Lfs;
class Wizard_DataImport;

class DataPageFrame : public QWizardPage, public DataPageBase {
    Q_OBJECT

public:
    explicit DataPageFrame(QWidget *parent = nullptr);
    ~DataPageFrame() override;

    void clearTabs() override;
    bool hasTabs() const override;
    // The last component of the path: a directory's name or a file's name.
    static QString tabTitleForPath(QString path);
    // The current tab's table, nullptr when there is none.
    TabWidget_Lfs *currentTable() const;
    TabWidget_Lfs *tableAt(int index) const;
    QTabWidget *tabs() const { return m_tabWidget; }

    // One entry per tab, in tab order.
    QVector<QString> m_paths;
    Wizard_DataImport *m_wizard = nullptr;

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void initializePage() override;
    void cleanupPage() override;

    void setFormWidgets(QLabel *label, QTabWidget *tabWidget);
    // Makes the menu's actions; pages add their own entries through popMenuEntries.
    void createPopMenu();
    // Makes and adds the tab of one path, current; the caller records the path.
    TabWidget_Lfs *addDataTab(QString path);
    // Adds a made table as the last tab, titled by its path, current.
    void placeTab(TabWidget_Lfs *table, QString path);
    void showLoaded(bool loaded);

    virtual QString addButtonText() const = 0;
    virtual QString saveButtonText() const = 0;
    // The map button is enabled together with the stash button at entry.
    virtual bool enablesMapWhenLoaded() const { return false; }
    // Paths of the page's block of the restored message.
    virtual QVector<QString> restoredPaths() const = 0;
    // The page's own restore action (the stash file or a reload).
    virtual void restoreTabs() {}
    virtual void afterRestore() {}
    // Entries in front of "复制数据".
    virtual void addPageMenuEntries(QMenu *menu) { Q_UNUSED(menu); }
    // A page's own keys beyond copy, paste and arithmetic paste.
    virtual void pageKey(int key) { Q_UNUSED(key); }

    QMenu *m_popMenu = nullptr;
    QAction *m_actCopy = nullptr;
    QAction *m_actPaste = nullptr;
    QAction *m_actPasteDif = nullptr;

public slots:
    void on_close_tabPage(int index);
    // The table tools are not built yet.
    virtual void on_popmenu_copy() {}
    virtual void on_popmenu_paste() {}
    virtual void on_popmenu_paste_dif() {}
    virtual void on_btn_add_path_clicked() = 0;
    virtual void on_btn_save() = 0;
    virtual void on_btn_finish() {}
    virtual void on_btn_showRx();
    void on_focus_Rx_at(define_Rx rx);

private:
    bool selectionAllowsTools() const;

    QLabel *m_label = nullptr;
    QTabWidget *m_tabWidget = nullptr;
};
