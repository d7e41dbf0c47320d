// Shared by the benchmarks that load data tables: quiet reader output and a
// main that gives the benchmarks one wizard on the offscreen platform with
// private settings and working folders.
#pragma once

#include "wizard/wizard_dataimport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <iostream>
#include <memory>
#include <streambuf>

namespace guibench {

// The readers' progress lines are formatted but not written, to std::cout
// nor to stdout, while one of these lives.
class QuietOutput {
public:
    QuietOutput() : m_saved(std::cout.rdbuf(&m_null)), m_savedStdout(stdout)
    {
        if (FILE *null = std::fopen("/dev/null", "w"))
            stdout = null;
    }
    ~QuietOutput()
    {
        if (stdout != m_savedStdout) {
            std::fclose(stdout);
            stdout = m_savedStdout;
        }
        std::cout.rdbuf(m_saved);
    }

private:
    class NullBuffer : public std::streambuf {
    protected:
        int overflow(int c) override { return c; }
    };
    NullBuffer m_null;
    std::streambuf *m_saved;
    FILE *m_savedStdout;
};

// Runs the registered benchmarks with *wizard set to a wizard that lives
// for the run.
inline int runWithWizard(int argc, char **argv, Wizard_DataImport **wizard)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    QTemporaryDir cwd;
    QDir::setCurrent(cwd.path());
    // The wizard, a widget, must go before the application object.
    auto w = std::make_unique<Wizard_DataImport>(QString());
    *wizard = w.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    w.reset();
    *wizard = nullptr;
    benchmark::Shutdown();
    return 0;
}

} // namespace guibench
