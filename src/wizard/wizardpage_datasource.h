// Page 1 of the wizard: new data or the recovery of earlier work.
#pragma once

#include <QWizardPage>

class WizardPage_DataSource : public QWizardPage {
    Q_OBJECT

public:
    explicit WizardPage_DataSource(QWidget *parent = nullptr);
};
