/*
 * Chooses the receivers and transmitter segments the map draws and turns their extent into axis
 * ranges. A MapExtent widened with each drawn point gives mapRanges the minima and maxima it pads
 * into equal spans on both axes.
 */
#include "rxmapgeometry.h"

#include <algorithm>
#include <cmath>

QVector<define_Rx> receiversToDraw(const QVector<define_Rx> &rx, const QVector<QString> &filter)
{
    if (filter.isEmpty())
        return rx;
    QVector<define_Rx> drawn;
    for (const define_Rx &r : rx) {
        // A substring test: a receiver whose res is empty is contained in every filter text.
        const bool listed = std::any_of(filter.begin(), filter.end(),
                                        [&r](const QString &f) { return f.contains(r.res); });
        if (listed)
            drawn.append(r);
    }
    return drawn.isEmpty() ? rx : drawn;
}

bool sourcesDrawn(const QVector<define_Gs> &gs)
{
    return !gs.isEmpty() && !gs.first().flag.contains(QLatin1Char('0'));
}

MapSegment sourceSegment(const define_Gs &gs)
{
    const double theta = gs.angle3 / 180.0 * M_PI;
    // At angle3 90 the segment lies along the key (easting) axis: halfKey is txlx / 2 and
    // halfValue about 0.
    const double halfKey = std::sin(theta) * gs.txlx / 2.0;
    const double halfValue = std::cos(theta) * gs.txlx / 2.0;
    return {gs.y - halfKey, gs.x - halfValue, gs.y + halfKey, gs.x + halfValue};
}

void MapExtent::widen(double key, double value)
{
    keyMin = std::min(keyMin, key);
    keyMax = std::max(keyMax, key);
    valueMin = std::min(valueMin, value);
    valueMax = std::max(valueMax, value);
}

MapRanges mapRanges(const MapExtent &extent)
{
    double keySpan = extent.keyMax - extent.keyMin;
    double valueSpan = extent.valueMax - extent.valueMin;
    // A squared span below 0.001 is a span under about 0.0316.
    if (keySpan * keySpan < 0.001)
        keySpan = 100.0;
    if (valueSpan * valueSpan < 0.001)
        valueSpan = 100.0;
    const double span = std::max(keySpan, valueSpan);
    const double margin = span / 5.0;
    MapRanges r;
    r.keyLower = extent.keyMin - margin;
    // Example: key 0..50 and value 0..200 give span 200, margin 40, so key -40..240 and value
    // -40..240.
    r.keyUpper = extent.keyMin + span + margin;
    r.valueLower = extent.valueMin - margin;
    r.valueUpper = extent.valueMin + span + margin;
    // An extent never widened has spans of -2e20, giving lower 1.4e20 above upper -1.4e20; the
    // swap restores the order.
    if (r.keyLower > r.keyUpper)
        std::swap(r.keyLower, r.keyUpper);
    if (r.valueLower > r.valueUpper)
        std::swap(r.valueLower, r.valueUpper);
    return r;
}
