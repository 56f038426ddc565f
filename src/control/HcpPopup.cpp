// SPDX-License-Identifier: Apache-2.0
#include "control/HcpPopup.h"

#include "web/WebExecutor.h"
#include "widgets/AgeSelector.h"

namespace Tobrin::Pelmora::RC {

// Offers an FTP through one stepper that holds the only copy of the choice: the presets overwrite
// its value, and confirming reads back whatever it holds at that moment, preset or not.
HcpPopup::HcpPopup(QObject *parent) : DefaultPopup(parent), selectFtp(new AgeSelector(this))
{
    selectFtp->setObjectName(QStringLiteral("selectFtp"));
    selectFtp->SetBounds(MinFtp, MaxFtp);
    selectFtp->SetValue(Amauter);
}

void HcpPopup::CustomFTPAmauter()
{
    selectFtp->SetValue(Amauter);
}

void HcpPopup::CustomFTPElite()
{
    selectFtp->SetValue(Elite);
}

void HcpPopup::CustomFTPPro()
{
    selectFtp->SetValue(Pro);
}

void HcpPopup::OnConfirmButton()
{
    // Without a web executor nothing is sent, yet the popup still closes; the callback captures
    // nothing, so it needs no popup to log.
    if (services.web)
        services.web->CoSetHCPMode(selectFtp->GetValue(), services.Token(), nullptr,
                                   [](const QString &answer, bool ok) { LogAnswer("COSetHCPMode", answer, ok); });
    RequestClose();
}

}  // namespace Tobrin::Pelmora::RC
