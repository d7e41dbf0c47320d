// What the receiver map draws, in plot coordinates: the key (horizontal)
// axis carries the easting y, the value (vertical) axis the northing x, so
// north is up.
//
// The drawn receivers are those whose res text occurs in one of the filter
// texts (the paths loaded on a data page); an empty filter, or one that no
// receiver matches, draws all. A transmitter is a segment of length txlx
// through its centre at azimuth angle3 (degrees from north towards east).
// Transmitters are drawn unless the first one's flag contains "0" (a
// natural-field survey). The axes span 1.4 times the larger extent, starting
// a fifth of it below each minimum; an extent below 0.03 m (one site) counts
// as 100 m, and nothing drawn at all leaves the start extent of +-1e20.
#pragma once

#include "model/records.h"

#include <QString>
#include <QVector>

QVector<define_Rx> receiversToDraw(const QVector<define_Rx> &rx, const QVector<QString> &filter);

bool sourcesDrawn(const QVector<define_Gs> &gs);

struct MapSegment {
    double key1 = 0.0;
    double value1 = 0.0;
    double key2 = 0.0;
    double value2 = 0.0;
};
MapSegment sourceSegment(const define_Gs &gs);

struct MapExtent {
    double keyMin = 1e20;
    double keyMax = -1e20;
    double valueMin = 1e20;
    double valueMax = -1e20;
    void widen(double key, double value);
};

// Lower below upper on both axes.
struct MapRanges {
    double keyLower = 0.0;
    double keyUpper = 0.0;
    double valueLower = 0.0;
    double valueUpper = 0.0;
};
MapRanges mapRanges(const MapExtent &extent);
