#include "edifinish.h"

#include "dialogs/dlg_save.h"
#include "finishoverwrite.h"
#include "formats/edifile.h"
#include "wizard/wizard_dataimport.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("WizardPage_EdiData", text);
}

} // namespace

bool runEdiFinish(QWidget *page, Wizard_DataImport *wizard, const QVector<SurveySet> &tabs,
                  const QString &terrainFilePath)
{
    SurveySet merged = wizardSet(wizard);
    FinishFailure failure;
    const bool mergedAll = mergeTabs(tabs, temporaryTitles(FinishKind::Edi, tabs, merged.gs), &merged, &failure);
    storeInWizard(merged, wizard);
    if (!mergedAll) {
        tellFinish(page, finishFailureText(failure));
        return false;
    }
    if (merged.data.isEmpty())
        return false;
    if (!checkRecordLimits(merged, &failure)) {
        tellFinish(page, finishFailureText(failure));
        return false;
    }

    Dlg_Save dialog(wizard->defPath);
    const QString impPath = runFinishOutputDialog(page, &dialog, FinishKind::Edi, merged.gs);
    if (impPath.isEmpty())
        return false;

    const DataWizardSettings &s = wizard->m_settings;
    EdiFinishOptions options;
    options.rotateIndex = s.D3RotateIndex;
    options.coordDirIndex = s.D3CoordDirIndex;
    options.angle = s.D3Angle;
    options.lonRef = currentLonRef;
    options.latRef = currentLatRef;
    options.terrainPath = terrainFilePath;
    options.swapXY = dialog.isSwapXY();
    QVector<define_Rx> points;
    applyEdiFinish(&merged, options, &points);
    storeInWizard(merged, wizard);

    if (!writeFinishOutput(impPath, merged, true, &points, &failure)) {
        tellFinish(page, finishFailureText(failure));
        return false;
    }
    tellFinish(page, tr("Data File Writing OK!"));
    return true;
}
