/*
 * Runs the MT/AMT data page on top of DataPageFrame. It checks each chosen directory for files of
 * the selected type, refuses tables without impedances, and after each run reports the sites far
 * from the projection meridian and the files skipped as repeated sites. Three coordinate
 * calculations are offered in the table menu and on Ctrl+M, Ctrl+F and Ctrl+B. Finish merges the
 * tabs through mergeForFinish and hands the set and the chosen terrain file to runEdiFinish.
 */
#include "wizardpage_edidata.h"
#include "ui_wizardpage_edidata.h"

#include "edifinish.h"
#include "import/datafiles.h"
#include "model/geometry.h"
#include "wizard/tableedit.h"
#include "wizard/tabwidget_edi.h"
#include "wizard/tabwidget_lfs.h"
#include "wizard/wizard_dataimport.h"

#include <QAction>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace {

// The plane frame holds to about a centimetre within this many degrees of
// its central meridian and means nothing far beyond it.
const double trustedLongitudeRange = 6.0;
// Lines a message names; more are shown as one line "……".
const int namedLines = 20;

// One information box: the head, then the lines, the first namedLines of
// them and "……" for the rest. Nothing when there is no line.
void showNamedLines(QWidget *parent, const QString &head, const QStringList &lines)
{
    // An empty list shows no box at all, so a run with nothing to report stays silent.
    if (lines.isEmpty())
        return;
    // With 25 lines, mid keeps the first 20 and the other five become one "……" line; with exactly
    // 20 nothing is added.
    QStringList shown = lines.mid(0, namedLines);
    if (lines.size() > namedLines)
        shown << QStringLiteral("……");
    QMessageBox::information(parent, WizardPage_EdiData::tr("信息"),
                             head + QLatin1Char('\n') + shown.join(QLatin1Char('\n')), QMessageBox::Ok);
}

} // namespace

WizardPage_EdiData::WizardPage_EdiData(QWidget *parent)
    : DataPageFrame(ediDataProfile(), parent), ui(new Ui::WizardPage_EdiData)
{
    ui->setupUi(this);
    setUpFrame(ui->label, ui->tabWidget);
    m_actMid = new QAction(tr("中点平均"), this);
    m_actMid->setShortcut(QKeySequence(QStringLiteral("Ctrl+M")));
    connect(m_actMid, &QAction::triggered, this, &WizardPage_EdiData::on_popmenu_cal_mid);
    m_actFore = new QAction(tr("向后差计算"), this);
    m_actFore->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    connect(m_actFore, &QAction::triggered, this, &WizardPage_EdiData::on_popmenu_cal_fore);
    m_actBack = new QAction(tr("向前差计算"), this);
    m_actBack->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
    connect(m_actBack, &QAction::triggered, this, &WizardPage_EdiData::on_popmenu_cal_back);
    // With WidgetShortcut a key acts only while the widget the action is added to has focus, not
    // anywhere in the wizard; pageKey maps the same letters.
    for (QAction *a : {m_actMid, m_actFore, m_actBack})
        a->setShortcutContext(Qt::WidgetShortcut);
}

WizardPage_EdiData::~WizardPage_EdiData()
{
    delete ui;
}

DataPageFrame::PathCheck WizardPage_EdiData::checkChosenPath(const QString &path)
{
    // A directory without a file of the chosen kind ends the run.
    const int fileType = m_wizard ? m_wizard->m_settings.D3DataType : 0;
    // The stored file-type setting (0 for EDI, 1 for PLT, as the options page stores it; 0 without
    // a wizard) is what listEdiFiles looks for, so a directory holding only the other type counts
    // as empty.
    return TabWidget_Edi::listEdiFiles(path, fileType).isEmpty() ? PathCheck::EndRun : PathCheck::Take;
}

