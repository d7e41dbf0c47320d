// Page 1 of the wizard: new data or the recovery of earlier work.
//
// Entering the page rebuilds the rest of the wizard: every page after this
// one is removed and the options and data pages of the chosen kind are added
// with their fixed ids. In restore mode Next checks the chosen file: it is
// read as a WorkData message and taken only when the message's kind is the
// chosen kind; the wizard then keeps the message and the settings take the
// header of the kind's block, for the data page to load the work later.
#pragma once

#include <QString>
#include <QWizardPage>

#include <memory>

namespace Ui {
class WizardPage_DataSource;
}

class Wizard_DataImport;

class WizardPage_DataSource : public QWizardPage {
    Q_OBJECT

public:
    explicit WizardPage_DataSource(QWidget *parent = nullptr);
    ~WizardPage_DataSource() override;

    void initializePage() override;
    bool validatePage() override;

    // Replaces the pages with ids 2 to 10 by fresh pages of the kind.
    void createTypePages(int kind);

private slots:
    void on_radio_RecoverData_toggled(bool checked);
    void on_radio_NewData_clicked();
    void on_radio_RecoverData_clicked();
    void on_btn_RecoverPath_clicked();

private:
    Wizard_DataImport *dataWizard();
    void setRecoverWidgetsEnabled(bool enabled);
    // Reads the file at m_path into a new message that the wizard keeps and,
    // when its kind matches, empties the wizard's data set and takes the
    // header of the kind's block (a stash's settings and transmitters).
    bool checkRecoveryFile();
    // Whether a recovery file passed the check and its data page has not
    // restored it yet: Next again after Back goes on with that recovery.
    bool recoveryInHand();

    std::unique_ptr<Ui::WizardPage_DataSource> ui;
    // On while restore is chosen and the chosen file has not passed the check.
    bool m_restore = false;
    QString m_path;
    Wizard_DataImport *m_wizard = nullptr;
};
