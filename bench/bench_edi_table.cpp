// Loading a survey directory of EDI files into a data table: 1000 sites of 60
// frequencies read, their receivers added to the wizard and one row filled
// per site, against the EDI reader alone over the same files and against
// the baseline that reads the same bytes and splits them into fields on one
// thread.
#include "formats/edifile.h"
#include "wizard/tabwidget_lfs.h"
#include "wizard/wizard_dataimport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "edisite.h"
#include "guibench.h"

#include <iostream>
#include <memory>
#include <streambuf>

namespace {

constexpr int siteCount = 1000;

const benchedi::Survey &survey()
{
    static const benchedi::Survey s(siteCount);
    return s;
}

Wizard_DataImport *theWizard = nullptr;

Wizard_DataImport &wizard()
{
    Wizard_DataImport &w = *theWizard;
    w.m_settings.D1Type = 0;
    w.m_settings.D2Type = 0;
    w.m_settings.D3DataType = 0;
    w.m_settings.D3DtType = 33;
    return w;
}

void LoadEdiTable(benchmark::State &state)
{
    const benchedi::Survey &s = survey();
    Wizard_DataImport &w = wizard();
    guibench::QuietOutput quiet;
    int rows = 0;
    for (auto _ : state) {
        w.m_rx.clear();
        TabWidget_Lfs table(s.dir.path(), 0, &w);
        rows = table.rowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

// Baseline: the reader alone over the same files, into a fresh data set.
void ReadEdiFilesOnly(benchmark::State &state)
{
    const benchedi::Survey &s = survey();
    guibench::QuietOutput quiet;
    for (auto _ : state) {
        QVector<define_Gs> gs;
        QVector<define_Ps> ps;
        QVector<define_Rx> rx;
        QVector<define_Dt> dt;
        QVector<define_Data> data;
        for (const QString &path : s.paths)
            ReadEDIFile(path, &gs, &ps, &rx, &dt, &data, false);
        benchmark::DoNotOptimize(data.data());
    }
}

// Baseline: the same files read whole and split at white space.
void SplitEdiDirectory(benchmark::State &state)
{
    benchedi::splitBaseline(state, survey());
}

} // namespace

BENCHMARK(LoadEdiTable)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReadEdiFilesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(SplitEdiDirectory)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return guibench::runWithWizard(argc, argv, &theWizard);
}
