// SPDX-License-Identifier: Apache-2.0
#include "login/LocationLists.h"

#include "platform/Logging.h"
#include "web/JsonHelper.h"

namespace Tobrin::Pelmora::RC {

using Web::Helpers::JsonHelper;
using Web::Models::LocationItem;

namespace {

// Shared reader for both stored lists; the element type picks the record, and the last argument
// only names the list in the log.
template <class T> QList<T> ReadEnvelope(const QString &stored, const char *what)
{
    // Nothing saved yet is a normal state, so it gives an empty list without a warning.
    if (stored.isEmpty() || stored == u"{}")
        return {};
    auto items = JsonHelper::FromJson<T>(stored, true);
    if (!items) {
        qCWarning(Platform::lcLogin) << "Stored" << what << "could not be read; taken as empty";
        return {};
    }
    return *items;
}

}  // namespace

QList<LocationItem> ReadLocationList(const QString &stored)
{
    return ReadEnvelope<LocationItem>(stored, "locations");
}

QString WriteLocationList(const QList<LocationItem> &locations)
{
    return JsonHelper::ToJson(locations);
}

QList<QString> ReadIpList(const QString &stored)
{
    return ReadEnvelope<QString>(stored, "addresses");
}

QString WriteIpList(const QList<QString> &ips)
{
    return JsonHelper::ToJson(ips);
}

QString TokenFromAnswer(const QString &answer)
{
    // Narrows a window from both ends, so quotes inside the text stay: "a"b" gives a"b. The begin
    // < end checks stop a text of quotes alone from running past itself; it gives an empty token.
    qsizetype begin = 0;
    qsizetype end = answer.size();
    while (begin < end && answer.at(begin) == u'"')
        ++begin;
    while (end > begin && answer.at(end - 1) == u'"')
        --end;
    return answer.mid(begin, end - begin);
}

}  // namespace Tobrin::Pelmora::RC
