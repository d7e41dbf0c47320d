#include "wizardpage_edidata.h"
#include "ui_wizardpage_edidata.h"

#include "edifinish.h"
#include "proto/workdata.pb.h"
#include "import/datafiles.h"
#include "wizard/tabwidget_edi.h"
#include "wizard/tabwidget_lfs.h"
#include "wizard/wizard_dataimport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QTabWidget>
#include <QTreeView>

namespace {

// Restores the cursor on every way out of the add run.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { restore(); }
    void restore()
    {
        if (active)
            QApplication::restoreOverrideCursor();
        active = false;
    }
    bool active = true;
};

} // namespace

WizardPage_EdiData::WizardPage_EdiData(QWidget *parent)
    : DataPageFrame(parent), ui(new Ui::WizardPage_EdiData)
{
    ui->setupUi(this);
    setFormWidgets(ui->label, ui->tabWidget);
    setSubTitle(tr("MT EDI/PLT数据导入及编辑"));
    createPopMenu();
    m_actMid = new QAction(tr("中点平均"), this);
    m_actMid->setShortcut(QKeySequence(QStringLiteral("Ctrl+M")));
    connect(m_actMid, &QAction::triggered, this, &WizardPage_EdiData::on_popmenu_cal_mid);
    m_actFore = new QAction(tr("向后差计算"), this);
    m_actFore->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    connect(m_actFore, &QAction::triggered, this, &WizardPage_EdiData::on_popmenu_cal_fore);
    m_actBack = new QAction(tr("向前差计算"), this);
    m_actBack->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
    connect(m_actBack, &QAction::triggered, this, &WizardPage_EdiData::on_popmenu_cal_back);
    for (QAction *a : {m_actMid, m_actFore, m_actBack})
        a->setShortcutContext(Qt::WidgetShortcut);
}

WizardPage_EdiData::~WizardPage_EdiData()
{
    delete ui;
}

QString WizardPage_EdiData::addButtonText() const
{
    return tr("添加目录");
}

QString WizardPage_EdiData::saveButtonText() const
{
    return tr("地形");
}

QVector<QString> WizardPage_EdiData::restoredPaths() const
{
    QVector<QString> paths;
    if (!m_wizard || !m_wizard->m_workData || !m_wizard->m_workData->has_edi())
        return paths;
    for (const auto &sheet : m_wizard->m_workData->edi().sheet())
        paths.append(QString::fromLatin1(sheet.path().data(), int(sheet.path().size())));
    return paths;
}

void WizardPage_EdiData::afterRestore()
{
    if (!m_paths.isEmpty())
        m_wizard->defPath = fileDirectory(m_paths.first());
}

void WizardPage_EdiData::addPageMenuEntries(QMenu *menu)
{
    menu->addAction(m_actMid);
    menu->addAction(m_actFore);
    menu->addAction(m_actBack);
}

void WizardPage_EdiData::pageKey(int key)
{
    if (key == Qt::Key_M)
        on_popmenu_cal_mid();
    else if (key == Qt::Key_F)
        on_popmenu_cal_fore();
    else if (key == Qt::Key_B)
        on_popmenu_cal_back();
}

bool WizardPage_EdiData::addEdiTab(QString directory)
{
    auto *table = new TabWidget_Lfs(directory, tabs()->count(), m_wizard, nullptr);
    if (table->m_data.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("Waring...."),
                             QStringLiteral("No valid data or data in EDI does not contains impedence!"),
                             QMessageBox::Yes | QMessageBox::No);
        delete table;
        return false;
    }
    placeTab(table, directory);
    return true;
}

void WizardPage_EdiData::on_btn_add_path_clicked()
{
    if (!m_wizard)
        return;
    DataWizardSettings &s = m_wizard->m_settings;
    QFileDialog dialog(this, tr("请选择文件夹"), s.D2FileName);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (auto *list = dialog.findChild<QListView *>(QStringLiteral("listView")))
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (auto *tree = dialog.findChild<QTreeView *>())
        tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return;

    m_wizard->defPath = fileDirectory(chosen.first());
    s.D2FileName = m_wizard->defPath;

    WaitCursor cursor;
    for (const QString &dir : chosen) {
        if (TabWidget_Edi::listEdiFiles(dir, s.D3DataType).isEmpty()) {
            cursor.restore();
            QMessageBox::information(this, tr("信息"), tr("该目录中没有EDI/PLT文件！"), QMessageBox::Ok);
            return;
        }
        bool known = false;
        for (const QString &p : qAsConst(m_paths))
            known = known || isSameDirectory(dir, p);
        if (known) {
            QMessageBox::information(this, tr("信息"), tr("该目录已经添加，请重新选择目录！"), QMessageBox::Ok);
            continue;
        }
        showLoaded(true);
        if (addEdiTab(dir))
            m_paths.append(dir);
    }

    if (tabs()->count() > 0) {
        QWizard *w = wizard();
        w->button(QWizard::CustomButton2)->setEnabled(true);
        w->button(QWizard::CustomButton3)->setEnabled(true);
        w->button(QWizard::FinishButton)->setEnabled(true);
        cursor.restore();
    } else {
        cursor.restore();
        QMessageBox::information(this, tr("信息"), tr("该目录中没有EDI/PLT数据！"), QMessageBox::Ok);
    }
}

void WizardPage_EdiData::on_btn_save()
{
    const QString dir = m_wizard ? m_wizard->defPath : QString();
    terrainFilePath = QFileDialog::getOpenFileName(this, tr("请选择地形文件"), dir);
}

void WizardPage_EdiData::on_btn_finish()
{
    QVector<SurveySet> sets;
    for (int i = 0; i < tabs()->count(); ++i) {
        if (TabWidget_Lfs *table = tableAt(i))
            sets.append(SurveySet{table->m_gs, table->m_ps, table->m_rx, table->m_dt, table->m_data});
    }
    Wizard_DataImport *w = m_wizard ? m_wizard : qobject_cast<Wizard_DataImport *>(wizard());
    if (w && runEdiFinish(this, w, sets, terrainFilePath))
        w->accept();
}
