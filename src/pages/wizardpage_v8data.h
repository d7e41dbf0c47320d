// Data page of the V8 import, page 5 (not built yet: a stand-in page).
#pragma once

#include "placeholderpages.h"

class WizardPage_V8Data : public PlaceholderPage {
    Q_OBJECT

public:
    explicit WizardPage_V8Data(QWidget *parent = nullptr);
};
