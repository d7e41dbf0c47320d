#include "frequencyindex.h"

#include <cfloat>
#include <cmath>

namespace {

// The test of lookupPsId, written as it does, so that rounding agrees.
bool matches(double recordFreq, double freq)
{
    return std::abs(recordFreq - freq) / freq < 0.001;
}

} // namespace

FrequencyIndex::FrequencyIndex(const QVector<define_Ps> &ps, int gsid) : gsid_(gsid)
{
    for (const define_Ps &record : ps)
        add(record);
}

void FrequencyIndex::add(const define_Ps &record)
{
    const int position = count_++;
    if (record.gsid != gsid_)
        return;
    const Entry entry{position, static_cast<quint16>(record.psid)};
    const double f = record.freq;
    if (std::isnan(f))
        return;
    if (firstNotNan_.position < 0)
        firstNotNan_ = entry;
    if (f != 0.0 && firstNotNanNorZero_.position < 0)
        firstNotNanNorZero_ = entry;
    if (std::isfinite(f))
        finite_.emplace(f, entry);
}

int FrequencyIndex::find(double freq) const
{
    if (std::isnan(freq) || std::isinf(freq))
        return -1;  // the relative difference is not a number
    if (freq == 0.0)
        // |r| / +0 is +inf or NaN and never small; |r| / -0 is -inf for every r but 0.
        return std::signbit(freq) ? firstNotNanNorZero_.psid : -1;
    if (freq < 0.0)
        return firstNotNan_.psid;  // |r - f| / f is never positive

    // A match lies within 0.1 % of the probe; the window is wider than the
    // test so that rounding cannot leave a match outside it, and for a
    // subnormal probe it reaches down to zero.
    const double low = freq >= DBL_MIN ? freq * 0.997 : 0.0;
    const double high = freq >= DBL_MIN ? freq * 1.003 : 2.0 * DBL_MIN;
    int bestPosition = -1;
    int bestPsid = -1;
    for (auto it = finite_.lower_bound(low); it != finite_.end() && it->first <= high; ++it) {
        if ((bestPosition < 0 || it->second.position < bestPosition) && matches(it->first, freq)) {
            bestPosition = it->second.position;
            bestPsid = it->second.psid;
        }
    }
    return bestPsid;
}
