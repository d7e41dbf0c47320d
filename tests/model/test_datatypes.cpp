/*
 * Checks the built-in data type table that standardDataType reads: each code's name, component
 * count, result tag, column heads and units. Codes without a row give an UNKNOWN record with dtid
 * 0. Every call returns a copy, so changing it leaves the table as it was. The file also checks
 * how modelTypeName maps a model kind to its name.
 */
#include "model/datatypes.h"

#include "testsupport.h"

#include <gtest/gtest.h>

#include <set>

TEST(DataTypes, CodesAndComponentCounts)
{
    struct Case {
        int code;
        const char *name;
        int ncomp;
        const char *res;
    };
    // ncomp counts real and imaginary parts separately, so the four complex impedance elements of
    // code 33 give 8 components.
    const Case cases[] = {
        {1, "Vertical Impedance", 2, "Vertical_Magnetic"},
        {2, "Ex Only", 2, "Ex_ONLY"},
        {3, "Ex Plus Hy", 4, "Ex_Plus_Hy"},
        {4, "Zxy ONLY", 2, "Zxy_ONLY"},
        {6, "Ex_Hy Plus Ey_Hx", 8, "Ex_Hy_Plus_Ey_Hx"},
        {8, "Exyz PLUS Hxyz", 12, "Exyz_Plus_Hxyz"},
        {13, "Exy PLUS Hxyz", 10, "Exy_Plus_Hxyz"},
        {14, "Zxy Zyx plus Hz", 6, "Zxy_Zyx_Plus_Hz"},
        {15, "Ex_Amp", 2, "Ex_AMP"},
        {22, "Ex_Ey_Ez", 6, "Exyz"},
        {33, "Full_Impedance", 8, "Full_Impedance"},
        {34, "Off_Diagonal_Impedance", 4, "Off_Diagonal_Impedance"},
        {37, "Off Diagonal Rho Phi", 4, "Off_Diagonal_Rho_Phi"},
        {39, "Full_Impedance_Plus_Hz", 12, "Impedance_Plus_Hz"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const define_Dt dt = standardDataType(c.code);
        EXPECT_EQ(dt.dtid, c.code);
        EXPECT_EQ(dt.name, c.name);
        EXPECT_EQ(dt.ncomp, c.ncomp);
        EXPECT_EQ(dt.res, c.res);
    }
}

TEST(DataTypes, HeadsAndUnitsOfChosenRows)
{
    const define_Dt z = standardDataType(33);
    // Code 33 has one Re/Im pair for each of Zxx, Zxy, Zyx and Zyy, all in the same unit.
    const char *heads[] = {"Re(Zxx)", "Im(Zxx)", "Re(Zxy)", "Im(Zxy)", "Re(Zyx)", "Im(Zyx)", "Re(Zyy)", "Im(Zyy)"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(z.head[i], heads[i]);
        EXPECT_EQ(z.unit[i], "[V/m]/[T]");
    }
    const define_Dt m = standardDataType(14);
    EXPECT_EQ(m.unit[0], "V/m/[A/m]");
    EXPECT_EQ(m.unit[2], "[V/m]/[A/m]");
    EXPECT_EQ(m.head[4], "Re(Hz)");
    EXPECT_EQ(m.unit[5], "A/m");
    EXPECT_EQ(standardDataType(12).unit[1], "V/m/[T]");
    EXPECT_EQ(standardDataType(7).unit[3], "V/m/[A/m]");
    EXPECT_EQ(standardDataType(18).head[2], "|Zyx|");
    EXPECT_EQ(standardDataType(16).unit[3], "V/(m*A)");
    EXPECT_EQ(standardDataType(39).head[11], "Im(Ty)");
    EXPECT_EQ(standardDataType(39).unit[8], "[]");
    EXPECT_EQ(standardDataType(8).unit[5], "V/m");
    EXPECT_EQ(standardDataType(8).unit[6], "A/m");
}

TEST(DataTypes, CodesWithoutARowGiveUnknown)
{
    // 65536 + 33 and -65503 (that is, 33 - 65536) would both become 33 if cut to 16 bits; both
    // must still give UNKNOWN, as must the negative codes.
    for (int code : {0, 23, 27, 32, 38, 40, 1000, 65535, 65536 + 33, -1, -33, -65503}) {
        SCOPED_TRACE(code);
        const define_Dt dt = standardDataType(code);
        EXPECT_EQ(dt.dtid, 0);
        EXPECT_EQ(dt.name, "UNKNOWN");
        EXPECT_EQ(dt.ncomp, 0);
        EXPECT_EQ(dt.head[0], "UNKNOWN");
        EXPECT_EQ(dt.unit[0], "UNKNOWN");
        EXPECT_TRUE(dt.head[1].isEmpty());
        EXPECT_EQ(dt.res, "UNKNOWN");
    }
}

TEST(DataTypes, TableHasTwentyNineUniqueCodesAndEmptySlotsBeyondNcomp)
{
    std::set<int> codes;
    for (int code = -5; code < 100; ++code) {
        const define_Dt dt = standardDataType(code);
        if (dt.dtid != 0) {
            codes.insert(dt.dtid);
            // A record has 12 head and unit slots; the slots from ncomp up to 11 stay null, while
            // every slot below ncomp holds text.
            for (int i = dt.ncomp; i < 12; ++i) {
                EXPECT_TRUE(dt.head[i].isNull()) << code << " slot " << i;
                EXPECT_TRUE(dt.unit[i].isNull()) << code << " slot " << i;
            }
            for (int i = 0; i < dt.ncomp; ++i) {
                EXPECT_FALSE(dt.head[i].isEmpty()) << code << " slot " << i;
                EXPECT_FALSE(dt.unit[i].isEmpty()) << code << " slot " << i;
            }
        }
    }
    // builtinDataTypeCount is one more than the number of distinct nonzero codes found from -5 to
    // 99.
    EXPECT_EQ(codes.size() + 1, size_t(builtinDataTypeCount));
    // Codes 23 to 32 and 38 have no row in the table.
    for (int code : {23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 38})
        EXPECT_EQ(codes.count(code), 0u);
}

TEST(DataTypes, CopiesAreIndependentOfTheTable)
{
    // The record is changed only after it has been copied out, so the next lookup must still give
    // the table's own values.
    define_Dt dt = standardDataType(33);
    dt.name = "changed";
    dt.head[0] = "x";
    EXPECT_EQ(standardDataType(33).name, "Full_Impedance");
    EXPECT_EQ(standardDataType(33).head[0], "Re(Zxx)");
}

TEST(DataTypes, ModelTypeNames)
{
    // Kinds 1, 3 and 6 share Mod3DFL; 5, 7 and any kind outside 0 to 7 give Mod3DMG.
    const std::pair<int, const char *> cases[] = {
        {0, "Mod3DMT"}, {1, "Mod3DFL"}, {2, "Mod3DCS"}, {3, "Mod3DFL"}, {4, "Mod3DHD"},
        {5, "Mod3DMG"}, {6, "Mod3DFL"}, {7, "Mod3DMG"}, {-1, "Mod3DMG"}, {99, "Mod3DMG"},
    };
    for (const auto &c : cases) {
        // The name starts as "unset", so every case shows that modelTypeName overwrites it.
        QString name = "unset";
        modelTypeName(c.first, &name);
        EXPECT_EQ(name, c.second) << c.first;
    }
}
