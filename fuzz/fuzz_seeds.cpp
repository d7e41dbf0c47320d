// Writes the seed corpora of the fuzz targets whose formats have no sample
// file in tests/data: a few small valid inputs per target, the binary files
// through the system's own writers, the texts like the tests' fixtures.
//
//   fuzz_seeds <folder>
//
// makes <folder>/<target>/ for fuzz_imp, fuzz_workdata_file, fuzz_stash,
// fuzz_workdata, fuzz_imptext, fuzz_xyz and fuzz_lfs and fills it; files of
// an earlier run are replaced.
#include "formats/coordfiles.h"
#include "formats/impfile.h"
#include "formats/stashfile.h"
#include "formats/workdatafile.h"
#include "model/datatypes.h"
#include "model/surveyset.h"
#include "proto/workdata.pb.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <iterator>
#include <string>

namespace {

// Builds one measurement with mask 1 and fills only the first ncomp components that
// standardDataType gives for dtid. Values alternate in sign and grow with the component index, and
// errors grow by 0.05 per component. For example, scale 1.5 gives values 1.5, -3.0, 4.5 and errors
// 0.05, 0.10, 0.15.
define_Data measurement(int did, int psid, int rxid, int dtid, double scale)
{
    define_Data d;
    d.did = qint16(did);
    d.psid = qint16(psid);
    d.rxid = qint16(rxid);
    d.dtid = qint16(dtid);
    d.mask = 1;
    const int ncomp = standardDataType(dtid).ncomp;
    for (int c = 0; c < ncomp; ++c) {
        d.value[c] = scale * (c + 1) * (c % 2 ? -1 : 1);
        d.err[c] = 0.05 * (c + 1);
    }
    return d;
}

// Two receivers at two frequencies of one transmitter: every receiver has
// every frequency of every data type in dtids.
SurveySet smallSet(const QString &flag, std::initializer_list<int> dtids)
{
    SurveySet s;
    define_Gs g;
    g.flag = flag;
    // Only the set flagged "0" puts its transmitter at the origin; the others put it at x 5000.
    g.x = flag == QLatin1String("0") ? 0.0 : 5000.0;
    g.y = -300.0;
    g.angle3 = 35.0;
    s.gs = {g};
    // Each set gets two frequency records (8 and 0.125) and two receivers: P1 at (100, 10, -5) and
    // P2 at (200, 20, -6).
    for (int i = 0; i < 2; ++i) {
        define_Ps p;
        p.psid = qint16(i);
        p.freq = i ? 0.125 : 8.0;
        p.res = flag;
        s.ps << p;
        define_Rx r;
        r.rxid = qint16(i);
        r.x = 100.0 * (i + 1);
        r.y = 10.0 * (i + 1);
        r.z = -5.0 - i;
        r.name = QStringLiteral("P%1").arg(i + 1);
        s.rx << r;
    }
    // Each data type adds four measurements, one per frequency and receiver pair. did is taken
    // from s.data.size(), so ids stay equal to indices across types. The scale 1.5 + p + 2r gives
    // 1.5, 3.5, 2.5 and 4.5 in loop order; two types give dids 0 to 7.
    for (int code : dtids) {
        s.dt << standardDataType(code);
        for (int p = 0; p < 2; ++p)
            for (int r = 0; r < 2; ++r)
                s.data << measurement(s.data.size(), p, r, code, 1.5 + p + 2 * r);
    }
    return s;
}

// Three sets: flag "0" with type 34 (four measurements), flag "2" with types 2 and 3 (eight), and
// flag "4" with types 33 and 39 (eight).
QVector<SurveySet> sets()
{
    return {smallSet(QStringLiteral("0"), {34}), smallSet(QStringLiteral("2"), {2, 3}),
            smallSet(QStringLiteral("4"), {33, 39})};
}

// Collects every failed write or folder so main can report once at the end instead of stopping at
// the first failure.
bool failed = false;

// Marks a failure when the file cannot be opened or fewer bytes are written than given.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        failed = true;
}

void check(bool written)
{
    // Once set, failed stays true; a later success does not clear it.
    failed = failed || !written;
}

// Copies a whole set into a work-data message and stores kind as its filetype. Measurement
// components are counted from standardDataType(d.dtid), not from the set's own type records.
void fillWorkData(const SurveySet &s, int kind, project_workdata::WorkData *wd)
{
    wd->set_filetype(kind);
    for (const define_Gs &g : s.gs) {
        project_workdata::WorkData_Gs *m = wd->add_gs();
        m->set_gsid(g.gsid);
        m->set_x(g.x);
        m->set_y(g.y);
        m->set_z(g.z);
        m->set_angle1(g.angle1);
        m->set_angle2(g.angle2);
        m->set_angle3(g.angle3);
        m->set_txlx(g.txlx);
        m->set_txly(g.txly);
        m->set_flag(g.flag.toStdString());
        m->set_name(g.name.toStdString());
    }
    for (const define_Ps &p : s.ps) {
        project_workdata::WorkData_Ps *m = wd->add_ps();
        m->set_psid(p.psid);
        m->set_gsid(p.gsid);
        m->set_freq(p.freq);
        m->set_moment(p.moment);
        m->set_phase(p.phase);
        m->set_npol(p.npol);
        m->set_res(p.res.toStdString());
    }
    for (const define_Rx &r : s.rx) {
        project_workdata::WorkData_Rx *m = wd->add_rx();
        m->set_rxid(r.rxid);
        m->set_x(r.x);
        m->set_y(r.y);
        m->set_z(r.z);
        // The receiver's name goes into the message's flag field.
        m->set_flag(r.name.toStdString());
        m->set_res(r.res.toStdString());
    }
    for (const define_Dt &t : s.dt) {
        project_workdata::WorkData_Dt *m = wd->add_dt();
        m->set_dtid(t.dtid);
        m->set_name(t.name.toStdString());
        m->set_ncomp(t.ncomp);
        for (int c = 0; c < t.ncomp; ++c) {
            m->add_head(t.head[c].toStdString());
            m->add_unit(t.unit[c].toStdString());
        }
    }
    for (const define_Data &d : s.data) {
        project_workdata::WorkData_Data *m = wd->add_data();
        m->set_did(d.did);
        m->set_psid(d.psid);
        m->set_rxid(d.rxid);
        m->set_dtid(d.dtid);
        m->set_mask(d.mask);
        m->set_angle1(d.angle1);
        m->set_angle2(d.angle2);
        m->set_angle3(d.angle3);
        for (int c = 0; c < standardDataType(d.dtid).ncomp; ++c) {
            m->add_value(d.value[c]);
            m->add_err(d.err[c]);
        }
    }
}

// One recovery message per kind of data, each with the block of its kind.
QVector<std::string> workDataMessages(const QVector<SurveySet> &all)
{
    using namespace project_workdata;
    QVector<std::string> out;

    // Each message pairs one set with one kind: 0 with the EDI block, 1 with LFS, 2 with V8, 3
    // with AVG and 5 with the imp sheet. Only the block matching the kind is filled.
    WorkData edi;
    fillWorkData(all[0], 0, &edi);
    WorkData_EdiHder *eh = edi.mutable_edi()->mutable_edihder();
    eh->set_editype(1);
    eh->set_zukang(2);
    eh->set_rotate(1);
    eh->set_angle(12.5);
    eh->set_latref(40.0);
    eh->set_lonref(110.0);
    WorkData_EdiSheetData *es = edi.mutable_edi()->add_sheet();
    es->set_path("/survey/edi");
    WorkData_EdiFileData *ef = es->add_data();
    ef->set_file("L1-101.edi");
    ef->set_x(100.0);
    ef->set_y(10.0);
    ef->set_z(-5.0);
    ef->add_rate(1.0);
    ef->add_angle(0.0);
    ef->set_rxbegin(0);
    ef->set_rxend(2);
    out << edi.SerializeAsString();

    WorkData lfs;
    fillWorkData(all[1], 1, &lfs);
    // The header's transmitter list gets a copy of the message's first transmitter record, which
    // fillWorkData has already added.
    lfs.mutable_lfs()->mutable_hder()->set_type(2);
    *lfs.mutable_lfs()->mutable_hder()->add_gs() = lfs.gs(0);
    WorkData_LfsSheetData *ls = lfs.mutable_lfs()->add_sheet();
    ls->set_path("/survey/lfs");
    ls->set_angle(-30.0);
    ls->set_gsname("Gs1");
    WorkData_LfsFileData *lf = ls->add_data();
    lf->set_point("rxy001.dat_dat");
    lf->set_x(100.0);
    lf->set_y(10.0);
    lf->set_z(-5.0);
    lf->set_databegin(0);
    lf->set_dataend(4);
    out << lfs.SerializeAsString();

    WorkData v8;
    fillWorkData(all[1], 2, &v8);
    v8.mutable_gdp_v8()->mutable_hder()->set_type(11);
    v8.mutable_gdp_v8()->mutable_hder()->set_angle(90.0);
    *v8.mutable_gdp_v8()->mutable_hder()->add_gs() = v8.gs(0);
    WorkData_GDP_V8_SheetData *vs = v8.mutable_gdp_v8()->add_sheet();
    vs->set_path("/survey/v8/line1.txt");
    vs->set_gsname("Gs1");
    WorkData_GDP_V8_FileData *vf = vs->add_data();
    vf->set_rxid("1");
    vf->set_x(5000.0);
    vf->set_y(125.0);
    vf->set_z(10.0);
    vf->set_angle(0.0);
    vf->add_rate(1.0);
    vs->set_psbegin(0);
    vs->set_psend(2);
    out << v8.SerializeAsString();

    WorkData avg;
    fillWorkData(all[1], 3, &avg);
    avg.mutable_avg()->mutable_hder()->set_type(3);
    avg.mutable_avg()->mutable_hder()->set_angle(-30.0);
    *avg.mutable_avg()->mutable_hder()->add_gs() = avg.gs(0);
    WorkData_AvgSheetData *as = avg.mutable_avg()->add_sheet();
    as->set_path("/survey/avg/L1.avg");
    as->set_angle(-30.0);
    as->set_gsname("Gs1");
    WorkData_AvgFileData *af = as->add_data();
    af->set_point("100");
    af->set_x(100.0);
    af->set_y(10.0);
    af->set_z(-5.0);
    af->add_rate(1.0);
    out << avg.SerializeAsString();

    WorkData imp;
    fillWorkData(all[2], 5, &imp);
    WorkData_Imp_SheetData *is = imp.mutable_imp()->add_sheet();
    is->set_filetype(5);
    is->set_databegin(0);
    is->set_dataend(8);
    is->set_path("/survey/L1.imp");
    is->add_filedata("L1.imp");
    out << imp.SerializeAsString();
    return out;
}

