#include "wizardpage_impdata.h"
#include "ui_wizardpage_impdata.h"

#include "wizard/tabwidget_lfs.h"

#include <QTabWidget>

WizardPage_ImpData::WizardPage_ImpData(QWidget *parent)
    : DataPageFrame(impDataProfile(), parent), ui(new Ui::WizardPage_ImpData)
{
    ui->setupUi(this);
    setUpFrame(ui->label, ui->tabWidget);
}

WizardPage_ImpData::~WizardPage_ImpData()
{
    delete ui;
}

bool WizardPage_ImpData::validatePage()
{
    return tabs()->count() > 0;
}

void WizardPage_ImpData::on_close_tabPage(int index, bool ask)
{
    closeTab(index, ask);
}

// Finish of .imp data.
bool WizardPage_ImpData::runFinish()
{
    return false;
}
