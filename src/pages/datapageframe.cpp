#include "datapageframe.h"

#include "dialogs/dlg_showrx.h"
#include "dialogs/dlg_workdatasave.h"
#include "finishmessages.h"
#include "formats/stashfile.h"
#include "import/datafiles.h"
#include "import/recoveryfile.h"
#include "import/tableload.h"
#include "model/clipboard.h"
#include "model/matching.h"
#include "wizard/tableedit.h"
#include "wizard/tabwidget_lfs.h"
#include "wizard/wizard_dataimport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QTabWidget>
#include <QTreeView>

namespace {

SurveySet tableSet(const TabWidget_Lfs *table)
{
    return SurveySet{table->m_gs, table->m_ps, table->m_rx, table->m_dt, table->m_data};
}

// Restores the cursor on every way out of an add run or a restore.
struct WaitCursor {
    explicit WaitCursor(bool show = true) : active(show)
    {
        if (show)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor() { restore(); }
    void restore()
    {
        if (active)
            QApplication::restoreOverrideCursor();
        active = false;
    }
    bool active;
};

} // namespace

DataPageFrame::DataPageFrame(const DataPageProfile &profile, QWidget *parent)
    : QWizardPage(parent), m_profile(profile)
{
}

DataPageFrame::~DataPageFrame()
{
    delete m_popMenu;
}

void DataPageFrame::setUpFrame(QLabel *label, QTabWidget *tabWidget)
{
    m_label = label;
    m_tabWidget = tabWidget;
    setSubTitle(tr(m_profile.subTitle));
    if (m_profile.logo) {
        // The resource file may hold the logo under another name only.
        const QPixmap logo(QString::fromLatin1(m_profile.logo));
        if (!logo.isNull())
            setPixmap(QWizard::LogoPixmap, logo);
    }
    createPopMenu();
}

void DataPageFrame::createPopMenu()
{
    m_popMenu = new QMenu;
    m_actCopy = new QAction(tr("复制数据"), this);
    m_actCopy->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    connect(m_actCopy, &QAction::triggered, this, &DataPageFrame::on_popmenu_copy);
    m_actPaste = new QAction(tr("粘贴数据"), this);
    m_actPaste->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));
    connect(m_actPaste, &QAction::triggered, this, &DataPageFrame::on_popmenu_paste);
    m_actPasteDif = new QAction(tr("等差粘贴数据"), this);
    m_actPasteDif->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    connect(m_actPasteDif, &QAction::triggered, this, &DataPageFrame::on_popmenu_paste_dif);
    // The shortcut texts are display only: the page's key handling acts.
    for (QAction *a : {m_actCopy, m_actPaste, m_actPasteDif})
        a->setShortcutContext(Qt::WidgetShortcut);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

QString DataPageFrame::tabTitleForPath(QString path)
{
    return QFileInfo(path).fileName();
}

TabWidget_Lfs *DataPageFrame::tableAt(int index) const
{
    return m_tabWidget ? qobject_cast<TabWidget_Lfs *>(m_tabWidget->widget(index)) : nullptr;
}

TabWidget_Lfs *DataPageFrame::currentTable() const
{
    return m_tabWidget ? qobject_cast<TabWidget_Lfs *>(m_tabWidget->currentWidget()) : nullptr;
}

QVector<SurveySet> DataPageFrame::tabSets() const
{
    QVector<SurveySet> sets;
    for (int i = 0; i < m_tabWidget->count(); ++i) {
        if (TabWidget_Lfs *table = tableAt(i))
            sets.append(tableSet(table));
    }
    return sets;
}

void DataPageFrame::showLoaded(bool loaded)
{
    m_label->setVisible(!loaded);
    m_tabWidget->setVisible(loaded);
    if (!loaded)
        m_label->setAlignment(Qt::AlignCenter);
}

void DataPageFrame::enableLoadedButtons()
{
    QWizard *w = wizard();
    if (!w)
        return;
    w->button(QWizard::CustomButton2)->setEnabled(true);
    w->button(QWizard::CustomButton3)->setEnabled(true);
    w->button(QWizard::FinishButton)->setEnabled(true);
}

void DataPageFrame::copySourcesIn()
{
    if (!m_wizard || m_profile.sourcesPage < 0)
        return;
    // An options page without a list (not built) leaves the wizard's transmitters.
    if (auto *options = dynamic_cast<SourceListPage *>(m_wizard->page(m_profile.sourcesPage))) {
        const QVector<define_Gs> list = options->sourceList();
        // The tables loaded before keep copies of the transmitters then in
        // force, and Finish writes those copies: a transmitter corrected on
        // the options page since reaches them here. One deleted there stays
        // in the tables as they read it, with the data measured with it.
        // A restored table's transmitters keep the stash's ids, which need
        // not be the list's (a stash whose transmitters shared an id): they
        // find their entry by place and size, as at the restore itself.
        for (int i = 0; i < m_tabWidget->count(); ++i) {
            TabWidget_Lfs *table = tableAt(i);
            if (!table)
                continue;
            if (table->restored)
                refreshRestoredSources(m_sourcesInForce, list, &table->m_gs);
            else
                refreshTableSources(m_sourcesInForce, list, &table->m_gs);
        }
        // The merge a Finish kept is one more table.
        refreshLinkedSources(m_sourcesInForce, list, m_unwrittenSourceIds, &m_unwrittenMerge.gs);
        m_sourcesInForce = list;
        m_wizard->m_gs.clear();
        m_wizard->m_gs = list;
    }
}

void DataPageFrame::initializePage()
{
    m_wizard = qobject_cast<Wizard_DataImport *>(wizard());
    QWizard *w = wizard();

    w->setOption(QWizard::HaveCustomButton1, true);
    QAbstractButton *b1 = w->button(QWizard::CustomButton1);
    b1->setText(tr(m_profile.addText));
    connect(b1, &QAbstractButton::clicked, this, &DataPageFrame::on_btn_add_path_clicked);
    b1->show();

    w->setOption(QWizard::HaveCustomButton2, true);
    QAbstractButton *b2 = w->button(QWizard::CustomButton2);
    b2->setText(tr(m_profile.saveText));
    b2->setEnabled(false);
    b2->show();
    connect(b2, &QAbstractButton::clicked, this, &DataPageFrame::on_btn_save);

    w->setOption(QWizard::HaveCustomButton3, true);
    QAbstractButton *b3 = w->button(QWizard::CustomButton3);
    b3->setText(tr("测点分布"));
    b3->setEnabled(false);
    b3->show();
    connect(b3, &QAbstractButton::clicked, this, &DataPageFrame::on_btn_showRx);

    QAbstractButton *finish = w->button(QWizard::FinishButton);
    finish->setEnabled(false);
    if (m_profile.hidesFinish)
        finish->hide();
    // The wizard's own accept would close the window before the output
    // dialog opens, so a cancelled dialog or a failed write would lose the
    // tables on screen; the page closes the wizard itself once Finish wrote
    // its files.
    disconnect(finish, SIGNAL(clicked()), w, SLOT(accept()));
    connect(finish, &QAbstractButton::clicked, this, &DataPageFrame::on_btn_finish);

    connect(m_tabWidget, &QTabWidget::tabCloseRequested, this, &DataPageFrame::on_close_tabPage);

    const bool hasTabs = m_tabWidget->count() > 0;
    const bool loaded = m_profile.loadedTest == DataPageProfile::LoadedTest::TabsExist
                            ? hasTabs
                            : (m_wizard && !m_wizard->m_data.isEmpty());
    showLoaded(loaded);
    if (loaded)
        b2->setEnabled(true);
    if (hasTabs && m_profile.entryEnablesMap)
        b3->setEnabled(true);
    if (hasTabs && m_profile.entryEnablesFinish)
        finish->setEnabled(true);
    copySourcesIn();

    if (!m_wizard)
        return;
    DataWizardSettings &s = m_wizard->m_settings;
    if (s.D2Type != 0 && !s.bIsRecover) {
        clearTabs();
        if (!restoreFromStash()) {
            // A work-data message: the files it lists are read anew, which a
            // table does only once no restore is pending.
            m_paths = restoredSheetPaths(m_wizard->m_workData.get(), m_profile.kind);
            s.bIsRecover = true;
            s.D2Type = 0;
            reloadTabs();
        }
        s.bIsRecover = true;
        s.D2Type = 0;
        afterRestore();
        if (!m_paths.isEmpty()) {
            finish->setEnabled(true);
            b3->setEnabled(true);
        }
        showLoaded(true);
        b2->setEnabled(true);
    }
}

