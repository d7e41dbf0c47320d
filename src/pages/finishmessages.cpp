/*
 * Turns Finish outcomes into information boxes and moves data sets between the wizard and a page.
 * A merge starts from the wizard's own set and is stored back whether or not every table merged.
 * It is then checked for measurements and record limits before any output dialog.
 */
#include "finishmessages.h"

#include "wizard/wizard_dataimport.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("DataPageFrame", text);
}

// Maps the record name of a TooManyRecords failure to its display word; any other name,
// measurements included, gets the measurement word.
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
    // None has no text and falls through to the empty string.
    case FinishFailure::None:
        break;
    }
    return QString();
}

void tellFinish(QWidget *page, const QString &text)
{
    QMessageBox::information(page, tr("信息"), text, QMessageBox::Ok);
}

QString leftOutText(const NumberingDrops &leftOut)
{
    return tr("%1 个频点和 %2 条测量数据引用的发射源、频点或测点不存在，未写入文件。")
        .arg(leftOut.frequencies)
        .arg(leftOut.measurements);
}

void tellLeftOut(QWidget *page, const NumberingDrops &leftOut)
{
    // A Finish that left out no records shows no box.
    if (leftOut.any())
        tellFinish(page, leftOutText(leftOut));
}

SurveySet wizardSet(const Wizard_DataImport *w)
{
    return SurveySet{w->m_gs, w->m_ps, w->m_rx, w->m_dt, w->m_data};
}

void storeInWizard(const SurveySet &set, Wizard_DataImport *w)
{
    w->m_gs = set.gs;
    w->m_ps = set.ps;
    w->m_rx = set.rx;
    w->m_dt = set.dt;
    w->m_data = set.data;
}

bool mergeTablesIntoWizard(QWidget *page, Wizard_DataImport *wizard, FinishKind kind, const QVector<SurveySet> &tabs,
                           SurveySet *merged)
{
    *merged = wizardSet(wizard);
    FinishFailure failure;
    const bool mergedAll = mergeTabs(tabs, temporaryTitles(kind, tabs, merged->gs), merged, &failure);
    // The merge is stored before the failure test, so a failed temporary file still leaves the
    // partial merge in the wizard.
    storeInWizard(*merged, wizard);
    if (!mergedAll) {
        tellFinish(page, finishFailureText(failure));
        return false;
    }
    return mergeIsWritable(page, *merged);
}

bool mergeIsWritable(QWidget *page, const SurveySet &merged)
{
    // A merge without measurements ends Finish silently, before the limit test.
    if (!hasMeasurementsToWrite(merged))
        return false;
    FinishFailure failure;
    if (!checkRecordLimits(merged, &failure)) {
        tellFinish(page, finishFailureText(failure));
        return false;
    }
    return true;
}
