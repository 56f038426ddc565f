// SPDX-License-Identifier: Apache-2.0
#include "QuitSignals.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Carries SIGTERM, SIGINT and SIGHUP from the signal handler to the event loop. The handler writes
// a byte to g_fds[0]; the notifier on g_fds[1] reads it and calls the quit function as ordinary
// code. The pair is shared by the whole process and -1 marks it unused, so one QuitSignals serves
// at a time.
int g_fds[2] = {-1, -1};

void OnSignal(int)
{
    // A handler may call only async-signal-safe functions; write is one, Qt's are not.
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_fds[0], &byte, 1);
}
}  // namespace
#endif

QuitSignals::QuitSignals(std::function<void()> quit, QObject *parent) : QObject(parent), _quit(std::move(quit))
{
#ifdef Q_OS_UNIX
    // An object that stops here has no notifier, so its destructor leaves the pair and the
    // handlers alone.
    if (g_fds[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_fds) != 0)
        return;
    _notifier = new QSocketNotifier(g_fds[1], QSocketNotifier::Read, this);
    connect(_notifier, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        [[maybe_unused]] const auto bytes = ::read(g_fds[1], &byte, 1);
        if (_quit)
            _quit();
    });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
#endif
}

QuitSignals::~QuitSignals()
{
#ifdef Q_OS_UNIX
    if (!_notifier)
        return;
    // Default handling returns before the sockets close, so the handler cannot write to a closed
    // descriptor.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
    delete _notifier;
    ::close(g_fds[0]);
    ::close(g_fds[1]);
    g_fds[0] = g_fds[1] = -1;
#endif
}
