// The work-data file: the system's own binary dump of one data set and a title.
//
// Little-endian QDataStream (version Qt 4.8): int32 magic 0xEFEF0001, the
// title, five int32 counts, then every transmitter, frequency, receiver, data
// type and measurement with every field the records carry, strings as a byte
// count (0xFFFFFFFF for a null string) and UTF-16 code units. A data set read
// back equals the one written, null strings included.
//
// Reading never trusts the file: the magic is not tested, a count that is
// zero or negative reads nothing, and a count larger than the records the
// file still holds (a short, cut or foreign file) ends the read at the first
// record that is not complete, keeping the records read before it. Nothing is
// allocated from a count or a string length the bytes left cannot hold.
#pragma once

#include "model/records.h"

#include <QString>
#include <QVector>

constexpr quint32 workDataMagic = 0xEFEF0001u;

// Creates or replaces the file. A file that cannot be written completely
// leaves the previous file (or none) in place; the result says whether the
// file was written.
bool WriteWorkDataFile(QString path, QVector<define_Gs> gs, QVector<define_Ps> ps,
                       QVector<define_Rx> rx, QVector<define_Dt> dt, QVector<define_Data> data,
                       QString title);

// Reads the file into the vectors: cleared first unless append is set, in
// which case the file's records follow the existing ones unchanged, ids
// included. The title is replaced by the file's (empty when the file cannot be
// read). The result is true when the file was opened and read to its end.
bool ReadWorkDataFile(QString path, QVector<define_Gs> *gs, QVector<define_Ps> *ps,
                      QVector<define_Rx> *rx, QVector<define_Dt> *dt, QVector<define_Data> *data,
                      QString *title, bool append);

// Without merge exactly ReadWorkDataFile without append. With merge the file's
// records are joined to the vectors: equal transmitters, frequencies,
// receivers and data types (the record-matching tests) are stored once, new
// ones take the next id, and every measurement is added with its frequency and
// receiver ids translated and the next did. Transmitters are equal only when
// their work methods (flags) are the same as well as their geometry.
bool MergeWorkDataFile(QString path, QVector<define_Gs> *gs, QVector<define_Ps> *ps,
                       QVector<define_Rx> *rx, QVector<define_Dt> *dt, QVector<define_Data> *data,
                       QString *title, bool merge);
