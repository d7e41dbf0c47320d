// The recovery file of the data-source page: a work-data message whose kind
// must be the kind in force, and the block of that kind a data page restores.
//
// The file is parsed as far as it goes: a file that is no such message keeps
// the fields read before the parser stopped, required fields are not checked
// and an unset field reads as its default, so the kind comparison decides.
#pragma once

#include "model/datawizardsettings.h"

#include <QString>
#include <QVector>

namespace project_workdata {
class WorkData;
}

// Reads the file into *work; false only when the file cannot be opened.
bool readRecoveryMessage(const QString &path, project_workdata::WorkData *work);

// The settings of an accepted recovery: the header of the kind's block
// (D1Type's) copied into the record, bIsRecover false and D2Type 1, so the
// data page restores on its next entry.
void takeRecoveryHeader(const project_workdata::WorkData &work, DataWizardSettings *settings);

// The sheet paths of the kind's block, their bytes taken as Latin-1
// characters; none without a message or without the block.
QVector<QString> restoredSheetPaths(const project_workdata::WorkData *work, int kind);
