#include "wizardpage_datatype.h"
#include "ui_wizardpage_datatype.h"

#include "import/datakinds.h"
#include "wizard_dataimport.h"

#include <QMessageBox>

WizardPage_DataType::WizardPage_DataType(QWidget *parent)
    : QWizardPage(parent), ui(new Ui::WizardPage_DataType)
{
    ui->setupUi(this);
    setSubTitle(tr("导入数据类型选项"));
}

WizardPage_DataType::~WizardPage_DataType() = default;

Wizard_DataImport *WizardPage_DataType::dataWizard()
{
    // The slots may run before the page was first shown (a click through
    // the accessibility layer, a test); the wizard is the same object then.
    if (!m_wizard)
        m_wizard = qobject_cast<Wizard_DataImport *>(wizard());
    return m_wizard;
}

void WizardPage_DataType::initializePage()
{
    m_wizard = qobject_cast<Wizard_DataImport *>(wizard());
    syncRadioButtons();
}

bool WizardPage_DataType::validatePage()
{
    if (isSupportedKind(m_kind))
        return true;
    QMessageBox::information(this, tr("信息"), tr("当前数据类型暂不支持"), QMessageBox::Ok);
    return false;
}

void WizardPage_DataType::syncRadioButtons()
{
    Wizard_DataImport *w = dataWizard();
    if (!w)
        return;
    m_kind = w->m_settings.D1Type;

    // The method buttons are exclusive among themselves: the button of the
    // kind is checked first, which takes the mark from the others.
    QRadioButton *const methods[] = {ui->radioButton, ui->radioButton_2, ui->radioButton_3,
                                     ui->radioButton_4, ui->radioButton_5};
    QRadioButton *method = nullptr;
    QRadioButton *instrument = nullptr;
    switch (m_kind) {
    case KindEdi: method = ui->radioButton; break;
    case KindLangfang: method = ui->radioButton_2; instrument = ui->radio_Langf; break;
    case KindV8: method = ui->radioButton_2; instrument = ui->radio_v8; break;
    case KindGdpAvg: method = ui->radioButton_2; instrument = ui->radio_GDP; break;
    case KindMarineCsem: method = ui->radioButton_3; break;
    case KindImp: method = ui->radioButton_4; break;
    case KindMarineMt: method = ui->radioButton_5; break;
    default: return;
    }
    if (instrument)
        instrument->setChecked(true);
    method->setChecked(true);
    for (QRadioButton *other : methods)
        if (other != method)
            other->setChecked(false);
}

void WizardPage_DataType::applyTypeDefaults(int kind, DataWizardSettings &settings)
{
    switch (kind) {
    case KindEdi:
        settings.D1Type = KindEdi;
        settings.D2Type = 0;
        settings.D2FileName.clear();
        settings.D3Angle = 0.0;
        settings.D3DataType = 1; // PLT files
        settings.D3DtType = 33;  // full impedance
        settings.D3RotateIndex = 1;
        break;
    case KindLangfang:
    case KindV8:
    case KindGdpAvg:
    case KindImp:
        settings.D1Type = kind;
        settings.D2Type = 0;
        settings.D2FileName.clear();
        settings.D3Angle = 0.0;
        settings.D3RotateIndex = 0;
        settings.D3DtType = 2; // Ex only
        settings.D3DataType = 0;
        break;
    default:
        // The marine kinds cannot be taken: the kind in force stays.
        break;
    }
    if (Wizard_DataImport *w = dataWizard())
        w->clearData();
}

void WizardPage_DataType::setInstrumentsEnabled(bool enabled)
{
    ui->radio_GDP->setEnabled(enabled);
    ui->radio_Langf->setEnabled(enabled);
    ui->radio_v8->setEnabled(enabled);
}

void WizardPage_DataType::takeKind(int kind)
{
    m_kind = kind;
    if (Wizard_DataImport *w = dataWizard())
        applyTypeDefaults(kind, w->m_settings);
}

// The method buttons other than ground controlled source disable the
// instrument buttons; a click on the kind in force does nothing.
void WizardPage_DataType::chooseMethod(int kind)
{
    if (m_kind == kind)
        return;
    takeKind(kind);
    setInstrumentsEnabled(false);
    syncRadioButtons();
}

void WizardPage_DataType::chooseInstrument(int kind)
{
    if (m_kind == kind)
        return;
    takeKind(kind);
    syncRadioButtons();
}

void WizardPage_DataType::on_radioButton_clicked()
{
    chooseMethod(KindEdi);
}

void WizardPage_DataType::on_radio_GDP_clicked()
{
    chooseInstrument(KindGdpAvg);
}

void WizardPage_DataType::on_radio_Langf_clicked()
{
    chooseInstrument(KindLangfang);
}

void WizardPage_DataType::on_radio_v8_clicked()
{
    chooseInstrument(KindV8);
}

// Ground controlled source always starts with the V8 instrument, even when
// GDP or Langfang was in force.
void WizardPage_DataType::on_radioButton_2_clicked(bool checked)
{
    takeKind(KindV8);
    setInstrumentsEnabled(checked);
    syncRadioButtons();
}

// For the marine kinds the defaults leave D1Type alone, so the check marks
// go back to the kind in force; only the data set is emptied.
void WizardPage_DataType::on_radioButton_3_clicked(bool)
{
    chooseMethod(KindMarineCsem);
}

void WizardPage_DataType::on_radioButton_4_clicked(bool)
{
    chooseMethod(KindImp);
}

void WizardPage_DataType::on_radioButton_5_clicked(bool)
{
    chooseMethod(KindMarineMt);
}
