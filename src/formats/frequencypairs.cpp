#include "frequencypairs.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <numeric>

namespace {

constexpr double pairTolerance = 0.01;

bool canPair(double f)
{
    return f > 0.0 && !std::isinf(f);
}

// Within this band the fast range is safe: no sum of two candidates can
// overflow near f, and f times a ratio keeps its precision.
constexpr double smallestRanged = 1e-290;
constexpr double largestRanged = DBL_MAX / 4;

// Rounding moves |f1 - f2| / (f1 + f2) by a few units in the last place
// only (the difference of two values within a factor of two is exact), so
// a relative margin of 1e-12 around the edges of the range settles every
// value outside the margin; the ones inside are tested one by one.
constexpr double edgeMargin = 1e-12;

} // namespace

bool frequenciesPair(double f1, double f2)
{
    // The quotient alone would be negative for any negative sum, pairing a
    // negative entry with almost anything.
    return canPair(f1) && canPair(f2) && std::fabs(f1 - f2) / (f1 + f2) < pairTolerance;
}

FrequencyPairs::FrequencyPairs(const std::vector<double> &frequencies)
{
    frequencies_ = frequencies;
    std::vector<int> order;
    for (int i = 0; i < int(frequencies.size()); ++i)
        if (canPair(frequencies[i]))
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return frequencies[a] < frequencies[b]; });
    const int n = int(order.size());
    sorted_.resize(n);
    position_ = order;
    for (int k = 0; k < n; ++k)
        sorted_[k] = frequencies[order[k]];
    tree_.assign(2 * std::size_t(n), INT_MAX);
    for (int k = 0; k < n; ++k)
        tree_[n + k] = order[k];
    for (int k = n - 1; k > 0; --k)
        tree_[k] = std::min(tree_[2 * k], tree_[2 * k + 1]);
}

int FrequencyPairs::scan(double f) const
{
    for (int i = 0; i < int(frequencies_.size()); ++i)
        if (frequenciesPair(f, frequencies_[i]))
            return i;
    return -1;
}

int FrequencyPairs::firstInRange(int from, int to) const
{
    const int n = int(sorted_.size());
    int best = INT_MAX;
    for (int l = from + n, r = to + n; l < r; l /= 2, r /= 2) {
        if (l & 1)
            best = std::min(best, tree_[l++]);
        if (r & 1)
            best = std::min(best, tree_[--r]);
    }
    return best;
}

int FrequencyPairs::first(double f) const
{
    if (!canPair(f))
        return -1;
    if (f < smallestRanged || f > largestRanged)
        return scan(f);

    const auto begin = sorted_.begin();
    int best = INT_MAX;
    // A sum that overflows makes the quotient 0: those pair whatever their
    // ratio. They form the top of the sorted values.
    const int overflow = int(std::partition_point(sorted_.begin(), sorted_.end(),
                                                  [f](double p) { return !std::isinf(f + p); }) -
                             begin);
    best = std::min(best, firstInRange(overflow, int(sorted_.size())));

    // Otherwise p pairs when p / f lies in (0.99 / 1.01, 1.01 / 0.99).
    const auto end = begin + overflow;
    const double low = f * (0.99 / 1.01), high = f * (1.01 / 0.99);
    const int a = int(std::lower_bound(begin, end, low * (1 - edgeMargin)) - begin);
    const int b = int(std::lower_bound(begin, end, low * (1 + edgeMargin)) - begin);
    const int c = int(std::upper_bound(begin, end, high * (1 - edgeMargin)) - begin);
    const int d = int(std::upper_bound(begin, end, high * (1 + edgeMargin)) - begin);
    for (int k = a; k < b; ++k)
        if (frequenciesPair(f, sorted_[k]))
            best = std::min(best, position_[k]);
    best = std::min(best, firstInRange(b, c));
    for (int k = std::max(b, c); k < d; ++k)
        if (frequenciesPair(f, sorted_[k]))
            best = std::min(best, position_[k]);
    return best == INT_MAX ? -1 : best;
}
