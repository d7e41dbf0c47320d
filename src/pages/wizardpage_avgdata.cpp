#include "wizardpage_avgdata.h"
#include "ui_wizardpage_avgdata.h"

#include "wizard/tabwidget_lfs.h"

#include <QTabWidget>

WizardPage_AvgData::WizardPage_AvgData(QWidget *parent)
    : DataPageFrame(avgDataProfile(), parent), ui(new Ui::WizardPage_AvgData)
{
    ui->setupUi(this);
    setUpFrame(ui->label, ui->tabWidget);
}

WizardPage_AvgData::~WizardPage_AvgData()
{
    delete ui;
}

void WizardPage_AvgData::afterTabClosed(const QString &removedPath)
{
    Q_UNUSED(removedPath);
}

// Finish of GDP AVG data.
bool WizardPage_AvgData::runFinish()
{
    return false;
}
