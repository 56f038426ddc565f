// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "library/LibraryServices.h"
#include "navigation/DefaultPopup.h"
#include "web/models/ContentRecords.h"

#include <QPointer>
#include <QString>

#include <functional>

namespace UIScreens::Panels {

class SelectInstructorPanel;
class SelectRoutePanel;
class SelectVideoPanel;
class SelectMusicPanel;

// Asks the studio machine to bring its content up to date, covers the screen while that runs (minutes), shows the
// machine's report and, when the update succeeded, has the content panels on screen load their lists again.
class UpdateResultPanel : public Lorvik::SceneNavigation::DefaultPopup {
    Q_OBJECT
    Q_PROPERTY(QString resultText READ resultText NOTIFY changed)
    Q_PROPERTY(bool closeVisible READ closeVisible NOTIFY changed)
    Q_PROPERTY(bool blockerVisible READ blockerVisible NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
  public:
    using DefaultPopup::DefaultPopup;

    static constexpr const char *Downloading = "Downloading...";
    static constexpr const char *UpdateFailed = "Update failed";

    // ---- Scene set-up
    Tobrin::Pelmora::RC::LibraryServices services;
    QPointer<SelectInstructorPanel> selectInstructorPanel;
    QPointer<SelectRoutePanel> selectRoutePanel;
    QPointer<SelectVideoPanel> selectVideoPanel;
    QPointer<SelectMusicPanel> selectMusicPanel;

    Q_INVOKABLE void SendUpdateAllRequest();
    Q_INVOKABLE void SendUpdateRoutesRequest();
    Q_INVOKABLE void SendUpdateVideosRequest();
    Q_INVOKABLE void SendUpdateMusicRequest();
    Q_INVOKABLE void DisableBlocker();
    // The close control: closes the popup and lifts its blocker.
    Q_INVOKABLE void Close();

    QString resultText() const { return _resultText; }
    bool closeVisible() const { return _closeVisible; }
    bool blockerVisible() const { return _blockerVisible; }
    bool failed() const { return _failed; }
    QString Response() const { return _response; }

    // The shared event raised when an update succeeds; a listener is known by its owner, and leaves with it.
    static void AddUpdateSucssessListener(QObject *owner, std::function<void()> listener);
    static void RemoveUpdateSucssessListener(QObject *owner);
    static int UpdateSucssessListeners();

  Q_SIGNALS:
    void changed();

  private:
    using Send = void (Tobrin::Pelmora::RC::Web::WebExecutor::*)(
        const QString &, QObject *,
        Tobrin::Pelmora::RC::Web::AnswerCallback<Tobrin::Pelmora::RC::Web::Models::UpdateResponse>);
    void
    SetResultText(const Tobrin::Pelmora::RC::Web::Answer<Tobrin::Pelmora::RC::Web::Models::UpdateResponse> &answer);
    void StartUpdate(Send send);
    static void RaiseUpdateSucssess();

    QString _resultText;
    QString _response;
    bool _closeVisible = false;
    bool _blockerVisible = false;
    bool _failed = false;
};

}  // namespace UIScreens::Panels
