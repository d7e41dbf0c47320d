#include "optionspage.h"

#include "dialogs/dlg_gs.h"
#include "model/matching.h"
#include "wizard/wizard_dataimport.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>

#include <cmath>

namespace {

// The table's rows, top to bottom; dip and roll are shown only.
double define_Gs::*const rowField[8] = {&define_Gs::x,      &define_Gs::y,      &define_Gs::z,    &define_Gs::angle3,
                                        &define_Gs::angle2, &define_Gs::angle1, &define_Gs::txlx, &define_Gs::txly};

bool rowIsEditable(int row)
{
    return row != 4 && row != 5;
}

QString cellText(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

OptionsPage::OptionsPage(int dataPageId, QWidget *parent) : QWizardPage(parent), m_dataPageId(dataPageId) {}

void OptionsPage::chooseDataType(int code)
{
    if (!m_wizard)
        return;
    if (code != m_code && !m_wizard->confirmClearData(m_dataPageId)) {
        checkTypeRadio(m_code);
        return;
    }
    m_code = code;
    m_wizard->m_settings.D3DtType = code;
}

void OptionsPage::takeWizard()
{
    m_wizard = qobject_cast<Wizard_DataImport *>(wizard());
    if (m_wizard)
        m_code = m_wizard->m_settings.D3DtType;
}

void OptionsPage::setTypeRadios(QVector<TypeRadio> radios, QRadioButton *fallback, QSpinBox *angle)
{
    m_radios = radios;
    m_fallback = fallback;
    m_angle = angle;
}

void OptionsPage::checkTypeRadio(int code)
{
    QRadioButton *radio = m_fallback;
    for (const TypeRadio &r : qAsConst(m_radios))
        if (r.code == code)
            radio = r.radio;
    radio->setChecked(true);
    m_code = code;
}

void OptionsPage::enterOptions()
{
    takeWizard();
    if (!m_wizard)
        return;
    DataWizardSettings &s = m_wizard->m_settings;
    bool known = false;
    for (const TypeRadio &r : qAsConst(m_radios))
        known = known || r.code == s.D3DtType;
    if (known)
        checkTypeRadio(s.D3DtType);
    else if (s.D2Type == 0)
        takeCheckedType();
    // A recovery whose header carried an angle (D3RotateIndex not 0) shows
    // it too, and keeps it exactly until the user changes the shown value.
    showStoredAngle(s.D3RotateIndex != 0);
}

void OptionsPage::takeCheckedType()
{
    // In a new import a code of another kind (33 after an MT import) would
    // have the files read as a type this page does not even show: the
    // checked radio's code is the one in force. A recovery keeps the code of
    // its header.
    int code = m_code;
    for (const TypeRadio &r : qAsConst(m_radios))
        if (r.radio->isChecked())
            code = r.code;
    m_code = code;
    if (m_wizard)
        m_wizard->m_settings.D3DtType = code;
}

void OptionsPage::showStoredAngle(bool keepStored)
{
    if (!m_wizard || !m_angle)
        return;
    QSpinBox *angle = m_angle;
    const double stored = m_wizard->m_settings.D3Angle;
    const double whole = std::trunc(stored);
    // A stored value that is not a number shows as 0.
    const int shown = !(whole > 0) ? 0 : whole > 180 ? 180 : int(whole);
    if (keepStored && std::isfinite(stored)) {
        // Showing the value is no change of it: Finish turns the survey by
        // the stored angle, fraction and all, until the user sets another.
        const QSignalBlocker quiet(angle);
        angle->setValue(shown);
        return;
    }
    angle->setValue(shown);
    // The spin box reports no change when it already showed that value.
    if (m_entryStoresShownAngle || !std::isfinite(stored))
        storeAngle(angle->value());
}

void OptionsPage::storeAngle(int v)
{
    if (m_wizard)
        m_wizard->m_settings.D3Angle = v;
}

TransmitterOptionsPage::TransmitterOptionsPage(int dataPageId, QWidget *parent) : OptionsPage(dataPageId, parent) {}

void TransmitterOptionsPage::setListWidgets(QComboBox *combo, QPushButton *btnNew, QPushButton *btnDel,
                                            QTableWidget *table)
{
    m_combo = combo;
    m_btnNew = btnNew;
    m_btnDel = btnDel;
    m_table = table;
    m_btnDel->setEnabled(false);
    // One transmitter at a time: its column needs no title and takes the
    // width, and the eight rows share the height so that none hides below
    // the fold of the wizard's page.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    connect(m_table, &QTableWidget::itemClicked, this, &TransmitterOptionsPage::on_tabel_itemClicked);
    connect(m_table, &QTableWidget::itemChanged, this, &TransmitterOptionsPage::on_Item_Changed);
}

bool TransmitterOptionsPage::validatePage()
{
    if (m_gs.isEmpty()) {
        QMessageBox::information(this, tr("信息"), emptyListMessage(), QMessageBox::Ok);
        return false;
    }
    return true;
}

void TransmitterOptionsPage::clearList()
{
    m_gs.clear();
    m_combo->clear();
    // The ids given stay taken (m_nextGsid): the data page's tables may
    // still hold those transmitters. Nothing is left to delete, nor to show
    // or edit: the table goes back to its eight rows without a column, as
    // built, rather than show a transmitter that is no longer in the list.
    m_btnDel->setEnabled(false);
    m_table->setColumnCount(0);
}

void TransmitterOptionsPage::appendWizardTransmitters(bool skipListedIds)
{
    if (!m_wizard)
        return;
    QSet<qint16> listed;
    if (skipListedIds) {
        for (const define_Gs &gs : qAsConst(m_gs))
            listed.insert(gs.gsid);
    }
    for (const define_Gs &gs : qAsConst(m_wizard->m_gs)) {
        if (listed.contains(gs.gsid))
            continue;
        m_gs.append(gs);
        m_nextGsid = qMax<qint16>(m_nextGsid, qint16(gs.gsid + 1));
        m_combo->addItem(gs.name);
    }
    if (m_combo->count() > 0)
        m_combo->setCurrentIndex(0);
    m_btnDel->setEnabled(m_combo->count() > 0);
}

void TransmitterOptionsPage::showCells(const define_Gs &gs)
{
    // Filling the cells is no edit of the transmitter.
    const QSignalBlocker quiet(m_table);
    m_table->setColumnCount(1);
    for (int row = 0; row < 8; ++row) {
        auto *item = new QTableWidgetItem(cellText(gs.*rowField[row]));
        if (!rowIsEditable(row))
            item->setFlags(Qt::NoItemFlags);
        m_table->setItem(row, 0, item);
    }
}

void TransmitterOptionsPage::clearCells()
{
    const QSignalBlocker quiet(m_table);
    for (int row = 0; row < m_table->rowCount(); ++row)
        for (int column = 0; column < m_table->columnCount(); ++column)
            m_table->setItem(row, column, new QTableWidgetItem);
}

void TransmitterOptionsPage::on_combo_V8Source_currentIndexChanged(int index)
{
    if (index < 0 || index >= m_gs.size())
        return;
    showCells(m_gs.at(index));
}

void TransmitterOptionsPage::on_tabel_itemClicked(QTableWidgetItem *item)
{
    m_clickedText = item->text();
}

void TransmitterOptionsPage::on_Item_Changed(QTableWidgetItem *item)
{
    const int index = m_combo->currentIndex();
    if (m_combo->count() == 0 || index < 0 || index >= m_gs.size())
        return;
    const int row = item->row();
    if (row < 0 || row >= 8 || !rowIsEditable(row))
        return;
    define_Gs &gs = m_gs[index];
    bool ok = false;
    const double value = item->text().toDouble(&ok);
    if (!ok) {
        QMessageBox::information(this, tr("信息"), tr("无效的浮点数，请重新输入。"), QMessageBox::Ok);
        // The cell shows its transmitter's value again, whichever cell was
        // clicked last: an edit made with the keyboard is not the clicked one.
        const QSignalBlocker quiet(m_table);
        item->setText(cellText(gs.*rowField[row]));
        return;
    }
    gs.*rowField[row] = value;
}

void TransmitterOptionsPage::on_btn_new_clicked()
{
    Dlg_Gs dialog(m_gs);
    if (dialog.exec() != QDialog::Accepted)
        return;
    define_Gs gs = dialog.gsResult;
    int found = 0;
    if (findGsByGeometry(gs, m_gs, &found)) {
        QMessageBox::information(this, tr("信息"), tr("源信息已存在，请重新添加"), QMessageBox::Ok);
        return;
    }
    // After a deletion the count would repeat the id of a remaining
    // transmitter, and the largest id + 1 that of a deleted last one.
    for (const define_Gs &g : qAsConst(m_gs))
        m_nextGsid = qMax<qint16>(m_nextGsid, qint16(g.gsid + 1));
    gs.gsid = m_nextGsid++;
    gs.name = QString::number(m_wizard ? m_wizard->m_settings.D1Type : 0);
    m_gs.append(gs);
    if (m_wizard)
        m_wizard->m_gs.append(gs);
    m_combo->addItem(gs.name);
    m_combo->setCurrentIndex(m_combo->count() - 1);
    m_btnDel->setEnabled(true);
}

void TransmitterOptionsPage::on_btn_delSource_clicked()
{
    const int index = m_combo->currentIndex();
    if (index < 0 || index >= m_gs.size())
        return;
    if (QMessageBox::warning(this, tr("确认删除"), tr("是否确认删除当前几何源？"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    m_gs.removeAt(index);
    m_combo->removeItem(index);
    if (m_combo->count() == 0) {
        m_btnDel->setEnabled(false);
        clearCells();
        return;
    }
    on_combo_V8Source_currentIndexChanged(m_combo->currentIndex());
}
