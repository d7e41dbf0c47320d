// Page 0 of the wizard: the kind of data to import.
//
// The choice is the wizard's D1Type. A change of kind resets the options that
// depend on it and empties the wizard's data set at once, before Next. The two
// marine kinds are offered but cannot be taken: a click on either empties the
// data set and puts the check marks back on the kind in force.
#pragma once

#include <QWizardPage>

#include <memory>

namespace Ui {
class WizardPage_DataType;
}

class Wizard_DataImport;
struct DataWizardSettings;

class WizardPage_DataType : public QWizardPage {
    Q_OBJECT

public:
    explicit WizardPage_DataType(QWidget *parent = nullptr);
    ~WizardPage_DataType() override;

    void initializePage() override;
    // Kinds 0, 1, 2, 3 and 5 pass; any other is refused with a box.
    bool validatePage() override;

    // Shows the wizard's kind in the buttons and makes it the page's kind.
    void syncRadioButtons();
    // Resets the settings for a new kind and empties the wizard's data set.
    void applyTypeDefaults(int kind, DataWizardSettings &settings);

private slots:
    void on_radioButton_clicked();
    void on_radio_GDP_clicked();
    void on_radio_Langf_clicked();
    void on_radio_v8_clicked();
    void on_radioButton_2_clicked(bool checked);
    void on_radioButton_3_clicked(bool checked);
    void on_radioButton_4_clicked(bool checked);
    void on_radioButton_5_clicked(bool checked);

private:
    Wizard_DataImport *dataWizard();
    void setInstrumentsEnabled(bool enabled);
    // Makes a clicked kind the page's kind and applies its defaults.
    void takeKind(int kind);
    void chooseMethod(int kind);
    void chooseInstrument(int kind);

    std::unique_ptr<Ui::WizardPage_DataType> ui;
    Wizard_DataImport *m_wizard = nullptr;
    int m_kind = 0;
};
