// Every reader survives any bytes: empty files, files cut anywhere, random
// bytes, counts far beyond the file, a line of a million characters.
#include "formats/coordfiles.h"
#include "formats/impfile.h"
#include "formats/lfsfile.h"
#include "model/datatypes.h"
#include "filetestsupport.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <random>

namespace {

// Each test gets a fresh temporary directory. The helpers write their bytes under fixed names in
// it, so each read overwrites the file the previous read used.
class BadInput : public ::testing::Test
{
protected:
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        writeFileBytes(path, bytes);
        return path;
    }

    DataSet readImp(const QByteArray &bytes)
    {
        DataSet s;
        // The read goes into an empty data set, so every group size the tests check comes from the
        // file alone.
        ReadIMPFile(write("in.imp", bytes), &s.gs, &s.ps, &s.rx, &s.dt, &s.data, false);
        return s;
    }

    // The Langfang reader with one transmitter, one receiver and data type t.
    DataSet readLfs(const QByteArray &r, const QByteArray &p, qint16 t = 2)
    {
        // ReadLFSFiles takes the transmitters, receivers and data types by value and fills only ps
        // and data through pointers. The one default transmitter and receiver, and a data type
        // with dtid t, must therefore be in place before the call.
        DataSet s;
        s.gs << define_Gs();
        s.rx << define_Rx();
        define_Dt dt;
        dt.dtid = t;
        s.dt << dt;
        // Only the rxy1.dat path is passed to the reader; pxy1.dat is written beside it in the
        // same directory.
        const QString rPath = write("rxy1.dat", r);
        write("pxy1.dat", p);
        // The reader's console output is captured and thrown away to keep the test log quiet.
        testing::internal::CaptureStdout();
        ReadLFSFiles(rPath, s.gs, &s.ps, s.rx, s.dt, &s.data);
        testing::internal::GetCapturedStdout();
        return s;
    }

    QVector<define_Rx> readXyz(const QByteArray &bytes)
    {
        QVector<define_Rx> points;
        readXyzPointFile(write("points.xyz", bytes), &points);
        return points;
    }

    // A valid .imp file: 1 transmitter, 2 frequencies, 2 receivers, data type 34, 3 measurements.
    QByteArray validImp()
    {
        DataSet s;
        s.gs << define_Gs();
        s.ps << define_Ps() << define_Ps();
        s.ps[1].psid = 1;
        s.rx << define_Rx() << define_Rx();
        s.rx[1].rxid = 1;
        // The long name gives the second receiver a name-length field well above zero, which the
        // cut and huge-count tests then break.
        s.rx[1].name = "A-long-receiver-name";
        s.dt << standardDataType(34);
        for (int i = 0; i < 3; ++i) {
            define_Data d;
            d.did = static_cast<qint16>(i);
            d.dtid = 34;
            // value[3] differs per record, so comparing it by index catches a record that is
            // dropped, duplicated or reordered.
            d.value[3] = i;
            s.data << d;
        }
        const QString path = dir.filePath("valid.imp");
        EXPECT_TRUE(WriteIMPFile(path, s.gs, s.ps, s.rx, s.dt, s.data));
        return readFileBytes(path);
    }

    QByteArray randomBytes(std::mt19937 &rng, int maxSize)
    {
        // The size is drawn from 0 to maxSize inclusive, so empty input occurs too; each byte
        // keeps the low 8 bits of one rng() draw.
        QByteArray b(std::uniform_int_distribution<int>(0, maxSize)(rng), '\0');
        for (char &c : b)
            c = static_cast<char>(rng());
        return b;
    }

    QTemporaryDir dir;
};

QByteArray int32(qint32 v)
{
    // Little-endian encoding, for example 0x7FFFFFFF gives FF FF FF 7F and -5 gives FB FF FF FF.
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<char>((quint32(v) >> (8 * i)) & 0xFF);
    return b;
}

} // namespace

