// Options of the MT EDI/PLT import, page 2 (not built yet: a stand-in page).
#pragma once

#include "placeholderpages.h"

class WizardPage_EdiType : public PlaceholderPage {
    Q_OBJECT

public:
    explicit WizardPage_EdiType(QWidget *parent = nullptr);
};
