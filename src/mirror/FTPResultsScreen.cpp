// SPDX-License-Identifier: Apache-2.0
#include "mirror/FTPResultsScreen.h"

namespace UIElements {

// Fills a two-column results board from a model, scrolls it by pages and runs the clock that turns
// them. InitializeFTPResults creates the entries once; clearing destroys them and rewinds to the
// top. FTPResultsAutoscroll counts the time on a page with scheduler tasks and calls ScrollAction
// at each turn, while a pause keeps the seconds already spent.
void FTPResult::Initialize(const QString &bikeName, const QString &avgWatt, const QString &ftp, bool isLocked)
{
    _bikeName = bikeName;
    _avgWatt = avgWatt;
    _ftp = ftp;
    _locked = isLocked;
}

}  // namespace UIElements

namespace Tobrin::Pelmora::RC {

using UIElements::FTPResult;

void FTPResultsScreen::InitializeFTPResults(const FTPResultPopupModel &results, Platform::SceneNode *parent)
{
    // A filled board ignores further calls, even with Active false, until ClearFTPResultsScreen
    // resets the flag.
    if (_isInitialized)
        return;
    SetFTPResultsActive(results.Active);
    // An inactive board stays empty, so that it is filled once when it becomes active.
    if (!results.Active)
        return;
    _isInitialized = true;
    for (const auto &m : results.FtpResults) {
        auto *entry = Instantiate<FTPResult>(this);
        entry->Initialize(m.Nickname, QString::number(m.AvgWatt) + QStringLiteral(" w"), m.Ftp, m.IsLocked);
        // Left, right, left, ...
        _columns[_ftpResults.size() % 2].append(entry);
        // Appended after the column is picked: the size before the append is the entry's index, so
        // 0 goes left, 1 right and 2 left.
        _ftpResults.append(entry);
    }
    Q_EMIT entriesChanged();
    // The page size is read a frame later, to give the view time to report its height. ScrolDown
    // reads it itself if it is still 0.
    if (auto *scheduler = Platform::Scheduler::Current())
        scheduler->NextFrame([this] { _pagesize = viewportHeight; }, parent ? parent : this);
}

void FTPResultsScreen::SetFTPResultsActive(bool active)
{
    SetActive(active);
    if (!active)
        ClearFTPResultsScreen();
}

void FTPResultsScreen::ClearFTPResultsScreen()
{
    const bool had = !_ftpResults.isEmpty();
    for (FTPResult *entry : std::as_const(_ftpResults))
        entry->Destroy();
    _ftpResults.clear();
    _columns[0].clear();
    _columns[1].clear();
    _isInitialized = false;
    SetContentY(0);
    if (had)
        Q_EMIT entriesChanged();
}

void FTPResultsScreen::SetContentY(double y)
{
    if (y == _contentY)
        return;
    _contentY = y;
    Q_EMIT contentYChanged();
}

void FTPResultsScreen::ScrolDown()
{
    if (_pagesize <= 0)
        _pagesize = viewportHeight;
    const double H = contentHeight;
    const double P = _pagesize;
    if (H < P || P <= 0)
        return;
    const double y = _contentY;
    // A remainder of at most half an entry gets no page of its own. With H 1000, P 300 and
    // entryHeight 64 the limit is 668: y goes 0, 300, 600, 900 and back to 0.
    SetContentY(y >= H - P - entryHeight / 2 ? 0.0 : y + P);
}

// ---- Autoscroll

double FTPResultsAutoscroll::TimeOnPage() const
{
    const auto *scheduler = Platform::Scheduler::Current();
    // _timeOnPage holds the seconds banked by Hold, and a running clock adds its current stretch:
    // 2 banked, started at 10, now 11.5 gives 3.5.
    return _timeOnPage + (_running && scheduler ? scheduler->Now() - _runningSince : 0.0);
}

void FTPResultsAutoscroll::OnEnable()
{
    _paused = false;
    _unpause.Cancel();
    Resume();
}

void FTPResultsAutoscroll::OnDisable()
{
    Hold();
    _unpause.Cancel();
}

void FTPResultsAutoscroll::Resume()
{
    if (_running || _paused)
        return;
    auto *scheduler = Platform::Scheduler::Current();
    if (!scheduler)
        return;
    _running = true;
    _runningSince = scheduler->Now();
    ScheduleTurn();
}

void FTPResultsAutoscroll::Hold()
{
    // Must come before _running is cleared, or the current stretch would be lost.
    _timeOnPage = TimeOnPage();
    _running = false;
    _turn.Cancel();
}

void FTPResultsAutoscroll::ScheduleTurn()
{
    auto *scheduler = Platform::Scheduler::Current();
    _turn.Cancel();
    // Waits only for the rest of the page's time: after 3.5 of 5 seconds, the turn comes in 1.5.
    _turn = scheduler->After(
        _pageShowDuration - _timeOnPage,
        [this] {
            _timeOnPage = 0;
            _runningSince = Platform::Scheduler::CurrentNow();
            if (ScrollAction)
                ScrollAction();
            ScheduleTurn();
        },
        this);
}

void FTPResultsAutoscroll::OnBeginDrag()
{
    // Set before Pause, which starts the unpause countdown only when there is no drag; OnEndDrag
    // starts it otherwise.
    _isDragged = true;
    Pause();
}

void FTPResultsAutoscroll::OnEndDrag()
{
    if (!_isDragged)
        return;
    _isDragged = false;
    if (_paused)
        ScheduleUnpause();
}

void FTPResultsAutoscroll::Pause()
{
    if (_paused)
        return;
    _paused = true;
    Hold();
    if (!_isDragged)
        ScheduleUnpause();
}

void FTPResultsAutoscroll::ScheduleUnpause()
{
    auto *scheduler = Platform::Scheduler::Current();
    if (!scheduler)
        return;
    // A newer countdown replaces the old one, so the full pauseDuration runs from the latest call.
    _unpause.Cancel();
    _unpause = scheduler->After(
        pauseDuration,
        [this] {
            _paused = false;
            if (activeInHierarchy())
                Resume();
        },
        this);
}

}  // namespace Tobrin::Pelmora::RC
