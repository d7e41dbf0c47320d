/*
 * The V8 data page builds its tab frame from the V8 profile, adds two menu actions for a
 * coordinate shift, and finishes an import by merging its tabs into the wizard's data set and
 * writing the result. The shift amount lives in m_shiftAmount: the set action replaces it, and the
 * shift action or key S applies it to the current table. Finish stores the merge in the wizard
 * whether or not writing succeeded, then reports a failure or any left-out records.
 */
#include "wizardpage_v8data.h"
#include "ui_wizardpage_v8data.h"

#include "wizard/tableedit.h"
#include "dialogs/dlg_save.h"
#include "finishmessages.h"
#include "finishoverwrite.h"
#include "wizard/tabwidget_lfs.h"
#include "wizard/wizard_dataimport.h"

#include <QAction>
#include <QTabWidget>

WizardPage_V8Data::WizardPage_V8Data(QWidget *parent)
    : DataPageFrame(v8DataProfile(), parent), ui(new Ui::WizardPage_V8Data)
{
    ui->setupUi(this);
    setUpFrame(ui->label, ui->tabWidget);
    m_actSetShift = new QAction(tr("设置坐标平移量"), this);
    connect(m_actSetShift, &QAction::triggered, this, &WizardPage_V8Data::on_popmenu_set_shiftx);
    m_actShift = new QAction(tr("坐标平移"), this);
    m_actShift->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    connect(m_actShift, &QAction::triggered, this, &WizardPage_V8Data::on_popmenu_shift_x);
    // With the widget context, Ctrl+S fires only while a widget that holds the action has focus.
    for (QAction *a : {m_actSetShift, m_actShift})
        a->setShortcutContext(Qt::WidgetShortcut);
}

WizardPage_V8Data::~WizardPage_V8Data()
{
    delete ui;
}

QList<QAction *> WizardPage_V8Data::menuEntriesAfterCopy() const
{
    return {m_actSetShift, m_actShift};
}

bool WizardPage_V8Data::pageKeyWithoutClipboard(int key)
{
    // Any other key returns false and is left to the frame.
    if (key != Qt::Key_S)
        return false;
    on_popmenu_shift_x();
    return true;
}

void WizardPage_V8Data::on_popmenu_set_shiftx()
{
    m_shiftAmount = TableEdit::askShiftAmount(m_shiftAmount, this);
}

void WizardPage_V8Data::on_popmenu_shift_x()
{
    TableEdit::shift(currentTable(), m_shiftAmount, this);
}

void WizardPage_V8Data::afterRestore()
{
    m_shiftAmount = 0.0;
}

// Finish of V8 data: the output dialog comes first, so a cancel leaves the
// wizard's data set as it was; a merge without measurements ends silently.
bool WizardPage_V8Data::runFinish()
{
    Wizard_DataImport *w = m_wizard ? m_wizard : qobject_cast<Wizard_DataImport *>(wizard());
    if (!w)
        return false;
    Dlg_Save dialog(w->defPath);
    QString impPath;
    if (!askFinishOutput(this, &dialog, FinishKind::V8, w->m_gs, true, &impPath))
        return false;

    // The merge starts from the wizard's current set, so the tabs are added to what it already
    // holds.
    SurveySet merged = wizardSet(w);
    bool written = false;
    FinishFailure failure;
    NumberingDrops leftOut;
    const bool ok = finishV8Tabs(tabSets(), &merged, w->m_settings.D3Angle, dialog.isSwapXY(), impPath, &written,
                                 &failure, &leftOut);
    // Stored even when writing failed, so the wizard keeps what the merge reached.
    storeInWizard(merged, w);
    if (!ok) {
        tellFinish(this, finishFailureText(failure));
        return false;
    }
    tellLeftOut(this, leftOut);
    // Returns true only when a file was written.
    return written;
}
