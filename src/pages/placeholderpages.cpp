/*
 * Gives the V8, Langfang, GDP AVG and .imp data pages one shared base that sets nothing but the
 * page subtitle; each constructor passes its own translated subtitle and the parent through.
 */
#include "placeholderpages.h"

PlaceholderPage::PlaceholderPage(const QString &subTitle, QWidget *parent) : QWizardPage(parent)
{
    // With no fields and no validatePage of its own, the page adds nothing for the wizard to check
    // before moving on.
    setSubTitle(subTitle);
}

// ---- WizardPage_V8Data ----

#include "wizardpage_v8data.h"

WizardPage_V8Data::WizardPage_V8Data(QWidget *parent) : PlaceholderPage(tr("V8 AVG格式数据导入及编辑"), parent) {}

// ---- end of WizardPage_V8Data ----

// ---- WizardPage_LfsData ----

#include "wizardpage_lfsdata.h"

WizardPage_LfsData::WizardPage_LfsData(QWidget *parent) : PlaceholderPage(tr("廊坊所 Ex振幅/相位数据导入及编辑"), parent) {}

// ---- end of WizardPage_LfsData ----

// ---- WizardPage_AvgData ----

#include "wizardpage_avgdata.h"

WizardPage_AvgData::WizardPage_AvgData(QWidget *parent) : PlaceholderPage(tr("GDP AVG格式数据导入及编辑"), parent) {}

// ---- end of WizardPage_AvgData ----

// ---- WizardPage_ImpData ----

#include "wizardpage_impdata.h"

WizardPage_ImpData::WizardPage_ImpData(QWidget *parent) : PlaceholderPage(tr("Quandrell标准格式数据导入"), parent) {}

// ---- end of WizardPage_ImpData ----
