// Data page of the GDP AVG import, page 10 (not built yet: a stand-in page).
#pragma once

#include "placeholderpages.h"

class WizardPage_AvgData : public PlaceholderPage {
    Q_OBJECT

public:
    explicit WizardPage_AvgData(QWidget *parent = nullptr);
};
