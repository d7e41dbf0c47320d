// Numeric helpers of the survey model: impedance-tensor rotation, error
// propagation from amplitude/phase to real/imaginary parts, the Gauss-Krueger
// projection on the Krasovsky ellipsoid, rotation about an origin,
// inverse-distance interpolation and the parsing of angle texts.
// Plane coordinates: x northing, y easting, metres.
#pragma once

#include <QString>

#include <complex>

// Rotates the tensor by angle (radians); all four results are computed from
// the values as passed in.
void rotateImpedance(std::complex<double> &zxx, std::complex<double> &zxy, std::complex<double> &zyx,
                     std::complex<double> &zyy, double angle);

// Errors of the real and imaginary parts of a complex quantity given by
// amplitude a (error b) and phase t in radians (error c).
void rotatedAmplitudes(double a, double b, double t, double c, double *realErr, double *imagErr);

// The same for the quotient numerator / denominator.
void rotatedAmplitudesOfPair(double a1, double da1, double p1, double dp1, double a2, double da2, double p2,
                             double dp2, double *realErr, double *imagErr);

// Northing x and easting y (no false easting) about the point's own
// projection meridian 6 trunc((lon + 3) / 6) - 3.
void gaussKrugerForward(double lon, double lat, double *x, double *y);

// Plane x (northing) and Y (easting plus the false easting of the reference
// zone, zone number times 1 000 000) of a point, projected about the
// meridian of the reference longitude's 6-degree zone (referenceMeridian),
// the point's longitude measured from it by longitudeDifference. The
// reference latitude plays no part.
void latLonToPlane(double lon, double lat, double lonRef, double latRef, double *x, double *y);

// The central meridian 6 n - 3 of the 6-degree zone n = floor(lonRef / 6) + 1
// that holds the reference longitude: 129 for 126.1, -117 for -117.5.
double referenceMeridian(double lonRef);

// Degrees east of the meridian `from` (negative west of it) the short way
// round, in [-180, 180): 242.5 lies -0.5 from -117, -179.5 lies 3.5 from 177.
// lon - from itself when that is in range. NaN when either is not finite.
double longitudeDifference(double lon, double from);

// How far the longitude lies from the reference longitude, east or west,
// in degrees from 0 to 180: the magnitude of longitudeDifference, across the
// antimeridian when that is shorter (-179 is 2 degrees from 179). NaN when
// either is not finite.
double longitudeSeparation(double lon, double lonRef);

// x and y replaced by their coordinates relative to (x0, y0), rotated by
// angle degrees: x' = cos a dx + sin a dy, y' = cos a dy - sin a dx.
void rotateAboutOrigin(double x0, double y0, double angle, double *x, double *y);

// Inverse-distance value at (x, y) from the k nearest of n points (k: the
// request raised to 8, at most n, 16 beyond 16 points); 0 when n is 0.
double interpolateIdw(const double *xs, const double *ys, const double *values, int n, double x, double y,
                      int exclude, int neighbours, int squaredDistance);

// Degrees from "D", "D:M" or "D:M:S"; minutes and seconds take the sign of
// the degrees part ("-0:30" is -0.5). A text without a part gives 0; of a
// text with more than three parts the first three are read.
double parseDegrees(QString text);
