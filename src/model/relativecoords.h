// Relative position of a grounded source wire to a straight survey line.
//
// Given the line's start S1 and end S2 and the wire's electrodes A and B, the
// layout is: the wire's midpoint M and three-dimensional length |AB|, the
// angle between wire and line, the plan distance r from M to the line (the
// transmitter-receiver distance), the distance s from S1 to the foot F of
// that perpendicular, and F itself.
//
// x is the horizontal and y the vertical plane coordinate, in whatever unit
// the user types; nothing is swapped. Slopes are dy / dx; a line or wire whose
// x extent is below 1e-5 takes the slope 999999, so a line or a wire along y
// is measured as a very steep one, and so is a zero-length line or wire (its
// results are finite: a zero-length line counts as running along y through
// S1). The angle is the acute angle between the two, 0 to 90 degrees. s is
// sqrt(|S1M|^2 - r^2) with |S1M| in three dimensions and carries no sign; the
// radicand, which rounding can push just below 0 when M lies on the line, is
// taken as 0. Coordinates that are not finite numbers count as 0, so no result
// is NaN or infinite for inputs of survey size.
#pragma once

#include <QString>

struct LayoutPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

struct RelativeLayout {
    LayoutPoint m;        // midpoint of the wire
    LayoutPoint f;        // foot of the perpendicular from M onto the line (z 0)
    double r = 0.0;       // plan distance from M to the line
    double s = 0.0;       // distance from S1 to the foot, along the line
    double angle = 0.0;   // degrees between wire and line, 0 to 90
    double ab = 0.0;      // wire length in three dimensions
};

// The slope substituted for a line or wire that runs (almost) along y.
constexpr double steepSlope = 999999.0;

RelativeLayout computeRelativeLayout(const LayoutPoint &s1, const LayoutPoint &s2, const LayoutPoint &a,
                                     const LayoutPoint &b);

// A typed coordinate: QString::toDouble of the text, 0 when the text is no
// number or names an infinite or undefined one ("inf", "nan").
double coordinateFromText(const QString &text);

// Axis ranges of the layout sketch, from the four input points only: each
// axis runs from its minimum - 0.01 S to its minimum + 1.01 S, S the larger of
// the x and y spans. Four coincident points take S = 1, so the ranges stay
// usable.
struct SketchRanges {
    double xLower = 0.0;
    double xUpper = 0.0;
    double yLower = 0.0;
    double yUpper = 0.0;
};
SketchRanges sketchRanges(const LayoutPoint &s1, const LayoutPoint &s2, const LayoutPoint &a,
                          const LayoutPoint &b);
