// Finish of the EDI data page with its dialogs: the tables merged, the
// output dialog, the rotations and terrain of the options, the .imp,
// "_Rx.txt" and "_Grd.txt" files, and the message that ends it. The steps
// themselves are in finishpipeline.h; this is where the user is asked and told.
#pragma once

#include "finishmessages.h"

#include <QString>
#include <QVector>

class QWidget;
class Wizard_DataImport;

// Runs the EDI Finish from the merge on: the output dialog, the rotations
// and the terrain, the files. Once an output is chosen the wizard's data set
// becomes the merge rotated and swapped, whether or not its files can be
// written; a cancelled dialog leaves it as it was. True when every file was
// written.
bool runEdiFinish(QWidget *page, Wizard_DataImport *wizard, SurveySet merged, const QString &terrainFilePath);