TEST_F(BadInput, EmptyFiles)
{
    const DataSet imp = readImp(QByteArray());
    EXPECT_TRUE(imp.gs.isEmpty());
    EXPECT_TRUE(imp.data.isEmpty());
    EXPECT_TRUE(readLfs(QByteArray(), QByteArray()).data.isEmpty());
    EXPECT_TRUE(readLfs(QByteArray(), QByteArray(), 15).data.isEmpty());
    EXPECT_TRUE(readXyz(QByteArray()).isEmpty());
}

// A cut file keeps exactly its whole records and never invents any.
TEST_F(BadInput, ImpCutAtEveryByte)
{
    const QByteArray full = validImp();
    const DataSet whole = readImp(full);
    ASSERT_EQ(whole.data.size(), 3);
    // The cut runs up to full.size() inclusive, so the last pass reads the whole file.
    for (int cut = 0; cut <= full.size(); ++cut) {
        SCOPED_TRACE(cut);
        const DataSet s = readImp(full.left(cut));
        EXPECT_LE(s.gs.size(), whole.gs.size());
        EXPECT_LE(s.ps.size(), whole.ps.size());
        EXPECT_LE(s.rx.size(), whole.rx.size());
        EXPECT_LE(s.dt.size(), whole.dt.size());
        EXPECT_LE(s.data.size(), whole.data.size());
        // Names and values are compared at the same index, so a cut file must yield a prefix of
        // the whole file's records, in order.
        for (int i = 0; i < s.rx.size(); ++i)
            EXPECT_EQ(s.rx[i].name, whole.rx[i].name);
        for (int i = 0; i < s.data.size(); ++i)
            EXPECT_EQ(s.data[i].value[3], whole.data[i].value[3]);
        if (cut < full.size()) {
            EXPECT_LT(s.data.size(), 3);
        }
    }
}

TEST_F(BadInput, ImpHugeCountsEndTheRead)
{
    const QByteArray full = validImp();
    // The 4-byte words at offsets 4 to 20 are overwritten in turn with INT32_MAX; offset 0 is left
    // alone.
    for (int field = 1; field <= 5; ++field) {
        SCOPED_TRACE(field);
        QByteArray bytes = full;
        bytes.replace(4 * field, 4, int32(0x7FFFFFFF));
        const DataSet s = readImp(bytes);
        // Nothing beyond what the bytes can hold.
        EXPECT_LE(s.gs.size(), full.size() / 72);
        EXPECT_LE(s.ps.size() + s.rx.size() + s.dt.size() + s.data.size(), full.size() / 4);
        if (field == 5) {
            EXPECT_EQ(s.data.size(), 3);  // the records that are there stay
        }
    }
    // A receiver name length beyond the file, and a negative one.
    const int nameLength = 24 + 72 + 2 * 24 + 4;
    QByteArray bytes = full;
    bytes.replace(nameLength, 4, int32(0x7FFFFFFF));
    DataSet s = readImp(bytes);
    // With a length of INT32_MAX, no receiver and no measurement is kept. With -5 the receiver
    // still reads, with an empty name.
    EXPECT_EQ(s.rx.size(), 0);
    EXPECT_EQ(s.data.size(), 0);
    bytes.replace(nameLength, 4, int32(-5));
    s = readImp(bytes);
    ASSERT_GE(s.rx.size(), 1);
    EXPECT_EQ(s.rx[0].name, QString());

    // Negative counts read nothing of their group; the rest follows.
    QByteArray header = int32(1) + int32(-3) + int32(-1) + int32(0) + int32(1) + int32(0x80000000) + int32(2);
    s = readImp(header);
    EXPECT_TRUE(s.gs.isEmpty());
    ASSERT_EQ(s.dt.size(), 1);
    EXPECT_EQ(s.dt[0].dtid, 2);
    EXPECT_TRUE(s.data.isEmpty());
}

