// The five survey records and the data set they form.
//
// A transmitter (define_Gs) radiates at frequencies (define_Ps), receivers
// (define_Rx) record it, and each measurement (define_Data) is one frequency
// of one transmitter at one receiver, its values the components of a data
// type (define_Dt). A data set is the five vectors, always in the order
// transmitters, frequencies, receivers, data types, measurements. The id of a
// transmitter, frequency, receiver or measurement is its index in its vector
// (a record appended takes the size before the append); the dtid of a
// measurement is a data-type code, not an index.
//
// Coordinates are metres in the survey's plane frame, x north and y east.
// Stream forms are written with the caller's stream, which is always set to
// little-endian byte order and QDataStream::Qt_4_8.
#pragma once

#include <QDataStream>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QMetaType>

#include <limits>

struct define_Gs {
    qint16 gsid = 0;
    double x = 10000.0;
    double y = 0.0;
    double z = 0.0;
    double angle1 = 0.0;   // roll
    double angle2 = 0.0;   // dip
    double angle3 = 0.0;   // azimuth
    double txlx = 1000.0;  // length of the source
    double txly = 0.0;     // width of the source
    QString flag = QStringLiteral("2");  // work method: decimal kind-of-data code
    QString name = QStringLiteral("Gs1");
};

struct define_Ps {
    qint16 psid = 0;
    qint16 gsid = 0;
    double freq = 1.0;  // as the reader stores it (EDI and Langfang: the period)
    double moment = 1.0;
    double phase = 0.0;
    qint16 npol = 1;
    QString res = QStringLiteral("2");
};

struct define_Rx {
    qint16 rxid = 0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    QString name = QStringLiteral("S1");
    QString res = QStringLiteral("L1");
    // The longitude in degrees the reader placed the site from (EDI sites);
    // NaN when it had none. Carried with the record for the checks of the
    // loaded sites, in no stream form and no written file.
    double longitude = std::numeric_limits<double>::quiet_NaN();
};

struct define_Dt {
    qint16 dtid = 0;
    QString name;
    qint16 ncomp = 0;
    QString head[12];
    QString unit[12];
    QString res;
};

struct define_Data {
    qint16 did = 0;
    qint16 psid = 0;
    qint16 rxid = 0;
    qint16 dtid = 0;
    qint16 mask = 0;
    QString res = QStringLiteral("UNKNOWN");
    double angle1 = 0.0;
    double angle2 = 0.0;
    double angle3 = 0.0;
    double value[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    double err[12] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // Carried with the record, never filled by the system and in no stream form.
    QStringList extraTexts;
    QVector<double> extraValues;
};

// Writes a transmitter: gsid, x, y, z, angle1..3, txlx, txly, flag, name.
// There is deliberately no reading operator; the stash reader reads the
// fields one by one.
QDataStream &operator<<(QDataStream &out, const define_Gs &gs);

// Writes or reads a measurement: did, psid, rxid, dtid, mask, angle1..3,
// twelve (value, err) pairs, then res. Reading leaves the two extra lists alone.
QDataStream &operator<<(QDataStream &out, const define_Data &data);
QDataStream &operator>>(QDataStream &in, define_Data &data);

// Every field is a number or an implicitly shared Qt value, so the records
// may be moved in memory: vectors of them grow without copying each one.
Q_DECLARE_TYPEINFO(define_Gs, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(define_Ps, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(define_Rx, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(define_Dt, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(define_Data, Q_MOVABLE_TYPE);

Q_DECLARE_METATYPE(define_Rx)
Q_DECLARE_METATYPE(define_Gs)
