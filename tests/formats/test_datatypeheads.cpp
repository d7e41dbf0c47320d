/*
 * Checks that classifyDataType turns a define_Dt's component count and head strings into a numeric
 * data-type code, under two modes. A table of cases pairs each head list with the code expected in
 * mode 1 and in mode 0. headsOf builds the input record for each case, and one test loops over the
 * whole table. A second test shows that fields other than ncomp and head leave the result
 * unchanged.
 */
#include "formats/datatypeheads.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// ncomp is narrowed to qint16 as given, so zero, negative and oversized counts reach the
// classifier unchanged.
define_Dt headsOf(int ncomp, const QStringList &heads)
{
    define_Dt dt;
    dt.ncomp = qint16(ncomp);
    // Stops at 12 heads so head is never indexed past 11; slots beyond the given list keep their
    // default value.
    for (int i = 0; i < heads.size() && i < 12; ++i)
        dt.head[i] = heads.at(i);
    return dt;
}

// One table row; -1 in a code field means the classifier must find no code for that mode.
struct HeadCase {
    const char *what;
    int ncomp;
    QStringList heads;
    int controlledSource;  // mode 1
    int magnetotelluric;   // mode 0
};

// Rows are grouped by ncomp: 2, 4, 6, 8, 10 and 12, then counts with no code. The modes disagree
// in only two rows: off-diagonal impedance (7 against 34) and rho and phase (0 against 37).
const HeadCase headCases[] = {
    {"vertical field", 2, {"Re(Hz)", "Im(Hz)"}, 1, 1},
    {"Ex in capitals", 2, {"RE(EX)", "IM(EX)"}, 2, 2},
    {"Zxy", 2, {"Re(Zxy)", "Im(Zxy)"}, 4, 4},
    {"Ey", 2, {"Re(Ey)", "Im(Ey)"}, 9, 9},
    {"Hx", 2, {"Re(Hx)", "Im(Hx)"}, 10, 10},
    {"Hy", 2, {"Re(Hy)", "Im(Hy)"}, 11, 11},
    {"Zyx", 2, {"Re(Zyx)", "Im(Zyx)"}, 12, 12},
    {"Ex amplitude", 2, {"|Ex|", "|Ex|"}, 15, 15},
    {"Zxy amplitude", 2, {"|Zxy|", "|Zxy|"}, 17, 17},
    // "re(ex)" needs the parenthesis right after ex, so ExR is the reciprocal.
    {"Ex reciprocal", 2, {"Re(ExR)", "Im(ExR)"}, 19, 19},
    {"Ez", 2, {"Re(Ez)", "Im(Ez)"}, 21, 21},
    {"mixed pair", 2, {"Re(Zxy)", "Im(Zyx)"}, -1, -1},
    {"heads with units around them", 2, {"Re(Zxy)[V/m]/[A/m]", "xIm(Zxy)"}, 4, 4},
    {"no heads", 2, {}, -1, -1},

    {"Ex Ey amplitude", 4, {"|Ex|", "|Ex|", "|Ey|", "|Ey|"}, 16, 16},
    {"Zxy Zyx amplitude", 4, {"|Zxy|", "|Zxy|", "|Zyx|", "|Zyx|"}, 18, 18},
    {"Ex Ey reciprocal", 4, {"Re(ExR)", "Im(ExR)", "Re(EyR)", "Im(EyR)"}, 20, 20},
    {"off-diagonal impedance", 4, {"Re(Zxy)", "Im(Zxy)", "Re(Zyx)", "Im(Zyx)"}, 7, 34},
    {"tipper", 4, {"Re(Tx)", "Im(Tx)", "Re(Ty)", "Im(Ty)"}, 35, 35},
    {"rho and phase", 4, {"Rhoxy", "Phixy", "Rhoyx", "Phiyx"}, 0, 37},
    {"Ex Hy", 4, {"Re(Ex)", "Im(Ex)", "Re(Hy)", "Im(Hy)"}, 3, 3},
    {"Ex Ey", 4, {"Re(Ex)", "Im(Ex)", "Re(Ey)", "Im(Ey)"}, 5, 5},
    {"Ex then Hx", 4, {"Re(Ex)", "Im(Ex)", "Re(Hx)", "Im(Hx)"}, -1, -1},

    {"Zxy Zyx Hz", 6, {"Re(Zxy)", "Im(Zxy)", "Re(Zyx)", "Im(Zyx)", "Re(Hz)", "Im(Hz)"}, 14, 14},
    {"Ex Ey Ez", 6, {"Re(Ex)", "Im(Ex)", "Re(Ey)", "Im(Ey)", "Re(Ez)", "Im(Ez)"}, 22, 22},

    {"interstation", 8, {"Re(Mxx)", "Im(Mxx)", "Re(Mxy)", "Im(Mxy)"}, 36, 36},
    // Only the first four heads are looked at.
    {"full impedance, odd tail", 8, {"Re(Zxx)", "Im(Zxx)", "Re(Zxy)", "Im(Zxy)", "a", "b", "c", "d"}, 33, 33},
    {"Ex Hy Ey Hx", 8, {"Re(Ex)", "Im(Ex)", "Re(Hy)", "Im(Hy)", "Re(Ey)", "Im(Ey)", "Re(Hx)", "Im(Hx)"}, 6, 6},

    {"Exy Hxyz", 10, {"Re(Ex)", "Im(Ex)", "Re(Ey)", "Im(Ey)"}, 13, 13},

    {"Exyz Hxyz", 12, {"Re(Ex)", "Im(Ex)", "Re(Ey)", "Im(Ey)"}, 8, 8},
    {"full impedance plus tipper", 12, {"Re(Zxx)", "Im(Zxx)", "Re(Zxy)", "Im(Zxy)"}, 39, 39},

    {"3 components", 3, {"Re(Ex)", "Im(Ex)", "Re(Ey)"}, -1, -1},
    {"5 components", 5, {"Re(Ex)", "Im(Ex)", "Re(Ey)", "Im(Ey)", "x"}, -1, -1},
    {"13 components", 13, {"Re(Ex)", "Im(Ex)", "Re(Ey)", "Im(Ey)"}, -1, -1},
    {"0 components", 0, {"Re(Hz)", "Im(Hz)"}, -1, -1},
    {"negative count", -2, {"Re(Hz)", "Im(Hz)"}, -1, -1},
};

} // namespace

TEST(ClassifyDataType, HeadListsGiveTheirCodes)
{
    for (const HeadCase &c : headCases) {
        // All rows run inside one test, so the trace labels any failure with its case name.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(classifyDataType(headsOf(c.ncomp, c.heads), 1), c.controlledSource);
        EXPECT_EQ(classifyDataType(headsOf(c.ncomp, c.heads), 0), c.magnetotelluric);
        // Every mode but 1 is the magnetotelluric reading.
        EXPECT_EQ(classifyDataType(headsOf(c.ncomp, c.heads), 2), c.magnetotelluric);
    }
}

TEST(ClassifyDataType, LooksOnlyAtCountAndHeads)
{
    define_Dt dt = headsOf(2, {"Re(Hz)", "Im(Hz)"});
    // dtid, name, unit and res are set to values that point to full impedance or to Ex. The
    // expected result is still 1, the code that the Hz heads alone give.
    dt.dtid = 33;
    dt.name = "Full_Impedance";
    dt.unit[0] = "Re(Ex)";
    dt.res = "Ex_ONLY";
    EXPECT_EQ(classifyDataType(dt, 1), 1);
}
