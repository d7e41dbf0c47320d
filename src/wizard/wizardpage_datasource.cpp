#include "wizardpage_datasource.h"
#include "ui_wizardpage_datasource.h"

#include "formats/recoveryfilekind.h"
#include "pages/wizardpage_avgdata.h"
#include "pages/wizardpage_avgtype.h"
#include "pages/wizardpage_edidata.h"
#include "pages/wizardpage_editype.h"
#include "pages/wizardpage_impdata.h"
#include "pages/wizardpage_lfsdata.h"
#include "pages/wizardpage_lfstype.h"
#include "pages/wizardpage_v8data.h"
#include "pages/wizardpage_v8type.h"
#include "proto/workdata.pb.h"
#include "wizard_dataimport.h"

#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPixmap>

namespace {

// Feeds the parser straight from the open file, so a large file is not held
// in memory twice and paths in any encoding open as Qt opens them.
class DeviceInput : public google::protobuf::io::CopyingInputStream {
public:
    explicit DeviceInput(QIODevice *device) : m_device(device) {}
    int Read(void *buffer, int size) override
    {
        const qint64 n = m_device->read(static_cast<char *>(buffer), size);
        return n < 0 ? -1 : int(n);
    }

private:
    QIODevice *m_device;
};

} // namespace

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
        if (id == 0 || id == 1)
            continue;
        QWizardPage *old = w->page(id);
        w->removePage(id);
        delete old;
    }

    switch (kind) {
    case 0:
        w->setPage(2, new WizardPage_EdiType(w));
        w->setPage(3, new WizardPage_EdiData(w));
        setSubTitle(tr("导入(音频)大地电磁数据"));
        ui->radio_RecoverData->setText(tr("恢复(音频)大地电磁数据"));
        break;
    case 1:
        w->setPage(6, new WizardPage_LfsType(w));
        w->setPage(7, new WizardPage_LfsData(w));
        setSubTitle(tr("导入廊坊所可控源数据"));
        ui->radio_RecoverData->setText(tr("恢复廊坊所可控源数据"));
        break;
    case 2:
        w->setPage(4, new WizardPage_V8Type(w));
        w->setPage(5, new WizardPage_V8Data(w));
        setSubTitle(tr("导入V8可控源数据"));
        ui->radio_RecoverData->setText(tr("恢复V8可控源数据"));
        break;
    case 3:
        w->setPage(9, new WizardPage_AvgType(w));
        w->setPage(10, new WizardPage_AvgData(w));
        setSubTitle(tr("导入GDP32可控源数据"));
        ui->radio_RecoverData->setText(tr("恢复GDP32可控源数据"));
        break;
    case 5:
        w->setPage(8, new WizardPage_ImpData(w));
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
    if (!m_restore)
        return true;
    if (m_path.isEmpty()) {
        QMessageBox::information(this, tr("信息"), tr("请选择要恢复的数据文件."), QMessageBox::Ok);
        return false;
    }
    if (!checkRecoveryFile())
        return false;
    m_restore = false;
    return true;
}

bool WizardPage_DataSource::checkRecoveryFile()
{
    Wizard_DataImport *w = dataWizard();
    if (!w)
        return false;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        QMessageBox::information(this, tr("信息"), tr("打开文件失败"), QMessageBox::Ok);
        return false;
    }

    // A file that is no such message leaves the fields read before the
    // parser stopped; the kind comparison below decides. Required fields
    // are not checked: an unset field reads as its default.
    w->m_workData.reset(new project_workdata::WorkData);
    project_workdata::WorkData &work = *w->m_workData;
    {
        DeviceInput input(&file);
        google::protobuf::io::CopyingInputStreamAdaptor stream(&input);
        const bool parsed = work.ParsePartialFromZeroCopyStream(&stream);
        Q_UNUSED(parsed);
    }
    file.close();

    // Only a stash file or a whole WorkData message of the chosen kind is
    // taken: the partial parse above gives kind 0 to an empty file, a text
    // or a message cut short, which MT data would then accept.
    DataWizardSettings &s = w->m_settings;
    const RecoveryFileKind found = classifyRecoveryFile(m_path, s.D1Type);
    if (found == RecoveryFileKind::Neither) {
        QMessageBox::information(this, tr("信息"),
                                 tr("打开的文件内容和选择的数据类型不一样，恢复数据失败."),
                                 QMessageBox::Ok);
        s.D2FileName.clear();
        ui->edit_RecoverPath->clear();
        return false;
    }

    s.bIsRecover = false;
    s.D2Type = 1;
    // A stash holds its own settings record, which its data page takes
    // whole; the message parsed from it is empty and its header all zeros.
    if (found == RecoveryFileKind::Stash)
        return true;
    switch (s.D1Type) {
    case 0: {
        const project_workdata::WorkData_EdiHder &h = work.edi().edihder();
        s.D3DataType = h.editype();
        s.D3DtType = h.zukang();
        s.D3RotateIndex = h.rotate();
        s.D3Angle = h.angle();
        s.lonref = h.lonref();
        s.latref = h.latref();
        break;
    }
    case 1:
        s.D3DtType = work.lfs().hder().type();
        break;
    case 2: {
        const project_workdata::WorkData_GDP_V8_Hder &h = work.gdp_v8().hder();
        s.D3DtType = h.type();
        s.D3RotateIndex = h.has_angle() ? 1 : 0;
        if (h.has_angle())
            s.D3Angle = h.angle();
        break;
    }
    case 3: {
        const project_workdata::WorkData_AvgHder &h = work.avg().hder();
        s.D3DtType = h.type();
        s.D3RotateIndex = h.has_angle() ? 1 : 0;
        if (h.has_angle())
            s.D3Angle = h.angle();
        break;
    }
    default:
        break;
    }
    return true;
}
