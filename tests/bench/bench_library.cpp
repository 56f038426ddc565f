// SPDX-License-Identifier: Apache-2.0
// Long content lists: drawing a list answer into rows, sorting and searching them, and painting frames of the list
// view while it scrolls through rows with pictures.
#include "QuickBenchMain.h"
#include "app/AppManager.h"
#include "app/MainScreen.h"
#include "library/LibraryFixture.h"
#include "library/LibrarySetup.h"
#include "navigation/ScreenNavigationManager.h"
#include "ui/UiHarness.h"
#include "web/WebExecutor.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlProperty>

#include <benchmark/benchmark.h>

using namespace LibraryTest;

namespace {

// Row i is the same on each run, so timings can be compared. For i = 29 the name is "Archive Clip
// 0029", the type "Urban" and the date 02.02.24. Days stop at 28, so each date exists in its
// month; dates repeat after 336 rows. Only 24 picture paths occur, so rows share pictures.
QByteArray VideoList(int count)
{
    QList<Models::Video> videos;
    static const char *const types[] = {"Scenic", "Urban", "Music video", "Route"};
    for (int i = 0; i < count; ++i)
        videos << Video(QStringLiteral("Archive Clip %1").arg(i, 4, 10, QLatin1Char('0')), types[i % 4],
                        Stamp("10:00:00", QStringLiteral("%1.%2.24")
                                              .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                              .arg(1 + i / 28 % 12, 2, 10, QLatin1Char('0'))
                                              .toLatin1()
                                              .constData()),
                        i % 13 == 0, QStringLiteral("/picture?name=p%1.png").arg(i % 24));
    return EnvelopeJson(videos);
}

// A fixture whose video panel shows count rows.
std::unique_ptr<Library> Shown(int count)
{
    auto f = std::make_unique<Library>(FixtureOptions{}, false);
    f->OpenPanel(1, VideoList(count));
    return f;
}

// Times only the answer's way into a fresh panel. The fixture, the tap that leads to the request
// and the lookup of its index are done with the clock stopped.
void DrawList(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QByteArray json = VideoList(count);
    for (auto _ : state) {
        state.PauseTiming();
        auto f = std::make_unique<Library>(FixtureOptions{}, false);
        f->OpenFor(1);
        f->TapInstructor(QStringLiteral("Mara"));
        const qsizetype request = f->LastNamed(QStringLiteral("getvideos"));
        state.ResumeTiming();
        f->http.Answer(request, 200, json);
        benchmark::DoNotOptimize(f->lib.videoPanel->buttons()->count());
        // Destroying the fixture with its rows stays out of the figure. The clock must run again
        // before the iteration ends, since the next one begins by pausing it.
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
    }
}

// One fixture serves the whole run, so each sort starts from the order the previous one left. The
// options go 0, 1, 2, 0, and the result is a mean over the three.
void Sort(benchmark::State &state)
{
    auto f = Shown(int(state.range(0)));
    int option = 0;
    for (auto _ : state)
        f->lib.videoPanel->ChooseSortOption(option++ % 3);
}

// Odd iterations set a filter and even ones clear it, so the mean covers both narrowing the list
// and restoring it.
void Search(benchmark::State &state)
{
    auto f = Shown(int(state.range(0)));
    bool on = false;
    for (auto _ : state)
        f->lib.videoPanel->OnSearchValueChange((on = !on) ? QStringLiteral("CLIP 01") : QString());
}

// One software-painted frame of the video list at 1280x800 while it scrolls by 40 px a frame through count rows, each
// with its picture.
void ScrollFrame(benchmark::State &state)
{
    const int count = int(state.range(0));
    UiHarness ui;
    if (!ui.Load()) {
        state.SkipWithError("the window did not load");
        return;
    }
    Platform::FakeHttpTransport &http = ui.Transport();
    ui.Scene().appManager()->SetToken(QStringLiteral("tok"));
    ui.Scene().WebExecutor()->SetBaseIP(QStringLiteral("10.0.0.1"));
    ui.Scene().navigation()->SetNextScreen(ui.Scene().mainScreen(), 0);
    ui.Advance(1);
    // The last request of that name (the main screen's polls run beside the library's).
    auto last = [&http](const char *name) {
        // Searches from the newest request back, so an earlier one of the same name is not
        // answered again.
        for (qsizetype i = http.Count() - 1; i >= 0; --i)
            if (http.At(i).url.path().endsWith(QLatin1String(name)))
                return i;
        // The cast is needed because both returns of the lambda must deduce the same type.
        return qsizetype(-1);
    };
    ui.Scene().library()->OpenContent(1);
    ui.Advance(1);
    http.Answer(last("getinstructors"), 200, EnvelopeJson(QList<QString>{QStringLiteral("Mara")}));
    ui.Advance(1);
    // The cast gives null for an object of another class, and the run then ends with an error.
    auto *mara = qobject_cast<UIElements::InstructorButton *>(ui.Scene().library()->instructorPanel->buttons()->At(0));
    if (!mara) {
        state.SkipWithError("no instructor");
        return;
    }
    mara->OnClick();
    ui.Advance(1);
    http.Answer(last("getvideos"), 200, VideoList(count));
    // Count() is read on each pass, so image requests added while answering are served too.
    for (qsizetype i = 0; i < http.Count(); ++i) {
        if (http.At(i).method == Platform::FakeHttpTransport::Method::Image && !http.At(i).answered) {
            QImage image(320, 180, QImage::Format_RGB32);
            // The remainder keeps the hue within 0 to 359: request 10 gives 370 % 360 = 10.
            image.fill(QColor::fromHsv(int(i * 37 % 360), 160, 200));
            http.AnswerImage(i, image);
        }
    }
    ui.Advance(1);
    QQuickItem *list = ui.Find(QStringLiteral("selectVideoPopupList"));
    if (!list) {
        state.SkipWithError("no list");
        return;
    }
    // The largest scroll offset: content height less the visible height.
    const double end = QQmlProperty::read(list, QStringLiteral("contentHeight")).toDouble() - list->height();
    double y = 0;
    for (auto _ : state) {
        // Jumps back to the top once a step would pass the end: with end = 100, y runs 40, 80, 0,
        // 40.
        y = y + 40 > end ? 0 : y + 40;
        QQmlProperty::write(list, QStringLiteral("contentY"), y);
        // Lets events queued by the scroll run before the frame is grabbed; their cost counts as
        // part of the frame.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(ui.Window()->grabWindow());
    }
    state.counters["rows"] = double(ui.Scene().library()->videoPanel->buttons()->count());
    state.counters["pictures"] = double(ui.Scene().Images()->Count());
}

}  // namespace

// Each Arg is a row count, read through state.range(0).
BENCHMARK(DrawList)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(Sort)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Search)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScrollFrame)->Arg(300)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return RunQuickBenchmarks(argc, argv);
}
