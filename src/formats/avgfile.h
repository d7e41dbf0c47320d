// Reader of GDP AVG files: the averaged controlled-source (CSAMT) data of one
// survey line as the GDP instrument's averaging program writes it.
//
// The file is a text header, ended by a line holding "++" or "--" (the dashed
// rule under the column heads) and optionally giving the dipole spacing in an
// "ASPACE=" line, then one data line per station and frequency with values in
// fixed columns: mask, station, frequency, -, -, E amplitude, E phase (mrad),
// H amplitude, H phase (mrad), -, -, %E, E phase error, %H, H phase error.
//
// Tolerated: any number of data lines, "XMTR" blocks between data lines,
// station texts that are not numbers (placed along the line by the dipole
// spacing). A file without the end-of-header line within its first 2000
// header lines is not an AVG file and gives nothing. Lines that cannot be
// data lines (fewer than 15 values, or no positive frequency) are skipped;
// their station texts still count among the stations met, so they do not
// move the stations after them that are placed by the spacing.
// Values that do not parse read as 0. Nothing is reported.
#pragma once

#include "model/records.h"

#include <QString>
#include <QVector>

// Appends one receiver per new station, one frequency record per frequency
// not yet known for the source (the gsid of the last transmitter in gs) and
// one measurement per data line in the data type of the last entry of dt.
// Nothing is appended when gs or dt is empty or the file is no AVG file.
void ReadAVGFile(QString path, QVector<define_Gs> gs, QVector<define_Ps> *ps, QVector<define_Rx> *rx,
                 QVector<define_Dt> dt, QVector<define_Data> *data);
