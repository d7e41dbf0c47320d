#include "datapageframe.h"

#include "model/clipboard.h"
#include "model/matching.h"
#include "proto/workdata.pb.h"
#include "wizard/tabwidget_lfs.h"
#include "wizard/wizard_dataimport.h"

#include <QAbstractButton>
#include <QAction>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTabWidget>

DataPageFrame::DataPageFrame(QWidget *parent) : QWizardPage(parent) {}

DataPageFrame::~DataPageFrame()
{
    delete m_popMenu;
}

void DataPageFrame::setFormWidgets(QLabel *label, QTabWidget *tabWidget)
{
    m_label = label;
    m_tabWidget = tabWidget;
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

void DataPageFrame::showLoaded(bool loaded)
{
    m_label->setVisible(!loaded);
    m_tabWidget->setVisible(loaded);
    if (!loaded)
        m_label->setAlignment(Qt::AlignCenter);
}

void DataPageFrame::initializePage()
{
    m_wizard = qobject_cast<Wizard_DataImport *>(wizard());
    QWizard *w = wizard();

    w->setOption(QWizard::HaveCustomButton1, true);
    QAbstractButton *b1 = w->button(QWizard::CustomButton1);
    b1->setText(addButtonText());
    connect(b1, &QAbstractButton::clicked, this, &DataPageFrame::on_btn_add_path_clicked);
    b1->show();

    w->setOption(QWizard::HaveCustomButton2, true);
    QAbstractButton *b2 = w->button(QWizard::CustomButton2);
    b2->setText(saveButtonText());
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
    // The wizard's own accept would close the window before the output
    // dialog opens, so a cancelled dialog or a failed write would lose the
    // tables on screen; the page closes the wizard itself once Finish wrote
    // its files.
    disconnect(finish, SIGNAL(clicked()), w, SLOT(accept()));
    connect(finish, &QAbstractButton::clicked, this, &DataPageFrame::on_btn_finish);

    connect(m_tabWidget, &QTabWidget::tabCloseRequested, this, &DataPageFrame::on_close_tabPage);

    if (m_tabWidget->count() > 0) {
        showLoaded(true);
        b2->setEnabled(true);
        if (enablesMapWhenLoaded())
            b3->setEnabled(true);
    } else {
        showLoaded(false);
    }

    if (!m_wizard)
        return;
    DataWizardSettings &s = m_wizard->m_settings;
    if (s.D2Type != 0 && !s.bIsRecover) {
        clearTabs();
        m_paths = restoredPaths();
        restoreTabs();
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

TabWidget_Lfs *DataPageFrame::addDataTab(QString path)
{
    auto *table = new TabWidget_Lfs(path, m_tabWidget->count(), m_wizard, nullptr);
    placeTab(table, path);
    return table;
}

void DataPageFrame::placeTab(TabWidget_Lfs *table, QString path)
{
    m_tabWidget->addTab(table, tabTitleForPath(path));
    const int last = m_tabWidget->count() - 1;
    m_tabWidget->setTabToolTip(last, path);
    m_tabWidget->setCurrentIndex(last);
}

void DataPageFrame::on_close_tabPage(int index)
{
    if (index < 0 || index >= m_tabWidget->count())
        return;
    const QMessageBox::StandardButton answer = QMessageBox::warning(
        this, tr("确认删除"), tr("是否确认删除当前页面？"), QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    if (index < m_paths.size())
        m_paths.remove(index);
    QWidget *table = m_tabWidget->widget(index);
    m_tabWidget->removeTab(index);
    delete table;

    QWizard *w = wizard();
    const bool loaded = m_tabWidget->count() > 0;
    showLoaded(loaded);
    if (w) {
        w->button(QWizard::CustomButton2)->setEnabled(loaded);
        w->button(QWizard::CustomButton3)->setEnabled(loaded);
    }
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

bool DataPageFrame::hasTabs() const
{
    return m_tabWidget && m_tabWidget->count() > 0;
}

void DataPageFrame::on_btn_showRx()
{
    if (!m_wizard)
        return;
    // Gathers the receivers of every tab for the map; the map window itself
    // is not built yet.
    m_wizard->m_rx.clear();
    for (int i = 0; i < m_tabWidget->count(); ++i)
        if (TabWidget_Lfs *t = tableAt(i))
            m_wizard->m_rx += t->m_rx;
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

bool DataPageFrame::selectionAllowsTools() const
{
    TabWidget_Lfs *t = currentTable();
    if (!t)
        return false;
    const QModelIndexList selected = t->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return false;
    // The table's order: top to bottom within a column, columns left to right.
    QModelIndex first = selected.first();
    for (const QModelIndex &i : selected)
        if (i.column() < first.column() || (i.column() == first.column() && i.row() < first.row()))
            first = i;
    return first.column() >= 1 && first.column() <= 3;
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
    if (!selectionAllowsTools())
        return;
    addPageMenuEntries(m_popMenu);
    m_popMenu->addAction(m_actCopy);
    const QVector<double> numbers = clipboardNumbers();
    if (!numbers.isEmpty())
        m_popMenu->addAction(m_actPaste);
    if (numbers.size() >= 2)
        m_popMenu->addAction(m_actPasteDif);
    m_popMenu->exec(event->globalPos());
    event->accept();
}

void DataPageFrame::keyReleaseEvent(QKeyEvent *event)
{
    if (!selectionAllowsTools())
        return;
    const int key = event->key();
    if (key == Qt::Key_C) {
        on_popmenu_copy();
        return;
    }
    if (clipboardNumbers().isEmpty())
        return;
    if (key == Qt::Key_V)
        on_popmenu_paste();
    else if (key == Qt::Key_D)
        on_popmenu_paste_dif();
    else
        pageKey(key);
}
