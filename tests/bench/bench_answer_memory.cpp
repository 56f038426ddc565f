// SPDX-License-Identifier: Apache-2.0
// Peak resident memory while the simulator sends one answer of 10 MB, with the transport's answer limit (the exchange
// is aborted and fails) or, given "unlimited", with the limit lifted (the whole answer is taken). Prints the growth of
// the process's peak resident set over its level after a first, ordinary request.
#include "platform/QtHttpTransport.h"
#include "sim/SimulatorThread.h"

#include <QCoreApplication>
#include <QTest>

#include <sys/resource.h>

#include <cstdio>

namespace {

long PeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Outcome {
    bool done = false;
    Platform::HttpResult result;
};

Outcome Fetch(Platform::QtHttpTransport &transport, const QUrl &url)
{
    Outcome outcome;
    transport.Get(url, 60, [&](const Platform::HttpResult &r) {
        outcome.result = r;
        outcome.done = true;
    });
    if (!QTest::qWaitFor([&] { return outcome.done; }, 60000))
        std::fprintf(stderr, "no answer within 60 s\n");
    return outcome;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    constexpr qint64 AnswerBytes = 10'000'000;
    Sim::SimConfig config;
    config.studios = {QHostAddress(QStringLiteral("127.0.43.1"))};
    config.control = false;
    Sim::SimulatorThread sim;
    QString error;
    if (!sim.Start(config, &error)) {
        std::fprintf(stderr, "the simulator did not start: %s\n", qPrintable(error));
        return 1;
    }
    const bool unlimited = argc > 1 && qstrcmp(argv[1], "unlimited") == 0;
    const QUrl url(QStringLiteral("http://127.0.43.1:8973/GetCurrentState"));
    Platform::QtHttpTransport transport;
    Fetch(transport, url);  // warms up the network stack and the simulator
    sim.Call([](Sim::StudioSimulator &s) { s.Oversize(AnswerBytes); });
    if (unlimited)
        transport.SetAnswerLimits(qint64(1) << 40, qint64(1) << 40);
    const long base = PeakKiB();
    const Outcome outcome = Fetch(transport, url);
    const long growth = PeakKiB() - base;
    if (unlimited)
        std::printf("answer of %lld bytes without a limit: %lld bytes taken, peak resident growth %ld KiB\n",
                    static_cast<long long>(AnswerBytes), static_cast<long long>(outcome.result.body.size()), growth);
    else
        std::printf("answer of %lld bytes with the %lld-byte limit: %s, peak resident growth %ld KiB\n",
                    static_cast<long long>(AnswerBytes),
                    static_cast<long long>(Platform::QtHttpTransport::DefaultAnswerLimit),
                    outcome.result.tooLarge ? "refused as too large" : "NOT refused", growth);
    sim.Stop();
    return unlimited || outcome.result.tooLarge ? 0 : 1;
}
