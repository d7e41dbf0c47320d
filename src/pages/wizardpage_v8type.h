// Options of the V8 import, page 4 (not built yet: a stand-in page).
#pragma once

#include "placeholderpages.h"

class WizardPage_V8Type : public PlaceholderPage {
    Q_OBJECT

public:
    explicit WizardPage_V8Type(QWidget *parent = nullptr);
};
