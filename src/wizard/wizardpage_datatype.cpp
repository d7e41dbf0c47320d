#include "wizardpage_datatype.h"

WizardPage_DataType::WizardPage_DataType(QWidget *parent) : QWizardPage(parent)
{
    setSubTitle(tr("导入数据类型选项"));
}
