// Options of the Langfang import, page 6 (not built yet: a stand-in page).
#pragma once

#include "placeholderpages.h"

class WizardPage_LfsType : public PlaceholderPage {
    Q_OBJECT

public:
    explicit WizardPage_LfsType(QWidget *parent = nullptr);
};
