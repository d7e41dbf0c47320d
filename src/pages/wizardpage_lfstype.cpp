#include "wizardpage_lfstype.h"
#include "ui_wizardpage_lfstype.h"

#include "wizard/wizard_dataimport.h"

WizardPage_LfsType::WizardPage_LfsType(QWidget *parent)
    : TransmitterOptionsPage(7, parent), ui(new Ui::WizardPage_LfsType)
{
    ui->setupUi(this);
    ui->radio_typeEx->setChecked(true);
    m_code = 2;
    // Langfang data are Ex (2) or its amplitude |Ex| (15); any other code shows as |Ex|.
    setTypeRadios({{2, ui->radio_typeEx}, {15, ui->radio_typeEx2}}, ui->radio_typeEx2, ui->edit_angle);
    setSubTitle(tr("廊坊所 Ex振幅/相位数据类型选项"));
    setListWidgets(ui->combo_V8Source, ui->btn_new, ui->btn_delSource, ui->tableWidget);
}

WizardPage_LfsType::~WizardPage_LfsType() = default;

QString WizardPage_LfsType::emptyListMessage() const
{
    return tr("请添加源信息");
}

void WizardPage_LfsType::initializePage()
{
    takeWizard();
    if (!m_wizard)
        return;
    const DataWizardSettings &s = m_wizard->m_settings;
    checkTypeRadio(s.D3DtType == 2 ? 2 : 15);
    if (s.D2Type == 0)
        takeCheckedType();
    // A recovery shows the stash's transmitters, which the data-source page
    // put in the wizard's list. A new import keeps the page's own list as
    // the user left it: after Back to the data-source page, the tabs kept
    // there hold copies of it, and the wizard's list, emptied there, adds
    // nothing; a transmitter added here and listed there already is shown
    // once.
    const bool newImport = s.D2Type == 0;
    if (!newImport)
        clearList();
    appendWizardTransmitters(newImport);
    // Shown whatever D3RotateIndex holds.
    showStoredAngle();
}

void WizardPage_LfsType::on_radio_typeEx_clicked()
{
    chooseDataType(2);
}

void WizardPage_LfsType::on_radio_typeEx2_clicked()
{
    chooseDataType(15);
}

void WizardPage_LfsType::on_edit_angle_valueChanged(int v)
{
    storeAngle(v);
}
