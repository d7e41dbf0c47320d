/*
 * Runs the EDI Finish after the merge: it asks for the output, turns the merge by the settings'
 * rotation, angle, reference point and terrain file, hands it to the wizard and writes the files.
 * The user is told of a failed write, of left-out records and of success.
 */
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

bool runEdiFinish(QWidget *page, Wizard_DataImport *wizard, SurveySet merged, const QString &terrainFilePath)
{
    Dlg_Save dialog(wizard->defPath);
    QString impPath;
    if (!askFinishOutput(page, &dialog, FinishKind::Edi, merged.gs, true, &impPath))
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
    // The wizard takes the turned merge before the write, so a failed write still leaves it there.
    storeInWizard(merged, wizard);

    FinishFailure failure;
    NumberingDrops leftOut;
    if (!writeFinishOutput(impPath, merged, true, &points, &failure, &leftOut)) {
        tellFinish(page, finishFailureText(failure));
        return false;
    }
    tellLeftOut(page, leftOut);
    tellFinish(page, tr("Data File Writing OK!"));
    return true;
}
