#include "frequencyindex.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// The test of lookupPsId, written as it does, so that rounding agrees.
bool matches(double recordFreq, double freq)
{
    return std::fabs(recordFreq - freq) / std::fabs(freq) < 0.001;
}

} // namespace

FrequencyIndex::FrequencyIndex(const QVector<define_Ps> &ps, int gsid) : gsid_(static_cast<qint16>(gsid))
{
    for (const define_Ps &record : ps)
        add(record);
}

void FrequencyIndex::add(const define_Ps &record)
{
    const int position = count_++;
    if (record.gsid == gsid_ && std::isfinite(record.freq))
        finite_.emplace(record.freq, Entry{position, static_cast<quint16>(record.psid)});
}

int FrequencyIndex::find(double freq) const
{
    if (!std::isfinite(freq) || freq == 0.0)
        return -1;
    // A match lies within 0.1 % of the probe, on its side of zero. The window
    // is wider than the test so that rounding cannot leave a match outside
    // it; for a subnormal probe it spans everything between 0 and twice the
    // smallest normal number.
    double low, high;
    if (std::fabs(freq) >= DBL_MIN) {
        low = std::min(freq * 0.997, freq * 1.003);
        high = std::max(freq * 0.997, freq * 1.003);
    } else {
        low = freq > 0 ? 0.0 : -2.0 * DBL_MIN;
        high = freq > 0 ? 2.0 * DBL_MIN : 0.0;
    }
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
