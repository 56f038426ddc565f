// SPDX-License-Identifier: Apache-2.0
// Reading the two class-state answers into their records, beside the bare parse of the same text.
#include "web/models/Records.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace Tobrin::Pelmora::RC::Web::Models;
namespace json = boost::json;

namespace {

// Two builders make JSON answers in memory, and the benchmarks time three ways of consuming the
// same text: a plain parse, a parse into an arena, and ParseRecord, which fills a typed record.
// The text is built before the timed loop, so making it costs no measured time, and SetCounters
// runs after the loop. The read benchmarks compare a value with what the builder wrote, so a
// builder and its check must change together.
std::string CurrentStateAnswer()
{
    json::object ip;
    for (const char *b : {"BtnBack", "BtnRandom", "BtnGaugePlusVideo", "BtnIntervalZoom", "BtnNext", "BtnOnlyGauges",
                          "BtnProfileOverview", "BtnSeated", "BtnSprint", "BtnStand", "BtnStart", "BtnStats", "BtnTT",
                          "BtnVideo", "BtnScript"})
        ip[b] = "Default";
    ip["Countdown"] = "02:15";
    ip["NextInterval"] = "Next: Climb 85% FTP";
    ip["StartButtonMode"] = "Pause";
    ip["ThisInterval"] = "Warm-up 60% FTP";
    // BM_CurrentState_Read looks for exactly this 65 in the record; change both together.
    ip["Volume"] = 65;
    ip["NextScriptCountdown"] = "00:40";
    ip["NextScriptHeading"] = "Breathe";
    // Boost.JSON turns a braced list into an object when each element is a pair that begins with a
    // string, as here. A list such as {1, 3, 4} below does not fit that form and becomes an array.
    ip["PopupScript"] = {{"Body", "Sit back and relax the shoulders, keep the cadence at ninety."},
                         {"CountdownSeconds", 7.5},
                         {"CurrentNumber", 2},
                         {"Heading", "Posture"},
                         {"TotalCount", 9}};
    ip["IsSubIntervalVisible"] = true;
    ip["SubInterval"] = "Sprint 10 s";
    ip["NextIntervalZones"] = {1, 3, 4};

    // The competition part is filled in although IsIntensityProfile is true below, so its keys are
    // part of the text to be parsed as well.
    json::object co;
    for (const char *b :
         {"BtnBack", "BtnRandom", "BtnElevationZoom", "BtnGaugePlusVideo", "BtnHCP", "BtnLevelOut", "BtnMap", "BtnNext",
          "BtnOnlyGauges", "BtnRace", "BtnStart", "BtnStats", "BtnSummary", "BtnTeam", "BtnVideo"})
        co[b] = "";
    co["ElapsedTime"] = "";
    co["NextCOMSprint"] = "";
    co["StartButtonMode"] = "";
    co["ToFinish"] = "";
    co["Volume"] = 0;

    json::object data;
    data["BlackBoxState"] = {{"AutoEnd", "Off"},
                             {"AutoStart", "Off"},
                             {"BtnStart", "Default"},
                             {"ElapsedTime", "00:12:40"},
                             {"NextScheduledClass", "18:30 Hill Repeats"},
                             {"StartButtonNode", "Play"}};
    data["ClubDefaultGaugeState"] = {{"BottomMetricType", "KCAL"}, {"RingType", "Power"}, {"TopMetricType", "RPM"}};
    data["CompetitionState"] = co;
    data["IntensityProfileState"] = ip;
    data["GaugeType"] = "PowerHr";
    data["IsImperial"] = false;
    data["IsIntensityProfile"] = true;
    data["Music"] = "Morning Ride Mix";
    data["Route"] = "Hill Repeats 45";
    data["Video"] = "Coastal Road";
    data["PhoneCode"] = "+44";
    data["AutoEndPopup"] = {{"Active", false}, {"Countdown", 30}};
    data["VideoFailed"] = false;
    // Status is a number and Exception a null here, while ExternalStateAnswer writes both as
    // strings, so the two envelopes cannot share one set of field types.
    return json::serialize(json::object{{"Exception", nullptr}, {"Status", 200}, {"Data", data}});
}

// Only the gauge settings, gauge states and FTP results grow with the rider count. The zones and
// the 24 intervals have a fixed size, so the text does not shrink in proportion for a small class.
std::string ExternalStateAnswer(int riders)
{
    json::array zones;
    const char *names[] = {"Recovery", "Endurance", "Tempo", "Threshold", "VO2 max", "Anaerobic"};
    // The bound must match the six names. Values rise in steps of 20, from 55 for Z1 to 155 for
    // Z6.
    for (int z = 0; z < 6; ++z)
        zones.push_back(
            json::object{{"Description", names[z]}, {"Name", "Z" + std::to_string(z + 1)}, {"Value", 55 + z * 20}});

    json::array intervals;
    for (int i = 0; i < 24; ++i) {
        json::array subs;
        // The remainder keeps From between 50 and 119. For i = 11 and s = 2 it is 50 + 87 % 70 =
        // 67, with To = 60 + 33 = 93. Nothing orders the two: From can be above To.
        for (int s = 0; s < 3; ++s)
            subs.push_back(json::object{
                {"Duration", 60 + 10 * s}, {"From", 50 + (i * 7 + s * 5) % 70}, {"To", 60 + (i * 3) % 80}});
        intervals.push_back(json::object{{"SubIntervals", subs}});
    }

    json::array settings, states, results;
    // One pass fills all three lists, so entry r of each belongs to the same rider; the results
    // carry the name but no ID.
    for (int r = 0; r < riders; ++r) {
        const std::string id = "bike-" + std::to_string(r + 1);
        const std::string name = "Rider Number " + std::to_string(r + 1);
        settings.push_back(json::object{{"ID", id}, {"Name", name}, {"Zones", {120, 180, 240, 300, 360, 450}}});
        // The metric values are numbers written as text, the primary one with a fraction: the
        // first rider has "150.5".
        states.push_back(json::object{{"BottomMetricType", "KCAL"},
                                      {"BottomMetricValue", std::to_string(100 + r)},
                                      {"ID", id},
                                      {"MainMetricType", "RATE"},
                                      {"MainMetricValue", std::to_string(80 + r % 40)},
                                      {"Name", name},
                                      {"PrimaryMetricType", "WATT"},
                                      {"PrimaryMetricValue", std::to_string(150 + r) + ".5"},
                                      {"TopMetricType", "HEARTRATE"},
                                      {"TopMetricValue", std::to_string(120 + r % 60)}});
        results.push_back(json::object{
            {"Nickname", name}, {"AvgWatt", 180 + r}, {"Ftp", std::to_string(200 + r)}, {"IsLocked", r % 3 == 0}});
    }

    json::object config;
    // TotalDuration agrees with the intervals built above: 60 + 70 + 80 = 210 for each of the 24,
    // 5040 in all. Changing the sub-interval durations means changing this factor too.
    config["IntensityProfileConfiguration"] = {{"Countdown", 10},           {"Intervals", intervals},
                                               {"IsPowerScale", true},      {"Name", "Hill Repeats 45"},
                                               {"TotalDuration", 24 * 210}, {"Zones", zones}};
    config["IntensityZones"] = zones;
    config["IsIntensityProfileOnBottom"] = "False";
    config["GaugeConfiguration"] = {{"GaugeSettings", settings}, {"GaugeType", 3}, {"IsSpecialLayout", false}};

    json::object state;
    state["IntensityProfileState"] = {
        {"ActivityStatus", "Running"},     {"IsCompleted", false}, {"ProfileSwitchState", ""},
        {"RidingType", "SeatedAutomatic"}, {"SecondsFtp", 0},      {"Text", ""}};
    state["IntensityProfileTimestamp"] = {
        {"ActivityInvoked", ""}, {"CountdownLeft", -1}, {"DurationLeft", 2750}, {"IntervalId", 11}};
    state["GaugesState"] = {{"GaugeStates", states}};
    state["FtpResultPopup"] = {{"Active", false}, {"FtpResults", results}};

    return json::serialize(
        json::object{{"Exception", ""}, {"Status", "OK"}, {"Data", {{"Config", config}, {"State", state}}}});
}

// Call it after the timed loop, when the iteration count is final. The library divides the
// processed bytes by the time to give a rate, while "bytes" is the plain size of one answer.
// Widening before the product keeps it in 64 bits.
void SetCounters(benchmark::State &st, const std::string &text)
{
    st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(text.size()));
    st.counters["bytes"] = double(text.size());
}

