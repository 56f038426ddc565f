// SPDX-License-Identifier: Apache-2.0
// A studio machine on a manual clock, spoken to without a network, its answers read with the app's own readers.
#pragma once

#include "sim/SimClock.h"
#include "sim/StudioMachine.h"
#include "web/JsonHelper.h"
#include "web/models/Records.h"

#include <QTest>

namespace SimTest {

namespace Models = Tobrin::Pelmora::RC::Web::Models;
using Tobrin::Pelmora::RC::Web::Helpers::JsonHelper;
using Params = QList<std::pair<QString, QString>>;

// The first record of an answer, read as the app reads it (a bare object or an array).
template <class T> std::optional<T> Read(const QByteArray &text)
{
    const auto list = JsonHelper::FromJson<T>(text);
    // Text that does not parse and an empty array both give nullopt, so callers need one check.
    if (!list || list->isEmpty())
        return std::nullopt;
    return list->first();
}

// Each call reaches the machine directly and returns its reply at once, with no event loop.
// State(), Race() and the other readers send a fresh request each time, so they show the machine
// as it is after the last Click or Advance.
class Studio {
  public:
    explicit Studio(const QString &scenario = QStringLiteral("class"), int riders = 12)
        : machine(Options(scenario, riders), clock)
    {
        token = machine.IssueToken();
    }

    Sim::Reply Send(const QString &name, Params params = {}, const QByteArray &body = {})
    {
        Sim::HttpRequest r;
        // A null body means GET, while a body that is empty but not null still goes out as POST.
        r.method = body.isNull() ? "GET" : "POST";
        r.path = u'/' + name;
        // QUrlQuery takes values as already encoded, so each is percent-encoded first: "+46"
        // travels as "%2B46" and an "&" cannot split the query.
        for (const auto &[k, v] : params)
            r.query.addQueryItem(k, QString::fromLatin1(QUrl::toPercentEncoding(v)));
        r.query.addQueryItem(QStringLiteral("token"), token);
        r.body = body;
        return machine.Handle(r, name);
    }
    Sim::Reply Click(const QString &button, const QString &request = QStringLiteral("ipclick"))
    {
        return Send(request, {{QStringLiteral("button"), button}});
    }
    void Clicks(const QStringList &buttons)
    {
        for (const QString &b : buttons)
            Click(b);
    }
    void Advance(double seconds) { clock.Advance(seconds); }

    Models::ScreenState State()
    {
        const auto r = Read<Models::ResponseGetScreenState>(Send(QStringLiteral("GetCurrentState")).body);
        // qFatal ends the process, so the dereference below only sees a record that was read.
        if (!r)
            qFatal("GetCurrentState did not read");
        return r->Data;
    }
    Models::IntensityProfileState Profile() { return State().IntensityProfileState; }
    Models::CompetitionState Race() { return State().CompetitionState; }
    Models::SecondScreenConfiguration External()
    {
        const auto r = Read<Models::SecondScreenResponse>(
            Send(QStringLiteral("GetCurrentExternalState"), {{QStringLiteral("id"), QStringLiteral("1")}}).body);
        if (!r)
            qFatal("GetCurrentExternalState did not read");
        return r->Data;
    }

    // Must stay declared before machine: members are built in this order, and machine is
    // constructed with clock.
    Sim::SimClock clock{true};
    Sim::StudioMachine machine;
    QString token;

  private:
    static Sim::MachineOptions Options(const QString &scenario, int riders)
    {
        Sim::MachineOptions o;
        o.scenario = scenario;
        o.riders = riders;
        return o;
    }
};

}  // namespace SimTest
