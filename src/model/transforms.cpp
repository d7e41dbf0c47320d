/*
 * Applies the whole-data-set coordinate operations in place through the pointed-to lists;
 * receiverCentre alone reads a copy and answers through its two pointers, and its centre is meant
 * to feed the rotations.
 */
#include "transforms.h"

#include "geometry.h"

#include <algorithm>
#include <utility>

void swapReceiverXY(QVector<define_Rx> *rxs)
{
    for (define_Rx &rx : *rxs)
        std::swap(rx.x, rx.y);
}

void swapSourceXY(QVector<define_Gs> *gss)
{
    for (define_Gs &gs : *gss)
        std::swap(gs.x, gs.y);
}

void receiverCentre(QVector<define_Rx> rxs, double *cx, double *cy)
{
    *cx = 0.0;
    *cy = 0.0;
    if (rxs.isEmpty())
        return;
    // Seeding the bounds from the first receiver rather than zero keeps a box away from the origin
    // right: x values 5 and 9 give centre 7.
    double minX = rxs.first().x, maxX = minX, minY = rxs.first().y, maxY = minY;
    for (const define_Rx &rx : qAsConst(rxs)) {
        minX = std::min(minX, rx.x);
        maxX = std::max(maxX, rx.x);
        minY = std::min(minY, rx.y);
        maxY = std::max(maxY, rx.y);
    }
    *cx = (minX + maxX) / 2.0;
    *cy = (minY + maxY) / 2.0;
}

void rotateSources(QVector<define_Gs> *gss, double cx, double cy, double angle)
{
    for (define_Gs &gs : *gss) {
        rotateAboutOrigin(cx, cy, angle, &gs.x, &gs.y);
        // An azimuth of 30 rotated by 10 becomes 20.
        gs.angle3 -= angle;
    }
}

void rotateReceivers(QVector<define_Rx> *rxs, double cx, double cy, double angle)
{
    for (define_Rx &rx : *rxs)
        rotateAboutOrigin(cx, cy, angle, &rx.x, &rx.y);
}
