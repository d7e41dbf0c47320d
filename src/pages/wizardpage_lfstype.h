// Page 6 of the wizard: the options of a Langfang import and its transmitters.
//
// The R/P files carry no transmitter geometry, so the user enters the
// transmitters here; the Langfang data page takes this page's list on entry.
#pragma once

#include "optionspage.h"

#include <memory>

namespace Ui {
class WizardPage_LfsType;
}

class WizardPage_LfsType : public TransmitterOptionsPage {
    Q_OBJECT

public:
    explicit WizardPage_LfsType(QWidget *parent = nullptr);
    ~WizardPage_LfsType() override;

    void initializePage() override;
    QString emptyListMessage() const override;

private slots:
    void on_radio_typeEx_clicked();
    void on_radio_typeEx2_clicked();
    void on_edit_angle_valueChanged(int v);

private:
    std::unique_ptr<Ui::WizardPage_LfsType> ui;
};
