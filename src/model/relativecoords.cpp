/*
 * Places a source wire relative to a survey line from four points, turns typed text into
 * coordinates, and sizes the sketch axes. computeRelativeLayout takes the slopes of line and wire,
 * then derives the angle, the perpendicular distance r, the along-line distance s and the foot F
 * from the line's slope g and S1.
 */
#include "relativecoords.h"

#include <algorithm>
#include <cmath>

namespace {

double slopeOf(const LayoutPoint &from, const LayoutPoint &to)
{
    const double dx = to.x - from.x;
    // Below this x extent the fixed steep slope stands in, so no division by a near-zero dx
    // occurs.
    if (std::fabs(dx) < 1e-5)
        return steepSlope;
    return (to.y - from.y) / dx;
}

} // namespace

RelativeLayout computeRelativeLayout(const LayoutPoint &s1, const LayoutPoint &s2, const LayoutPoint &a,
                                     const LayoutPoint &b)
{
    RelativeLayout out;
    out.m.x = (a.x + b.x) * 0.5;
    out.m.y = (a.y + b.y) * 0.5;
    out.m.z = (a.z + b.z) * 0.5;
    out.ab = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));

    const double g = slopeOf(s1, s2);
    const double l = slopeOf(a, b);
    // The acute angle between the two directions: both terms of the tangent
    // are taken as magnitudes, so perpendicular slopes (1 + g l = 0) give 90
    // and equal slopes 0.
    out.angle = std::atan2(std::fabs(l - g), std::fabs(1.0 + g * l)) * 180.0 / M_PI;

    const LayoutPoint &m = out.m;
    // Plan distance from M to the line y - s1.y = g (x - s1.x), as |g x0 - y0 + c| / sqrt(1 +
    // g^2).
    out.r = std::fabs(g * s1.x - s1.y + m.y - g * m.x) / std::sqrt(1.0 + g * g);
    const double toMidpoint2 =
        (m.x - s1.x) * (m.x - s1.x) + (m.y - s1.y) * (m.y - s1.y) + (m.z - s1.z) * (m.z - s1.z);
    out.s = std::sqrt(std::max(0.0, toMidpoint2 - out.r * out.r));

    out.f.x = (m.x + g * (m.y - s1.y) + g * g * s1.x) / (1.0 + g * g);
    // F lies on the perpendicular from M, of slope -1/g; with g 0 the line is horizontal through
    // S1, so F takes S1's y instead of dividing by zero.
    out.f.y = g != 0.0 ? m.y - (out.f.x - m.x) / g : s1.y;
    out.f.z = 0.0;
    return out;
}

double coordinateFromText(const QString &text)
{
    const double v = text.toDouble();
    return std::isfinite(v) ? v : 0.0;
}

SketchRanges sketchRanges(const LayoutPoint &s1, const LayoutPoint &s2, const LayoutPoint &a,
                          const LayoutPoint &b)
{
    const LayoutPoint *points[] = {&s1, &s2, &a, &b};
    double xMin = s1.x, xMax = s1.x, yMin = s1.y, yMax = s1.y;
    for (const LayoutPoint *p : points) {
        xMin = std::min(xMin, p->x);
        xMax = std::max(xMax, p->x);
        yMin = std::min(yMin, p->y);
        yMax = std::max(yMax, p->y);
    }
    double span = std::max(xMax - xMin, yMax - yMin);
    // The negated test also takes a NaN span as no span.
    if (!(span > 0.0))
        span = 1.0;
    // Example: x spanning 0..10 and y 0..4 give S 10, so x runs -0.1..10.1 and y -0.1..10.1, one
    // scale on both axes.
    return {xMin - 0.01 * span, xMin + 1.01 * span, yMin - 0.01 * span, yMin + 1.01 * span};
}
