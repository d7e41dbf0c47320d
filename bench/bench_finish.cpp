// Finish of an EDI import of 20 directories, 100 sites each, 60 frequencies
// of full impedance: merge through the temporaries, rotations, output files.
// Baseline: writing the same merged .imp file once.
//
// 20 x 100 x 60 is 120 000 measurements, beyond the 65 535 that 16-bit ids
// can number: Finish refuses to write that set, so at 20 tabs the run
// measures the merge, the rotations and the refusal; at 10 tabs (60 000
// measurements) it writes every file.
#include "formats/impfile.h"
#include "model/datatypes.h"
#include "import/finishpipeline.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

constexpr int sitesPerTab = 100;
constexpr int frequencies = 60;

QVector<SurveySet> makeTabs(int tabCount)
{
    QVector<SurveySet> tabs;
    for (int t = 0; t < tabCount; ++t) {
        SurveySet s;
        define_Gs gs;
        gs.x = 0;
        gs.flag = QStringLiteral("0");
        s.gs << gs;
        define_Dt dt = standardDataType(33);
        s.dt << dt;
        for (int f = 0; f < frequencies; ++f) {
            define_Ps ps;
            ps.psid = qint16(f);
            ps.freq = 1.0 / (1000.0 / (f + 1));
            s.ps << ps;
        }
        for (int r = 0; r < sitesPerTab; ++r) {
            define_Rx rx;
            rx.rxid = qint16(r);
            rx.x = 4300000.0 + 250.0 * r;
            rx.y = 20500000.0 + 1000.0 * t;
            rx.z = -100.0;
            rx.name = QStringLiteral("S%1_%2.edi").arg(t).arg(r);
            s.rx << rx;
            for (int f = 0; f < frequencies; ++f) {
                define_Data d;
                d.did = qint16(s.data.size());
                d.psid = qint16(f);
                d.rxid = qint16(r);
                d.dtid = 33;
                for (int i = 0; i < 8; ++i)
                    d.value[i] = 0.1 * (i + 1) + f;
                s.data << d;
            }
        }
        tabs << s;
    }
    return tabs;
}

void BM_Finish(benchmark::State &state)
{
    const int tabCount = int(state.range(0));
    const QVector<SurveySet> tabs = makeTabs(tabCount);
    QTemporaryDir dir;
    const QString imp = dir.filePath(QStringLiteral("out.imp"));
    EdiFinishOptions options;
    options.angle = 30;
    options.swapXY = true;
    for (auto _ : state) {
        SurveySet merged;
        FinishFailure failure;
        QVector<define_Rx> points;
        bool ok = mergeTabs(tabs, temporaryTitles(FinishKind::Edi, tabs, {}), &merged, &failure);
        applyEdiFinish(&merged, options, &points);
        const bool written = writeFinishOutput(imp, merged, true, &points, &failure);
        const bool refused = failure.kind == FinishFailure::TooManyRecords;
        if (!ok || (!written && !refused) || merged.data.size() != tabCount * sitesPerTab * frequencies)
            state.SkipWithError("Finish failed");
    }
}
BENCHMARK(BM_Finish)->Arg(20)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_WriteMergedImpOnce(benchmark::State &state)
{
    const int tabCount = int(state.range(0));
    const QVector<SurveySet> tabs = makeTabs(tabCount);
    SurveySet merged;
    FinishFailure failure;
    mergeTabs(tabs, temporaryTitles(FinishKind::Edi, tabs, {}), &merged, &failure);
    QTemporaryDir dir;
    const QString imp = dir.filePath(QStringLiteral("out.imp"));
    for (auto _ : state) {
        if (!WriteIMPFile(imp, merged.gs, merged.ps, merged.rx, merged.dt, merged.data))
            state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_WriteMergedImpOnce)->Arg(20)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace
