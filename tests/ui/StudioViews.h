// SPDX-License-Identifier: Apache-2.0
#pragma once

// The app's views offscreen over the scene (UiHarness), against a studio simulator on loopback: the set-up that the
// view tests against the simulator share. Link pelmora_ui_harness and pelmora_sim.
#include "navigation/DefaultHolder.h"
#include "platform/QtHttpTransport.h"
#include "sim/StudioSimulator.h"
#include "ui/UiHarness.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

struct StudioViews {
    std::unique_ptr<Sim::StudioSimulator> sim;
    Platform::QtHttpTransport transport;
    std::unique_ptr<UiHarness> ui;
    QString error;      // why Start failed
    int waitMs = 8000;  // how long WaitFor waits by default

    // Starts the simulator (without its control endpoint) and the views over a scene that talks to it; with `demo`,
    // the scene as pelmora-remote --demo sets it up (the demo sign-in filled in).
    bool Start(Sim::SimConfig config, bool demo = false)
    {
        config.control = false;
        sim = std::make_unique<Sim::StudioSimulator>(config);
        if (!sim->Start(&error))
            return false;
        Tobrin::Pelmora::RC::SceneServices services;
        services.transport = &transport;
        services.cloudBaseUrl = sim->CloudBaseUrl().toString();
        services.proxyBaseUrl = sim->ProxyBaseUrl().toString();
        if (demo) {
            services.demo = true;
            services.demoEmail = sim->DemoEmail();
            services.demoPassword = sim->DemoPassword();
        }
        ui = std::make_unique<UiHarness>(services);
        return true;
    }

    // Lets the network and the frames run, 50 ms of the views' time a step, until cond holds.
    bool WaitFor(const std::function<bool()> &cond, int timeoutMs = 0)
    {
        return QTest::qWaitFor(
            [&] {
                ui->Advance(0.05);
                return cond();
            },
            timeoutMs > 0 ? timeoutMs : waitMs);
    }
    bool Visible(const QString &name)
    {
        return WaitFor([&] { return ui->Find(name) != nullptr; });
    }
    // The views' time at which cond() turned true, watched on the object's signal from now on (-1 until then): the
    // start of the motion that a phase change sets off.
    template <typename Object, typename Signal>
    std::shared_ptr<double> WhenTurns(Object *object, Signal signal, std::function<bool()> cond)
    {
        auto at = std::make_shared<double>(-1);
        QObject::connect(object, signal, object, [this, at, cond = std::move(cond)] {
            if (*at < 0 && cond())
                *at = ui->Scheduler().Now();
        });
        return at;
    }
    // Advances the views to the whole frame nearest half way through a motion of durationMs that started at `since`,
    // and returns the part of the motion done by then; -1 when that frame has passed already.
    double AdvanceToHalfWay(double since, int durationMs)
    {
        const int fps = Platform::VirtualScheduler::FramesPerSecond;
        const int frames = int(std::lround((since + durationMs / 2000.0 - ui->Scheduler().Now()) * fps));
        if (since < 0 || frames < 0)
            return -1;
        ui->AdvanceFrames(frames);
        return ui->AnimatedSince(since) * 1000.0 / durationMs;
    }
    // Shown and at rest.
    bool Settled(Lorvik::SceneNavigation::DefaultHolder *holder)
    {
        return WaitFor([&] { return holder->activeInHierarchy() && !holder->IsInTransition(); });
    }
};
