// Options of the GDP AVG import, page 9 (not built yet: a stand-in page).
#pragma once

#include "placeholderpages.h"

class WizardPage_AvgType : public PlaceholderPage {
    Q_OBJECT

public:
    explicit WizardPage_AvgType(QWidget *parent = nullptr);
};
