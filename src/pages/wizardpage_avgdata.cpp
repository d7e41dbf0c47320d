#include "wizardpage_avgdata.h"
#include "ui_wizardpage_avgdata.h"

#include "dialogs/dlg_save.h"
#include "finishmessages.h"
#include "finishoverwrite.h"
#include "wizard/tabwidget_lfs.h"
#include "wizard/wizard_dataimport.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QSet>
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
    if (!m_wizard || removedPath.isEmpty())
        return;
    // The wizard's measurements name the receivers of the merge a failed
    // Finish kept, not those the map or a later table put in its list.
    SurveySet *kept = unwrittenMerge();
    const QVector<define_Rx> &receivers = kept ? kept->rx : m_wizard->m_rx;
    // The AVG reader records a receiver's file by its name alone, so the
    // closed file's receivers are known by that name as well as by the path.
    const QString fileName = QFileInfo(removedPath).fileName();
    QSet<qint16> closed;
    for (const define_Rx &rx : receivers) {
        if (rx.res == removedPath || rx.res == fileName)
            closed.insert(rx.rxid);
    }
    if (closed.isEmpty())
        return;
    auto mask = [&closed](QVector<define_Data> *data) {
        for (define_Data &d : *data) {
            if (closed.contains(d.rxid))
                d.mask = 0;
        }
    };
    mask(&m_wizard->m_data);
    if (kept)
        mask(&kept->data);
}

// Finish of GDP AVG data: the output is asked for before anything changes,
// so a cancelled dialog leaves the wizard's data set as it was. Without a
// tab the set comes from setWithoutTabs: the merge a failed Finish kept,
// with the options page's transmitters it holds no copy of besides, or the
// wizard's own set with that page's transmitters, each once and as the
// tables hold them (depths), not with the wizard's transmitter list, which
// the receiver map fills with the tables' copies, once per table.
bool WizardPage_AvgData::runFinish()
{
    Wizard_DataImport *w = m_wizard ? m_wizard : qobject_cast<Wizard_DataImport *>(wizard());
    if (!w)
        return false;

    Dlg_Save dialog(w->defPath);
    QString impPath;
    if (!askFinishOutput(this, &dialog, FinishKind::Avg, w->m_gs, true, &impPath))
        return false;

    const QVector<SurveySet> tabs = tabSets();
    SurveySet merged = tabs.isEmpty() ? setWithoutTabs(w) : wizardSet(w);
    FinishFailure failure;
    bool written = mergeTabs(tabs, temporaryTitles(FinishKind::Avg, tabs, merged.gs), &merged, &failure);
    // A failed step leaves the wizard holding the merge itself, not a set
    // already swapped and rotated, so Finish tried again (also without a
    // tab, from that set) writes what the first attempt should have.
    SurveySet output = merged;
    NumberingDrops leftOut;
    if (written)
        written = finishControlledSource(FinishKind::Avg, &output, w->m_settings.D3Angle, dialog.isSwapXY(), impPath,
                                         &failure, &leftOut);
    if (!written) {
        keepUnwrittenMerge(merged);
        storeInWizard(merged, w);
        tellFinish(this, finishFailureText(failure));
        return false;
    }
    storeInWizard(output, w);
    dropUnwrittenMerge();
    tellLeftOut(this, leftOut);
    return true;
}
