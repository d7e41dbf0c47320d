// Loading one table's data set by kind of data, and the recovery message's
// header and sheet paths, without any widget.
#include "formats/edifile.h"
#include "formats/filetestsupport.h"
#include "formats/recordcompare.h"
#include "import/datakinds.h"
#include "import/recoveryfile.h"
#include "import/tableload.h"
#include "proto/workdata.pb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

const QString dataDir = QStringLiteral(WIZARD_TEST_DATA_DIR);

define_Gs source(int id, const char *name)
{
    define_Gs g;
    g.gsid = qint16(id);
    g.name = QString::fromLatin1(name);
    return g;
}

class TableLoadTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TableLoadOptions options;
    TableLoad load;

    QString sub(const QString &name)
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(path);
        return path;
    }
};

} // namespace

TEST_F(TableLoadTest, EdiDirectoryReadsEveryFileOfTheChosenKind)
{
    const QString d = sub("edi");
    writeFileBytes(d + "/b.edi", readFileBytes(dataDir + "/edi/three_freq.edi"));
    writeFileBytes(d + "/a.plt", "not read\n");
    options.kind = KindEdi;
    options.dtType = 33;
    options.angle = 12.54;
    options.latRef = 31.0;
    options.lonRef = 117.0;
    loadTableData(d, options, &load);
    EXPECT_EQ(load.ediPaths, QVector<QString>{d + "/b.edi"});
    ASSERT_FALSE(load.set.dt.isEmpty());
    EXPECT_EQ(load.set.dt.first().dtid, 33);
    EXPECT_EQ(load.set.dt.first().res, QString("12.5"));  // one decimal
    EXPECT_FALSE(load.set.data.isEmpty());
    EXPECT_EQ(currentLatRef, 31.0);
    EXPECT_EQ(currentLonRef, 117.0);
}

TEST_F(TableLoadTest, LangfangPairsBecomeGeneratedReceiversWithTheLastSource)
{
    const QString d = sub("lfs");
    writeFileBytes(d + "/rxy001.dat", "1 2e9 1e8\n10 1e9 1e8\n");
    writeFileBytes(d + "/pxy001.dat", "1 90 0\n10 60 0\n");
    writeFileBytes(d + "/rxy_a2.dat", "1 2e9 1e8\n");
    writeFileBytes(d + "/pxy_a2.dat", "1 90 0\n");
    writeFileBytes(d + "/rxy404.dat", "1 1 1\n");  // no P file: no pair
    options.kind = KindLangfang;
    options.dtType = 2;
    options.sources = {source(0, "first"), source(1, "last")};
    options.tabNumber = 2;
    loadTableData(d, options, &load);
    EXPECT_EQ(load.rNames, (QVector<QString>{"rxy001.dat", "rxy_a2.dat"}));
    EXPECT_EQ(load.pNames, (QVector<QString>{"pxy001.dat", "pxy_a2.dat"}));
    ASSERT_EQ(load.set.gs.size(), 1);
    EXPECT_EQ(load.set.gs.first().name, QString("last"));
    ASSERT_EQ(load.set.rx.size(), 2);
    // 25 apart in x, the table's row 100 x its number further in y, depths 0.
    EXPECT_EQ(load.set.rx[0].x, 50.0);
    EXPECT_EQ(load.set.rx[1].x, 75.0);
    EXPECT_EQ(load.set.rx[0].y, 250.0);
    EXPECT_EQ(load.set.rx[0].res, d);
    EXPECT_EQ(load.set.rx[0].name, QString("rxy001.dat_dat"));
    EXPECT_EQ(load.set.rx[1].name, QString("rxy_a2.dat_dat"));
    EXPECT_FALSE(load.set.data.isEmpty());
}

TEST_F(TableLoadTest, GdpAvgStartsWithTheWizardsSources)
{
    options.kind = KindGdpAvg;
    options.dtType = 2;
    options.sources = {source(0, "A"), source(1, "B")};
    loadTableData(dataDir + "/avg/line3.avg", options, &load);
    ASSERT_GE(load.set.gs.size(), 2);
    EXPECT_EQ(load.set.gs[0].name, QString("A"));
    EXPECT_EQ(load.set.gs[1].name, QString("B"));
    EXPECT_FALSE(load.set.rx.isEmpty());
}

