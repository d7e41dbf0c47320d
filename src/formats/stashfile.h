// The stash file (".@"): work in progress on a data page put aside, the
// wizard's settings record and every tab's data set, to be taken up again
// when the wizard restores earlier work.
//
// Layout, little-endian, Qt 4.8 stream encodings, no header, version or
// checksum: the settings record in its stream form; int32 tab count; per tab
// its path (text), then int32-counted lists of transmitters (gsid, x, y, z,
// angle1..3, txlx, txly, flag, name), frequencies (psid, gsid, freq, moment,
// phase, npol, res), data-type codes (int16 each), receivers (rxid, x, y, z,
// name, res) and measurements (the measurement stream form: ids, mask,
// angles, twelve value/error pairs, res). Texts are UTF-16 with a 32-bit byte
// count, 0xFFFFFFFF for a null text.
//
// Since the format carries nothing to recognise it by, the reader takes a
// file only when it is the layout exactly: every count non-negative and
// backed by the bytes left, every text a whole number of UTF-16 units inside
// the file, the bool a 0 or 1 byte, the kind of data one of 0..6, and no byte
// after the last tab. Anything else (a file cut at any byte, another kind of
// file) is "not a stash file": the reader then leaves its target untouched.
// Only the code of a data type is stored; reading gives the built-in table's
// row for it (the "UNKNOWN" row, keeping the stored code, when the table
// lacks the code), so component names a tab held apart from the table are
// not kept.
#pragma once

#include "model/surveyset.h"
#include "model/datawizardsettings.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// One tab: the file or directory its table was loaded from (empty for none)
// and the table's data set, ids as the table holds them.
struct StashTab {
    QString path;
    SurveySet set;
};

struct StashContents {
    DataWizardSettings settings;
    QVector<StashTab> tabs;  // in tab order
};

// The bytes of the stash file.
QByteArray encodeStash(const StashContents &stash);

// True, with *stash replaced, when bytes are a stash file; false, with
// *stash untouched, otherwise.
bool decodeStash(const QByteArray &bytes, StashContents *stash);

// Creates or replaces the file; false (the previous file, or none, left in
// place) when it cannot be written completely.
bool writeStash(const QString &path, const StashContents &stash);

// False, with *stash untouched, when the file cannot be read or is not a
// stash file.
bool readStash(const QString &path, StashContents *stash);
