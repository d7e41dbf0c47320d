/*
 * Sets up the GDP AVG options page on the shared options-page code: the constructor hands over the
 * four data-type radios with their codes, the azimuth spin box and the transmitter editor, and
 * every slot here only forwards its code or value.
 */
#include "wizardpage_avgtype.h"
#include "ui_wizardpage_avgtype.h"

#include "wizard/wizard_dataimport.h"

WizardPage_AvgType::WizardPage_AvgType(QWidget *parent)
    : TransmitterOptionsPage(10, parent), ui(new Ui::WizardPage_AvgType)
{
    ui->setupUi(this);
    setSubTitle(tr("GDP AVG格式数据类型选项"));
    // Checking Ex first matches m_code's starting value of 2.
    ui->radio_typeEx->setChecked(true);
    ui->edit_angle->setEnabled(true);
    // Entry stores the whole number shown, also when the spin box showed it already.
    m_entryStoresShownAngle = true;
    setTypeRadios({{2, ui->radio_typeEx}, {15, ui->radio_typeEx2}, {3, ui->radio_typeHy}, {4, ui->radio_typeZxy}},
                  ui->radio_typeZxy, ui->edit_angle);
    setListWidgets(ui->combo_V8Source, ui->btn_new, ui->btn_delSource, ui->tableWidget);
}

WizardPage_AvgType::~WizardPage_AvgType() = default;

QString WizardPage_AvgType::emptyListMessage() const
{
    return tr("请添加几何源！");
}

void WizardPage_AvgType::initializePage()
{
    enterOptions();
    if (!m_wizard)
        return;
    // A new import starts with no transmitter; a recovery shows the wizard's.
    clearList();
    // clearList runs first, so entering the page again rebuilds the list instead of appending the
    // wizard's transmitters a second time.
    if (m_wizard->m_settings.D2Type != 0)
        appendWizardTransmitters();
}

void WizardPage_AvgType::on_radio_typeEx_clicked()
{
    chooseDataType(2);
}

void WizardPage_AvgType::on_radio_typeEx2_clicked()
{
    chooseDataType(15);
}

void WizardPage_AvgType::on_radio_typeHy_clicked()
{
    chooseDataType(3);
}

void WizardPage_AvgType::on_radio_typeZxy_clicked()
{
    chooseDataType(4);
}

void WizardPage_AvgType::on_edit_angle_valueChanged(int v)
{
    storeAngle(v);
}