// Text .imp seeds. The first uses LF line ends and declares one block of four components at two
// points. The second uses CRLF and declares two blocks of two components at one point each, with
// transmitter fields on the block line.
const char *const impTexts[] = {
    // A natural-field block: freq ncomp n.
    "Quandrell text exchange file\n"
    "Unit: [V/m]/[T] :\n"
    "Sign: -1 :\n"
    "1\n"
    "1000 4 2\n"
    "100 200\n"
    "10 20\n"
    "-5 -6\n"
    "\n"
    "Re(Zxy) Im(Zxy) Re(Zyx) Im(Zyx)\n"
    "P1 1.5 -2.5 3.5 -4.5\n"
    "0.1 0.2 0.3 0.4\n"
    "P2 5 6 7 8\n"
    "0.5 0.6 0.7 0.8\n",
    // Two controlled-source blocks: freq ncomp n flag x y z moment txlx txly angle1 angle2 angle3.
    "Quandrell text exchange file\r\n"
    "Unit: [V/m] :\r\n"
    "Sign: 1 :\r\n"
    "2\r\n"
    "8 2 1 2 5000 -300 12 20.5 1500 2 0.1 0.2 35\r\n"
    "100\r\n"
    "10\r\n"
    "-5\r\n"
    "Re(Ex) Im(Ex)\r\n"
    "P1 1.5e-3 -2.5e-3\r\n"
    "0.01 0.02\r\n"
    "0.125 2 1 2 5000 -300 12 20.5 1500 2 0.1 0.2 35\r\n"
    "100\r\n"
    "10\r\n"
    "-5\r\n"
    "Re(Ex) Im(Ex)\r\n"
    "P1 3e-3 -1e-3\r\n"
    "0.01 0.02\r\n",
};

// Points among lines that are none: a name first, four fields, two, blanks.
const char *const xyzTexts[] = {
    "4412345.5 39512345.25 1250\n"
    "site 4 5\n"
    "4412400;39512400;1262.5\r\n"
    "7 8 9 10\n"
    "\t \n"
    "4412450,\"39512450\":z\n"
    "1e3=-2.5e2 7",
    "0 0 0\n1 2\n-1 -2 -3\r\n",
};

// fuzz_lfs: the first byte chooses the type (odd 15, even 2), then the R
// file and, after a zero byte, the P file (none without p).
QByteArray lfsInput(char type, const char *r, const char *p = nullptr)
{
    // The layout is the type byte, the R text, and, only when p is given, a zero byte and the P
    // text. For example, lfsInput(2, "a", "b") yields the bytes 0x02, 'a', 0x00, 'b'.
    QByteArray bytes = QByteArray(1, type) + r;
    if (p)
        bytes += QByteArray(1, '\0') + p;
    return bytes;
}

