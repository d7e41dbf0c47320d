// Which entry of a list of frequencies pairs first with a given frequency.
//
// Two frequencies pair when both are positive and finite and
// |f1 - f2| / (f1 + f2) < 0.01, evaluated in double precision. Zero,
// negative, infinite and NaN values (a frequency column of 0, of text or of
// a negative number) pair with nothing. The Langfang
// reader asks this once per entry of its files, so the answer must not cost
// a scan of the list: the values are kept sorted, and the first entry (in
// list order) of the range that pairs is found with a tree of range minima.
// The answer is exactly the one a scan in list order gives: near the edges
// of the range, where rounding decides, and for values so large that their
// sum overflows or so small that the range cannot be computed, the pairing
// test itself is evaluated.
#pragma once

#include <vector>

bool frequenciesPair(double f1, double f2);

class FrequencyPairs
{
public:
    explicit FrequencyPairs(const std::vector<double> &frequencies);

    // The position of the first frequency that pairs with f; -1 when none.
    int first(double f) const;

private:
    int scan(double f) const;
    int firstInRange(int from, int to) const;  // smallest position among sorted entries [from, to)

    std::vector<double> frequencies_;  // in list order
    std::vector<double> sorted_;
    std::vector<int> position_;  // list position of each sorted entry
    std::vector<int> tree_;      // range minima over position_, leaves at size()
};
