// SPDX-License-Identifier: Apache-2.0
#include "web/models/RecordRegistry.h"

#include "web/JsonHelper.h"
#include "web/models/Records.h"

#include <map>

namespace Tobrin::Pelmora::RC::Web::Models {

namespace {

using Helpers::JsonHelper;

using RoundTripFn = RecordText (*)(const boost::json::value &parsed, QByteArrayView text, bool items);

RecordText Failure(const QString &error)
{
    return {false, {}, error};
}

// Each table entry points to one instantiation of this template, which lets a name chosen at run
// time reach code that needs the type at compile time.
template <DescribedRecord T> RecordText RoundTripOf(const boost::json::value &parsed, QByteArrayView text, bool items)
{
    // The list path reads the raw text again through JsonHelper; the parsed tree serves only the
    // single-record path below.
    if (items) {
        const auto list = JsonHelper::FromJson<T>(text);
        if (!list)
            return Failure(u"the input is neither a JSON object nor an array of JSON objects"_qs);
        return {true, JsonHelper::ToJsonBytes(*list), {}};
    }
    // Valid JSON of another kind, such as an array or a number, is refused here rather than read
    // as a record of defaults.
    const auto *object = parsed.if_object();
    if (!object)
        return Failure(u"the input is not a JSON object"_qs);
    // Value-initialising matters because ReadRecord touches only the fields it finds. For Music,
    // {"Name":"A"} comes back as {"Duration":"","IsFavorite":false,"Name":"A","TimeAndDate":""}.
    T record{};
    ReadRecord(*object, record);
    // Default write options apply, so an empty text comes back as "" and not as null, and AnyValue
    // fields such as PhoneNumber are missing from the result.
    return {true, ToJsonBytes(record), {}};
}

const std::map<QString, RoundTripFn> &Table()
{
    // Built once, on the first call. The key is the macro argument as spelled, so an alias such as
    // ResponseRoutes is listed under its alias name and not as the Envelope type behind it. A
    // record left out of this list can't be reached by name, even if it is described.
    static const std::map<QString, RoundTripFn> table = {
#define PELMORA_RECORD(T) {QStringLiteral(#T), &RoundTripOf<T>}
        // Class state
        PELMORA_RECORD(ResponseGetScreenState),
        PELMORA_RECORD(SecondScreenResponse),
        PELMORA_RECORD(ScreenState),
        PELMORA_RECORD(BlackBoxState),
        PELMORA_RECORD(ClubDefaultGaugeState),
        PELMORA_RECORD(IntensityProfileState),
        PELMORA_RECORD(PopupScript),
        PELMORA_RECORD(CompetitionState),
        PELMORA_RECORD(AutoEndPopup),
        PELMORA_RECORD(SecondScreenConfiguration),
        PELMORA_RECORD(SecondScreenConfig),
        PELMORA_RECORD(IntensityProfileConfiguration),
        PELMORA_RECORD(Interval),
        PELMORA_RECORD(SubInterval),
        PELMORA_RECORD(IntensityZone),
        PELMORA_RECORD(GaugeConfiguration),
        PELMORA_RECORD(GaugeSetting),
        PELMORA_RECORD(SecondScreenState),
        PELMORA_RECORD(SecondScreenIntensityProfileState),
        PELMORA_RECORD(IntensityProfileTimestamp),
        PELMORA_RECORD(GaugesState),
        PELMORA_RECORD(GaugeState),
        PELMORA_RECORD(FTPResultPopupModel),
        PELMORA_RECORD(FTPResultModel),
        // Content, settings and locations
        PELMORA_RECORD(GetInstructorResponse),
        PELMORA_RECORD(ResponseRoutes),
        PELMORA_RECORD(RouteResponseData),
        PELMORA_RECORD(GetVideoResponse),
        PELMORA_RECORD(Video),
        PELMORA_RECORD(GetMusicResponse),
        PELMORA_RECORD(Music),
        PELMORA_RECORD(UpdateResponse),
        PELMORA_RECORD(ResponseSettings),
        PELMORA_RECORD(Setting),
        PELMORA_RECORD(HideShowResponse),
        PELMORA_RECORD(HideShowUsers),
        PELMORA_RECORD(ResponseTeamBikeList),
        PELMORA_RECORD(TeamBikeList),
        PELMORA_RECORD(TeamBike),
        PELMORA_RECORD(LocationItem),
        // Booking and riders
        PELMORA_RECORD(ResponseSchedules),
        PELMORA_RECORD(Schedule),
        PELMORA_RECORD(ResponseSessions),
        PELMORA_RECORD(Session),
        PELMORA_RECORD(ResponseSessionDetails),
        PELMORA_RECORD(SessionDetails),
        PELMORA_RECORD(ResponseBookingBike),
        PELMORA_RECORD(Bike),
        PELMORA_RECORD(BookingModel),
        PELMORA_RECORD(User),
        PELMORA_RECORD(UserResponse),
        PELMORA_RECORD(ResponseConfirmPhone),
        PELMORA_RECORD(ResponseGetHR),
        PELMORA_RECORD(HR),
#undef PELMORA_RECORD
    };
    return table;
}

}  // namespace

QStringList RecordRegistry::Names()
{
    QStringList names;
    // The map iterates in key order, which is what makes the returned names sorted without a
    // separate step.
    for (const auto &entry : Table())
        names.push_back(entry.first);
    return names;
}

bool RecordRegistry::Contains(const QString &name)
{
    // The match is exact and case-sensitive, as in RoundTrip.
    return Table().count(name) != 0;
}

RecordText RecordRegistry::RoundTrip(const QString &name, QByteArrayView text, bool items)
{
    // The name is looked up before the text is parsed, so an unknown name is reported as such even
    // when the text is malformed too.
    const auto it = Table().find(name);
    if (it == Table().end())
        return Failure(u"unknown record type: "_qs + name);

    const QByteArrayView body = Helpers::JsonDetail::SkipLeadingBlank(text);
    boost::system::error_code ec;
    // With an error code, malformed text is reported through ec instead of an exception. The whole
    // body must be one JSON value, so extra characters after it are an error as well.
    const boost::json::value parsed = boost::json::parse(std::string_view(body.data(), std::size_t(body.size())), ec);
    if (ec)
        return Failure(u"the input is not JSON: "_qs + QString::fromStdString(ec.message()));
    // The tree is passed by reference and lives until this call returns; the result holds its own
    // bytes and keeps nothing of it.
    return it->second(parsed, text, items);
}

}  // namespace Tobrin::Pelmora::RC::Web::Models
