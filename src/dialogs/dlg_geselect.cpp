#include "dlg_geselect.h"
#include "ui_dlg_geselect.h"

#include <QIcon>

Dlg_GeSelect::Dlg_GeSelect(QVector<define_Gs> sources, QString current, QWidget *parent)
    : QDialog(parent), ui(new Ui::Dlg_GeSelect)
{
    ui->setupUi(this);
    // Names need not be unique; the last one equal to the cell's text wins.
    int chosen = 0;
    for (int i = 0; i < sources.size(); ++i) {
        ui->comboBox->addItem(QIcon(), sources[i].name);
        if (sources[i].name == current)
            chosen = i;
    }
    ui->comboBox->setCurrentIndex(sources.isEmpty() ? -1 : chosen);
}

Dlg_GeSelect::~Dlg_GeSelect()
{
    delete ui;
}

int Dlg_GeSelect::selectedIndex() const
{
    return ui->comboBox->currentIndex();
}