void DataPageFrame::cleanupPage()
{
    QWizard *w = wizard();
    QAbstractButton *b1 = w->button(QWizard::CustomButton1);
    disconnect(b1, &QAbstractButton::clicked, this, &DataPageFrame::on_btn_add_path_clicked);
    b1->hide();
    QAbstractButton *b2 = w->button(QWizard::CustomButton2);
    disconnect(b2, &QAbstractButton::clicked, this, &DataPageFrame::on_btn_save);
    b2->hide();
    QAbstractButton *b3 = w->button(QWizard::CustomButton3);
    disconnect(b3, &QAbstractButton::clicked, this, &DataPageFrame::on_btn_showRx);
    b3->hide();
    QAbstractButton *finish = w->button(QWizard::FinishButton);
    disconnect(finish, &QAbstractButton::clicked, this, &DataPageFrame::on_btn_finish);
    connect(finish, SIGNAL(clicked()), w, SLOT(accept()), Qt::UniqueConnection);
    disconnect(m_tabWidget, &QTabWidget::tabCloseRequested, this, &DataPageFrame::on_close_tabPage);
}

QStringList DataPageFrame::choosePaths()
{
    const DataWizardSettings &s = m_wizard->m_settings;
    const QString start =
        m_profile.startFolder == DataPageProfile::StartFolder::D2FileName ? s.D2FileName : m_wizard->defPath;
    if (m_profile.chooses == DataPageProfile::Chooses::Files)
        return QFileDialog::getOpenFileNames(this, tr(m_profile.dialogTitle), start, tr(m_profile.dialogFilter));

    // Qt's own dialog, so that its views can take several directories at once.
    QFileDialog dialog(this, tr(m_profile.dialogTitle), start);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (auto *list = dialog.findChild<QListView *>(QStringLiteral("listView")))
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (auto *tree = dialog.findChild<QTreeView *>())
        tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

bool DataPageFrame::isLoaded(const QString &path) const
{
    for (const QString &p : m_paths) {
        const bool same = m_profile.duplicates == DataPageProfile::Duplicates::SkippedBySameText
                              ? p == path
                              : isSameDirectory(path, p);
        if (same)
            return true;
    }
    return false;
}

void DataPageFrame::on_btn_add_path_clicked()
{
    if (!m_wizard)
        return;
    const QStringList chosen = choosePaths();
    if (chosen.isEmpty())
        return;

    const bool files = m_profile.chooses == DataPageProfile::Chooses::Files;
    if (files)
        showLoaded(true);
    m_wizard->defPath = fileDirectory(chosen.first());
    // The page whose dialog starts in D2FileName keeps it with defPath.
    if (m_profile.startFolder == DataPageProfile::StartFolder::D2FileName)
        m_wizard->m_settings.D2FileName = m_wizard->defPath;

    const int tabsBefore = m_tabWidget->count();
    // A page without a tab shows its label, also after a run that made none.
    auto showLabelWithoutTabs = [this]() {
        if (m_tabWidget->count() == 0)
            showLoaded(false);
    };
    QVector<TabWidget_Lfs *> made;
    WaitCursor cursor;
    for (const QString &path : chosen) {
        const PathCheck check = checkChosenPath(path);
        if (check == PathCheck::EndRun) {
            cursor.restore();
            showLabelWithoutTabs();
            if (m_profile.endRunMessage)
                QMessageBox::information(this, tr("信息"), tr(m_profile.endRunMessage), QMessageBox::Ok);
            afterAddRun(made);
            return;
        }
        if (check == PathCheck::Skip)
            continue;
        if (isLoaded(path)) {
            if (m_profile.duplicates == DataPageProfile::Duplicates::RefusedByDirectory)
                QMessageBox::information(this, tr("信息"), tr(m_profile.duplicateMessage), QMessageBox::Ok);
            continue;
        }
        if (!files)
            showLoaded(true);
        if (TabWidget_Lfs *table = addDataTab(path))
            made.append(table);
    }

    bool enable = false;
    switch (m_profile.enableAfterAdd) {
    case DataPageProfile::EnableAfterAdd::WhenTabsExist: enable = m_tabWidget->count() > 0; break;
    case DataPageProfile::EnableAfterAdd::Always: enable = true; break;
    case DataPageProfile::EnableAfterAdd::WhenTabCountGrew: enable = m_tabWidget->count() > tabsBefore; break;
    }
    if (enable)
        enableLoadedButtons();
    cursor.restore();
    showLabelWithoutTabs();
    if (!enable && m_profile.emptyMessage)
        QMessageBox::information(this, tr("信息"), tr(m_profile.emptyMessage), QMessageBox::Ok);
    afterAddRun(made);
}

TabWidget_Lfs *DataPageFrame::addDataTab(QString path)
{
    // A new table reads its file with the wizard's transmitters. The map
    // button may have filled that list with the tables' copies, held as
    // depths and once per table, which the file would take for its own
    // transmitters turned upside down: the options page's list is the one
    // in force.
    if (m_wizard && m_profile.sourcesPage >= 0)
        m_wizard->m_gs = m_sourcesInForce;
    auto *table = new TabWidget_Lfs(path, m_tabWidget->count(), m_wizard, nullptr);
    if (!acceptsTable(table)) {
        delete table;
        return nullptr;
    }
    if (m_profile.tabMovesStartFolders && m_wizard) {
        m_wizard->defPath = fileDirectory(path);
        m_wizard->m_settings.D2FileName = m_wizard->defPath;
    }
    placeTab(table, path);
    return table;
}

void DataPageFrame::showTab(TabWidget_Lfs *table, const QString &path)
{
    table->installEventFilter(this);
    m_tabWidget->addTab(table, tabTitleForPath(path));
    const int last = m_tabWidget->count() - 1;
    m_tabWidget->setTabToolTip(last, path);
    m_tabWidget->setCurrentIndex(last);
}

void DataPageFrame::placeTab(TabWidget_Lfs *table, const QString &path)
{
    showTab(table, path);
    m_paths.append(path);
}

void DataPageFrame::placeRestoredTab(TabWidget_Lfs *table, int index)
{
    showTab(table, m_paths.value(index));
}

bool DataPageFrame::restoreFromStash()
{
    if (!m_wizard)
        return false;
    DataWizardSettings &s = m_wizard->m_settings;
    WaitCursor cursor(m_profile.stashReadWaits);
    StashContents stash;
    // The data-source page took the file as a stash of this kind; a file
    // changed since then is no stash for this page.
    if (!readStash(s.D2FileName, &stash) || stash.settings.D1Type != m_profile.kind)
        return false;
    // The data-source page took the stash's settings and transmitters; the
    // options page may have changed both since, so the settings stay as it
    // left them and a transmitter corrected there reaches the tables.
    if (m_profile.sourcesPage >= 0) {
        const QVector<define_Gs> stashed = stashedSources(stash.tabs);
        for (StashTab &tab : stash.tabs)
            refreshRestoredSources(stashed, m_sourcesInForce, &tab.set.gs);
    }
    // A stash lists its paths itself, one per tab, so the list and the tabs
    // stay parallel whatever the message parsed from it holds.
    m_paths.clear();
    for (const StashTab &tab : qAsConst(stash.tabs))
        m_paths.append(tab.path);
    for (int i = 0; i < stash.tabs.size(); ++i) {
        auto *table = new TabWidget_Lfs(this);
        table->takeStoredSet(stash.tabs[i].path, i, m_wizard, stash.tabs[i].set);
        placeRestoredTab(table, i);
    }
    return true;
}

void DataPageFrame::reloadTabs()
{
    // Each listed path is added as the add run adds it, so a path whose
    // table the page refuses leaves the list with its tab.
    const QVector<QString> listed = m_paths;
    m_paths.clear();
    WaitCursor cursor;
    for (const QString &path : listed)
        addDataTab(path);
    if (m_tabWidget->count() > 0) {
        m_tabWidget->setCurrentIndex(0);
        if (QWizard *w = wizard())
            w->button(QWizard::CustomButton2)->setEnabled(true);
    }
}

void DataPageFrame::on_btn_save()
{
    if (!m_wizard || !m_profile.stashName)
        return;
    Dlg_WorkdataSave dialog(m_wizard->defPath, QString::fromLatin1(m_profile.stashName), nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString path = dialog.dirPath() + QLatin1Char('/') + dialog.fileName() + QLatin1String(".@");
    StashContents stash;
    stash.settings = m_wizard->m_settings;
    for (int i = 0; i < m_tabWidget->count(); ++i) {
        if (TabWidget_Lfs *table = tableAt(i))
            stash.tabs.append(StashTab{table->path, tableSet(table)});
    }
    // A stash that did not reach the disk would be missed only when the
    // work is to be taken up again; a written one needs no word.
    if (!writeStash(path, stash)) {
        FinishFailure failure;
        failure.kind = FinishFailure::WriteOutput;
        failure.file = path;
        tellFinish(this, finishFailureText(failure));
    }
}

void DataPageFrame::on_close_tabPage(int index)
{
    closeTab(index, true);
}

void DataPageFrame::closeTab(int index, bool ask)
{
    if (index < 0 || index >= m_tabWidget->count())
        return;
    if (ask) {
        const QMessageBox::StandardButton answer = QMessageBox::warning(
            this, tr("确认删除"), tr("是否确认删除当前页面？"), QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    const QString removed = index < m_paths.size() ? m_paths.takeAt(index) : QString();
    QWidget *table = m_tabWidget->widget(index);
    m_tabWidget->removeTab(index);
    delete table;
    afterTabClosed(removed);

    QWizard *w = wizard();
    const bool loaded = m_tabWidget->count() > 0;
    showLoaded(loaded);
    if (w) {
        w->button(QWizard::CustomButton2)->setEnabled(loaded);
        w->button(QWizard::CustomButton3)->setEnabled(loaded);
    }
}

bool DataPageFrame::hasTabs() const
{
    return m_tabWidget && m_tabWidget->count() > 0;
}

void DataPageFrame::clearTabs()
{
    m_paths.clear();
    while (m_tabWidget->count() > 0) {
        QWidget *table = m_tabWidget->widget(0);
        m_tabWidget->removeTab(0);
        delete table;
    }
}

bool DataPageFrame::holdsUnwrittenMerge() const
{
    return !m_unwrittenMerge.data.isEmpty();
}

SurveySet *DataPageFrame::unwrittenMerge()
{
    return holdsUnwrittenMerge() ? &m_unwrittenMerge : nullptr;
}

int DataPageFrame::sourceIdOfMerged(const define_Gs &merged) const
{
    // The merge takes each transmitter from the first table that holds it
    // and joins the same one of later tables to it.
    for (int i = 0; i < m_tabWidget->count(); ++i) {
        const TabWidget_Lfs *table = tableAt(i);
        if (!table)
            continue;
        for (const define_Gs &held : table->m_gs) {
            int found = -1;
            if (held.flag != merged.flag || !findGsByGeometry(merged, {held}, &found))
                continue;
            return table->restored ? listIdByGeometry(held, m_sourcesInForce) : int(quint16(held.gsid));
        }
    }
    return listIdByGeometry(merged, m_sourcesInForce);
}

void DataPageFrame::keepUnwrittenMerge(const SurveySet &merged)
{
    if (!hasTabs() && holdsUnwrittenMerge())
        return;
    m_unwrittenMerge = merged;
    m_unwrittenSourceIds.clear();
    if (m_profile.sourcesPage < 0)
        return;
    for (const define_Gs &g : merged.gs)
        m_unwrittenSourceIds.append(sourceIdOfMerged(g));
}

void DataPageFrame::dropUnwrittenMerge()
{
    m_unwrittenMerge = SurveySet();
    m_unwrittenSourceIds.clear();
}

SurveySet DataPageFrame::setWithoutTabs(const Wizard_DataImport *w) const
{
    if (holdsUnwrittenMerge()) {
        SurveySet set = m_unwrittenMerge;
        if (m_profile.finishWritesEverySource)
            appendUnlinkedSources(m_sourcesInForce, m_unwrittenSourceIds, &set);
        return set;
    }
    SurveySet set = wizardSet(w);
    if (m_profile.sourcesPage >= 0) {
        set.gs = m_sourcesInForce;
        negateElevations(nullptr, &set.gs);
    }
    return set;
}

bool DataPageFrame::mergeForFinish(Wizard_DataImport *w, FinishKind kind, SurveySet *merged)
{
    const QVector<SurveySet> tabs = tabSets();
    if (tabs.isEmpty()) {
        *merged = setWithoutTabs(w);
        return mergeIsWritable(this, *merged);
    }
    const bool mergedAll = mergeTablesIntoWizard(this, w, kind, tabs, merged);
    keepUnwrittenMerge(*merged);
    return mergedAll;
}

void DataPageFrame::on_btn_finish()
{
    Wizard_DataImport *w = m_wizard ? m_wizard : qobject_cast<Wizard_DataImport *>(wizard());
    if (w && runFinish())
        w->accept();
}

void DataPageFrame::on_btn_showRx()
{
    if (!m_wizard)
        return;
    const bool transmitters = m_profile.mapGathersTransmitters;
    m_wizard->m_rx.clear();
    if (transmitters)
        m_wizard->m_gs.clear();
    for (int i = 0; i < m_tabWidget->count(); ++i) {
        TabWidget_Lfs *t = tableAt(i);
        if (!t)
            continue;
        m_wizard->m_rx += t->m_rx;
        if (transmitters && !t->m_rx.isEmpty())
            m_wizard->m_gs += t->m_gs;
    }
    if (m_profile.mapNeedsReceivers && m_wizard->m_rx.isEmpty())
        return;
    openReceiverMap();
}

void DataPageFrame::openReceiverMap()
{
    // A window of its own that deletes itself when closed; every press opens one more.
    auto *map = new dlg_showRx(m_wizard, m_paths, nullptr);
    connect(map, &dlg_showRx::sendRXID, this, &DataPageFrame::on_focus_Rx_at);
    map->show();
}

void DataPageFrame::on_focus_Rx_at(define_Rx rx)
{
    for (int i = 0; i < m_tabWidget->count(); ++i) {
        TabWidget_Lfs *t = tableAt(i);
        if (!t)
            continue;
        for (int k = 0; k < t->m_rx.size(); ++k) {
            const define_Rx &r = t->m_rx[k];
            const double dx = r.x - rx.x, dy = r.y - rx.y, dz = r.z - rx.z;
            if (dx * dx + dy * dy + dz * dz < 1.0) {
                m_tabWidget->setCurrentIndex(i);
                t->setCurrentCell(k + 1, 1);
                break;
            }
        }
    }
}

void DataPageFrame::on_popmenu_copy()
{
    TableEdit::copy(currentTable());
}

void DataPageFrame::on_popmenu_paste()
{
    TableEdit::paste(currentTable(), this);
}

void DataPageFrame::on_popmenu_paste_dif()
{
    TableEdit::pasteSeries(currentTable(), this);
}

void DataPageFrame::contextMenuEvent(QContextMenuEvent *event)
{
    m_popMenu->clear();
    TabWidget_Lfs *t = currentTable();
    if (!t)
        return;
    const QPoint inTable = t->viewport()->mapFromGlobal(event->globalPos());
    if (!t->itemAt(inTable))
        return;
    if (!TableEdit::offersTools(t))
        return;
    m_popMenu->addActions(menuEntriesBeforeCopy());
    m_popMenu->addAction(m_actCopy);
    m_popMenu->addActions(menuEntriesAfterCopy());
    const QVector<double> numbers = clipboardNumbers();
    if (!numbers.isEmpty())
        m_popMenu->addAction(m_actPaste);
    if (numbers.size() >= 2)
        m_popMenu->addAction(m_actPasteDif);
    m_popMenu->exec(event->globalPos());
    event->accept();
}

bool DataPageFrame::eventFilter(QObject *watched, QEvent *event)
{
    // The table passes on what it does not handle itself, the release of a
    // letter among them, as before the filter was there.
    if (event->type() == QEvent::KeyRelease) {
        TabWidget_Lfs *table = currentTable();
        if (table && watched == table)
            tableKeyReleased(table, static_cast<QKeyEvent *>(event)->key());
    }
    return QWizardPage::eventFilter(watched, event);
}

void DataPageFrame::tableKeyReleased(TabWidget_Lfs *table, int key)
{
    // An open cell editor passes the releases of what is typed into it on
    // to the table: they are the cell's text, for the table to accept or
    // refuse, and start no tool.
    if (table->isEditingCell() || !TableEdit::offersTools(table))
        return;
    if (key == Qt::Key_C) {
        on_popmenu_copy();
        return;
    }
    if (pageKeyWithoutClipboard(key))
        return;
    if (clipboardNumbers().isEmpty())
        return;
    if (key == Qt::Key_V)
        on_popmenu_paste();
    else if (key == Qt::Key_D)
        on_popmenu_paste_dif();
    else
        pageKey(key);
}
