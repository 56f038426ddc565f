// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "navigation/DefaultHolder.h"

#include <QPointer>

namespace Lorvik::SceneNavigation {

class DefaultScreen;

// A popup over a screen. The back key moves to previousScreen, or closes the popup when closeOnBackButton is set.
class DefaultPopup : public Lorvik::SceneNavigation::DefaultHolder {
    Q_OBJECT
    Q_MOC_INCLUDE("navigation/DefaultScreen.h")
    Q_PROPERTY(bool OverrideOtherPopups READ OverrideOtherPopups CONSTANT)
    Q_PROPERTY(Lorvik::SceneNavigation::DefaultScreen *HolderScreen READ HolderScreen NOTIFY holderScreenChanged)
  public:
    using DefaultHolder::DefaultHolder;

    bool closeOnBackButton = false;
    // Shown over the current popup of a screen without closing it: that popup waits under this one, with all it holds,
    // and is the screen's current popup again once this one has gone.
    bool coversOtherPopups = false;
    QPointer<DefaultPopup> previousScreen;
    QPointer<Platform::SceneNode> loading;

    bool OverrideOtherPopups() const { return _overrideOtherPopups; }
    void SetOverrideOtherPopups(bool override) { _overrideOtherPopups = override; }
    DefaultScreen *HolderScreen() const;

    Q_INVOKABLE virtual void MoveToPreviousScreen();
    Q_INVOKABLE void ShowLoadingAnimation(bool show);
    // The close control of the view: toggles the popup on its holder screen (a popup on no screen just hides).
    Q_INVOKABLE void RequestClose();

  Q_SIGNALS:
    void holderScreenChanged();

  protected:
    void CustomInit() override;

  private:
    bool _overrideOtherPopups = false;
    mutable QPointer<DefaultScreen> _holderScreen;
};

}  // namespace Lorvik::SceneNavigation
