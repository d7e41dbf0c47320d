// Stand-ins for the options pages that are not built yet.
//
// Each page class has its own header (wizardpage_<kind><type>.h) declaring
// it, so the wizard includes one header per page class; a real page replaces
// its header and its block in placeholderpages.cpp. A stand-in shows only its
// subtitle and lets the wizard move on.
#pragma once

#include <QString>
#include <QWizardPage>

class PlaceholderPage : public QWizardPage {
    Q_OBJECT

public:
    PlaceholderPage(const QString &subTitle, QWidget *parent);
};