bool WizardPage_EdiData::acceptsTable(TabWidget_Lfs *table)
{
    // An empty m_data means the table holds no impedance; the answer to the Yes/No warning is not
    // read, and the table is refused either way.
    if (!table->m_data.isEmpty())
        return true;
    QMessageBox::warning(this, QStringLiteral("Waring...."),
                         QStringLiteral("No valid data or data in EDI does not contains impedence!"),
                         QMessageBox::Yes | QMessageBox::No);
    return false;
}

void WizardPage_EdiData::afterAddRun(const QVector<TabWidget_Lfs *> &made)
{
    if (!m_wizard)
        return;
    // The frame's meridian, not the reference itself, which may lie 3
    // degrees from it.
    const double meridian = referenceMeridian(m_wizard->m_settings.lonref);
    // Sites are checked table by table; a far site stays loaded and is only named, with its
    // longitude to six decimals, so 124.2 shows as "124.200000".
    QStringList far, repeated;
    for (const TabWidget_Lfs *table : made) {
        for (const define_Rx &rx : table->m_rx) {
            // A site exactly at the limit is still trusted.
            if (longitudeSeparation(rx.longitude, meridian) > trustedLongitudeRange)
                far << rx.name + QStringLiteral("  ") + QString::number(rx.longitude, 'f', 6);
        }
        // Repeated sites are gathered from every table of the run, so the second box lists the
        // skipped files of all of them together.
        for (const QString &name : table->repeatedSites)
            repeated << name;
    }
    showNamedLines(this, tr("以下测点距投影中央经线超过6度，平面坐标不可信，请检查参考点或数据文件："), far);
    showNamedLines(this, tr("以下文件的测点与已加载的测点位置相同（相距不足1米），未加载："), repeated);
}

void WizardPage_EdiData::afterRestore()
{
    // The next file dialog opens in the directory of the first restored path; with no path the
    // default directory stays as it was.
    if (!paths().isEmpty())
        m_wizard->defPath = fileDirectory(paths().first());
}

QList<QAction *> WizardPage_EdiData::menuEntriesBeforeCopy() const
{
    return {m_actMid, m_actFore, m_actBack};
}

void WizardPage_EdiData::pageKey(int key)
{
    // Keys other than M, F and B do nothing here.
    if (key == Qt::Key_M)
        on_popmenu_cal_mid();
    else if (key == Qt::Key_F)
        on_popmenu_cal_fore();
    else if (key == Qt::Key_B)
        on_popmenu_cal_back();
}

void WizardPage_EdiData::on_popmenu_cal_mid()
{
    // Each calculation works on the current tab's table, with the page passed along as the parent
    // widget.
    TableEdit::calculate(currentTable(), TableTools::Calculation::MidPoint, this);
}

void WizardPage_EdiData::on_popmenu_cal_fore()
{
    TableEdit::calculate(currentTable(), TableTools::Calculation::Forward, this);
}

void WizardPage_EdiData::on_popmenu_cal_back()
{
    TableEdit::calculate(currentTable(), TableTools::Calculation::Backward, this);
}

void WizardPage_EdiData::on_btn_save()
{
    const QString dir = m_wizard ? m_wizard->defPath : QString();
    // A cancelled dialog returns an empty string, which replaces any earlier choice.
    terrainFilePath = QFileDialog::getOpenFileName(this, tr("请选择地形文件"), dir);
}

bool WizardPage_EdiData::runFinish()
{
    Wizard_DataImport *w = m_wizard ? m_wizard : qobject_cast<Wizard_DataImport *>(wizard());
    SurveySet merged;
    // The chain stops at the first failure: no wizard, a failed merge or a failed write each
    // return false before dropUnwrittenMerge.
    if (!w || !mergeForFinish(w, FinishKind::Edi, &merged) || !runEdiFinish(this, w, merged, terrainFilePath))
        return false;
    // Reached only after runEdiFinish succeeded, so a merge kept by an earlier failed Finish is
    // discarded only once the output is written.
    dropUnwrittenMerge();
    return true;
}
