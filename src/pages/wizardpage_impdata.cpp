#include "wizardpage_impdata.h"
#include "ui_wizardpage_impdata.h"

#include "dialogs/dlg_save.h"
#include "finishmessages.h"
#include "finishoverwrite.h"
#include "wizard/tabwidget_lfs.h"
#include "wizard/wizard_dataimport.h"

#include <QMessageBox>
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

// Finish of .imp data: the tables merged, the output dialog, one .imp file
// per work method and the receivers' "_Rx.txt".
//
// The tables' own data sets are never changed. The swap is applied to the
// merge, which equals swapping every table's receivers before merging (the
// merge joins receivers by distance), so a Finish repeated after a refusal or
// a failed write swaps exactly once when asked, whatever came before.
// Each temporary is titled by its own table's first transmitter, so Finish
// does not depend on the wizard's transmitter list (filled only by the map
// button). The merge runs before the output dialog, in a set of its own, so
// that the overwrite question knows the per-method files; a cancelled dialog
// leaves the wizard's data set as it was. Records of a damaged file that
// name no transmitter, frequency or receiver are left out of the files, and
// the user is told how many once they are written.
bool WizardPage_ImpData::runFinish()
{
    Wizard_DataImport *w = m_wizard ? m_wizard : qobject_cast<Wizard_DataImport *>(wizard());
    // The wizard's own accept is off the Finish button, so its check is made here.
    if (!w || !validatePage())
        return false;

    const QVector<SurveySet> sets = tabSets();
    SurveySet merged;
    FinishFailure failure;
    if (!mergeTabs(sets, temporaryTitles(FinishKind::Imp, sets, {}), &merged, &failure)
        || !checkRecordLimits(merged, &failure)) {
        tellFinish(this, finishFailureText(failure));
        return false;
    }
    const QStringList methods = methodFlags(merged.gs);
    // Measurements that all name nothing are none: no file would hold one.
    const bool measured = hasMeasurementsToWrite(merged);
    const bool writes = measured && !methods.isEmpty();

    Dlg_Save dialog(w->defPath);
    QString impPath;
    // Nothing to write: no question about files that will stay as they are.
    if (!askFinishOutput(this, &dialog, FinishKind::Imp, merged.gs, writes, &impPath))
        return false;

    if (dialog.isSwapXY())
        swapSetXY(&merged, false);
    storeInWizard(merged, w);
    if (merged.data.isEmpty())
        return false;
    // Without a transmitter no measurement has a source: the page says so.
    if (methods.isEmpty()) {
        tellFinish(this, tr("Gs Flags BAD"));
        return false;
    }
    if (!measured)
        return false;

    if (methods.size() > 1) {
        QMessageBox notice;
        notice.setText(tr("目前的数据来自不同工作类型，这些数据将被按照方法保存到不同的文件中."));
        notice.setStandardButtons(QMessageBox::Ok);
        notice.exec();
    }
    NumberingDrops leftOut;
    if (!writeImpOutput(impPath, merged, &failure, &leftOut)) {
        tellFinish(this, finishFailureText(failure));
        return false;
    }
    tellLeftOut(this, leftOut);
    return true;
}
