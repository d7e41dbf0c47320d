#include "wizardpage_lfsdata.h"
#include "ui_wizardpage_lfsdata.h"

#include "import/datafiles.h"
#include "wizard/tabwidget_lfs.h"

#include <QTabWidget>

WizardPage_LfsData::WizardPage_LfsData(QWidget *parent)
    : DataPageFrame(lfsDataProfile(), parent), ui(new Ui::WizardPage_LfsData)
{
    ui->setupUi(this);
    setUpFrame(ui->label, ui->tabWidget);
}

WizardPage_LfsData::~WizardPage_LfsData()
{
    delete ui;
}

DataPageFrame::PathCheck WizardPage_LfsData::checkChosenPath(const QString &path)
{
    QVector<QString> names, pNames, rNames;
    findLfsFilePairs(path, &names, &pNames, &rNames);
    return names.isEmpty() ? PathCheck::Skip : PathCheck::Take;
}

// Finish of Langfang data.
bool WizardPage_LfsData::runFinish()
{
    return false;
}