void BM_CurrentState_BareParse(benchmark::State &st)
{
    const std::string text = CurrentStateAnswer();
    for (auto _ : st)
        benchmark::DoNotOptimize(json::parse(text));
    SetCounters(st, text);
}

// The same parse into one arena, as the record reader parses: the rest of its time is filling the records.
json::value ArenaParse(const std::string &text)
{
    // The resource uses this stack buffer first and takes further blocks from the heap when an
    // answer needs more. It frees them together when it is destroyed, after v, which is declared
    // later.
    unsigned char arena[4096];
    json::monotonic_resource resource(arena, sizeof arena);
    json::value v = json::parse(text, &resource);
    benchmark::DoNotOptimize(v);
    // The parsed value refers to the local resource, so it must not leave the function. A JSON
    // null goes back instead, and the DoNotOptimize above keeps the parse from being dropped.
    return nullptr;
}

void BM_CurrentState_ArenaParse(benchmark::State &st)
{
    const std::string text = CurrentStateAnswer();
    for (auto _ : st)
        benchmark::DoNotOptimize(ArenaParse(text));
    SetCounters(st, text);
}

void BM_CurrentState_Read(benchmark::State &st)
{
    const std::string text = CurrentStateAnswer();
    // The view owns nothing; text has to live as long as the loop.
    const QByteArrayView view(text.data(), qsizetype(text.size()));
    for (auto _ : st) {
        auto record = ParseRecord<ResponseGetScreenState>(view);
        benchmark::DoNotOptimize(record);
        // A failed or incomplete read turns the result into an error, so a fast time cannot come
        // from a reader that gave up.
        if (!record || record->Data.IntensityProfileState.Volume != 65)
            st.SkipWithError("not read");
    }
    SetCounters(st, text);
}

