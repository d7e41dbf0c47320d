// What every data page's Finish shares around the widget-free steps of
// import/finishpipeline.h: the texts of its failures, its information boxes
// and the hand-over of a data set to and from the wizard.
#pragma once

#include "import/finishpipeline.h"

#include <QString>

class QWidget;
class Wizard_DataImport;

// The information text for a failure of Finish, naming its file or its records.
QString finishFailureText(const FinishFailure &failure);

// The information box "信息" with the text and one OK button.
void tellFinish(QWidget *page, const QString &text);

// The wizard's data set as one set, and back.
SurveySet wizardSet(const Wizard_DataImport *wizard);
void storeInWizard(const SurveySet &set, Wizard_DataImport *wizard);
