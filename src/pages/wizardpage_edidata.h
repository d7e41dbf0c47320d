// Data page of the MT EDI/PLT import, page 3 (not built yet: a stand-in page).
#pragma once

#include "placeholderpages.h"

class WizardPage_EdiData : public PlaceholderPage {
    Q_OBJECT

public:
    explicit WizardPage_EdiData(QWidget *parent = nullptr);
};
