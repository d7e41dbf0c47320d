// main() of a benchmark that needs the wizard: the offscreen platform, a
// private settings store and working folder, one wizard for every benchmark.
#pragma once

#include "wizard/wizard_dataimport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <memory>

// Runs the registered benchmarks with *wizard pointing at the wizard.
inline int runWizardBenchmarks(int argc, char **argv, Wizard_DataImport **wizard)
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
