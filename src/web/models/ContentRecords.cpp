// SPDX-License-Identifier: Apache-2.0
#include "web/models/ContentRecords.h"

#include "web/models/TimeAndDate.h"

namespace Tobrin::Pelmora::RC::Web::Models {

namespace {

// text as a JSON string, quotes, backslashes and control characters escaped
QByteArray JsonText(const QString &text)
{
    return Serialize(WriteValue(text));
}

}  // namespace

std::optional<QDateTime> RouteResponseData::AddedAt() const
{
    // The stamp is parsed afresh on every call and never cached, so a record whose text was
    // missing or malformed still loads and just yields nullopt here.
    return ReadTimeAndDate(TimeAndDate);
}
std::optional<QDateTime> Video::AddedAt() const
{
    return ReadTimeAndDate(TimeAndDate);
}
std::optional<QDateTime> Music::AddedAt() const
{
    return ReadTimeAndDate(TimeAndDate);
}

QString Setting::ToJson() const
{
    QByteArray out = "{";
    bool first = true;
    // The object keeps insertion order, and WriteRecord inserts in described order, so the log
    // text lists the members as the wire body does.
    for (const auto &member : WriteRecord(*this)) {
        if (!first)
            out += ", ";
        first = false;
        out += Serialize(boost::json::string(member.key()));
        out += ':';
        out += Serialize(member.value());
    }
    out += '}';
    return QString::fromUtf8(out);
}

QString HideShowUsers::ToJson() const
{
    // The generic writer can't produce this body: it would follow the described order, with
    // IsActive first, and skip PhoneNumber because it is an AnyValue. Texts go through JsonText so
    // that a quote in a nickname can't break the JSON.
    QByteArray out = "{\"HrmBeltId\": " + JsonText(HrmBeltId);
    out += IsActive ? ",\"IsActive\":true" : ",\"IsActive\":false";
    out += ",\"NickName\": " + JsonText(NickName);
    out += ",\"PhoneNumber\":null,\"PowerDevice\": " + JsonText(PowerDevice);
    out += ",\"TobrinId\":" + QByteArray::number(TobrinId) + '}';
    return QString::fromUtf8(out);
}

int TeamBike::TeamIntNumber() const
{
    bool ok = false;
    const int team = TeamNumber.toInt(&ok, 10);
    return ok ? team : -1;
}

void TeamBike::SetTeamIntNumber(int team)
{
    // The null QString counts as empty, which is what emptyTextAsNull turns into JSON null.
    TeamNumber = team < 0 ? QString() : QString::number(team);
}

bool TeamBikeList::IsEmpty() const
{
    // A list with a team count but no bikes is not empty, so both parts are tested.
    return Bikes.isEmpty() && TeamsCount == 0;
}

bool LocationItem::Equals(const LocationItem &other) const
{
    return this == &other || Name == other.Name;
}

}  // namespace Tobrin::Pelmora::RC::Web::Models
