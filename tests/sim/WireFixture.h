// SPDX-License-Identifier: Apache-2.0
// A running simulator (manual clock) and the app's request engine over real HTTP on loopback.
#pragma once

#include "platform/QtHttpTransport.h"
#include "sim/StudioSimulator.h"
#include "web/JsonHelper.h"
#include "web/WebExecutor.h"
#include "web/models/Records.h"

#include <QDeadlineTimer>
#include <QTest>

#include <memory>

// A request of the app through the fixture `w`, waited for: GET(GetCurrentState(token, nullptr, cb)).
#define GET(call) w.Get([&](auto cb) { w.web->call; })
#define POST(call) w.Post([&](auto cb) { w.web->call; })

namespace SimTest {

namespace Models = Tobrin::Pelmora::RC::Web::Models;
using Tobrin::Pelmora::RC::Web::WebExecutor;
using Tobrin::Pelmora::RC::Web::Helpers::JsonHelper;

struct Answer {
    QString text;
    bool ok = false;
    bool done = false;
};

struct Picture {
    std::optional<QImage> image;
    bool done = false;
};

// Runs the event loop until done() holds or the time is up.
template <class Done> bool WaitFor(Done done, int ms = 5000)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QTest::qWait(2);
    return done();
}

template <class T> std::optional<T> ReadFirst(const QString &text)
{
    const auto list = JsonHelper::FromJson<T>(text);
    if (!list || list->isEmpty())
        return std::nullopt;
    return list->first();
}

// The first record of an answer, or an empty one (with a warning that shows the answer) when it does not read.
template <class T> T Data(const Answer &a)
{
    const auto r = ReadFirst<T>(a.text);
    if (!a.ok || !r)
        qWarning("unreadable answer (%s): %s", a.ok ? "ok" : "failed", qPrintable(a.text.left(300)));
    return r.value_or(T{});
}

class Wire {
  public:
    static Sim::SimConfig Config(const QString &studio)
    {
        Sim::SimConfig c;
        c.studios = {QHostAddress(studio)};
        c.manualClock = true;
        c.demoPassword = QStringLiteral("p+ss word");
        return c;
    }

    explicit Wire(const QString &studio) : Wire(Config(studio)) {}
    explicit Wire(const Sim::SimConfig &config) : sim(config)
    {
        QString error;
        started = sim.Start(&error);
        if (!started)
            qWarning("simulator did not start: %s", qPrintable(error));
        web = std::make_unique<WebExecutor>(transport, sim.ProxyBaseUrl().toString(), sim.CloudBaseUrl().toString());
        web->SetBaseIP(config.studios.first().toString());
    }

    // Sends a GET through the engine and waits for its callback.
    template <class Send> Answer Get(Send send, int ms = 5000)
    {
        auto a = std::make_shared<Answer>();
        send([a](const QString &text, bool ok) {
            a->text = text;
            a->ok = ok;
            a->done = true;
        });
        WaitFor([&] { return a->done; }, ms);
        return *a;
    }
    template <class Send> std::optional<bool> Post(Send send, int ms = 5000)
    {
        auto a = std::make_shared<Answer>();
        send([a](bool ok) {
            a->ok = ok;
            a->done = true;
        });
        WaitFor([&] { return a->done; }, ms);
        return a->done ? std::optional<bool>(a->ok) : std::nullopt;
    }
    std::optional<QImage> Image(const QString &address, const QString &withToken)
    {
        auto p = std::make_shared<Picture>();
        web->GetRoutePicture(address, withToken, nullptr, [p](const std::optional<QImage> &image) {
            p->image = image;
            p->done = true;
        });
        WaitFor([&] { return p->done; });
        return p->image;
    }

    // A fresh token from the machine, quotes stripped as the app strips them.
    QString Connect()
    {
        const Answer a = Get([&](auto cb) { web->Connect(nullptr, cb); });
        QString t = a.text;
        while (t.startsWith(u'"'))
            t.remove(0, 1);
        while (t.endsWith(u'"'))
            t.chop(1);
        return a.ok ? t : QString();
    }

    Models::ScreenState State()
    {
        const Answer a = Get([&](auto cb) { web->GetCurrentState(token, nullptr, cb); });
        return ReadFirst<Models::ResponseGetScreenState>(a.text).value_or(Models::ResponseGetScreenState{}).Data;
    }

    Sim::StudioSimulator sim;
    bool started = false;
    Platform::QtHttpTransport transport;
    std::unique_ptr<WebExecutor> web;
    QString token;
};

}  // namespace SimTest
