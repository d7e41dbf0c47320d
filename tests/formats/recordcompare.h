// Field-by-field comparison of survey records for the format tests. Texts
// are compared with their null-ness, since the stream forms keep a null text
// apart from an empty one.
#pragma once

#include "model/records.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <QVector>

// QString's == treats a null text and an empty one as equal, so the second check is what catches a
// reader that turns an absent text into an empty one or the other way round. The field name tags
// both failure messages.
inline void expectSameText(const QString &actual, const QString &expected, const char *field)
{
    EXPECT_EQ(actual, expected) << field;
    EXPECT_EQ(actual.isNull(), expected.isNull()) << field << " null-ness";
}

// Each expectSame overload uses EXPECT rather than ASSERT, so one call reports every differing
// field of a record instead of stopping at the first. Doubles are compared with ==, so a NaN on
// both sides still fails and -0 matches 0.
inline void expectSame(const define_Gs &a, const define_Gs &e)
{
    EXPECT_EQ(a.gsid, e.gsid);
    EXPECT_EQ(a.x, e.x);
    EXPECT_EQ(a.y, e.y);
    EXPECT_EQ(a.z, e.z);
    EXPECT_EQ(a.angle1, e.angle1);
    EXPECT_EQ(a.angle2, e.angle2);
    EXPECT_EQ(a.angle3, e.angle3);
    EXPECT_EQ(a.txlx, e.txlx);
    EXPECT_EQ(a.txly, e.txly);
    expectSameText(a.flag, e.flag, "gs.flag");
    expectSameText(a.name, e.name, "gs.name");
}

inline void expectSame(const define_Ps &a, const define_Ps &e)
{
    EXPECT_EQ(a.psid, e.psid);
    EXPECT_EQ(a.gsid, e.gsid);
    EXPECT_EQ(a.freq, e.freq);
    EXPECT_EQ(a.moment, e.moment);
    EXPECT_EQ(a.phase, e.phase);
    EXPECT_EQ(a.npol, e.npol);
    expectSameText(a.res, e.res, "ps.res");
}

inline void expectSame(const define_Rx &a, const define_Rx &e)
{
    EXPECT_EQ(a.rxid, e.rxid);
    EXPECT_EQ(a.x, e.x);
    EXPECT_EQ(a.y, e.y);
    EXPECT_EQ(a.z, e.z);
    expectSameText(a.name, e.name, "rx.name");
    expectSameText(a.res, e.res, "rx.res");
}

inline void expectSame(const define_Dt &a, const define_Dt &e)
{
    EXPECT_EQ(a.dtid, e.dtid);
    expectSameText(a.name, e.name, "dt.name");
    EXPECT_EQ(a.ncomp, e.ncomp);
    // head and unit are compared over all twelve slots whatever ncomp holds, so slots past ncomp
    // must match as well.
    for (int i = 0; i < 12; ++i) {
        expectSameText(a.head[i], e.head[i], "dt.head");
        expectSameText(a.unit[i], e.unit[i], "dt.unit");
    }
    expectSameText(a.res, e.res, "dt.res");
}

inline void expectSame(const define_Data &a, const define_Data &e)
{
    EXPECT_EQ(a.did, e.did);
    EXPECT_EQ(a.psid, e.psid);
    EXPECT_EQ(a.rxid, e.rxid);
    EXPECT_EQ(a.dtid, e.dtid);
    EXPECT_EQ(a.mask, e.mask);
    expectSameText(a.res, e.res, "data.res");
    EXPECT_EQ(a.angle1, e.angle1);
    EXPECT_EQ(a.angle2, e.angle2);
    EXPECT_EQ(a.angle3, e.angle3);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(a.value[i], e.value[i]) << "value " << i;
        EXPECT_EQ(a.err[i], e.err[i]) << "err " << i;
    }
}

template <typename Record>
void expectSameRecords(const QVector<Record> &actual, const QVector<Record> &expected, const char *what)
{
    SCOPED_TRACE(what);
    // A size mismatch makes ASSERT_EQ return from this helper only, so expectSameSet still goes on
    // to its remaining vectors. The element loop runs only when the sizes agree.
    ASSERT_EQ(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i) {
        // The element index joins the what label in the trace of any failure reported below.
        SCOPED_TRACE(i);
        expectSame(actual.at(i), expected.at(i));
    }
}

// The five vectors of a data set, for tests that compare whole sets.
struct DataSet {
    QVector<define_Gs> gs;
    QVector<define_Ps> ps;
    QVector<define_Rx> rx;
    QVector<define_Dt> dt;
    QVector<define_Data> data;
};

inline void expectSameSet(const DataSet &a, const DataSet &e)
{
    expectSameRecords(a.gs, e.gs, "transmitters");
    expectSameRecords(a.ps, e.ps, "frequencies");
    expectSameRecords(a.rx, e.rx, "receivers");
    expectSameRecords(a.dt, e.dt, "data types");
    expectSameRecords(a.data, e.data, "measurements");
}
