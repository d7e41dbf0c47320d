/*
 * Writes and reads the settings record with QDataStream, one field after another; the two
 * operators list the same fields in the same order. A new field must be added at the same place in
 * both.
 */
#include "datawizardsettings.h"

QDataStream &operator<<(QDataStream &out, const DataWizardSettings &s)
{
    out << s.D1Type << s.D2Type << s.D2FileName << s.D3DataType << s.D3DtType
        << s.D3RotateIndex << s.D3Angle << s.D3CoordDirIndex << s.bIsRecover
        << s.Oref_X << s.Oref_Y << s.latref << s.lonref;
    return out;
}

QDataStream &operator>>(QDataStream &in, DataWizardSettings &s)
{
    in >> s.D1Type >> s.D2Type >> s.D2FileName >> s.D3DataType >> s.D3DtType
       >> s.D3RotateIndex >> s.D3Angle >> s.D3CoordDirIndex >> s.bIsRecover
       >> s.Oref_X >> s.Oref_Y >> s.latref >> s.lonref;
    return in;
}