TEST_F(BadInput, RandomBytes)
{
    // A fixed seed makes every failing round reproducible.
    std::mt19937 rng(20261215);
    const QByteArray imp = validImp();
    for (int round = 0; round < 300; ++round) {
        const QByteArray noise = randomBytes(rng, 600);
        readImp(noise);
        // Noise behind a valid header reaches the record loops.
        readImp(imp.left(24) + noise);
        readLfs(noise, randomBytes(rng, 600));
        readLfs(noise, noise, 15);
        readXyz(noise);
    }
    // The test passes by reaching this line: no crash and no endless read on any noise.
    SUCCEED();
}

TEST_F(BadInput, LfsCutAtEveryByte)
{
    // Each file holds the frequencies 1, 10 and 100, so every rxy line has one pxy partner and the
    // whole pair gives 3 records.
    const QByteArray r = "1 2e9 1e8\n10 1e9 1e8\n100 3e9 0\n";
    const QByteArray p = "1 90 1\n10 60 1\n100 -45 2\n";
    ASSERT_EQ(readLfs(r, p).data.size(), 3);
    for (int cut = 0; cut <= r.size(); ++cut) {
        // Each file is cut in turn while the other stays whole, and the rxy cut is also read with
        // data type 15.
        EXPECT_LE(readLfs(r.left(cut), p).data.size(), 3);
        EXPECT_LE(readLfs(r, p.left(cut)).data.size(), 3);
        EXPECT_LE(readLfs(r.left(cut), p, 15).data.size(), 3);
    }
}

TEST_F(BadInput, XyzCutAtEveryByte)
{
    // The second line is comma-separated and the third starts with a word; whatever the cut, no
    // more than 3 points may come out.
    const QByteArray text = "120.5 30.2 1250\n121,30,1300\nabc 1 2\n122 31 -5\n";
    for (int cut = 0; cut <= text.size(); ++cut)
        EXPECT_LE(readXyz(text.left(cut)).size(), 3);
}

TEST_F(BadInput, MillionCharacterLines)
{
    // Alternating 'x' and space gives half a million one-letter words on a single line.
    QByteArray letters(1000000, 'x');
    for (int i = 1; i < letters.size(); i += 2)
        letters[i] = ' ';
    QByteArray numbers;
    // The loop appends 9-byte triples until the size reaches one million: 111112 triples, 1000008
    // bytes, with three spaces each. So count(' ') / 3 is the triple count.
    while (numbers.size() < 1000000)
        numbers += "10 1e9 0 ";

    // Only the first and last lines hold three numbers; the two long lines in between yield no
    // point.
    EXPECT_TRUE(readXyz("1 2 3\n" + letters + "\n" + numbers + "\n4 5 6").size() == 2);

    EXPECT_TRUE(readLfs(letters, letters).data.isEmpty());
    EXPECT_TRUE(readLfs(letters, letters, 15).data.isEmpty());
    const DataSet s = readLfs(numbers, "10 0 0");
    // Every triple has frequency 10, which pairs with the single pxy line, so one transmitter
    // record serves them all.
    EXPECT_EQ(s.ps.size(), 1);
    EXPECT_EQ(s.data.size(), numbers.count(' ') / 3);

    // Some 80 000 distinct frequencies in each file: every one pairs, none
    // costs a scan of the other file.
    QByteArray distinct;
    // k counts up from 1, so each frequency appears once per file.
    for (int k = 1; distinct.size() < 1000000; ++k)
        distinct += QByteArray::number(k) + " 1e9 0 ";
    const DataSet many = readLfs(distinct, distinct);
    EXPECT_EQ(many.data.size(), distinct.count(' ') / 3);

    // As a binary file: every count reads as 0x78207820, far beyond the bytes.
    const DataSet imp = readImp(letters);
    // However the bytes are read as counts, the transmitters may not exceed one per 72 bytes of
    // input.
    EXPECT_LE(imp.gs.size(), letters.size() / 72);
}
