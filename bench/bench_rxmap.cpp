// A paste of 1000 X coordinates into a table of 1000 sites: every written
// cell emits the wizard's plotRx with the table's 1000 receivers. With two
// receiver maps open, each takes every list and draws and paints the last one
// when the event loop runs; against the same paste with no map open. A map
// that held the list a table sent would make the table copy its receivers at
// its next write (Qt's vectors are shared until written); the maps share
// one copy of their own instead, taken once per call however many are open. The maps' per-site debug lines are switched
// off (as a session editing large tables would), or, with argument 1,
// formatted and dropped.
#include "dialogs/dlg_showrx.h"
#include "wizard/tabwidget_lfs.h"
#include "wizard/wizard_dataimport.h"
#include "guibench.h"

#include <benchmark/benchmark.h>
#include <qcustomplot.h>

#include <QApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int siteCount = 1000;

Wizard_DataImport *theWizard = nullptr;

void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

struct Table {
    TabWidget_Lfs table;
    Table()
    {
        for (int i = 0; i < siteCount; ++i) {
            define_Rx r;
            r.rxid = qint16(i);
            r.x = 4756000 + 250 * (i / 100);
            r.y = 493000 + 20 * (i % 100);
            r.name = QStringLiteral("S%1").arg(i + 1);
            table.m_rx << r;
        }
        table.setRowCount(siteCount + 1);
        table.fillRows();
        table.wizard = theWizard;
    }
    // The paste: column 1 of every row, then one pass of the event loop.
    void paste(double shift)
    {
        for (int row = 1; row <= siteCount; ++row)
            table.setCellNumber(row, 1, table.m_rx[row - 1].x + shift);
        QCoreApplication::processEvents();
    }
};

void runPaste(benchmark::State &state, int maps)
{
    const bool debugLines = state.range(0) == 1;
    QLoggingCategory::setFilterRules(debugLines ? QStringLiteral("wizard.map.debug=true")
                                                : QStringLiteral("wizard.map.debug=false"));
    const QtMessageHandler saved = qInstallMessageHandler(dropMessage);
    Table t;
    theWizard->m_rx = t.table.m_rx;
    std::vector<std::unique_ptr<dlg_showRx>> open;
    for (int i = 0; i < maps; ++i) {
        open.emplace_back(new dlg_showRx(theWizard, {}, nullptr));
        open.back()->show();
    }
    QCoreApplication::processEvents();
    int repaints = 0;
    for (auto &m : open)
        QObject::connect(m->plot(), &QCustomPlot::afterReplot, [&repaints] { ++repaints; });
    double shift = 0.5;
    for (auto _ : state) {
        t.paste(shift);
        shift = -shift;
    }
    state.counters["repaints_per_paste"] =
        benchmark::Counter(double(repaints) / double(state.iterations()));
    open.clear();
    qInstallMessageHandler(saved);
}

void PasteWithTwoMaps(benchmark::State &state)
{
    runPaste(state, 2);
}

// Baseline: the same paste with no map open.
void PasteWithNoMap(benchmark::State &state)
{
    runPaste(state, 0);
}

} // namespace

BENCHMARK(PasteWithTwoMaps)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteWithNoMap)->Arg(0)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return guibench::runWithWizard(argc, argv, &theWizard);
}
