// Page 4 of the wizard: the options of a V8 import. V8 files carry their
// transmitter electrodes themselves, so the page has no transmitter list.
#pragma once

#include "optionspage.h"

#include <memory>

namespace Ui {
class WizardPage_V8Type;
}

class WizardPage_V8Type : public OptionsPage {
    Q_OBJECT

public:
    explicit WizardPage_V8Type(QWidget *parent = nullptr);
    ~WizardPage_V8Type() override;

    void initializePage() override;
    bool validatePage() override;

private slots:
    void on_radio_typeEx_clicked();
    void on_radio_typeEx2_clicked();
    void on_radio_typeHy_clicked();
    void on_radio_typeZxy_clicked();
    void on_edit_angle_valueChanged(int v);

private:
    std::unique_ptr<Ui::WizardPage_V8Type> ui;
};
