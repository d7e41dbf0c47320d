// The stream form of the settings record, the head of every stash file.
#include "model/datawizardsettings.h"

#include <QByteArray>
#include <QDataStream>
#include <QtTest>

namespace {

// Writer and reader both call this, so their settings always match. The expected bytes in
// streamForm_data assume version 4.8 with the low byte of each number first, whereas QDataStream
// writes high byte first unless told otherwise.
void setUp(QDataStream &s)
{
    s.setVersion(QDataStream::Qt_4_8);
    s.setByteOrder(QDataStream::LittleEndian);
}

QByteArray streamed(const DataWizardSettings &s)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    setUp(out);
    out << s;
    return bytes;
}

// Every field differs from its neighbours, so a swap of two fields shows.
DataWizardSettings filledRecord()
{
    DataWizardSettings s;
    s.D1Type = 3;
    s.D2Type = 1;
    s.D2FileName = QStringLiteral("数据.@");
    s.D3DataType = 6;
    s.D3DtType = 15;
    s.D3RotateIndex = 258;
    s.D3Angle = 12.5;
    s.D3CoordDirIndex = -2;
    s.bIsRecover = true;
    s.Oref_X = 0.5;
    s.Oref_Y = -3.25;
    s.latref = 40.0;
    s.lonref = 110.0;
    return s;
}

// QCOMPARE returns only from this helper. A failure here still marks the test failed, and nothing
// follows the call in streamForm.
void compareRecords(const DataWizardSettings &a, const DataWizardSettings &b)
{
    QCOMPARE(a.D1Type, b.D1Type);
    QCOMPARE(a.D2Type, b.D2Type);
    QCOMPARE(a.D2FileName, b.D2FileName);
    // QString's == treats a null and an empty text as equal. This separate check shows that the
    // fresh record's null name reads back null, not as an empty text.
    QCOMPARE(a.D2FileName.isNull(), b.D2FileName.isNull());
    QCOMPARE(a.D3DataType, b.D3DataType);
    QCOMPARE(a.D3DtType, b.D3DtType);
    QCOMPARE(a.D3RotateIndex, b.D3RotateIndex);
    QCOMPARE(a.D3Angle, b.D3Angle);
    QCOMPARE(a.D3CoordDirIndex, b.D3CoordDirIndex);
    QCOMPARE(a.bIsRecover, b.bIsRecover);
    QCOMPARE(a.Oref_X, b.Oref_X);
    QCOMPARE(a.Oref_Y, b.Oref_Y);
    QCOMPARE(a.latref, b.latref);
    QCOMPARE(a.lonref, b.lonref);
}

} // namespace

// Registering the record as a metatype lets addColumn and QFETCH carry it as a data column.
Q_DECLARE_METATYPE(DataWizardSettings)

class TestDataWizardSettings : public QObject {
    Q_OBJECT

private slots:
    void streamForm_data()
    {
        QTest::addColumn<DataWizardSettings>("record");
        QTest::addColumn<QByteArray>("bytes");

        // A fresh record: its file name is a null text, written as 0xFFFFFFFF.
        QTest::newRow("fresh") << DataWizardSettings() << QByteArray::fromHex(
            "00000000"                // D1Type 0
            "00000000"                // D2Type 0
            "ffffffff"                // D2FileName null
            "00000000"                // D3DataType 0
            "00000000"                // D3DtType 0
            "01000000"                // D3RotateIndex 1
            "0000000000000000"        // D3Angle 0.0
            "01000000"                // D3CoordDirIndex 1
            "00"                      // bIsRecover false
            "0000000000000000"        // Oref_X 0.0
            "0000000000000000"        // Oref_Y 0.0
            "0000000000004440"        // latref 40.0
            "0000000000005e40");      // lonref 120.0

        // D3RotateIndex 258 has two non-zero low bytes and D3CoordDirIndex -2 sets every byte. A
        // field written in the wrong byte order or width therefore changes the expected hex.
        QTest::newRow("filled") << filledRecord() << QByteArray::fromHex(
            "03000000"                // D1Type 3
            "01000000"                // D2Type 1
            "08000000" "7065" "6e63" "2e00" "4000" // D2FileName "数据.@", UTF-16LE
            "06000000"                // D3DataType 6
            "0f000000"                // D3DtType 15
            "02010000"                // D3RotateIndex 258
            "0000000000002940"        // D3Angle 12.5
            "feffffff"                // D3CoordDirIndex -2
            "01"                      // bIsRecover true
            "000000000000e03f"        // Oref_X 0.5
            "0000000000000ac0"        // Oref_Y -3.25
            "0000000000004440"        // latref 40.0
            "0000000000805b40");      // lonref 110.0
    }

    void streamForm()
    {
        QFETCH(DataWizardSettings, record);
        QFETCH(QByteArray, bytes);
        // Comparing hex texts makes a failure print the differing bytes in full rather than only a
        // size.
        QCOMPARE(streamed(record).toHex(), bytes.toHex());

        DataWizardSettings read;
        // A stale name is set before reading, so the read must overwrite it. In the fresh row that
        // means replacing it with a null text.
        read.D2FileName = QStringLiteral("left over");
        QDataStream in(bytes);
        setUp(in);
        in >> read;
        // An Ok status together with atEnd shows that reading consumed exactly the bytes written,
        // with none short and none left over.
        QCOMPARE(in.status(), QDataStream::Ok);
        QVERIFY(in.atEnd());
        compareRecords(read, record);
    }
};

// No QApplication is created, since only streams are exercised.
QTEST_APPLESS_MAIN(TestDataWizardSettings)
#include "test_datawizardsettings.moc"
