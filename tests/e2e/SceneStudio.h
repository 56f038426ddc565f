// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/DeviceFacts.h"
#include "platform/PreferenceStore.h"
#include "platform/QtHttpTransport.h"
#include "platform/SecureStore.h"
#include "platform/VirtualScheduler.h"
#include "scene/Scene.h"
#include "sim/StudioSimulator.h"

#include <memory>

// The app's whole scene, headless on the virtual scheduler, against a simulator of its own on loopback.
struct SceneStudio {
    Platform::VirtualScheduler scheduler;
    Platform::CurrentSchedulerScope scope{&scheduler};
    Platform::QtHttpTransport transport;
    Platform::MemoryPreferenceStore preferences;
    Platform::MemorySecureStore secureStore;
    Platform::FakeDeviceFacts device;
    std::unique_ptr<Sim::StudioSimulator> sim;
    std::unique_ptr<Tobrin::Pelmora::RC::Scene> scene;
    QString error;

    // Starts the simulator and builds the scene over it, not yet started; false, with the error, if the simulator
    // does not start.
    bool Build(const Sim::SimConfig &config)
    {
        sim = std::make_unique<Sim::StudioSimulator>(config);
        if (!sim->Start(&error))
            return false;
        Tobrin::Pelmora::RC::SceneServices services;
        services.transport = &transport;
        services.preferences = &preferences;
        services.secureStore = &secureStore;
        services.device = &device;
        services.cloudBaseUrl = sim->CloudBaseUrl().toString();
        services.proxyBaseUrl = sim->ProxyBaseUrl().toString();
        scene = std::make_unique<Tobrin::Pelmora::RC::Scene>(services);
        return true;
    }
};
