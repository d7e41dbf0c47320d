// The frame shared by the five data pages: one tab per loaded directory or
// file, each a TabWidget_Lfs, the label "请加载数据" while there is none, and
// the wizard's custom buttons and Finish taken over between entry and leaving
// backwards.
//
// What differs between the pages is data, the page's DataPageProfile: button
// texts, the add dialog, the duplicate rule, the messages, when buttons are
// enabled, what the map gathers, the restore block and action. A page builds
// its form, hands its label and tab widget to setUpFrame and overrides only
// the hooks of the steps no other page has. The path list has one entry per
// tab and changes only together with the tabs; the one exception is the
// restore branch, which lists the stash's (or the message's) paths just
// before their tabs are made.
#pragma once

#include "datapageprofile.h"
#include "model/surveyset.h"
#include "model/records.h"
#include "wizard/datapagebase.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWizardPage>

class QAction;
class QContextMenuEvent;
class QKeyEvent;
class QLabel;
class QMenu;
class QTabWidget;
class TabWidget_Lfs;
class Wizard_DataImport;
enum class FinishKind;

class DataPageFrame : public QWizardPage, public DataPageBase {
    Q_OBJECT

public:
    DataPageFrame(const DataPageProfile &profile, QWidget *parent);
    ~DataPageFrame() override;

    const DataPageProfile &profile() const { return m_profile; }

    // Empties the path list and removes every tab; labels and buttons stay.
    void clearTabs() override;
    bool hasTabs() const override;
    // The last component of the path: a directory's name or a file's name.
    static QString tabTitleForPath(QString path);
    // The current tab's table, nullptr when there is none.
    TabWidget_Lfs *currentTable() const;
    TabWidget_Lfs *tableAt(int index) const;
    QTabWidget *tabs() const { return m_tabWidget; }
    // One entry per tab, in tab order.
    const QVector<QString> &paths() const { return m_paths; }

    // Makes the path's table and, unless the page refuses it (acceptsTable),
    // adds it as the last tab, current, and records the path. Returns the
    // table, or nullptr when refused.
    TabWidget_Lfs *addDataTab(QString path);

    // The data sets of the tables, in tab order, as Finish merges them.
    QVector<SurveySet> tabSets() const;

    Wizard_DataImport *m_wizard = nullptr;

protected:
    // The table tools' letter keys, on their release from the current table
    // itself (modifiers are not tested): never while a cell editor of it is
    // open, and never from another widget of the page (the tab bar, a tab's
    // close button), whose releases pass up through the page.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void initializePage() override;
    void cleanupPage() override;

    // Construction after the form: the form's widgets, the subtitle, the
    // logo (when the resource holds it) and the menu with its actions.
    void setUpFrame(QLabel *label, QTabWidget *tabWidget);
    void showLoaded(bool loaded);
    // Enables the stash (or terrain) button, the map button and Finish.
    void enableLoadedButtons();
    // Adds a table made elsewhere (the stash reader) for entry index of the
    // path list as the last tab, titled and tipped by that path, current.
    void placeRestoredTab(TabWidget_Lfs *table, int index);
    // Closing tab index, asking first unless ask is false.
    void closeTab(int index, bool ask);
    // The options page's transmitters as copied into the wizard at the last
    // entry (as typed); empty on the pages without a list.
    const QVector<define_Gs> &sourcesInForce() const { return m_sourcesInForce; }

    // ---- steps of one page ----

    // What the add run does with a chosen path before the duplicate test.
    enum class PathCheck { Take, Skip, EndRun };
    virtual PathCheck checkChosenPath(const QString &path) { Q_UNUSED(path); return PathCheck::Take; }
    // Whether a made table becomes a tab (EDI: only with measurements; the
    // page tells the user itself).
    virtual bool acceptsTable(TabWidget_Lfs *table) { Q_UNUSED(table); return true; }
    // When an add run has ended, after its own messages, with the tables it
    // made, in tab order (EDI: the sites far from the central meridian and
    // the files skipped for a repeated site).
    virtual void afterAddRun(const QVector<TabWidget_Lfs *> &made) { Q_UNUSED(made); }
    // Menu entries in front of and after "复制数据"; the page owns the actions.
    virtual QList<QAction *> menuEntriesBeforeCopy() const { return {}; }
    virtual QList<QAction *> menuEntriesAfterCopy() const { return {}; }
    // A page key that needs no clipboard number (V8's S); true when it was one.
    virtual bool pageKeyWithoutClipboard(int key) { Q_UNUSED(key); return false; }
    // A page key run only while the clipboard holds a number (EDI's M, F, B).
    virtual void pageKey(int key) { Q_UNUSED(key); }
    // The restore actions. The stash file named by D2FileName read into
    // tabs with their stored data sets (the settings are those the
    // data-source page took from it, as the options page left them; their
    // transmitters follow the options page's list); false, with nothing
    // changed, when the file is no stash of the page's kind. Otherwise the
    // files the work-data message lists, one tab each, read anew.
    virtual bool restoreFromStash();
    virtual void reloadTabs();
    // After the restore set bIsRecover and D2Type (EDI: defPath follows the
    // first path; V8: the shift amount is reset).
    virtual void afterRestore() {}
    // After a closed tab and its path are removed, before the buttons are
    // updated (GDP AVG: the masking step).
    virtual void afterTabClosed(const QString &removedPath) { Q_UNUSED(removedPath); }
    // Opens the receiver map on the gathered receivers and transmitters.
    virtual void openReceiverMap();
    // The page's Finish, from the merge to the written files; true when the
    // wizard may close. The frame's Finish slot calls it.
    virtual bool runFinish() { return false; }

