// Data page of the .imp import, page 8 (not built yet: a stand-in page).
#pragma once

#include "placeholderpages.h"

class WizardPage_ImpData : public PlaceholderPage {
    Q_OBJECT

public:
    explicit WizardPage_ImpData(QWidget *parent = nullptr);
};
