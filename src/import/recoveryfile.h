// The recovery file of the data-source page: a work-data message whose kind
// must be the kind in force, and the block of that kind a data page restores.
//
// The file is parsed as far as it goes: a file that is no such message keeps
// the fields read before the parser stopped, required fields are not checked
// and an unset field reads as its default, so the kind comparison decides.
#pragma once

#include "datakinds.h"
#include "model/datawizardsettings.h"
#include "model/records.h"

#include <QString>
#include <QVector>

namespace project_workdata {
class WorkData;
}

struct StashTab;

// Reads the file into *work; false only when the file cannot be opened.
bool readRecoveryMessage(const QString &path, project_workdata::WorkData *work);

// The settings of an accepted recovery: the header of the kind's block
// (D1Type's) copied into the record, bIsRecover false and D2Type 1, so the
// data page restores on its next entry.
void takeRecoveryHeader(const project_workdata::WorkData &work, DataWizardSettings *settings);

// The sheet paths of the kind's block, their bytes taken as Latin-1
// characters; none without a message or without the block.
QVector<QString> restoredSheetPaths(const project_workdata::WorkData *work, int kind);

// The settings of an accepted stash: the stash's own record, so that the
// options page shows the stashed choices, except that D2FileName stays the
// chosen file and D2Type 1 with bIsRecover false leave the tabs to the data
// page's next entry.
void takeStashSettings(const DataWizardSettings &stashed, DataWizardSettings *settings);

// Whether the kind's options page keeps the transmitter list by hand (GDP
// AVG, Langfang): its files carry no transmitter geometry.
constexpr bool kindListsSources(int kind)
{
    return kind == KindLangfang || kind == KindGdpAvg;
}

// The transmitter list a stash's tabs were loaded with, as the options page
// lists it: each distinct transmitter once (findGsByGeometry), in tab order,
// its depth in the table turned back into an elevation. A transmitter keeps
// its id, which the tables' frequencies use, unless an earlier one of the
// list has it; it then gets one above every id of the list.
QVector<define_Gs> stashedSources(const QVector<StashTab> &tabs);
