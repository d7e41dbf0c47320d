// Page 9 of the wizard: the options of a GDP AVG import and its transmitters.
//
// AVG files carry no transmitter geometry, so the user enters the
// transmitters here; the GDP AVG data page takes this page's list on entry.
#pragma once

#include "optionspage.h"

#include <memory>

namespace Ui {
class WizardPage_AvgType;
}

class WizardPage_AvgType : public TransmitterOptionsPage {
    Q_OBJECT

public:
    explicit WizardPage_AvgType(QWidget *parent = nullptr);
    ~WizardPage_AvgType() override;

    void initializePage() override;
    QString emptyListMessage() const override;

private slots:
    void on_radio_typeEx_clicked();
    void on_radio_typeEx2_clicked();
    void on_radio_typeHy_clicked();
    void on_radio_typeZxy_clicked();
    void on_edit_angle_valueChanged(int v);

private:
    std::unique_ptr<Ui::WizardPage_AvgType> ui;
};
