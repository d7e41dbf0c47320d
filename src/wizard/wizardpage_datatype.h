// Page 0 of the wizard: the kind of data to import.
#pragma once

#include <QWizardPage>

class WizardPage_DataType : public QWizardPage {
    Q_OBJECT

public:
    explicit WizardPage_DataType(QWidget *parent = nullptr);
};
