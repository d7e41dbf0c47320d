// Reader of magnetotelluric site files: EDI files and PLT files, which share
// one grammar.
#pragma once

#include "model/records.h"

#include <QString>
#include <QVector>

// Reference point of the plane projection of EDI sites (degrees). The table
// loader sets them from the settings before it reads a directory; the EDI
// Finish projects with them as well.
extern double currentLatRef;  // initially 40.0
extern double currentLonRef;  // initially 110.0

// Appends the site of one EDI or PLT file to the data set: one receiver
// (named by the file's name, its res the file's folder, the longitude it was
// placed from kept in its longitude), a frequency record (holding the
// period) for each frequency not yet known for the last transmitter, and one
// measurement per frequency with the impedance tensor in [V/m]/[T]. The last data type (33 full tensor or 34 off-diagonal
// part, its res the line azimuth in degrees) says what the measurements hold;
// an empty dt gets the built-in row 33 and an empty gs a natural-field
// source. Nothing is removed and nothing is reported; a few progress lines
// go to standard output.
//
// rotateToAngle false: each tensor is rotated by minus the file's rotation
// angle of its frequency; true: by the data type's angle minus it.
void ReadEDIFile(const QString &path, QVector<define_Gs> *gs, QVector<define_Ps> *ps, QVector<define_Rx> *rx,
                 QVector<define_Dt> *dt, QVector<define_Data> *data, bool rotateToAngle);

// Reads the files in the order given into the data set, with the same result
// as ReadEDIFile called for each path in turn (the duplicate test of a site
// and the frequency records see every file before it). The files are parsed
// on up to threads threads (0: a few, as the machine has cores) and added on
// the calling thread; the reference point is the one in force at the call.
// The names of the files skipped because their site lies within 1 m of a
// receiver already in the set are appended to repeatedSites, in file order.
void ReadEDIFiles(const QVector<QString> &paths, QVector<define_Gs> *gs, QVector<define_Ps> *ps,
                  QVector<define_Rx> *rx, QVector<define_Dt> *dt, QVector<define_Data> *data, bool rotateToAngle,
                  int threads = 0, QVector<QString> *repeatedSites = nullptr);
