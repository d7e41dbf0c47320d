#include "wizardpage_lfsdata.h"
#include "ui_wizardpage_lfsdata.h"

#include "dialogs/dlg_save.h"
#include "finishmessages.h"
#include "finishoverwrite.h"
#include "import/datafiles.h"
#include "wizard/tabwidget_lfs.h"
#include "wizard/wizard_dataimport.h"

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

void WizardPage_LfsData::afterRestore()
{
    for (int i = 0; i < tabs()->count(); ++i) {
        if (TabWidget_Lfs *table = tableAt(i)) {
            for (define_Data &d : table->m_data)
                d.mask = 1;
        }
    }
}

// The R/P files carry no transmitter, so without one from the options page
// there is nothing to give the data a source and Finish does nothing. The
// tables are merged into the wizard before the output dialog opens, so a
// set without any measurement ends Finish before the user is asked for a
// name. A Finish cancelled there or failed at writing leaves the merge in
// the wizard, and the page keeps it: without tabs, Finish writes that merge
// as a Finish of the tables closed since would (with the transmitters its
// frequencies name, corrections on the options page included), whatever
// Back and Next, the receiver map or a directory loaded since put in the
// wizard's lists.
bool WizardPage_LfsData::runFinish()
{
    Wizard_DataImport *w = m_wizard;
    if (!w || w->m_gs.isEmpty())
        return false;

    SurveySet merged;
    if (!mergeForFinish(w, FinishKind::Lfs, &merged))
        return false;
    Dlg_Save dialog(w->defPath);
    QString impPath;
    if (!askFinishOutput(this, &dialog, FinishKind::Lfs, merged.gs, true, &impPath))
        return false;

    // The merge itself stays kept when a file cannot be written, not a set
    // already swapped and turned, so Finish tried again writes what the
    // first attempt should have.
    SurveySet output = merged;
    FinishFailure failure;
    NumberingDrops leftOut;
    if (!finishControlledSource(FinishKind::Lfs, &output, w->m_settings.D3Angle, dialog.isSwapXY(), impPath,
                                &failure, &leftOut)) {
        tellFinish(this, finishFailureText(failure));
        return false;
    }
    storeInWizard(output, w);
    dropUnwrittenMerge();
    tellLeftOut(this, leftOut);
    return true;
}
