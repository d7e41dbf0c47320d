// The work-data message as a recovery file: what a parse keeps of empty,
// hand-written, unknown, packed, truncated and random input. The wizard
// reads the file with a partial parse and never checks required fields, so
// every case here is read the same way.
#include "proto/workdata.pb.h"
#include "wirebytes.h"

#include <gtest/gtest.h>

#include <google/protobuf/stubs/logging.h>

#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <random>
#include <vector>

namespace {

using namespace project_workdata;

// Little-endian IEEE doubles, written out by hand.
#define D_1_5 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F     // 1.5
#define D_40 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x44, 0x40      // 40.0
#define D_110 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x5B, 0x40     // 110.0
#define D_1 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F       // 1.0
#define D_M2_5 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0    // -2.5

TEST(WorkDataParse, EmptyFileReadsAsAllDefaults)
{
    // Read from a real empty file, opened the way the data-source page opens it.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("empty.recovery").toStdString();
    { std::ofstream(path, std::ios::binary); }
    std::ifstream in(path, std::ios::in | std::ios::binary);
    ASSERT_TRUE(in.is_open());

    WorkData wd;
    EXPECT_TRUE(wd.ParsePartialFromIstream(&in));
    EXPECT_FALSE(wd.has_filetype());
    EXPECT_EQ(wd.filetype(), 0);  // reads as EDI
    EXPECT_FALSE(wd.has_edi());
    EXPECT_EQ(&wd.edi(), &WorkData_EdiData::default_instance());
    const WorkData_EdiHder &h = wd.edi().edihder();
    EXPECT_EQ(h.editype(), 0);
    EXPECT_EQ(h.zukang(), 0);
    EXPECT_EQ(h.rotate(), 0);
    EXPECT_EQ(h.angle(), 0.0);
    EXPECT_EQ(h.latref(), 0.0);
    EXPECT_EQ(h.lonref(), 0.0);
    EXPECT_EQ(wd.edi().sheet_size(), 0);
    EXPECT_FALSE(wd.gdp_v8().hder().has_angle());
    EXPECT_FALSE(wd.avg().hder().has_angle());
    EXPECT_EQ(wd.lfs().hder().type(), 0);
    EXPECT_EQ(wd.imp().sheet_size(), 0);

    // Only the required filetype is missing at the root.
    EXPECT_FALSE(wd.IsInitialized());
    EXPECT_EQ(wd.InitializationErrorString(), "filetype");
    google::protobuf::LogSilencer quiet;  // the checking parse logs what it misses
    EXPECT_FALSE(WorkData().ParseFromString(""));
}

// WorkData{filetype 5, imp{sheet{filetype 5, dataBegin 0, dataEnd 3, path "a/b"}}}
const std::string impRecovery = wire({
    0x08, 0x05,                    // 1 filetype = 5
    0x52, 0x0D,                    // 10 imp, 13 bytes
    0x0A, 0x0B,                    //   1 sheet, 11 bytes
    0x08, 0x05,                    //     1 filetype = 5
    0x10, 0x00,                    //     2 dataBegin = 0
    0x18, 0x03,                    //     3 dataEnd = 3
    0x22, 0x03, 'a', '/', 'b',     //     4 path = "a/b"
});

TEST(WorkDataParse, ImpRecoveryMatchesHandWrittenBytes)
{
    WorkData built;
    built.set_filetype(5);
    WorkData_Imp_SheetData *s = built.mutable_imp()->add_sheet();
    s->set_filetype(5);
    s->set_databegin(0);
    s->set_dataend(3);
    s->set_path("a/b");
    EXPECT_EQ(built.SerializeAsString(), impRecovery);

    WorkData wd;
    ASSERT_TRUE(parseFromStream(&wd, impRecovery));
    EXPECT_TRUE(wd.IsInitialized());
    EXPECT_EQ(wd.filetype(), 5);
    ASSERT_EQ(wd.imp().sheet_size(), 1);
    EXPECT_EQ(wd.imp().sheet(0).path(), "a/b");
    EXPECT_EQ(wd.imp().sheet(0).dataend(), 3);
    EXPECT_FALSE(wd.has_edi());
}

TEST(WorkDataParse, EdiHeaderWithNegativeIdAndRawBytePath)
{
    // A Chinese Windows path stored in the local code page (GBK), not UTF-8:
    // the bytes come back unchanged.
    const std::string gbkPath = wire({'D', ':', '\\', 0xCA, 0xFD, 0xBE, 0xDD});
    const std::string bytes = wire({
        0x08, 0x00,                                    // 1 filetype = 0
        0x3A, 0x37,                                    // 7 edi, 55 bytes
        0x0A, 0x2A,                                    //   1 ediHder, 42 bytes
        0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01,  // EdiType = -1
        0x10, 0x02,                                    //     ZuKang = 2
        0x18, 0x01,                                    //     Rotate = 1
        0x21, D_1_5,                                   //     angle = 1.5
        0x29, D_40,                                    //     LatRef = 40
        0x31, D_110,                                   //     LonRef = 110
        0x12, 0x09,                                    //   2 sheet, 9 bytes
        0x0A, 0x07, 'D', ':', '\\', 0xCA, 0xFD, 0xBE, 0xDD,  // path
    });

    WorkData built;
    built.set_filetype(0);
    WorkData_EdiHder *h = built.mutable_edi()->mutable_edihder();
    h->set_editype(-1);
    h->set_zukang(2);
    h->set_rotate(1);
    h->set_angle(1.5);
    h->set_latref(40.0);
    h->set_lonref(110.0);
    built.mutable_edi()->add_sheet()->set_path(gbkPath);
    EXPECT_EQ(built.SerializeAsString(), bytes);

    WorkData wd;
    ASSERT_TRUE(parseFromStream(&wd, bytes));
    EXPECT_TRUE(wd.has_filetype());
    EXPECT_EQ(wd.edi().edihder().editype(), -1);
    EXPECT_EQ(wd.edi().edihder().zukang(), 2);
    EXPECT_EQ(wd.edi().edihder().rotate(), 1);
    EXPECT_EQ(wd.edi().edihder().angle(), 1.5);
    EXPECT_EQ(wd.edi().edihder().latref(), 40.0);
    EXPECT_EQ(wd.edi().edihder().lonref(), 110.0);
    ASSERT_EQ(wd.edi().sheet_size(), 1);
    EXPECT_EQ(wd.edi().sheet(0).path(), gbkPath);
}

TEST(WorkDataParse, UnknownFieldsAreKeptAndWrittenBackUnchanged)
{
    const std::string bytes = wire({
        0x08, 0x02,                    // 1 filetype = 2
        0x42, 0x07,                    // 8 gdp_v8, 7 bytes
        0x0A, 0x05,                    //   1 hder, 5 bytes
        0x08, 0x01,                    //     1 type = 1
        0x90, 0x03, 0x07,              //     50 (unknown) varint 7
        0x98, 0x06, 0x2A,              // 99 (unknown) varint 42
        0xA2, 0x06, 0x03, 'x', 'y', 'z',  // 100 (unknown) bytes "xyz"
        0xAD, 0x06, 0x01, 0x02, 0x03, 0x04,  // 101 (unknown) fixed32
        0xB1, 0x06, D_1,               // 102 (unknown) fixed64
        0xBB, 0x06, 0x08, 0x01, 0xBC, 0x06,  // 103 (unknown) group {1: 1}
    });
    WorkData wd;
    ASSERT_TRUE(parseFromStream(&wd, bytes));
    EXPECT_EQ(wd.filetype(), 2);
    EXPECT_EQ(wd.gdp_v8().hder().type(), 1);
    EXPECT_FALSE(wd.gdp_v8().hder().has_angle());
    EXPECT_EQ(wd.unknown_fields().field_count(), 5);
    EXPECT_EQ(wd.gdp_v8().hder().unknown_fields().field_count(), 1);
    EXPECT_EQ(wd.SerializePartialAsString(), bytes);
}

TEST(WorkDataParse, KnownNumberWithWrongWireTypeIsKeptAsUnknown)
{
    // filetype first sent as a length-delimited field, then as a varint.
    const std::string bytes = wire({0x0A, 0x01, 'A', 0x08, 0x03});
    WorkData wd;
    ASSERT_TRUE(parseFromStream(&wd, bytes));
    EXPECT_EQ(wd.filetype(), 3);
    EXPECT_EQ(wd.unknown_fields().field_count(), 1);
    // Known fields are written first, unknown ones after them.
    EXPECT_EQ(wd.SerializePartialAsString(), wire({0x08, 0x03, 0x0A, 0x01, 'A'}));
}

TEST(WorkDataParse, RepeatedDoublesPackedOrUnpacked)
{
    const std::string unpacked = wire({0x51, D_1, 0x51, D_M2_5});
    const std::string packed = wire({0x52, 0x10, D_1, D_M2_5});
    const std::string mixed = wire({0x52, 0x08, D_1, 0x51, D_M2_5});
    for (const std::string &in : {unpacked, packed, mixed}) {
        WorkData_Data d;
        ASSERT_TRUE(parseFromStream(&d, in));
        ASSERT_EQ(d.value_size(), 2);
        EXPECT_EQ(d.value(0), 1.0);
        EXPECT_EQ(d.value(1), -2.5);
        EXPECT_EQ(d.SerializePartialAsString(), unpacked);  // always written unpacked
    }
    // A packed run that does not end on a whole double is damage.
    WorkData_Data d;
    EXPECT_FALSE(parseFromStream(&d, wire({0x52, 0x05, 0, 0, 0, 0, 0})));
}

TEST(WorkDataParse, StopTagEndsTheMessage)
{
    // A zero tag or a stray end-group tag: what comes before is kept, what
    // comes after is not read. (The library reports the parse as failed,
    // which the wizard does not look at.)
    for (int stop : {0x00, 0x0C}) {
        WorkData wd;
        parseFromStream(&wd, wire({0x08, 0x05, stop, 0x08, 0x07}));
        EXPECT_EQ(wd.filetype(), 5) << stop;
        EXPECT_EQ(wd.SerializePartialAsString(), wire({0x08, 0x05})) << stop;
    }
}

TEST(WorkDataParse, HostileLengthsAndNestingFailWithoutHarm)
{
    struct Case { const char *name; std::string bytes; };
    const std::vector<Case> cases = {
        {"length 4 GiB past the end", wire({0x08, 0x05, 0x52, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F})},
        {"length varint of 11 bytes", wire({0x08, 0x05, 0x52, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                            0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01})},
        {"groups nested 100000 deep", wire({0x08, 0x05}) + std::string(100000, '\x0B')},
        {"tag of field number 0", wire({0x08, 0x05, 0x02, 0x00})},
        // Found by fuzzing: 108 group starts on the number of the avg block,
        // the kept part re-encodes 90 bytes longer.
        {"groups cut at the nesting limit", wire({0x08, 0x05}) + std::string(108, '\x5B')
                                                + wire({0x0A, 0x5A, 0x28, 0x08})},
    };
    for (const Case &c : cases) {
        WorkData wd;
        EXPECT_FALSE(parseFromStream(&wd, c.bytes)) << c.name;
        EXPECT_EQ(wd.filetype(), 5) << c.name;
        EXPECT_TRUE(keptRereads(wd)) << c.name;
    }
}

TEST(WorkDataMessage, DefaultsCopyAndClear)
{
    WorkData wd;
    ASSERT_TRUE(parseFromStream(&wd, impRecovery));
    const std::string before = wd.SerializeAsString();
    wd.CopyFrom(wd);
    EXPECT_EQ(wd.SerializeAsString(), before);

    WorkData_EdiData *edi = wd.mutable_edi();
    edi->mutable_edihder()->set_editype(3);
    wd.Clear();
    EXPECT_FALSE(wd.has_filetype());
    EXPECT_FALSE(wd.has_edi());
    EXPECT_FALSE(wd.has_imp());
    EXPECT_EQ(wd.ByteSizeLong(), 0u);
    EXPECT_EQ(wd.mutable_edi(), edi);  // the cleared block object is reused
    EXPECT_FALSE(wd.edi().has_edihder());
}

// A message with every block and record list filled. Fields are added in
// field-number order, so each step appends to the encoding; the encoding's
// length after each step is a place where a cut leaves a whole message.
struct Layered {
    std::string bytes;
    std::vector<size_t> boundaries;
};

Layered layeredWorkData()
{
    WorkData wd;
    Layered out;
    auto mark = [&] { out.boundaries.push_back(wd.SerializePartialAsString().size()); };
    mark();
    wd.set_filetype(3);
    mark();
    for (int i = 0; i < 2; ++i) {
        WorkData_Gs *g = wd.add_gs();
        g->set_gsid(i);
        g->set_x(10000.0);
        g->set_txlx(1000.0);
        g->set_flag("2");
        g->set_name("Gs1");
        mark();
    }
    WorkData_Ps *p = wd.add_ps();
    p->set_psid(0);
    p->set_freq(0.125);
    p->set_npol(-2);
    mark();
    WorkData_Rx *r = wd.add_rx();
    r->set_rxid(0);
    r->set_x(4412345.5);
    r->set_y(39512345.25);
    r->set_flag("101");
    mark();
    WorkData_Dt *t = wd.add_dt();
    t->set_dtid(34);
    t->set_name("Zxy");
    t->set_ncomp(2);
    t->add_head("Re");
    t->add_head("Im");
    t->add_unit("ohm");
    mark();
    WorkData_Data *d = wd.add_data();
    d->set_did(0);
    d->set_mask(1);
    d->add_value(1.0);
    d->add_value(-2.5);
    d->add_err(0.01);
    mark();
    WorkData_EdiSheetData *es = wd.mutable_edi()->add_sheet();
    wd.mutable_edi()->mutable_edihder()->set_latref(40.0);
    es->set_path("/survey/edi");
    es->add_data()->set_file("L1-101.edi");
    mark();
    wd.mutable_gdp_v8()->mutable_hder()->set_angle(12.5);
    wd.mutable_gdp_v8()->mutable_hder()->add_gs()->set_gsid(7);
    wd.mutable_gdp_v8()->add_sheet()->set_gsname("T1");
    mark();
    wd.mutable_lfs()->add_sheet()->add_data()->add_rate(2.0);
    mark();
    wd.mutable_imp()->add_sheet()->add_filedata("line 1");
    mark();
    WorkData_AvgSheetData *as = wd.mutable_avg()->add_sheet();
    as->set_path("/survey/avg/L1.avg");
    as->set_angle(-30.0);
    mark();
    wd.mutable_unknown_fields()->AddVarint(99, 1);
    mark();
    out.bytes = wd.SerializePartialAsString();
    return out;
}

TEST(WorkDataParse, EveryCutOfAValidEncoding)
{
    const Layered full = layeredWorkData();
    ASSERT_EQ(full.boundaries.back(), full.bytes.size());
    for (size_t cut = 0; cut < full.bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        const std::string prefix = full.bytes.substr(0, cut);
        WorkData wd;
        const bool ok = parseFromStream(&wd, prefix);
        const bool whole = std::find(full.boundaries.begin(), full.boundaries.end(), cut)
                           != full.boundaries.end();
        EXPECT_EQ(ok, whole);
        // Everything before the damage is kept; a field cut short may be
        // kept in part, after the whole ones.
        const size_t kept = *(std::upper_bound(full.boundaries.begin(), full.boundaries.end(), cut) - 1);
        const std::string again = wd.SerializePartialAsString();
        EXPECT_EQ(again.substr(0, kept), full.bytes.substr(0, kept));
        if (whole) {
            EXPECT_EQ(again, prefix);
        }
        if (cut >= 2) {
            EXPECT_EQ(wd.filetype(), 3);
        }
    }
}

TEST(WorkDataParse, RandomAndMutatedBytes)
{
    // Whatever is read, what is kept encodes to bytes that read back the same.
    const std::string valid = layeredWorkData().bytes;
    std::mt19937 rng(20261215);
    for (int round = 0; round < 4000; ++round) {
        std::string bytes;
        if (round % 2 == 0) {
            bytes.resize(rng() % 300);
            for (char &c : bytes)
                c = static_cast<char>(rng());
        } else {
            bytes = valid;
            for (int flips = 1 + rng() % 4; flips > 0; --flips)
                bytes[rng() % bytes.size()] = static_cast<char>(rng());
        }
        SCOPED_TRACE(round);
        WorkData wd;
        parseFromStream(&wd, bytes);
        ASSERT_TRUE(keptRereads(wd));
    }
}

}  // namespace
