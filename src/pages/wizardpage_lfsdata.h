// Data page of the Langfang import, page 7 (not built yet: a stand-in page).
#pragma once

#include "placeholderpages.h"

class WizardPage_LfsData : public PlaceholderPage {
    Q_OBJECT

public:
    explicit WizardPage_LfsData(QWidget *parent = nullptr);
};
