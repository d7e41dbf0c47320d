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

// What a Finish says once its files are written when it left out records
// that name nothing: how many frequencies, and how many measurements (those
// of the frequencies left out included). Nothing when it left out none.
QString leftOutText(const NumberingDrops &leftOut);
void tellLeftOut(QWidget *page, const NumberingDrops &leftOut);

// The tables' data sets merged into the wizard's data set and into *merged
// (the pages that merge before the output dialog). False when Finish ends
// here: a temporary failed (the user is told) or the merge is not writable.
bool mergeTablesIntoWizard(QWidget *page, Wizard_DataImport *wizard, FinishKind kind, const QVector<SurveySet> &tabs,
                           SurveySet *merged);

// Whether a merge can go to the output dialog: false when it holds no
// measurement to write (nothing is said) or is over the record limits (the
// user is told).
bool mergeIsWritable(QWidget *page, const SurveySet &merged);

// The wizard's data set as one set, and back.
SurveySet wizardSet(const Wizard_DataImport *wizard);
void storeInWizard(const SurveySet &set, Wizard_DataImport *wizard);
