// SPDX-License-Identifier: Apache-2.0
// One request as the simulator's servers see it, and the answer a handler gives.
#pragma once

#include "web/models/RecordJson.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QUrlQuery>

#include <functional>

namespace Sim {

namespace Models = Tobrin::Pelmora::RC::Web::Models;

struct HttpRequest {
    QByteArray method;  // "GET", "POST", ...
    QString path;       // decoded, with its leading "/"
    QUrlQuery query;
    QByteArray body;
    QHostAddress localAddress;
    QHostAddress peerAddress;

    bool Has(const QString &key) const { return query.hasQueryItem(key); }
    QString Value(const QString &key) const { return query.queryItemValue(key, QUrl::FullyDecoded); }
    bool IsPost() const { return method == "POST"; }
};

struct Reply {
    int status = 200;
    QByteArray contentType = "text/plain; charset=utf-8";
    QByteArray body;
    double simDelay = 0.0;  // the answer leaves once this much simulated time has passed
    bool secret = false;    // the body is never logged
    // Set: the handler answers later, by calling the function it is given with the reply (the rest of this one is
    // not used).
    std::function<void(std::function<void(Reply)>)> deferred;
    qint64 oversize = 0;  // faults (FaultAction): stream this many bytes instead of the body
    bool cut = false;     //   send half the body and close

    static Reply Text(const QString &text, int status = 200)
    {
        Reply r;
        r.status = status;
        r.body = text.toUtf8();
        return r;
    }
    static Reply Error(int status, const QString &text) { return Text(text, status); }
    static Reply Json(QByteArray json, int status = 200)
    {
        Reply r;
        r.status = status;
        r.contentType = "application/json; charset=utf-8";
        r.body = std::move(json);
        return r;
    }
    static Reply Png(QByteArray png)
    {
        Reply r;
        r.contentType = "image/png";
        r.body = std::move(png);
        return r;
    }
};

// {"Exception":null,"Status":200,"Data":...}; the studio machine's envelope of every data-carrying answer.
inline boost::json::object EnvelopeOf(boost::json::value data)
{
    boost::json::object o;
    o.emplace("Exception", nullptr);
    o.emplace("Status", 200);
    o.emplace("Data", std::move(data));
    return o;
}

template <class T> Reply EnvelopeReply(const T &data)
{
    return Reply::Json(Models::Serialize(EnvelopeOf(Models::WriteValue(data))));
}

// What the fault settings make of one request.
struct FaultAction {
    bool hang = false;       // never answer
    double delay = 0.0;      // answer this many real seconds late
    int status = 0;          // answer this status instead (0: no)
    bool malformed = false;  // answer text that is not JSON
    qint64 oversize = 0;     // answer this many bytes of JSON, with no length announced (0: no)
    bool cut = false;        // announce the whole answer, send half of it and close the connection
};

// One request as recorded for tests and the control endpoint; the query has its secrets masked.
struct SeenRequest {
    QString server;  // "studio", "proxy", "cloud" or "control"
    QString method;
    QString name;
    QString query;
    QString body;  // a POST body, its secrets masked
    QString localAddress;
    int status = 0;  // 0 while unanswered (or never, when hung)
    double at = 0.0;
    double gap = -1.0;  // real seconds since the previous request of this name to this server; -1 for the first
};

}  // namespace Sim
