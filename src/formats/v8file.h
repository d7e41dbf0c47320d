// Reader of V8 controlled-source (CSAMT) text files.
//
// The file is a sequence of marked sections: a title line holding "CSAMT",
// "<SURVEY INFORMATION>", a "<CHANNEL" section with the transmitter line
// ("tx") and one line per recording channel (14 values for an electric dipole,
// 9 for a magnetic sensor), "<DATA>", a ":TX" transmitter table (frequency,
// moment, -, phase in degrees per row), then one data block per channel headed
// by a "CH ID:" line, one row (f, amplitude, its error, phase, its error, in
// degrees) per transmitter-table row, the blocks closed by "<END>".
//
// Tolerated: any number of channels, table rows and blocks; a block cut short
// by the next "CH ID:" line, by "<END>" or by the end of the file keeps the
// rows it has. Missing values read as 0. A section missing ends the read with
// what was appended so far; a file without its two title lines or without a
// transmitter line gives nothing. Rows without a positive frequency give no
// frequency record and no measurement. Nothing is reported to the user; one
// line per receiver goes to standard output.
#pragma once

#include "model/records.h"

#include <QString>
#include <QVector>

// Appends the transmitter (unless an equal one is present), one receiver per
// channel, the frequencies not yet known for the transmitter and the
// measurements of the data type of the last entry of dt (2 Ex, 15 |Ex|,
// 11 Hy, 4 Zxy); then drops the receivers no measurement uses, keeping the
// others' ids.
void ReadV8File(QString path, QVector<define_Gs> *gs, QVector<define_Ps> *ps, QVector<define_Rx> *rx,
                QVector<define_Dt> dt, QVector<define_Data> *data);
