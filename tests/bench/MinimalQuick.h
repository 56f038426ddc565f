// SPDX-License-Identifier: Apache-2.0
// The shared part of the smallest Qt Quick programs the app is measured against: a 1280x800 window with one Text,
// the line "Window shown: Minimal" on standard error at its first frame (as the app says at its own), and, with
// "--measure AFTER SECONDS", the process's CPU time, context switches, frames and requests over SECONDS from AFTER
// seconds after the start, printed on standard output before it quits.
#pragma once

#include "ProcessUsage.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace Minimal {

class Program {
  public:
    explicit Program(int argc, char **argv)
    {
        for (int i = 1; i + 2 < argc; ++i)
            if (qstrcmp(argv[i], "--measure") == 0) {
                _measureAfter = std::atof(argv[i + 1]);
                _measureFor = std::atof(argv[i + 2]);
            }
        _engine.loadData(R"(
import QtQuick
Window {
    width: 1280
    height: 800
    visible: true
    color: "#101418"
    Text {
        objectName: "text"
        anchors.centerIn: parent
        color: "white"
        font.pixelSize: 48
        text: "Ready"
    }
}
)");
        _window = _engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(_engine.rootObjects()[0]);
        if (!_window)
            return;
        _text = _window->findChild<QObject *>(QStringLiteral("text"));
        QObject::connect(_window, &QQuickWindow::frameSwapped, _window, [this] {
            ++_frames;
            if (_frames == 1)
                std::fprintf(stderr, "Window shown: Minimal\n");
        });
        if (_measureFor > 0)
            QTimer::singleShot(int(_measureAfter * 1000), _window, [this] { BeginMeasure(); });
    }
    bool Loaded() const { return _window && _text; }
    void SetText(const QString &text) { _text->setProperty("text", text); }
    int requests = 0;

  private:
    void BeginMeasure()
    {
        _cpu0 = Bench::CpuSeconds();
        _switches0 = Bench::Switches();
        _frames0 = _frames;
        _requests0 = requests;
        _wall.start();
        QTimer::singleShot(int(_measureFor * 1000), _window, [this] { EndMeasure(); });
    }
    void EndMeasure()
    {
        const double elapsed = double(_wall.nsecsElapsed()) / 1e9;
        const double cpu = Bench::CpuSeconds() - _cpu0;
        const qint64 switches = Bench::SwitchesBetween(_switches0, Bench::Switches());
        std::printf(
            "minimal, %.0f s: CPU %.3f s (%.3f %% of one core), %d frames, %d requests, %.1f context switches a "
            "second, resident %.1f MiB, text \"%s\"\n",
            elapsed, cpu, cpu * 100 / elapsed, _frames - _frames0, requests - _requests0, double(switches) / elapsed,
            double(Bench::ResidentKiB()) / 1024, qPrintable(_text->property("text").toString()));
        std::fflush(stdout);
        QGuiApplication::quit();
    }

    QQmlApplicationEngine _engine;
    QQuickWindow *_window = nullptr;
    QObject *_text = nullptr;
    double _measureAfter = 0;
    double _measureFor = 0;
    int _frames = 0;
    int _frames0 = 0;
    int _requests0 = 0;
    double _cpu0 = 0;
    QMap<QString, Bench::ThreadSwitches> _switches0;
    QElapsedTimer _wall;
};

}  // namespace Minimal
