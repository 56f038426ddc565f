// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "navigation/DefaultHolder.h"
#include "navigation/DefaultPopup.h"
#include "navigation/PopupBlockerController.h"

#include <QList>
#include <QPointer>

namespace Lorvik::SceneNavigation {

// A full screen: it holds popups, owns their dimming blocker and passes the back key to its current popup.
class DefaultScreen : public Lorvik::SceneNavigation::DefaultHolder {
    Q_OBJECT
    Q_PROPERTY(Lorvik::SceneNavigation::DefaultPopup *currentPopup READ CurrentPopup NOTIFY currentPopupChanged)
    Q_PROPERTY(Lorvik::SceneNavigation::PopupBlockerController *blocker READ Blocker CONSTANT)
  public:
    using DefaultHolder::DefaultHolder;

    QList<DefaultPopup *> predefinedPopups;

    void SetBlocker(PopupBlockerController *blocker) { _blocker = blocker; }
    PopupBlockerController *Blocker() const { return _blocker; }
    DefaultPopup *CurrentPopup() const { return _currentPopup; }

    Q_INVOKABLE bool TryToShowPopup(int popupIndex);
    // True when popup became the current popup; a popup that does not override a different current one slides in
    // over it and leaves it current. A covering popup (coversOtherPopups) leaves the current popup shown under it; a
    // popup asked for while one is covered is shown once the covering popups have gone.
    bool TryToShowPopup(DefaultPopup *popup, Action onHidedAction);
    Q_INVOKABLE bool TryToShowPopup(Lorvik::SceneNavigation::DefaultPopup *popup)
    {
        return TryToShowPopup(popup, Action{});
    }
    // Shows a hidden popup, slides out a shown one at rest, leaves one in transition alone.
    Q_INVOKABLE void TogglePopup(Lorvik::SceneNavigation::DefaultPopup *popup);
    Q_INVOKABLE virtual void OnBackButtonPressed();
    // The popups waiting under a covering popup, the oldest first.
    QList<DefaultPopup *> CoveredPopups() const;

  Q_SIGNALS:
    void currentPopupChanged();

  protected:
    // Makes the blocker fade in from transparent; a screen that keeps the scene's blocker colour overrides this.
    void Awake() override;

  private:
    void SetCurrentPopup(DefaultPopup *popup);
    bool AnyCoveredShown() const;
    // The current popup went with nothing in its place: the popup it covered is current again.
    void Uncover();

    PopupBlockerController *_blocker = nullptr;
    QPointer<DefaultPopup> _currentPopup;
    QList<QPointer<DefaultPopup>> _covered;
    QPointer<DefaultPopup> _deferred;
};

}  // namespace Lorvik::SceneNavigation
