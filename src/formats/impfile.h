// The binary .imp file: the merged data set handed to the suite's modelling
// and inversion programs.
//
// Little-endian, int32 and IEEE binary64 only, no checksum, no trailer:
//   header        int32 version (1), nGs, nPs, nRx, nDt, nData
//   transmitter   int32 gsid+1, int32 flag; double x y z angle1 angle2 angle3 txlx txly
//   frequency     int32 psid+1, gsid+1; double freq, moment
//   receiver      int32 rxid+1, int32 L, L Latin-1 bytes of the name; double x y z
//   data type     int32 code
//   measurement   int32 did+1, psid+1, rxid+1, dtid, mask; ncomp x (double value, err)
// Ids go out as their unsigned 16-bit value plus one; ncomp is the component
// count of the built-in row of the code, so names, phases, angles and the
// texts of data types do not travel.
//
// Reading tolerates any bytes: a negative count reads nothing of its group,
// and the read ends, keeping every whole record read so far, at the first
// record the bytes left cannot hold. A file whose first data type the table
// does not know (code 0 after the look-up) reads as an empty data set.
#pragma once

#include "model/records.h"

#include <QString>
#include <QVector>

// Writes the data set, records in vector order. The file is replaced only
// once everything has been written; false when that failed (nothing is left
// behind then, and an existing file keeps its content).
bool WriteIMPFile(QString path, QVector<define_Gs> gss, QVector<define_Ps> pss, QVector<define_Rx> rxs,
                  QVector<define_Dt> dts, QVector<define_Data> data);

// Reads a file into the vectors, clearing them first unless append is set.
// A missing or unreadable file leaves the vectors as they are.
void ReadIMPFile(QString path, QVector<define_Gs> *gss, QVector<define_Ps> *pss, QVector<define_Rx> *rxs,
                 QVector<define_Dt> *dts, QVector<define_Data> *data, bool append);