TEST_F(TableLoadTest, V8FileGivesItsOwnSources)
{
    options.kind = KindV8;
    options.dtType = 2;
    options.sources = {source(0, "not used")};
    loadTableData(dataDir + "/v8/line1.txt", options, &load);
    EXPECT_FALSE(load.set.data.isEmpty());
    for (const define_Gs &g : load.set.gs)
        EXPECT_NE(g.name, QString("not used"));
}

TEST_F(TableLoadTest, UnsupportedKindsAndForeignFilesGiveNoMeasurement)
{
    for (int kind : {int(KindMarineCsem), int(KindMarineMt), 99}) {
        TableLoad nothing;
        options.kind = kind;
        loadTableData(dataDir + "/avg/line3.avg", options, &nothing);
        EXPECT_TRUE(nothing.set.rx.isEmpty()) << kind;
        EXPECT_TRUE(nothing.set.dt.isEmpty()) << kind;
    }
    const QString junk = dir.filePath("junk.imp");
    writeFileBytes(junk, "neither text nor binary .imp\n");
    options.kind = KindImp;
    loadTableData(junk, options, &load);
    EXPECT_TRUE(load.set.data.isEmpty());
}

// Transmitters as the options page lists them: x, y, elevation, azimuth,
// length, width.
define_Gs listed(int id, double x, double y, double z, double azimuth, double length, double width = 0)
{
    define_Gs g;
    g.gsid = qint16(id);
    g.x = x;
    g.y = y;
    g.z = z;
    g.angle3 = azimuth;
    g.txlx = length;
    g.txly = width;
    g.name = QString("3");
    return g;
}

struct RefreshCase {
    const char *what;
    QVector<define_Gs> after;         // the list at the new entry
    QVector<define_Gs> table;         // the table's transmitters before the refresh
    QVector<define_Gs> expected;      // and after it
    bool changed;
};

// The list the tables were loaded with, and a table's copies of it as the
// GDP AVG loader makes them (depths).
const QVector<define_Gs> loadedWith = {listed(0, 5000, 1000, 10, 30, 1200), listed(1, -3000, 2500.5, 4, 100, 800, 20)};
const QVector<define_Gs> loadedCopies = {listed(0, 5000, 1000, -10, 30, 1200),
                                         listed(1, -3000, 2500.5, -4, 100, 800, 20)};

TEST(RefreshTableSources, CopiesLoadedByTheLoaderAreTheOnesRefreshed)
{
    TableLoadOptions options;
    options.kind = KindGdpAvg;
    options.dtType = 2;
    options.sources = loadedWith;
    TableLoad load;
    loadTableData(dataDir + "/avg/line3.avg", options, &load);
    ASSERT_EQ(load.set.gs.size(), 2);
    const QVector<define_Gs> corrected = {loadedWith[0], listed(1, -2990, 2600, 6, 95, 850, 20)};
    EXPECT_TRUE(refreshTableSources(loadedWith, corrected, &load.set.gs));
    EXPECT_EQ(load.set.gs[1].x, -2990.0);
    EXPECT_EQ(load.set.gs[1].z, -6.0);
    EXPECT_EQ(load.set.gs[0].x, 5000.0);
    // The frequencies of the file still name the refreshed transmitter.
    ASSERT_FALSE(load.set.ps.isEmpty());
    EXPECT_EQ(load.set.ps[0].gsid, load.set.gs[1].gsid);
}

using RefreshFunction = bool (*)(const QVector<define_Gs> &, const QVector<define_Gs> &, QVector<define_Gs> *);

// Each case's table refreshed from the list it was loaded with.
template <size_t N>
void expectRefreshes(const RefreshCase (&cases)[N], RefreshFunction refresh)
{
    for (const RefreshCase &c : cases) {
        SCOPED_TRACE(c.what);
        QVector<define_Gs> table = c.table;
        EXPECT_EQ(refresh(loadedWith, c.after, &table), c.changed);
        ASSERT_EQ(table.size(), c.expected.size());
        for (int i = 0; i < table.size(); ++i)
            expectSame(table[i], c.expected[i]);
    }
}

