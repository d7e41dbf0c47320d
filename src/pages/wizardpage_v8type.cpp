/*
 * The V8 options page starts on Ex with code 2 and maps four radios to the data-type codes 2, 15,
 * 11 and 4, alongside the angle edit. Each radio click passes its code to chooseDataType, and each
 * angle change is stored at once. Entering the page loads the stored options, and validation
 * always lets the user go on.
 */
#include "wizardpage_v8type.h"
#include "ui_wizardpage_v8type.h"

#include "wizard/wizard_dataimport.h"

WizardPage_V8Type::WizardPage_V8Type(QWidget *parent) : OptionsPage(5, parent), ui(new Ui::WizardPage_V8Type)
{
    ui->setupUi(this);
    setSubTitle(tr("V8 AVG格式数据类型选项"));
    ui->radio_typeEx->setChecked(true);
    ui->edit_angle->setEnabled(true);
    ui->edit_angle->show();
    m_code = 2;
    setTypeRadios({{2, ui->radio_typeEx}, {15, ui->radio_typeEx2}, {11, ui->radio_typeHy}, {4, ui->radio_typeZxy}},
                  ui->radio_typeZxy, ui->edit_angle);
}

WizardPage_V8Type::~WizardPage_V8Type() = default;

void WizardPage_V8Type::initializePage()
{
    enterOptions();
}

bool WizardPage_V8Type::validatePage()
{
    return true;
}

void WizardPage_V8Type::on_radio_typeEx_clicked()
{
    chooseDataType(2);
}

void WizardPage_V8Type::on_radio_typeEx2_clicked()
{
    chooseDataType(15);
}

void WizardPage_V8Type::on_radio_typeHy_clicked()
{
    chooseDataType(11);
}

void WizardPage_V8Type::on_radio_typeZxy_clicked()
{
    chooseDataType(4);
}

void WizardPage_V8Type::on_edit_angle_valueChanged(int v)
{
    storeAngle(v);
}
