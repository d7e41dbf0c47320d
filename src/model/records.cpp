/*
 * Writes transmitters to a QDataStream and writes or reads measurements, field by field in a fixed
 * order. The measurement reader mirrors its writer exactly, so a field added, removed or moved in
 * one must change in the other or earlier streams no longer read back.
 */
#include "records.h"

QDataStream &operator<<(QDataStream &out, const define_Gs &gs)
{
    out << gs.gsid << gs.x << gs.y << gs.z << gs.angle1 << gs.angle2 << gs.angle3
        << gs.txlx << gs.txly << gs.flag << gs.name;
    return out;
}

QDataStream &operator<<(QDataStream &out, const define_Data &data)
{
    out << data.did << data.psid << data.rxid << data.dtid << data.mask
        << data.angle1 << data.angle2 << data.angle3;
    // The twelve values and errors go out interleaved as pairs, not as two blocks of twelve.
    for (int i = 0; i < 12; ++i)
        out << data.value[i] << data.err[i];
    out << data.res;
    return out;
}

QDataStream &operator>>(QDataStream &in, define_Data &data)
{
    in >> data.did >> data.psid >> data.rxid >> data.dtid >> data.mask
       >> data.angle1 >> data.angle2 >> data.angle3;
    for (int i = 0; i < 12; ++i)
        in >> data.value[i] >> data.err[i];
    in >> data.res;
    return in;
}
