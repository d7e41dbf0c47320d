#include "wizardpage_datasource.h"
#include "ui_wizardpage_datasource.h"

#include "formats/recoveryfilekind.h"
#include "formats/stashfile.h"
#include "import/datakinds.h"
#include "import/recoveryfile.h"
#include "pages/typepages.h"
#include "proto/workdata.pb.h"
#include "wizard_dataimport.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPixmap>

WizardPage_DataSource::WizardPage_DataSource(QWidget *parent)
    : QWizardPage(parent), ui(new Ui::WizardPage_DataSource)
{
    ui->setupUi(this);
    setSubTitle(tr("导入数据源选项"));
    ui->radio_NewData->setChecked(true);
    setRecoverWidgetsEnabled(false);
    m_restore = false;
    m_path.clear();
    setPixmap(QWizard::WatermarkPixmap, QPixmap(QStringLiteral(":/Resources/Wizard_watermark.png")));
    // The resource file holds the logo under its .bmp name only, so none shows.
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":/Resources/Wizard_LOGO2.png")));
}

WizardPage_DataSource::~WizardPage_DataSource() = default;

Wizard_DataImport *WizardPage_DataSource::dataWizard()
{
    if (!m_wizard)
        m_wizard = qobject_cast<Wizard_DataImport *>(wizard());
    return m_wizard;
}

void WizardPage_DataSource::setRecoverWidgetsEnabled(bool enabled)
{
    ui->label_Recover->setEnabled(enabled);
    ui->edit_RecoverPath->setEnabled(enabled);
    ui->btn_RecoverPath->setEnabled(enabled);
}

void WizardPage_DataSource::initializePage()
{
    m_wizard = qobject_cast<Wizard_DataImport *>(wizard());
    if (!m_wizard)
        return;
    const DataWizardSettings &s = m_wizard->m_settings;
    // The line edit keeps whatever it showed: only the chosen path counts.
    if (s.D2Type != 0) {
        m_path = s.D2FileName;
        setRecoverWidgetsEnabled(true);
        m_restore = true;
        ui->radio_RecoverData->setChecked(true);
    } else {
        setRecoverWidgetsEnabled(false);
        m_restore = false;
        m_path.clear();
        ui->radio_NewData->setChecked(true);
    }
    createTypePages(s.D1Type);
}

void WizardPage_DataSource::createTypePages(int kind)
{
    QWizard *w = wizard();
    if (!w)
        return;
    // Removing a page does not delete it; the wizard owns its pages, so the
    // pages of an earlier visit go here and the new ones start fresh.
    const QList<int> ids = w->pageIds();
    for (int id : ids) {
        if (id == PageKind || id == PageSource)
            continue;
        QWizardPage *old = w->page(id);
        w->removePage(id);
        delete old;
    }

    addPagesForKind(w, kind);
    switch (kind) {
    case KindEdi:
        setSubTitle(tr("导入(音频)大地电磁数据"));
        ui->radio_RecoverData->setText(tr("恢复(音频)大地电磁数据"));
        break;
    case KindLangfang:
        setSubTitle(tr("导入廊坊所可控源数据"));
        ui->radio_RecoverData->setText(tr("恢复廊坊所可控源数据"));
        break;
    case KindV8:
        setSubTitle(tr("导入V8可控源数据"));
        ui->radio_RecoverData->setText(tr("恢复V8可控源数据"));
        break;
    case KindGdpAvg:
        setSubTitle(tr("导入GDP32可控源数据"));
        ui->radio_RecoverData->setText(tr("恢复GDP32可控源数据"));
        break;
    case KindImp:
        setSubTitle(tr("导入Quandrell标准格式数据"));
        ui->radio_RecoverData->setText(tr("恢复Quandrell标准格式数据"));
        break;
    default:
        break;
    }
}

void WizardPage_DataSource::on_radio_RecoverData_toggled(bool checked)
{
    setRecoverWidgetsEnabled(checked);
    m_restore = checked;
}