TEST(RefreshTableSources, OnlyCopiesOfChangedTransmittersTakeTheNewFields)
{
    define_Gs elevation = loadedCopies[1];
    elevation.z = 4;  // a table loaded after the map gathered the tables' transmitters
    define_Gs stashed = listed(0, 777, 888, -1, 0, 500);  // a stashed table's own, under a listed id
    const define_Gs moved = listed(1, -2990, 2600, 6, 95, 850, 21);
    define_Gs movedDepth = moved;
    movedDepth.z = -6;
    const define_Gs firstMoved = listed(0, 5100, 1000, 10, 30, 1200);
    define_Gs newcomer = moved;
    newcomer.gsid = 2;

    const RefreshCase cases[] = {
        {"nothing changed", loadedWith, loadedCopies, loadedCopies, false},
        {"position, azimuth, length and width of one corrected", {loadedWith[0], moved}, loadedCopies,
         {loadedCopies[0], movedDepth}, true},
        {"only the elevation corrected", {loadedWith[0], listed(1, -3000, 2500.5, -7, 100, 800, 20)}, loadedCopies,
         {loadedCopies[0], listed(1, -3000, 2500.5, 7, 100, 800, 20)}, true},
        {"a Langfang table holds the last one only", {firstMoved, moved}, {loadedCopies[1]}, {movedDepth}, true},
        {"deleted, and a new one added under a new id", {loadedWith[0], newcomer}, loadedCopies, loadedCopies, false},
        {"every one deleted", {}, loadedCopies, loadedCopies, false},
        {"an elevation held is a copy too", {loadedWith[0], moved}, {elevation}, {movedDepth}, true},
        {"a record that is no copy stays", {firstMoved, loadedWith[1]}, {stashed}, {stashed}, false},
    };
    expectRefreshes(cases, refreshTableSources);
}

TEST(RefreshTableSources, NothingBeforeTheFirstEntry)
{
    QVector<define_Gs> table = loadedCopies;
    EXPECT_FALSE(refreshTableSources({}, {listed(0, 1, 2, 3, 4, 5)}, &table));
    EXPECT_EQ(table[0].x, 5000.0);
}

// A restored table's transmitters carry the ids of its stash, which need
// not be those of the list; they are found in it by their place and size.
TEST(RefreshRestoredSources, CopiesFollowTheirListEntryUnderTheirOwnIds)
{
    const define_Gs moved = listed(1, -2990, 2600, 6, 95, 850, 21);
    define_Gs heldFirst = loadedCopies[0];
    heldFirst.gsid = 7;
    define_Gs heldSecond = loadedCopies[1];
    heldSecond.gsid = 0;  // the list's id of the other transmitter
    define_Gs movedHeld = listed(0, -2990, 2600, -6, 95, 850, 21);
    define_Gs foreign = listed(1, 9000, 9000, -1, 0, 500);

    const RefreshCase cases[] = {
        {"one corrected, held under another id", {loadedWith[0], moved}, {heldFirst, heldSecond},
         {heldFirst, movedHeld}, true},
        {"nothing changed", loadedWith, {heldFirst, heldSecond}, {heldFirst, heldSecond}, false},
        {"deleted from the list", {loadedWith[0]}, {heldSecond}, {heldSecond}, false},
        {"not in the list, under a listed id", {loadedWith[0], moved}, {foreign}, {foreign}, false},
    };
    expectRefreshes(cases, refreshRestoredSources);
}

