// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "control/ControlServices.h"
#include "control/PendingCommands.h"
#include "navigation/DefaultPopup.h"

namespace Tobrin::Pelmora::RC {

class AgeSelector;

// The FTP of a competition's HCP mode: three presets and a stepper; confirm sends it and closes at once (ignored
// while the last level sent is pending).
class HcpPopup : public Lorvik::SceneNavigation::DefaultPopup {
    Q_OBJECT
    Q_MOC_INCLUDE("widgets/AgeSelector.h")
    Q_PROPERTY(Tobrin::Pelmora::RC::AgeSelector *selectFtp READ selectFtpSelector CONSTANT)
  public:
    static constexpr int Amauter = 250;
    static constexpr int Elite = 400;
    static constexpr int Pro = 500;
    static constexpr int MinFtp = 100;
    static constexpr int MaxFtp = 600;

    explicit HcpPopup(QObject *parent = nullptr);

    ControlServices services;
    // The competition panel's commands: confirm marks its "hcp" control pending.
    PendingCommands *commands = nullptr;

    Q_INVOKABLE void CustomFTPAmauter();
    Q_INVOKABLE void CustomFTPElite();
    Q_INVOKABLE void CustomFTPPro();
    Q_INVOKABLE void OnConfirmButton();

    AgeSelector *selectFtpSelector() const { return selectFtp; }

  private:
    AgeSelector *selectFtp;
};

}  // namespace Tobrin::Pelmora::RC