void BM_ExternalState_BareParse(benchmark::State &st)
{
    const std::string text = ExternalStateAnswer(int(st.range(0)));
    for (auto _ : st)
        benchmark::DoNotOptimize(json::parse(text));
    SetCounters(st, text);
}

void BM_ExternalState_ArenaParse(benchmark::State &st)
{
    const std::string text = ExternalStateAnswer(int(st.range(0)));
    for (auto _ : st)
        benchmark::DoNotOptimize(ArenaParse(text));
    SetCounters(st, text);
}

void BM_ExternalState_Read(benchmark::State &st)
{
    const int riders = int(st.range(0));
    const std::string text = ExternalStateAnswer(riders);
    const QByteArrayView view(text.data(), qsizetype(text.size()));
    for (auto _ : st) {
        auto record = ParseRecord<SecondScreenResponse>(view);
        benchmark::DoNotOptimize(record);
        // The gauge list must hold one entry per rider, which catches a list cut short.
        if (!record || record->Data.State.GaugesState.GaugeStates.size() != riders)
            st.SkipWithError("not read");
    }
    SetCounters(st, text);
}

}  // namespace

BENCHMARK(BM_CurrentState_BareParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CurrentState_ArenaParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CurrentState_Read)->Unit(benchmark::kMicrosecond);
// The arguments are rider counts and arrive as st.range(0). The three external benchmarks use the
// same counts, so their rows can be compared size by size.
BENCHMARK(BM_ExternalState_BareParse)->Arg(12)->Arg(60)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExternalState_ArenaParse)->Arg(12)->Arg(60)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExternalState_Read)->Arg(12)->Arg(60)->Arg(200)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
