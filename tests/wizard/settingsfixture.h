// Settings records for the page tests: one whose fields differ from every
// value a kind's defaults or a recovery header give, so a test sees which
// fields an action changed, and a field-by-field comparison.
#pragma once

#include "model/datawizardsettings.h"

#include <QtTest>

inline DataWizardSettings distinctSettings(int kind)
{
    DataWizardSettings s;
    s.D1Type = kind;
    s.D2Type = 0;
    s.D3DataType = 7;
    s.D3DtType = 15;
    s.D3RotateIndex = 5;
    s.D3Angle = 12.5;
    s.Oref_X = 11.0;
    s.Oref_Y = 12.0;
    s.D3CoordDirIndex = 1;
    s.bIsRecover = true;
    s.latref = 31.5;
    s.lonref = 117.0;
    return s;
}

// QCOMPARE returns from this function only: callers check
// QTest::currentTestFailed() when more follows.
inline void compareSettings(const DataWizardSettings &s, const DataWizardSettings &e)
{
    QCOMPARE(s.D1Type, e.D1Type);
    QCOMPARE(s.D2Type, e.D2Type);
    QCOMPARE(s.D2FileName, e.D2FileName);
    QCOMPARE(s.D3DataType, e.D3DataType);
    QCOMPARE(s.D3DtType, e.D3DtType);
    QCOMPARE(s.D3RotateIndex, e.D3RotateIndex);
    QCOMPARE(s.D3Angle, e.D3Angle);
    QCOMPARE(s.Oref_X, e.Oref_X);
    QCOMPARE(s.Oref_Y, e.Oref_Y);
    QCOMPARE(s.D3CoordDirIndex, e.D3CoordDirIndex);
    QCOMPARE(s.bIsRecover, e.bIsRecover);
    QCOMPARE(s.latref, e.latref);
    QCOMPARE(s.lonref, e.lonref);
}