void WizardPage_DataSource::on_radio_NewData_clicked()
{
    if (Wizard_DataImport *w = dataWizard())
        w->m_settings.D2Type = 0;
}

void WizardPage_DataSource::on_radio_RecoverData_clicked()
{
    if (Wizard_DataImport *w = dataWizard())
        w->m_settings.D2Type = 1;
}

void WizardPage_DataSource::on_btn_RecoverPath_clicked()
{
    Wizard_DataImport *w = dataWizard();
    if (!w)
        return;
    const QString file = QFileDialog::getOpenFileName(this, tr("请选择恢复文件"), w->defPath);
    if (file.isEmpty())
        return;
    ui->edit_RecoverPath->setText(file);
    m_path = file;
    w->m_settings.D2FileName = file;
    w->defPath = QFileInfo(file).path();
    // A file chosen after an earlier one passed must pass the check too,
    // or Next would hand an unchecked file to the data page.
    m_restore = ui->radio_RecoverData->isChecked();
}

bool WizardPage_DataSource::validatePage()
{
    if (!m_restore) {
        // A new import gives up whatever the wizard held of earlier work: a
        // merge an earlier Finish left unwritten would otherwise be written
        // by a Finish without tabs. A recovery accepted on an earlier Next
        // and not restored yet is still the work in hand.
        Wizard_DataImport *w = dataWizard();
        if (w && !recoveryInHand())
            w->clearData();
        return true;
    }
    if (m_path.isEmpty()) {
        QMessageBox::information(this, tr("信息"), tr("请选择要恢复的数据文件."), QMessageBox::Ok);
        return false;
    }
    if (!checkRecoveryFile())
        return false;
    m_restore = false;
    return true;
}

bool WizardPage_DataSource::recoveryInHand()
{
    const Wizard_DataImport *w = dataWizard();
    return w && w->m_settings.D2Type != 0 && !w->m_settings.bIsRecover;
}

bool WizardPage_DataSource::checkRecoveryFile()
{
    Wizard_DataImport *w = dataWizard();
    if (!w)
        return false;
    // A file that is no such message leaves the fields read before the
    // parser stopped; the kind comparison below decides.
    auto message = std::make_unique<project_workdata::WorkData>();
    if (!readRecoveryMessage(m_path, message.get())) {
        QMessageBox::information(this, tr("信息"), tr("打开文件失败"), QMessageBox::Ok);
        return false;
    }
    w->m_workData = std::move(message);
    project_workdata::WorkData &work = *w->m_workData;

    // Only a stash file or a whole WorkData message of the chosen kind is
    // taken: the partial parse above gives kind 0 to an empty file, a text
    // or a message cut short, which MT data would then accept.
    DataWizardSettings &s = w->m_settings;
    StashContents stash;
    const RecoveryFileKind found = classifyRecoveryFile(m_path, s.D1Type, &stash);
    w->m_stashHoldsTables = found == RecoveryFileKind::Stash && !stash.tabs.isEmpty();
    if (found == RecoveryFileKind::Neither) {
        QMessageBox::information(this, tr("信息"),
                                 tr("打开的文件内容和选择的数据类型不一样，恢复数据失败."),
                                 QMessageBox::Ok);
        s.D2FileName.clear();
        ui->edit_RecoverPath->clear();
        return false;
    }

    // The recovered work takes the place of whatever the wizard held.
    w->clearData();

    // A stash holds its own settings record and the transmitters its tables
    // were loaded with: the options page shows them, so Next passes without
    // typing them again and a correction made there reaches the restored
    // tables. The message parsed from a stash is empty, its header all zeros.
    if (found == RecoveryFileKind::Stash) {
        takeStashSettings(stash.settings, &s);
        if (kindListsSources(s.D1Type))
            w->m_gs = stashedSources(stash.tabs);
        return true;
    }
    takeRecoveryHeader(work, &s);
    return true;
}
