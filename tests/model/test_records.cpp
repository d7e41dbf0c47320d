/*
 * Checks the survey record types three ways: the values a default-constructed record holds, that a
 * copied record shares no storage with its source, and the exact bytes the QDataStream operators
 * write. Expected bytes are built by hand with little-endian helpers that do not use QDataStream,
 * then compared as hex with what the record's operator writes on a stream set up by setUp. Text is
 * encoded as a 32-bit byte count followed by the UTF-16 code units. The measurement tests show
 * that res travels last, extraTexts is never written, and reading leaves extraValues as it was.
 */
#include "model/records.h"

#include "testsupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <cstring>

namespace {

// Writer and reader must share this setup, since the hand-built expectations assume little-endian
// order; returning the stream lets it chain straight into << or >>.
QDataStream &setUp(QDataStream &s)
{
    s.setVersion(QDataStream::Qt_4_8);
    s.setByteOrder(QDataStream::LittleEndian);
    return s;
}

// Little-endian encodings built by hand, independent of QDataStream.
void putI16(QByteArray &b, qint16 v)
{
    b.append(char(v & 0xff));
    b.append(char((v >> 8) & 0xff));
}
void putU32(QByteArray &b, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
}
// memcpy takes the IEEE bit pattern of the double without aliasing it, then the bytes go out least
// significant first.
void putF64(QByteArray &b, double d)
{
    quint64 v;
    std::memcpy(&v, &d, 8);
    for (int i = 0; i < 8; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
}
// Counts code units up to the terminating zero, writes the byte count (two per unit), then each
// unit: u"ab" gives 04 00 00 00 61 00 62 00.
void putText(QByteArray &b, const char16_t *s)
{
    int n = 0;
    while (s[n])
        ++n;
    putU32(b, quint32(2 * n));
    for (int i = 0; i < n; ++i)
        putI16(b, qint16(s[i]));
}

} // namespace

TEST(Records, DefaultsAreTheSurveyDefaults)
{
    define_Gs gs;
    EXPECT_EQ(gs.gsid, 0);
    EXPECT_EQ(gs.x, 10000.0);
    EXPECT_EQ(gs.y, 0.0);
    EXPECT_EQ(gs.txlx, 1000.0);
    EXPECT_EQ(gs.txly, 0.0);
    EXPECT_EQ(gs.flag, "2");
    EXPECT_EQ(gs.name, "Gs1");

    define_Ps ps;
    EXPECT_EQ(ps.freq, 1.0);
    EXPECT_EQ(ps.moment, 1.0);
    EXPECT_EQ(ps.phase, 0.0);
    EXPECT_EQ(ps.npol, 1);
    EXPECT_EQ(ps.res, "2");

    define_Rx rx;
    EXPECT_EQ(rx.x, 0.0);
    EXPECT_EQ(rx.y, 0.0);
    EXPECT_EQ(rx.z, 0.0);
    EXPECT_EQ(rx.name, "S1");
    EXPECT_EQ(rx.res, "L1");

    define_Data d;
    EXPECT_EQ(d.mask, 0);
    EXPECT_EQ(d.res, "UNKNOWN");
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(d.value[i], 0.0);
        EXPECT_EQ(d.err[i], 1.0);
    }
    EXPECT_TRUE(d.extraTexts.isEmpty());
    EXPECT_TRUE(d.extraValues.isEmpty());
}

TEST(Records, CopiesAreIndependent)
{
    define_Rx a;
    a.name = "A12";
    define_Rx b = a;
    // Writing a character into the copy must leave a.name as "A12", so the copy may not alias the
    // source's text.
    b.name[0] = 'B';
    b.res = "other";
    EXPECT_EQ(a.name, "A12");
    EXPECT_EQ(a.res, "L1");

    define_Dt t;
    t.head[3] = "Re(Ex)";
    define_Dt u = t;
    u.head[3].append("!");
    EXPECT_EQ(t.head[3], "Re(Ex)");

    define_Data d;
    d.value[5] = 2.5;
    define_Data e = d;
    e.value[5] = -1;
    e.extraTexts << "x";
    EXPECT_EQ(d.value[5], 2.5);
    EXPECT_TRUE(d.extraTexts.isEmpty());
}

