// SPDX-License-Identifier: Apache-2.0
// The record readers on arbitrary text. The first byte picks the record; the rest is the text. A text that reads is
// written, read and written again: the second writing must equal the first (a decimal may move to a neighbouring
// double: Boost.JSON 1.81 does not always round the longest decimals exactly), and the hand-built bodies must be JSON.
#include "web/models/Records.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

using namespace Tobrin::Pelmora::RC::Web::Models;

namespace {

bool IsJson(const QByteArray &text)
{
    boost::system::error_code ec;
    boost::json::parse(std::string_view(text.constData(), std::size_t(text.size())), ec);
    return !ec;
}

// The same JSON, decimals equal or next to each other.
bool SameJson(const boost::json::value &a, const boost::json::value &b)
{
    if (a.is_double() && b.is_double()) {
        const double x = a.get_double();
        const double y = b.get_double();
        return x == y || std::nextafter(x, y) == y;
    }
    if (a.kind() != b.kind())
        return false;
    if (a.is_array()) {
        const auto &l = a.get_array();
        const auto &r = b.get_array();
        if (l.size() != r.size())
            return false;
        for (std::size_t i = 0; i < l.size(); ++i)
            if (!SameJson(l[i], r[i]))
                return false;
        return true;
    }
    if (a.is_object()) {
        const auto &l = a.get_object();
        const auto &r = b.get_object();
        if (l.size() != r.size())
            return false;
        for (auto i = l.begin(), j = r.begin(); i != l.end(); ++i, ++j)
            if (i->key() != j->key() || !SameJson(i->value(), j->value()))
                return false;
        return true;
    }
    return a == b;
}

bool SameJson(const QByteArray &a, const QByteArray &b)
{
    return a == b || SameJson(boost::json::parse(std::string_view(a.constData(), std::size_t(a.size()))),
                              boost::json::parse(std::string_view(b.constData(), std::size_t(b.size()))));
}

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

template <class T> void Operations(const T &) {}

void Operations(const ResponseGetScreenState &r)
{
    (void)r.Data.IntensityProfileState.IsEmpty();
    (void)r.Data.CompetitionState.IsEmpty();
}

void Operations(const TeamBikeList &teams)
{
    (void)teams.IsEmpty();
    for (TeamBike bike : teams.Bikes) {
        // A negative number reads as it is and is written as no team.
        const int team = bike.TeamIntNumber();
        bike.SetTeamIntNumber(team);
        Check(bike.TeamIntNumber() == (team < 0 ? -1 : team));
    }
    Check(IsJson(ToJsonBytes(teams, WriteOptions{.emptyTextAsNull = true})));
}

void Operations(const HideShowResponse &r)
{
    for (const HideShowUsers &user : r.Data) {
        const QByteArray body = user.ToJson().toUtf8();
        Check(IsJson(body));
        const auto back = ParseRecord<HideShowUsers>(QByteArrayView(body));
        Check(back && *back == user);
    }
}

void Operations(const ResponseSettings &r)
{
    Check(IsJson(r.Data.ToJson().toUtf8()));
}

void Operations(const ResponseRoutes &r)
{
    for (const RouteResponseData &route : r.Data)
        (void)route.AddedAt();
}

template <class T> void RoundTrip(QByteArrayView text)
{
    const auto first = ParseRecord<T>(text);
    if (!first)
        return;
    Operations(*first);
    const QByteArray written = ToJsonBytes(*first);
    Check(IsJson(written));
    const auto second = ParseRecord<T>(QByteArrayView(written));
    Check(second.has_value());
    Check(SameJson(ToJsonBytes(*second), written));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArrayView text(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    switch (data[0] % 10) {
    case 0:
        RoundTrip<ResponseGetScreenState>(text);
        break;
    case 1:
        RoundTrip<SecondScreenResponse>(text);
        break;
    case 2:
        RoundTrip<ScreenState>(text);
        break;
    case 3:
        RoundTrip<SecondScreenConfiguration>(text);
        break;
    case 4:
        RoundTrip<TeamBikeList>(text);
        break;
    case 5:
        RoundTrip<HideShowResponse>(text);
        break;
    case 6:
        RoundTrip<ResponseSettings>(text);
        break;
    case 7:
        RoundTrip<ResponseRoutes>(text);
        break;
    case 8:
        RoundTrip<ResponseConfirmPhone>(text);
        break;
    default:
        (void)ReadTimeAndDate(QString::fromUtf8(text));
        break;
    }
    return 0;
}
