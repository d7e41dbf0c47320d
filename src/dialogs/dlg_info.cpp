/*
 * Fills a three-column, read-only table with a header row, then one row per frequency holding its
 * ordinal, the frequency and the azimuth at the same index. The caller only shows the dialog.
 */
#include "dlg_info.h"
#include "ui_dlg_info.h"

#include "wizard/tabwidget_lfs.h"

#include <QHeaderView>

namespace {

QString infoNumber(double v)
{
    // Six significant digits, so 1234567.0 shows as "1.23457e+06".
    return QString::number(v, 'g', 6);
}

// Not enabled: the table shows as disabled and nothing can be selected or edited.
QTableWidgetItem *valueItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEditable);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

QTableWidgetItem *headItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    TabWidget_Lfs::setHeaderItemStyle(item);
    return item;
}

} // namespace

Dlg_Info::Dlg_Info(QVector<double> freqs, QVector<double> azimuths, QWidget *parent)
    : QDialog(parent), ui(new Ui::Dlg_Info)
{
    ui->setupUi(this);
    QTableWidget *t = ui->tableWidget;
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->setColumnCount(3);
    // There is one row more than there are frequencies, because row 0 holds the headers and value
    // i sits in row i + 1.
    t->setRowCount(freqs.size() + 1);
    t->setItem(0, 0, headItem(tr("序号")));
    t->setItem(0, 1, headItem(tr("频率")));
    t->setItem(0, 2, headItem(tr("方位角")));
    // Frequencies beyond the last azimuth keep their empty rows.
    const int rows = qMin(freqs.size(), azimuths.size());
    for (int i = 0; i < rows; ++i) {
        t->setItem(i + 1, 0, headItem(infoNumber(i + 1)));
        t->setItem(i + 1, 1, valueItem(infoNumber(freqs[i])));
        t->setItem(i + 1, 2, valueItem(infoNumber(azimuths[i])));
    }
}

Dlg_Info::~Dlg_Info()
{
    delete ui;
}
