// The R/P file pair of the Langfang-institute instrument: the controlled-
// source data of one receiver site.
//
// Both files are white-space separated numbers read three at a time: the R
// file gives (frequency column, amplitude, amplitude error), the P file
// (frequency column, phase in degrees, phase error in degrees). Each triple's
// frequency is stored as the reciprocal of its first number. The P file lies
// beside the R file under the R file's name with its first character replaced
// by 'p' (rxy001.dat pairs with pxy001.dat).
//
// A frequency found in both files (within 0.01 relative to the sum) becomes a
// measurement A cos phi, A sin phi of the last receiver, transmitter and data
// type of the data set, A the amplitude times 1e-9. For the amplitude type 15
// the P file is not needed and every R triple becomes a measurement.
//
// Tolerated: any number of triples, any line ends (LF, CR LF, CR alone), a
// last line without a line end, a short last triple (its missing numbers
// read as 0). A token that is not a number reads as 0, so its triple gets
// an infinite frequency; such a triple, and one of a negative frequency,
// pairs with nothing and makes no record.
// Missing files or an empty transmitter, receiver or data-type vector leave
// the data set unchanged; nothing is reported to the user.
#pragma once

#include "model/records.h"

#include <QString>
#include <QVector>

// Appends frequency records and measurements for the pair of rPath.
void ReadLFSFiles(QString rPath, QVector<define_Gs> gss, QVector<define_Ps> *pss, QVector<define_Rx> rxs,
                  QVector<define_Dt> dts, QVector<define_Data> *data);

// The name of the receiver of the pair whose R file is rName: the R name,
// "_" and the last piece of the R name split at its lone characters (see
// filesuffix.h), so "rxy001.dat" names "rxy001.dat_dat". Chinese letters are
// word characters: "rxy01.数据" gives "rxy01.数据_数据".
QString lfsReceiverName(const QString &rName);
