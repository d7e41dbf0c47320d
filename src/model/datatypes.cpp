/*
 * Builds one fixed table of data-type rows in a function-local static and answers lookups by code
 * with copies of its rows. makeRow fills one define_Dt from matching lists of component heads and
 * units, and buildTable lists the rows in ascending code order with row 0 first. standardDataType
 * scans the rows one by one and falls back to row 0 for a code without a row. modelTypeName is
 * separate from the table and maps a work-method code to a program name through a switch.
 */
#include "datatypes.h"

#include <initializer_list>
#include <vector>

namespace {

// The component count comes from heads alone and the units are written slot by slot, so every call
// passes a units list as long as its heads list; the longest lists here have twelve entries.
define_Dt makeRow(int code, const char *name, std::initializer_list<const char *> heads,
                  std::initializer_list<const char *> units, const char *res)
{
    define_Dt dt;
    // The code is narrowed to qint16; every code in this table, at most 39, fits.
    dt.dtid = static_cast<qint16>(code);
    dt.name = QString::fromUtf8(name);
    dt.ncomp = static_cast<qint16>(heads.size());
    int i = 0;
    for (const char *h : heads)
        dt.head[i++] = QString::fromUtf8(h);
    i = 0;
    for (const char *u : units)
        dt.unit[i++] = QString::fromUtf8(u);
    dt.res = QString::fromUtf8(res);
    return dt;
}

std::vector<define_Dt> buildTable()
{
    // Shared unit texts; each row converts them into its own QStrings, so these pointers only need
    // to live for this call.
    const char *VM = "V/m", *AM = "A/m", *ZA = "[V/m]/[A/m]", *ZA2 = "V/m/[A/m]";
    const char *ZT = "[V/m]/[T]", *AMP = "V/(m*A)", *RPL = "m/V", *NONE = "[]";
    std::vector<define_Dt> t;
    // The table ends with 29 rows: 23 for codes 0 to 22, five for 33 to 37 and one for 39, the
    // same figure as builtinDataTypeCount.
    t.reserve(builtinDataTypeCount);

    // Empty lists give ncomp 0. This row must stay first, because standardDataType returns front()
    // for any code that matches no row.
    define_Dt unknown = makeRow(0, "UNKNOWN", {}, {}, "UNKNOWN");
    // Row 0 names its first slot although it has no components.
    unknown.head[0] = QStringLiteral("UNKNOWN");
    unknown.unit[0] = QStringLiteral("UNKNOWN");
    t.push_back(unknown);

    t.push_back(makeRow(1, "Vertical Impedance", {"Re(Hz)", "Im(Hz)"}, {AM, AM}, "Vertical_Magnetic"));
    t.push_back(makeRow(2, "Ex Only", {"Re(Ex)", "Im(Ex)"}, {VM, VM}, "Ex_ONLY"));
    t.push_back(makeRow(3, "Ex Plus Hy", {"Re(Ex)", "Im(Ex)", "Re(Hy)", "Im(Hy)"}, {VM, VM, AM, AM}, "Ex_Plus_Hy"));
    t.push_back(makeRow(4, "Zxy ONLY", {"Re(Zxy)", "Im(Zxy)"}, {ZA, ZA}, "Zxy_ONLY"));
    t.push_back(makeRow(5, "Ex Plus Ey", {"Re(Ex)", "Im(Ex)", "Re(Ey)", "Im(Ey)"}, {VM, VM, VM, VM}, "Ex_Plus_Ey"));
    t.push_back(makeRow(6, "Ex_Hy Plus Ey_Hx",
                        {"Re(Ex)", "Im(Ex)", "Re(Hy)", "Im(Hy)", "Re(Ey)", "Im(Ey)", "Re(Hx)", "Im(Hx)"},
                        {VM, VM, AM, AM, VM, VM, AM, AM}, "Ex_Hy_Plus_Ey_Hx"));
    t.push_back(makeRow(7, "Zxy Plus Zyx", {"Re(Zxy)", "Im(Zxy)", "Re(Zyx)", "Im(Zyx)"}, {ZA2, ZA2, ZA2, ZA2},
                        "Zxy_Plus_Zyx"));
    t.push_back(makeRow(8, "Exyz PLUS Hxyz",
                        {"Re(Ex)", "Im(Ex)", "Re(Ey)", "Im(Ey)", "Re(Ez)", "Im(Ez)", "Re(Hx)", "Im(Hx)", "Re(Hy)",
                         "Im(Hy)", "Re(Hz)", "Im(Hz)"},
                        {VM, VM, VM, VM, VM, VM, AM, AM, AM, AM, AM, AM}, "Exyz_Plus_Hxyz"));
    t.push_back(makeRow(9, "Ey Only", {"Re(Ey)", "Im(Ey)"}, {VM, VM}, "Ey_ONLY"));
    t.push_back(makeRow(10, "Hx ONLY", {"Re(Hx)", "Im(Hx)"}, {AM, AM}, "Hx_ONLY"));
    t.push_back(makeRow(11, "Hy ONLY", {"Re(Hy)", "Im(Hy)"}, {AM, AM}, "Hy_ONLY"));
    // Code 12 describes Zyx alone, so its identifier says so (code 4 is "Zxy_ONLY").
    t.push_back(makeRow(12, "ZYX Only", {"Re(Zyx)", "Im(Zyx)"}, {"V/m/[T]", "V/m/[T]"}, "Zyx_ONLY"));
    t.push_back(makeRow(13, "Exy PLUS Hxyz",
                        {"Re(Ex)", "Im(Ex)", "Re(Ey)", "Im(Ey)", "Re(Hx)", "Im(Hx)", "Re(Hy)", "Im(Hy)", "Re(Hz)",
                         "Im(Hz)"},
                        {VM, VM, VM, VM, AM, AM, AM, AM, AM, AM}, "Exy_Plus_Hxyz"));
    t.push_back(makeRow(14, "Zxy Zyx plus Hz", {"Re(Zxy)", "Im(Zxy)", "Re(Zyx)", "Im(Zyx)", "Re(Hz)", "Im(Hz)"},
                        {ZA2, ZA2, ZA, ZA, AM, AM}, "Zxy_Zyx_Plus_Hz"));
    t.push_back(makeRow(15, "Ex_Amp", {"|Ex|", "|Ex|"}, {AMP, AMP}, "Ex_AMP"));
    t.push_back(makeRow(16, "Ex_Ey_Amp", {"|Ex|", "|Ex|", "|Ey|", "|Ey|"}, {AMP, AMP, AMP, AMP}, "Ex_Ey_AMP"));
    t.push_back(makeRow(17, "Zxy_Amp", {"|Zxy|", "|Zxy|"}, {ZA, ZA}, "Zxy_AMP"));
    t.push_back(makeRow(18, "Zxy_Zyx_Amp", {"|Zxy|", "|Zxy|", "|Zyx|", "|Zyx|"}, {ZA, ZA, ZA, ZA}, "Zxy_Zyx_AMP"));
    t.push_back(makeRow(19, "Ex Rec", {"Re(ExR)", "Im(ExR)"}, {RPL, RPL}, "Ex_RPL"));
    t.push_back(makeRow(20, "Ex Plus Ey Reciprocal", {"Re(ExR)", "Im(ExR)", "Re(EyR)", "Im(EyR)"},
                        {RPL, RPL, RPL, RPL}, "Ex_Plus_Ey_RPL"));
    t.push_back(makeRow(21, "Ez Only", {"Re(Ez)", "Im(Ez)"}, {VM, VM}, "Ez_ONLY"));
    t.push_back(makeRow(22, "Ex_Ey_Ez", {"Re(Ex)", "Im(Ex)", "Re(Ey)", "Im(Ey)", "Re(Ez)", "Im(Ez)"},
                        {VM, VM, VM, VM, VM, VM}, "Exyz"));
    // Codes jump from 22 to 33 and skip 38, so a lookup of 23 to 32, 38 or anything above 39 gets
    // row 0.
    t.push_back(makeRow(33, "Full_Impedance",
                        {"Re(Zxx)", "Im(Zxx)", "Re(Zxy)", "Im(Zxy)", "Re(Zyx)", "Im(Zyx)", "Re(Zyy)", "Im(Zyy)"},
                        {ZT, ZT, ZT, ZT, ZT, ZT, ZT, ZT}, "Full_Impedance"));
    t.push_back(makeRow(34, "Off_Diagonal_Impedance", {"Re(Zxy)", "Im(Zxy)", "Re(Zyx)", "Im(Zyx)"},
                        {ZT, ZT, ZT, ZT}, "Off_Diagonal_Impedance"));
    t.push_back(makeRow(35, "Full_Vertical_Components", {"Re(Tx)", "Im(Tx)", "Re(Ty)", "Im(Ty)"},
                        {NONE, NONE, NONE, NONE}, "Full_Vertical_Components"));
    t.push_back(makeRow(36, "Full_Interstation_TF",
                        {"Re(Mxx)", "Im(Mxx)", "Re(Mxy)", "Im(Mxy)", "Re(Myx)", "Im(Myx)", "Re(Myy)", "Im(Myy)"},
                        {NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE}, "Full_Interstation_TF"));
    t.push_back(makeRow(37, "Off Diagonal Rho Phi", {"Rhoxy", "Phixy", "Rhoyx", "Phiyx"}, {NONE, NONE, NONE, NONE},
                        "Off_Diagonal_Rho_Phi"));
    t.push_back(makeRow(39, "Full_Impedance_Plus_Hz",
                        {"Re(Zxx)", "Im(Zxx)", "Re(Zxy)", "Im(Zxy)", "Re(Zyx)", "Im(Zyx)", "Re(Zyy)", "Im(Zyy)",
                         "Re(Tx)", "Im(Tx)", "Re(Ty)", "Im(Ty)"},
                        {ZT, ZT, ZT, ZT, ZT, ZT, ZT, ZT, NONE, NONE, NONE, NONE}, "Impedance_Plus_Hz"));
    return t;
}

// Read-only after it is built. The function-local table is safe to reach from
// any other static initialiser; the reference below builds it before main.
const std::vector<define_Dt> &builtinDataTypes()
{
    static const std::vector<define_Dt> table = buildTable();
    return table;
}
const std::vector<define_Dt> &builtAtStart = builtinDataTypes();

} // namespace

define_Dt standardDataType(int code)
{
    // A linear scan over 29 rows; the first match is returned, and each code appears once here.
    for (const define_Dt &row : builtinDataTypes()) {
        // The row's code is read as an unsigned 16-bit value and compared with the int argument,
        // so a negative argument never matches: -1 is compared with values from 0 to 65535 and
        // ends at row 0.
        if (static_cast<quint16>(row.dtid) == code)
            return row;
    }
    // The table is never empty, since buildTable always pushes the UNKNOWN row first, so front()
    // always exists.
    return builtinDataTypes().front();
}

void modelTypeName(int code, QString *name)
{
    // Every path assigns *name, so the caller's previous text is always replaced; name must point
    // to an existing QString.
    switch (code) {
    case 0: *name = QStringLiteral("Mod3DMT"); break;
    // Cases 1 and 3 fall through to the assignment of case 6.
    case 1:
    case 3:
    case 6: *name = QStringLiteral("Mod3DFL"); break;
    case 2: *name = QStringLiteral("Mod3DCS"); break;
    case 4: *name = QStringLiteral("Mod3DHD"); break;
    default: *name = QStringLiteral("Mod3DMG"); break;
    }
}
