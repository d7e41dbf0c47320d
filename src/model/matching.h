// Equality tests between survey records, each with its own tolerance, and
// maintenance operations on a data set. Look-ups scan in vector order and the
// first record that passes wins; ids come from the matching record (read as
// unsigned 16 bits), only findDtIndex returns a position.
#pragma once

#include "records.h"

#include <QVector>

// psid of the first record of transmitter gsid whose frequency lies within
// 0.001 relative of freq; -1 when none.
int lookupPsId(double freq, int gsid, QVector<define_Ps> ps);

// x, y and z each closer than 0.00001.
bool isSamePosition(const define_Rx &a, const define_Rx &b);

// The first receiver within distance 1 (x, y, z): true and its rxid.
bool findRxByPosition(const define_Rx &rx, const QVector<define_Rx> &rxs, int *rxid);

// The first transmitter matching in position, angles and lengths (each group
// squared distance below 1): true and its gsid.
bool findGsByGeometry(define_Gs gs, QVector<define_Gs> gss, int *gsid);

// The first frequency of the same transmitter with
// |f1 - f2| / (f1 + f2) < 0.0001: true and its psid.
bool findPsByFrequency(define_Ps ps, QVector<define_Ps> pss, int *psid);

// The position of the first data type with the same code.
bool findDtIndex(define_Dt dt, QVector<define_Dt> dts, int *index);

// Negates z of every receiver and transmitter.
void negateElevations(QVector<define_Rx> *rxs, QVector<define_Gs> *gss);

// Removes the receivers no measurement refers to; nothing is renumbered.
void dropReceiversWithoutData(QVector<define_Rx> *rxs, QVector<define_Data> data);

// Every receiver's z from the terrain points by inverse squared distance
// over the 8 (or, beyond 16 points, 16) nearest. Without terrain points the
// receivers are left as they are.
void interpolateRxElevations(QVector<define_Rx> terrain, QVector<define_Rx> *rxs);
