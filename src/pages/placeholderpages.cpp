#include "placeholderpages.h"

PlaceholderPage::PlaceholderPage(const QString &subTitle, QWidget *parent) : QWizardPage(parent)
{
    setSubTitle(subTitle);
}

// ---- WizardPage_V8Type ----

#include "wizardpage_v8type.h"

WizardPage_V8Type::WizardPage_V8Type(QWidget *parent) : PlaceholderPage(tr("V8 AVG格式数据类型选项"), parent) {}

// ---- end of WizardPage_V8Type ----

// ---- WizardPage_LfsType ----

#include "wizardpage_lfstype.h"

WizardPage_LfsType::WizardPage_LfsType(QWidget *parent) : PlaceholderPage(tr("廊坊所 Ex振幅/相位数据类型选项"), parent) {}

// ---- end of WizardPage_LfsType ----

// ---- WizardPage_AvgType ----

#include "wizardpage_avgtype.h"

WizardPage_AvgType::WizardPage_AvgType(QWidget *parent) : PlaceholderPage(tr("GDP AVG格式数据类型选项"), parent) {}

// ---- end of WizardPage_AvgType ----
