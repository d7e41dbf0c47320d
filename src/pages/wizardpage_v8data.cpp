#include "wizardpage_v8data.h"
#include "ui_wizardpage_v8data.h"

#include "wizard/tableedit.h"
#include "wizard/tabwidget_lfs.h"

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

// Finish of V8 data.
bool WizardPage_V8Data::runFinish()
{
    return false;
}
