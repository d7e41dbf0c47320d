// Temporary stand-ins for two helpers of the model library, so the format
// tests link before those helpers are built. Remove when they land.
#include "model/geometry.h"
#include "model/matching.h"

#include <cmath>

void rotatedAmplitudes(double a, double b, double t, double c, double *realErr, double *imagErr)
{
    const double s = std::sin(t), k = std::cos(t);
    *realErr = std::sqrt(c * c * a * a * s * s + b * b * k * k);
    *imagErr = std::sqrt(c * c * a * a * k * k + b * b * s * s);
}

int lookupPsId(double freq, int gsid, QVector<define_Ps> ps)
{
    for (const define_Ps &p : ps)
        if (p.gsid == gsid && std::fabs(p.freq - freq) / freq < 0.001)
            return static_cast<quint16>(p.psid);
    return -1;
}
