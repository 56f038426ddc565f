// SPDX-License-Identifier: Apache-2.0
// The main() of a benchmark that shows views: offscreen, painted by the software scene graph, debug logs off;
// beforeQuit runs while the application object still exists.
#pragma once

#include <QGuiApplication>
#include <QLoggingCategory>

#include <benchmark/benchmark.h>

#include <functional>

inline int RunQuickBenchmarks(int argc, char **argv, const QString &logRules = QStringLiteral("pelmora.*.debug=false"),
                              const std::function<void()> &beforeQuit = {})
{
    QLoggingCategory::setFilterRules(logRules);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeQuit)
        beforeQuit();
    return 0;
}