// The first seed has an even type byte and both files. The second has an odd type and no P file,
// and its last R line has two fields and no newline. The third uses CR-only line ends, and its P
// file lists the periods in the reverse order of the R file.
const QByteArray lfsInputs[] = {
    lfsInput(2, "1 2e9 1e8\n10 1e9 1e8\n100 3e9 0\n", "1 90 0\n10 60 0\n100 -45 2\n"),
    lfsInput(1, "1 2e9 1e8\r\n10 1e9 1e8\r\n100 3e9"),
    lfsInput(0, "0.5 1e9 0\r8 2e9 1e7\r", "8 -30 1\r0.5 45 0\r"),
};

// Creates root/target, including parents, and records a failure if that fails. The returned path
// ends in a slash so seed names can be appended directly.
QString folder(const QString &root, const char *target)
{
    const QString path = root + QLatin1Char('/') + QLatin1String(target);
    check(QDir().mkpath(path));
    return path + QLatin1Char('/');
}

} // namespace

int main(int argc, char **argv)
{
    // A wrong argument count exits with 2, which keeps it apart from the 1 returned when seeds
    // fail to write.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QVector<SurveySet> all = sets();

    const QString imp = folder(root, "fuzz_imp"), work = folder(root, "fuzz_workdata_file");
    for (int i = 0; i < all.size(); ++i) {
        const SurveySet &s = all[i];
        check(WriteIMPFile(imp + QStringLiteral("seed%1.imp").arg(i), s.gs, s.ps, s.rx, s.dt, s.data));
        check(WriteWorkDataFile(work + QStringLiteral("seed%1.@").arg(i), s.gs, s.ps, s.rx, s.dt, s.data,
                                i ? QStringLiteral("Line %1").arg(i) : QString()));
    }

    // The first stash holds two tabs, the second of them empty, under D1Type 2. The second stash
    // reuses the same settings with D1Type 0 and a single tab holding set 0.
    StashContents stash;
    stash.settings.D1Type = 2;
    stash.settings.D2FileName = QStringLiteral("L1.@");
    stash.settings.D3Angle = 12.5;
    stash.settings.latref = 40.0;
    stash.settings.lonref = 110.0;
    stash.tabs = {StashTab{QStringLiteral("L7"), all[1]}, StashTab{QString(), SurveySet{}}};
    const QString stashes = folder(root, "fuzz_stash");
    check(writeStash(stashes + QStringLiteral("seed0.@"), stash));
    stash.settings.D1Type = 0;
    stash.tabs = {StashTab{QStringLiteral("/survey/edi"), all[0]}};
    check(writeStash(stashes + QStringLiteral("seed1.@"), stash));

    const QString messages = folder(root, "fuzz_workdata");
    const QVector<std::string> encoded = workDataMessages(all);
    // The serialized bytes may contain zeros, so the QByteArray is built from the pointer and an
    // explicit length.
    for (int i = 0; i < encoded.size(); ++i)
        writeBytes(messages + QStringLiteral("seed%1.recovery").arg(i),
                   QByteArray(encoded[i].data(), int(encoded[i].size())));

    const QString texts = folder(root, "fuzz_imptext");
    for (int i = 0; i < int(std::size(impTexts)); ++i)
        writeBytes(texts + QStringLiteral("seed%1.imp").arg(i), impTexts[i]);

    const QString points = folder(root, "fuzz_xyz");
    for (int i = 0; i < int(std::size(xyzTexts)); ++i)
        writeBytes(points + QStringLiteral("seed%1.xyz").arg(i), xyzTexts[i]);
    // The two coordinate files differ only in the set and the last argument: false for
    // seed_Rx.txt, true for seed_named_Rx.txt.
    check(writeRxCoordinateFile(all[0].rx, points + QStringLiteral("seed_Rx.txt"), false));
    check(writeRxCoordinateFile(all[1].rx, points + QStringLiteral("seed_named_Rx.txt"), true));

    const QString pairs = folder(root, "fuzz_lfs");
    for (int i = 0; i < int(std::size(lfsInputs)); ++i)
        writeBytes(pairs + QStringLiteral("seed%1").arg(i), lfsInputs[i]);

    // Every folder and seed is attempted before this check, so one failure still leaves the other
    // seeds written.
    if (failed) {
        std::fprintf(stderr, "%s: not every seed could be written under %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
