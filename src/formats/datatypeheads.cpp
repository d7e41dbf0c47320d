#include "datatypeheads.h"

namespace {

// One rule: the component count it applies to, a pattern per head position
// (null where the head is not looked at) and the code for each reading.
struct HeadRule {
    int ncomp;
    const char *pattern[4];
    int codeControlledSource;
    int codeMagnetotelluric;
};

// Tried in this order; the first rule of the block's component count that
// matches wins.
const HeadRule rules[] = {
    {2, {"re(hz)", "im(hz)"}, 1, 1},
    {2, {"re(ex)", "im(ex)"}, 2, 2},
    {2, {"re(zxy)", "im(zxy)"}, 4, 4},
    {2, {"re(ey)", "im(ey)"}, 9, 9},
    {2, {"re(hx)", "im(hx)"}, 10, 10},
    {2, {"re(hy)", "im(hy)"}, 11, 11},
    {2, {"re(zyx)", "im(zyx)"}, 12, 12},
    {2, {"|ex|", "|ex|"}, 15, 15},
    {2, {"|zxy|", "|zxy|"}, 17, 17},
    {2, {"re(exr)", "im(exr)"}, 19, 19},
    {2, {"re(ez)", "im(ez)"}, 21, 21},

    {4, {"|ex|", "|ex|", "|ey|", "|ey|"}, 16, 16},
    {4, {"|zxy|", "|zxy|", "|zyx|", "|zyx|"}, 18, 18},
    {4, {"re(exr)", "im(exr)", "re(eyr)", "im(eyr)"}, 20, 20},
    // Zxy and Zyx columns are the controlled-source pair unless the caller
    // reads magnetotelluric data, where they are the off-diagonal impedances.
    {4, {"re(zxy)", "im(zxy)", "re(zyx)", "im(zyx)"}, 7, 34},
    {4, {"re(tx)", "im(tx)", "re(ty)", "im(ty)"}, 35, 35},
    // Apparent resistivity and phase have no controlled-source type.
    {4, {"rhoxy", "phixy", "rhoyx", "phiyx"}, 0, 37},
    {4, {"re(ex)", "im(ex)", "re(hy)", "im(hy)"}, 3, 3},
    {4, {"re(ex)", "im(ex)", "re(ey)", "im(ey)"}, 5, 5},

    {6, {"re(zxy)", "im(zxy)", "re(zyx)", "im(zyx)"}, 14, 14},
    {6, {"re(ex)", "im(ex)", "re(ey)", "im(ey)"}, 22, 22},

    {8, {"re(mxx)", "im(mxx)", "re(mxy)", "im(mxy)"}, 36, 36},
    {8, {"re(zxx)", "im(zxx)", "re(zxy)", "im(zxy)"}, 33, 33},
    {8, {"re(ex)", "im(ex)", "re(hy)", "im(hy)"}, 6, 6},

    {10, {"re(ex)", "im(ex)", "re(ey)", "im(ey)"}, 13, 13},

    {12, {"re(ex)", "im(ex)", "re(ey)", "im(ey)"}, 8, 8},
    {12, {"re(zxx)", "im(zxx)", "re(zxy)", "im(zxy)"}, 39, 39},
};

bool matches(const HeadRule &rule, const QString heads[4])
{
    for (int i = 0; i < 4; ++i) {
        if (rule.pattern[i] && !heads[i].contains(QLatin1String(rule.pattern[i])))
            return false;
    }
    return true;
}

} // namespace

int classifyDataType(define_Dt dt, int mode)
{
    QString heads[4];
    for (int i = 0; i < 4; ++i)
        heads[i] = dt.head[i].toLower();
    for (const HeadRule &rule : rules) {
        if (rule.ncomp == dt.ncomp && matches(rule, heads))
            return mode == 1 ? rule.codeControlledSource : rule.codeMagnetotelluric;
    }
    return -1;
}
