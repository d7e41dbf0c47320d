// TEMPORARY: stand-ins for helpers built on another branch; removed before rebase.
#include "model/geometry.h"
#include "model/matching.h"

#include <QStringList>
#include <cmath>

// Rotates the 2x2 tensor by angle radians through its parts S, D, P and M. S and M keep their
// values while D and P turn by twice the angle. With angle 0, c is 1 and s is 0, so zxx = S - D
// and zxy = M + P give the inputs back. With pi/2, c is -1, so zxx becomes S + D, which is the old
// zyy.
void rotateImpedance(std::complex<double> &zxx, std::complex<double> &zxy, std::complex<double> &zyx,
                     std::complex<double> &zyy, double angle)
{
    const double c = std::cos(2 * angle), s = std::sin(2 * angle);
    const auto S = (zxx + zyy) / 2.0, D = (zyy - zxx) / 2.0, P = (zxy + zyx) / 2.0, M = (zxy - zyx) / 2.0;
    zxx = S - D * c + P * s;
    zxy = M + D * s + P * c;
    zyx = -M + D * s + P * c;
    zyy = S + D * c - P * s;
}

static void gk(double lon, double lat, double L0, double *x, double *y)
{
    const double rho = 206264.80624709636, pi = 3.141592653589793;
    // l is the longitude difference from L0 turned into radians through arc-seconds and rho, and C
    // is cos²B. x and y are series in l² whose coefficients are polynomials in C.
    const double l = (lon - L0) * 3600 / rho, B = lat * pi / 180, C = std::cos(B) * std::cos(B);
    const double N = 6399698.902 - (21562.267 - (108.973 - 0.612 * C) * C) * C;
    const double a0 = 32140.404 - (135.3302 - (0.7092 - 0.004 * C) * C) * C;
    const double a4 = (0.25 + 0.00252 * C) * C - 0.04166, a6 = (0.166 * C - 0.084) * C;
    const double a3 = (0.3333333 + 0.001123 * C) * C - 0.1666667;
    const double a5 = 0.0083 - (0.1667 - (0.1968 + 0.004 * C) * C) * C;
    const double l2 = l * l;
    *x = 6367558.4969 * (3600 * lat) / rho - (a0 - (0.5 + (a4 + a6 * l2) * l2) * l2 * N) * std::sin(B) * std::cos(B);
    *y = (1 + (a3 + a5 * l2) * l2) * l * N * std::cos(B);
}

void gaussKrugerForward(double lon, double lat, double *x, double *y)
{
    // L0 is 6*int((lon+3)/6)-3. For lon 117 that is int(20)=20, giving 117.
    gk(lon, lat, 6 * int((lon + 3) / 6) - 3, x, y);
}

void latLonToPlane(double lon, double lat, double lonRef, double, double *x, double *y)
{
    // The fourth argument is not read. For lonRef 117, nref is int(19.5)+1 = 20 and L0 is 117, so
    // y is 20,000,000 plus the easting gk returns.
    const int nref = int(lonRef / 6) + 1;
    double e;
    gk(lon, lat, 6 * nref - 3, x, &e);
    *y = nref * 1000000.0 + e;
}

double parseDegrees(QString text)
{
    // Fields are split on ':' with empty ones dropped. The sign of the first field is applied to
    // the minutes and seconds too: "-12:30" gives -12 - 0.5 = -12.5, and "-0:30" gives -0.5 even
    // though v[0] is -0.
    const QStringList parts = text.split(':', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return 0;
    double v[3] = {0, 0, 0};
    for (int i = 0; i < parts.size() && i < 3; ++i)
        v[i] = parts[i].toDouble();
    const bool neg = parts[0].trimmed().startsWith('-');
    const double frac = v[1] / 60 + v[2] / 3600;
    return neg ? v[0] - frac : v[0] + frac;
}

int lookupPsId(double freq, int gsid, QVector<define_Ps> ps)
{
    // The first record in ps with the same gsid and a freq within a relative 0.001 wins. For
    // example, 64.06 against 64 gives 0.06/64 ≈ 0.00094. When none matches the result is -1.
    for (const define_Ps &r : qAsConst(ps))
        if (r.gsid == gsid && std::abs(r.freq - freq) / freq < 0.001)
            return static_cast<quint16>(r.psid);
    return -1;
}

bool findRxByPosition(define_Rx rx, QVector<define_Rx> rxs, int *rxid)
{
    *rxid = -1;
    // A receiver matches when its squared distance is below 1, that is, nearer than one unit. The
    // first match in rxs sets *rxid; otherwise it stays -1.
    for (const define_Rx &r : qAsConst(rxs)) {
        const double dx = r.x - rx.x, dy = r.y - rx.y, dz = r.z - rx.z;
        if (dx * dx + dy * dy + dz * dz < 1) {
            *rxid = static_cast<quint16>(r.rxid);
            return true;
        }
    }
    return false;
}
