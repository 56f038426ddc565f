// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "library/LibraryServices.h"
#include "library/ListPopup.h"
#include "platform/Scheduler.h"
#include "web/Latest.h"
#include "web/models/ContentRecords.h"

#include <QList>
#include <QPointer>

namespace UIScreens::Panels {
// Declares the popup that lists instructors, plus the button type for one row. SelectForRoute,
// SelectForVideo and SelectForMusic all go through SetKind, and the stop flags are worked out from
// that single kind. List loading is split between LoadList, which starts it, and OnList, which
// takes the typed answer; a retry from the base popup comes in through RefreshList.
class ContentPanel;
}

namespace UIElements {

// One instructor of the list.
class InstructorButton : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(QString name READ Name CONSTANT)
  public:
    using SceneNode::SceneNode;
    QString Name() const { return _name; }
    // The name property is CONSTANT and has no notify signal, so a view that has already read it
    // won't see a later change. Set the name before the row is shown.
    void SetName(const QString &name) { _name = name; }
    // May stay empty: OnClick tests it first, because calling an empty std::function throws.
    std::function<void()> onClick;
    Q_INVOKABLE void OnClick()
    {
        if (onClick)
            onClick();
    }

  private:
    QString _name;
};

}  // namespace UIElements

namespace UIScreens::Panels {

// Whose library the content panels show: the instructors of the studio machine, loaded once and kept. Carries the
// stop control of the content kind it was opened for.
class SelectInstructorPanel : public UIScreens::Panels::ListPopup {
    Q_OBJECT
    Q_PROPERTY(int kind READ kind NOTIFY kindChanged)
    Q_PROPERTY(bool stopProfileVisible READ stopProfileVisible NOTIFY kindChanged)
    Q_PROPERTY(bool stopVideoVisible READ stopVideoVisible NOTIFY kindChanged)
    Q_PROPERTY(bool stopMusicVisible READ stopMusicVisible NOTIFY kindChanged)
    Q_PROPERTY(QString SelectedInstructor READ SelectedInstructor NOTIFY selectedInstructorChanged)
    Q_PROPERTY(QString TitleRoute READ titleRoute CONSTANT)
    Q_PROPERTY(QString TitleVideo READ titleVideo CONSTANT)
    Q_PROPERTY(QString TitleMusic READ titleMusic CONSTANT)
  public:
    // The kind property hands these values out as plain int, so a view sees Video as 1.
    // Renumbering them changes what such a view compares with.
    enum Kind { Route = 0, Video = 1, Music = 2 };
    Q_ENUM(Kind)

    static constexpr const char *TitleRoute = "Select intensity profile / Route";
    static constexpr const char *TitleVideo = "Select video";
    static constexpr const char *TitleMusic = "Select music";

    explicit SelectInstructorPanel(QObject *parent = nullptr);

    // ---- Scene set-up
    Tobrin::Pelmora::RC::LibraryServices services;
    Tobrin::Pelmora::RC::BottomButtonTitles bottomButtons;
    QPointer<Lorvik::SceneNavigation::DefaultPopup> routeSelectPopup;
    // Guarded pointers that do not own the panels. An entry turns null when its panel is destroyed
    // but stays in the list, so test each one before use.
    QList<QPointer<ContentPanel>> SearchFields;

    void InitializeButton(Lorvik::SceneNavigation::DefaultPopup *popup);
    Q_INVOKABLE void SelectForRoute() { SetKind(Route); }
    Q_INVOKABLE void SelectForVideo() { SetKind(Video); }
    Q_INVOKABLE void SelectForMusic() { SetKind(Music); }
    Q_INVOKABLE void StopProfile();
    Q_INVOKABLE void StopVideo();
    Q_INVOKABLE void StopMusic();
    // UpdateResultPanel calls this just before it sends the request that updates everything.
    void RequestedUpdate();
    void RefreshList();

    QString SelectedInstructor() const { return _selectedInstructor; }
    Tobrin::Pelmora::RC::BottomButtonTitles BottomButtons() const { return bottomButtons; }
    int kind() const { return _kind; }
    // The three flags compare the same _kind, so one being true makes the other two false. All of
    // them notify through kindChanged.
    bool stopProfileVisible() const { return _kind == Route; }
    bool stopVideoVisible() const { return _kind == Video; }
    bool stopMusicVisible() const { return _kind == Music; }
    bool IsButtonsInitialized() const { return _isButtonsInitialized; }
    bool IsLoadingList() const { return _isLoadingList; }
    Lorvik::SceneNavigation::DefaultPopup *PopupToShow() const { return _popupToShow; }
    // The lower-case getter is needed because the constant already takes the name TitleRoute in
    // this class. The property of that name reads this function.
    static QString titleRoute() { return QString::fromLatin1(TitleRoute); }
    static QString titleVideo() { return QString::fromLatin1(TitleVideo); }
    static QString titleMusic() { return QString::fromLatin1(TitleMusic); }

  Q_SIGNALS:
    void kindChanged();
    void selectedInstructorChanged();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void RetryList() override { RefreshList(); }

  private:
    void LoadList();
    // An answer can be ok and still have no record, when its text could not be read, so success
    // alone does not mean there is a list.
    void
    OnList(const Tobrin::Pelmora::RC::Web::Answer<Tobrin::Pelmora::RC::Web::Models::GetInstructorResponse> &answer);
    void DrawNext();
    void ClearButtons();
    void OnInstructorTapped(const QString &name);
    void SetKind(Kind kind);
    // Takes the request as a pointer to a WebExecutor member, so one body can serve any stop call
    // with this signature. A method with other parameters will not convert.
    void Stop(void (Tobrin::Pelmora::RC::Web::WebExecutor::*send)(const QString &, QObject *,
                                                                  std::function<void(const QString &, bool)>),
              const std::function<void(const QString &)> &resetTitle, const QString &what);

    // Raw pointers, unlike the guarded ones above: an entry does not clear itself when its button
    // is destroyed, so list and buttons have to be cleared together.
    QList<UIElements::InstructorButton *> _instructorButtons;
    Tobrin::Pelmora::RC::Web::Models::GetInstructorResponse _response;
    Platform::TaskHandle _drawing;
    QPointer<Lorvik::SceneNavigation::DefaultPopup> _popupToShow;
    QString _selectedInstructor;
    // Until a SelectFor call changes it, the panel counts as opened for routes and
    // stopProfileVisible is true.
    Kind _kind = Route;
    bool _isButtonsInitialized = false;
    bool _isLoadingList = false;
    Tobrin::Pelmora::RC::Web::Latest _attempt;
};

}  // namespace UIScreens::Panels