    // ---- the merge a Finish left unwritten ----
    //
    // A Finish whose output dialog was cancelled, or whose files could not
    // be written, leaves its merge in the wizard's data set, and the page
    // keeps that merge as one more table: its transmitters, frequencies,
    // receivers and measurements, which name one another. The wizard's lists
    // do not keep it whole: Back and Next refill its transmitters from the
    // options page (as typed, with that page's ids), and the receiver map and
    // every table loaded refill its receivers with each table's own ids. A
    // Finish without tabs writes the kept merge, as a Finish of the tables
    // closed since would write it. It belongs to the wizard's data set:
    // whatever clears that set drops it (Wizard_DataImport::clearData:
    // another kind of data, a changed data type or reference point answered
    // Yes, Next on the data-source page).
    //
    // On the pages with a transmitter list (GDP AVG, Langfang) the kept
    // transmitters are the copies the merged tables held, and the options
    // page reaches them as it reaches the tables, by the id of the list
    // entry each is a copy of: a transmitter corrected there is written as
    // corrected, one deleted there stays as it was read, with the data
    // measured with it. A Langfang table holds the list's last transmitter
    // only, so the Langfang Finish writes the kept transmitters and no
    // other; every GDP AVG Finish writes all the options page's transmitters,
    // so there the ones the merge holds no copy of are written besides.
    //
    // When a merge comes to be kept differs. The EDI and Langfang pages merge
    // before their output dialog, because a merge without any measurement
    // ends their Finish before the user is asked for a name; a cancelled
    // dialog already leaves the merge. The GDP AVG page asks for the output
    // first and merges afterwards (its Finish writes the options page's
    // transmitters even when nothing is loaded), so only a failed write
    // leaves one.

    // The kept merge; null when none is kept (one without measurements
    // counts as none).
    SurveySet *unwrittenMerge();
    // Keeps the merge of a Finish that wrote nothing, each transmitter linked
    // to the list entry it is a copy of. Without tabs the merge written was
    // the kept one, with the options page's other transmitters added anew at
    // each Finish, and the kept one stays as it is.
    void keepUnwrittenMerge(const SurveySet &merged);
    void dropUnwrittenMerge() override;
    // What a Finish without tabs writes from: the kept merge (on GDP AVG with
    // the options page's other transmitters, as depths), else the wizard's
    // data set, on the pages with a transmitter list with that list's
    // transmitters as depths.
    SurveySet setWithoutTabs(const Wizard_DataImport *w) const;
    // The merge of the EDI and Langfang Finish, before its output dialog:
    // without tabs setWithoutTabs, else the tables merged into the wizard's
    // data set, and kept. False when Finish ends here: a temporary file
    // failed or the merge is over the record limits (the user is told), or
    // it holds no measurement to write (nothing is said).
    bool mergeForFinish(Wizard_DataImport *w, FinishKind kind, SurveySet *merged);

    QMenu *m_popMenu = nullptr;
    QAction *m_actCopy = nullptr;
    QAction *m_actPaste = nullptr;
    QAction *m_actPasteDif = nullptr;

public slots:
    void on_close_tabPage(int index);
    // The table tools on the current tab's table.
    virtual void on_popmenu_copy();
    virtual void on_popmenu_paste();
    virtual void on_popmenu_paste_dif();
    virtual void on_btn_add_path_clicked();
    // The stash file, written to the file named in Dlg_WorkdataSave; a
    // failed write is reported. The EDI page's terrain file.
    virtual void on_btn_save();
    virtual void on_btn_finish();
    virtual void on_btn_showRx();
    void on_focus_Rx_at(define_Rx rx);

private:
    void createPopMenu();
    // The tool of a key released over the table, when it offers the tools.
    void tableKeyReleased(TabWidget_Lfs *table, int key);
    // The add dialog of the profile; the chosen paths, none on cancel.
    QStringList choosePaths();
    bool isLoaded(const QString &path) const;
    void copySourcesIn();
    // Adds the table as the last tab, titled and tipped by the path, current.
    void showTab(TabWidget_Lfs *table, const QString &path);
    // showTab, and the path recorded with its tab.
    void placeTab(TabWidget_Lfs *table, const QString &path);
    // A merge without measurements is none.
    bool holdsUnwrittenMerge() const;
    // The options page's id of the transmitter that a transmitter of a merge
    // is a copy of, -1 for none: the id under which the first table holding
    // it holds it (a restored table's copies are found in the list by place
    // and size); without tabs, the list entry it matches as a depth.
    int sourceIdOfMerged(const define_Gs &merged) const;

    const DataPageProfile &m_profile;
    QVector<QString> m_paths;
    // The options page's transmitters as copied into the wizard at the last
    // entry: the tables loaded since hold copies of them.
    QVector<define_Gs> m_sourcesInForce;
    QLabel *m_label = nullptr;
    QTabWidget *m_tabWidget = nullptr;
    // Empty (no measurement) while no Finish left one.
    SurveySet m_unwrittenMerge;
    // Per transmitter of the kept merge, the options page's id of the one it
    // is a copy of (-1 for none); empty on the pages without a list.
    QVector<int> m_unwrittenSourceIds;
};
