#include "edifinish.h"

#include "dialogs/dlg_save.h"
#include "finishoverwrite.h"
#include "formats/edifile.h"
#include "wizard/wizard_dataimport.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("WizardPage_EdiData", text);
}

QString recordsText(const QString &records)
{
    if (records == QLatin1String("transmitters"))
        return tr("发射源");
    if (records == QLatin1String("frequencies"))
        return tr("频率");
    if (records == QLatin1String("receivers"))
        return tr("测点");
    return tr("测量数据");
}

void storeInWizard(const SurveySet &set, Wizard_DataImport *w)
{
    w->m_gs = set.gs;
    w->m_ps = set.ps;
    w->m_rx = set.rx;
    w->m_dt = set.dt;
    w->m_data = set.data;
}

void tell(QWidget *page, const QString &text)
{
    QMessageBox::information(page, tr("信息"), text, QMessageBox::Ok);
}

} // namespace

QString finishFailureText(const FinishFailure &failure)
{
    switch (failure.kind) {
    case FinishFailure::WriteTemporary:
    case FinishFailure::WriteOutput:
        return tr("无法写入文件：\n%1\n数据未能完整保存。").arg(failure.file);
    case FinishFailure::ReadTemporary:
        return tr("无法读取文件：\n%1\n数据未能完整保存。").arg(failure.file);
    case FinishFailure::TooManyRecords:
        return tr("%1数目为 %2，超过文件格式允许的 65535 条，未写入任何文件。")
            .arg(recordsText(failure.records))
            .arg(failure.count);
    case FinishFailure::None:
        break;
    }
    return QString();
}

bool runEdiFinish(QWidget *page, Wizard_DataImport *wizard, const QVector<SurveySet> &tabs,
                  const QString &terrainFilePath)
{
    SurveySet merged{wizard->m_gs, wizard->m_ps, wizard->m_rx, wizard->m_dt, wizard->m_data};
    FinishFailure failure;
    const bool mergedAll = mergeTabs(tabs, temporaryTitles(FinishKind::Edi, tabs, merged.gs), &merged, &failure);
    storeInWizard(merged, wizard);
    if (!mergedAll) {
        tell(page, finishFailureText(failure));
        return false;
    }
    if (merged.data.isEmpty())
        return false;
    if (!checkRecordLimits(merged, &failure)) {
        tell(page, finishFailureText(failure));
        return false;
    }

    Dlg_Save dialog(wizard->defPath);
    QString impPath;
    do {
        if (dialog.exec() != QDialog::Accepted)
            return false;
        if (dialog.filePath().isEmpty())
            return false;
        impPath = finishOutputPath(dialog.filePath());
    } while (!confirmFinishOutputs(page, FinishKind::Edi, impPath, dialog.chosenPath(), merged.gs));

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
        tell(page, finishFailureText(failure));
        return false;
    }
    tell(page, tr("Data File Writing OK!"));
    return true;
}