// A merge kept by a data page holds its transmitters under the merge's own
// ids (positions), each linked to the list id of the entry it is a copy of,
// as its table held it: the link, not the place, says which entry reaches it.
TEST(RefreshLinkedSources, KeptCopiesFollowTheEntryTheirLinkNames)
{
    define_Gs keptSecond = loadedCopies[1];
    keptSecond.gsid = 0;
    define_Gs keptFirst = loadedCopies[0];
    keptFirst.gsid = 1;
    const define_Gs moved = listed(1, -2990, 2600, 6, 95, 850, 21);
    define_Gs movedKept = moved;
    movedKept.gsid = 0;
    movedKept.z = -6;
    // The second entry deleted and typed again, unchanged, under a new id.
    define_Gs retyped = loadedWith[1];
    retyped.gsid = 2;

    struct Case {
        const char *what;
        QVector<define_Gs> after;
        QVector<int> links;
        QVector<define_Gs> expected;
        bool changed;
    } const cases[] = {
        {"one corrected", {loadedWith[0], moved}, {1, 0}, {movedKept, keptFirst}, true},
        {"nothing changed", loadedWith, {1, 0}, {keptSecond, keptFirst}, false},
        {"its entry deleted", {loadedWith[0]}, {1, 0}, {keptSecond, keptFirst}, false},
        {"deleted and typed again under a new id", {loadedWith[0], retyped}, {1, 0}, {keptSecond, keptFirst}, false},
        {"linked to none", {loadedWith[0], moved}, {-1, 0}, {keptSecond, keptFirst}, false},
        {"fewer links than records", {loadedWith[0], moved}, {}, {keptSecond, keptFirst}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QVector<define_Gs> kept{keptSecond, keptFirst};
        EXPECT_EQ(refreshLinkedSources(loadedWith, c.after, c.links, &kept), c.changed);
        ASSERT_EQ(kept.size(), c.expected.size());
        for (int i = 0; i < kept.size(); ++i)
            expectSame(kept[i], c.expected[i]);
    }
}

TEST(RecoveryFile, SheetPathsOfTheKindsBlockAsLatin1)
{
    project_workdata::WorkData work;
    EXPECT_TRUE(restoredSheetPaths(nullptr, KindEdi).isEmpty());
    EXPECT_TRUE(restoredSheetPaths(&work, KindEdi).isEmpty());
    work.mutable_avg()->add_sheet()->set_path("/d/line\xe9.avg");
    work.mutable_avg()->add_sheet()->set_path("/d/two.avg");
    work.mutable_imp()->add_sheet()->set_path("/i/a.imp");
    EXPECT_EQ(restoredSheetPaths(&work, KindGdpAvg),
              (QVector<QString>{QString::fromLatin1("/d/line\xe9.avg"), "/d/two.avg"}));
    EXPECT_EQ(restoredSheetPaths(&work, KindImp), QVector<QString>{"/i/a.imp"});
    EXPECT_TRUE(restoredSheetPaths(&work, KindV8).isEmpty());
    EXPECT_TRUE(restoredSheetPaths(&work, KindMarineMt).isEmpty());
}

TEST(RecoveryFile, HeaderOfTheKindGoesIntoTheSettings)
{
    project_workdata::WorkData work;
    work.mutable_gdp_v8()->mutable_hder()->set_type(7);
    DataWizardSettings s;
    s.D1Type = KindV8;
    s.D3Angle = 33.0;
    s.bIsRecover = true;
    takeRecoveryHeader(work, &s);
    EXPECT_EQ(s.D3DtType, 7);
    EXPECT_EQ(s.D3RotateIndex, 0);
    EXPECT_EQ(s.D3Angle, 33.0);  // no azimuth in the message: the old one stays
    EXPECT_EQ(s.D2Type, 1);
    EXPECT_FALSE(s.bIsRecover);

    work.mutable_avg()->mutable_hder()->set_type(4);
    work.mutable_avg()->mutable_hder()->set_angle(-12.5);
    s.D1Type = KindGdpAvg;
    takeRecoveryHeader(work, &s);
    EXPECT_EQ(s.D3DtType, 4);
    EXPECT_EQ(s.D3RotateIndex, 1);
    EXPECT_EQ(s.D3Angle, -12.5);
}

TEST(RecoveryFile, ReadsAsFarAsTheFileGoes)
{
    QTemporaryDir dir;
    project_workdata::WorkData work;
    EXPECT_FALSE(readRecoveryMessage(dir.filePath("missing"), &work));

    project_workdata::WorkData written;
    written.set_filetype(KindImp);
    written.mutable_imp()->add_sheet()->set_path("/x.imp");
    const std::string bytes = written.SerializePartialAsString();
    const QString path = dir.filePath("work.dat");
    // Cut inside the sheet: the kind read before the cut still decides.
    writeFileBytes(path, QByteArray(bytes.data(), int(bytes.size()) - 2));
    EXPECT_TRUE(readRecoveryMessage(path, &work));
    EXPECT_EQ(work.filetype(), int(KindImp));
}