TEST(Records, TransmitterStreamFormIsByteExact)
{
    define_Gs gs;
    gs.gsid = 3;
    gs.x = 1.5;
    gs.y = -2.0;
    gs.z = 30.0;
    gs.angle1 = 1;
    gs.angle2 = 2;
    gs.angle3 = 45.5;
    gs.txlx = 1200;
    gs.txly = 7;
    gs.flag = "3";
    gs.name = QString::fromUtf8("源A");

    QByteArray expected;
    putI16(expected, 3);
    for (double v : {1.5, -2.0, 30.0, 1.0, 2.0, 45.5, 1200.0, 7.0})
        putF64(expected, v);
    putText(expected, u"3");
    putText(expected, u"源A");

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The layout checked is gsid as 16 bits, the eight doubles in field order x, y, z, angle1 to
    // angle3, txlx, txly, then flag and name; "源A" is two UTF-16 units, so its count is 4.
    setUp(out) << gs;
    EXPECT_EQ(bytes.toHex(), expected.toHex());
}

TEST(Records, MeasurementStreamFormIsByteExactWithResLast)
{
    define_Data d;
    d.did = 1;
    d.psid = 2;
    d.rxid = -3;
    d.dtid = 34;
    d.mask = 1;
    d.angle1 = 12.5;
    d.angle3 = -1;
    for (int i = 0; i < 12; ++i) {
        d.value[i] = i * 0.25;
        d.err[i] = 100 + i;
    }
    d.res = "ab";
    // Filled only to show it is left out of the stream.
    d.extraTexts << "never written";

    QByteArray expected;
    for (qint16 v : {1, 2, -3, 34, 1})
        putI16(expected, v);
    for (double v : {12.5, 0.0, -1.0})
        putF64(expected, v);
    // Each slot's value and err are written as a pair before the next slot, not all values and
    // then all errors.
    for (int i = 0; i < 12; ++i) {
        putF64(expected, i * 0.25);
        putF64(expected, 100 + i);
    }
    putText(expected, u"ab");

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    setUp(out) << d;
    // 5 shorts (10) + 3 angles (24) + 12 value/err pairs (192) + res as a 4-byte count and two
    // units (8) = 234 bytes.
    ASSERT_EQ(bytes.size(), 5 * 2 + 3 * 8 + 24 * 8 + 4 + 2 * 2);
    EXPECT_EQ(bytes.toHex(), expected.toHex());
}

TEST(Records, MeasurementRoundTripKeepsEveryFieldAndTheTargetsLists)
{
    define_Data d;
    d.did = 7;
    d.psid = 8;
    d.rxid = 9;
    d.dtid = 2;  // two components only: all twelve slots still travel
    d.mask = 1;
    d.angle1 = 0.1;
    d.angle2 = 0.2;
    d.angle3 = 0.3;
    for (int i = 0; i < 12; ++i) {
        d.value[i] = 1.0 / (i + 1);
        d.err[i] = -i;
    }
    d.res = QString::fromUtf8("测点");

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        setUp(out) << d;
    }
    define_Data back;
    // Pre-filled so the test shows that reading a record does not clear or replace extraValues.
    back.extraValues << 42.0;
    QDataStream in(bytes);
    setUp(in) >> back;
    EXPECT_EQ(in.status(), QDataStream::Ok);
    EXPECT_EQ(back.did, 7);
    EXPECT_EQ(back.psid, 8);
    EXPECT_EQ(back.rxid, 9);
    EXPECT_EQ(back.dtid, 2);
    EXPECT_EQ(back.mask, 1);
    EXPECT_EQ(back.angle1, 0.1);
    EXPECT_EQ(back.angle2, 0.2);
    EXPECT_EQ(back.angle3, 0.3);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(back.value[i], d.value[i]);
        EXPECT_EQ(back.err[i], d.err[i]);
    }
    EXPECT_EQ(back.res, d.res);
    ASSERT_EQ(back.extraValues.size(), 1);
    EXPECT_EQ(back.extraValues[0], 42.0);
}
