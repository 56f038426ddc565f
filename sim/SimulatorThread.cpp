// SPDX-License-Identifier: Apache-2.0
#include "sim/SimulatorThread.h"

#include <QMetaObject>

namespace Sim {

// Owns a thread and the simulator on it, and reaches the simulator through blocking queued calls
// on a context object that lives there. Start creates it on that thread, Call runs functions
// there, and Stop deletes it there before the thread ends.
SimulatorThread::SimulatorThread()
{
    _thread.setObjectName(QStringLiteral("studio-simulator"));
}

SimulatorThread::~SimulatorThread()
{
    Stop();
}

std::optional<SimulatorThread::Endpoints> SimulatorThread::Start(const SimConfig &config, QString *error)
{
    if (_sim) {
        if (error)
            *error = QStringLiteral("the simulator is already running");
        return std::nullopt;
    }
    _thread.start();
    _context = new QObject;
    _context->moveToThread(&_thread);
    std::optional<Endpoints> endpoints;
    QString why;
    QMetaObject::invokeMethod(
        _context,
        [&] {
            auto *sim = new StudioSimulator(config);
            if (!sim->Start(&why)) {
                delete sim;
                return;
            }
            _sim = sim;
            endpoints = Endpoints{sim->StudioAddresses(), sim->CloudBaseUrl(), sim->ProxyBaseUrl(), sim->ControlUrl(),
                                  sim->DemoEmail(),       sim->DemoPassword(), sim->LocationId()};
        },
        Qt::BlockingQueuedConnection);
    // After a failed start Stop ends the thread and deletes the context, so Start can be tried
    // again.
    if (!endpoints) {
        Stop();
        if (error)
            *error = why;
    }
    return endpoints;
}

void SimulatorThread::Stop()
{
    // This comes before quit, because a blocking call needs the event loop still running to
    // return.
    if (_context) {
        QMetaObject::invokeMethod(
            _context,
            [this] {
                delete _sim;
                _sim = nullptr;
            },
            Qt::BlockingQueuedConnection);
    }
    _thread.quit();
    _thread.wait();
    delete _context;
    _context = nullptr;
}

void SimulatorThread::Call(const std::function<void(StudioSimulator &)> &fn)
{
    if (!_sim || !_context)
        return;
    // A blocking queued call to one's own thread would deadlock, so a nested Call runs fn
    // directly.
    if (QThread::currentThread() == &_thread) {
        fn(*_sim);
        return;
    }
    QMetaObject::invokeMethod(
        _context, [&] { fn(*_sim); }, Qt::BlockingQueuedConnection);
}

}  // namespace Sim
