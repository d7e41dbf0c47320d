// Numeric helpers of the survey model.
//
// Projection: the Gauss-Krueger (transverse Mercator, scale 1 on the central
// meridian) forward series of the Krasovsky ellipsoid in its classical
// Chinese survey form, with the coefficients written in arc-seconds. Against
// an exact transverse Mercator (PROJ's etmerc/tmerc on "krass", k = 1) the
// series agrees to about half a millimetre within 3 degrees of the meridian
// and about a centimetre at 6 degrees; it is not meant for points further
// off. latLonToPlane projects every point about the meridian of the
// reference zone, so a survey line that crosses a zone boundary stays whole;
// the reference latitude plays no part. A point's longitude is measured from
// that meridian the short way round, as PROJ measures it: 242.5 is -117.5,
// and -179.5 lies 3.5 degrees east of the meridian 177.
//
// Nothing here checks its input: NaN or infinite arguments give NaN or
// infinite results, never a crash. parseDegrees reads any text; a part that
// is not a finite number counts as 0.
//
// Inverse-distance interpolation selects the k nearest points in one pass
// (see idw.h) and gives exactly the result of sorting all distances.
#include "geometry.h"

#include "idw.h"

#include <QStringList>

#include <cmath>

namespace {

constexpr double rho = 206264.80624709636;  // arc-seconds per radian
constexpr double pi = 3.141592653589793;

// The series for a point offMeridian degrees east of its meridian. Both
// public projections go through here so that a point of the reference zone
// gets bit-identical results from either.
void gaussKrugerAbout(double offMeridian, double lat, double *x, double *y)
{
    const double l = offMeridian * 3600 / rho;
    const double B = lat * pi / 180;
    const double sinB = std::sin(B);
    const double cosB = std::cos(B);
    const double C = cosB * cosB;
    const double N = 6399698.902 - (21562.267 - (108.973 - 0.612 * C) * C) * C;
    const double a0 = 32140.404 - (135.3302 - (0.7092 - 0.004 * C) * C) * C;
    const double a4 = (0.25 + 0.00252 * C) * C - 0.04166;
    const double a6 = (0.166 * C - 0.084) * C;
    const double a3 = (0.3333333 + 0.001123 * C) * C - 0.1666667;
    const double a5 = 0.0083 - (0.1667 - (0.1968 + 0.004 * C) * C) * C;
    const double l2 = l * l;
    *x = 6367558.4969 * (3600 * lat) / rho - (a0 - (0.5 + (a4 + a6 * l2) * l2) * l2 * N) * sinB * cosB;
    *y = (1 + (a3 + a5 * l2) * l2) * l * N * cosB;
}

// The 6-degree zone that holds a reference longitude; its meridian is
// 6 n - 3. West of Greenwich too the zone is the one the reference lies in
// (-117.5 is in zone -19, meridian -117), not the one to its east.
int referenceZone(double lonRef)
{
    return static_cast<int>(std::floor(lonRef / 6)) + 1;
}

}  // namespace

void rotateImpedance(std::complex<double> &zxx, std::complex<double> &zxy, std::complex<double> &zyx,
                     std::complex<double> &zyy, double angle)
{
    const double c = std::cos(2 * angle);
    const double s = std::sin(2 * angle);
    const std::complex<double> S = (zxx + zyy) / 2.0;
    const std::complex<double> D = (zyy - zxx) / 2.0;
    const std::complex<double> P = (zxy + zyx) / 2.0;
    const std::complex<double> M = (zxy - zyx) / 2.0;
    zxx = S - D * c + P * s;
    zxy = M + D * s + P * c;
    zyx = -M + D * s + P * c;
    zyy = S + D * c - P * s;
}

void rotatedAmplitudes(double a, double b, double t, double c, double *realErr, double *imagErr)
{
    const double sinT = std::sin(t);
    const double cosT = std::cos(t);
    *realErr = std::sqrt(c * c * a * a * sinT * sinT + b * b * cosT * cosT);
    *imagErr = std::sqrt(c * c * a * a * cosT * cosT + b * b * sinT * sinT);
}

void rotatedAmplitudesOfPair(double a1, double da1, double p1, double dp1, double a2, double da2, double p2,
                             double dp2, double *realErr, double *imagErr)
{
    const double ampErrA = da1 / a2;
    const double ampErrB = a1 * da2 / (a2 * a2);
    rotatedAmplitudes(a1 / a2, std::sqrt(ampErrA * ampErrA + ampErrB * ampErrB), p1 - p2,
                      std::sqrt(dp1 * dp1 + dp2 * dp2), realErr, imagErr);
}

void gaussKrugerForward(double lon, double lat, double *x, double *y)
{
    const int n = static_cast<int>(std::trunc((lon + 3) / 6));
    gaussKrugerAbout(lon - (6.0 * n - 3), lat, x, y);
}

void latLonToPlane(double lon, double lat, double lonRef, double latRef, double *x, double *y)
{
    Q_UNUSED(latRef);
    const int nref = referenceZone(lonRef);
    const double falseEasting = nref * 1000000.0;
    double easting = 0.0;
    gaussKrugerAbout(longitudeDifference(lon, 6.0 * nref - 3), lat, x, &easting);
    *y = falseEasting + easting;
}

double referenceMeridian(double lonRef)
{
    return 6.0 * referenceZone(lonRef) - 3;
}

double longitudeDifference(double lon, double from)
{
    // The remainder of a division by 360 is exact and lies in [-180, 180];
    // a difference already in range is returned as it is.
    const double d = std::remainder(lon - from, 360.0);
    return d >= 180.0 ? d - 360.0 : d;
}

double longitudeSeparation(double lon, double lonRef)
{
    return std::fabs(longitudeDifference(lon, lonRef));
}

void rotateAboutOrigin(double x0, double y0, double angle, double *x, double *y)
{
    const double theta = angle / 180 * pi;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const double dx = *x - x0;
    const double dy = *y - y0;
    *x = c * dx + s * dy;
    *y = c * dy - s * dx;
}

double interpolateIdw(const double *xs, const double *ys, const double *values, int n, double x, double y,
                      int exclude, int neighbours, int squaredDistance)
{
    if (n <= 0)
        return 0.0;
    const int k = idwNeighbourCount(neighbours, n);
    IdwNearest nearest(k);
    for (int i = 0; i < n; ++i)
        nearest.offer(idwDistance(x, y, xs[i], ys[i], squaredDistance != 0), i);
    return idwWeightedMean(values, nearest.sorted(), k, exclude != 0);
}

// An empty text or ":" has no part and gives 0. A text of more than three
// parts is read by its first three: degrees, minutes and seconds are then
// right and only what follows the seconds is lost, where a 0 would put the
// site on the equator or the prime meridian.
double parseDegrees(QString text)
{
    const QStringList parts = text.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return 0.0;
    double v[3] = {0.0, 0.0, 0.0};
    const int count = parts.size() < 3 ? parts.size() : 3;
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        const double value = parts[i].toDouble(&ok);
        v[i] = ok && std::isfinite(value) ? value : 0.0;
    }
    // The sign bit, so that "-0:30" (degrees -0.0) is negative too.
    const bool negative = std::signbit(v[0]);
    if (count == 1)
        return v[0];
    if (count == 2)
        return negative ? v[0] - v[1] / 60 : v[0] + v[1] / 60;
    return negative ? v[0] - v[1] / 60 - v[2] / 3600 : v[0] + v[1] / 60 + v[2] / 3600;
}
