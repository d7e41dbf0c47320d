// Page 2 of the wizard: the options of an MT EDI/PLT import.
//
// Every choice lives in the wizard's settings record and is written the
// moment it is made; the page keeps nothing of its own. Asking it for the
// next page also gives the wizard its one natural-field transmitter.
#pragma once

#include <QWizardPage>

#include <memory>

namespace Ui {
class WizardPage_EdiType;
}

class QLineEdit;
class Wizard_DataImport;

class WizardPage_EdiType : public QWizardPage {
    Q_OBJECT

public:
    explicit WizardPage_EdiType(QWidget *parent = nullptr);
    ~WizardPage_EdiType() override;

    void initializePage() override;
    bool validatePage() override;
    int nextId() const override;

private slots:
    void on_radio_filetype_edi_clicked();
    void on_radio_filetype_plt_clicked();
    void on_radio_datatype_all_clicked();
    void on_radio_datatype_master_clicked();
    void on_radio_ZtoNorth_clicked();
    void on_radio_ZtoLine_clicked();
    void on_radio_CoordtoNorth_clicked();
    void on_radio_CoordtoLine_clicked();
    void on_edit_angle_valueChanged(int v);
    void on_edit_latref_finished();
    void on_edit_lonref_finished();

private:
    void setAngleRowVisible(bool visible);
    void setHelpTexts();
    // Writes a reference coordinate typed into the edit, after asking when
    // EDI tables are loaded; a refusal shows the stored value again.
    void changeReference(QLineEdit *edit, double *stored);

    std::unique_ptr<Ui::WizardPage_EdiType> ui;
    Wizard_DataImport *m_wizard = nullptr;
    bool m_askingReference = false;
};
