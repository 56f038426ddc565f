// SPDX-License-Identifier: Apache-2.0
#include "control/HcpPopup.h"

#include "web/WebExecutor.h"
#include "widgets/AgeSelector.h"

namespace Tobrin::Pelmora::RC {

HcpPopup::HcpPopup(QObject *parent) : DefaultPopup(parent), selectFtp(new AgeSelector(this))
{
    selectFtp->setObjectName(QStringLiteral("selectFtp"));
    selectFtp->SetBounds(MinFtp, MaxFtp);
    selectFtp->SetValue(Amauter);
}

// Moves the stepper and sends nothing: OnConfirmButton reads the value back, so a preset can still
// be adjusted before it goes out.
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
    // Without the web service the popup stays open.
    if (!services.web)
        return;
    const int ftp = selectFtp->GetValue();
    auto send = [this, ftp](PendingCommands::Answer done) {
        services.web->CoSetHCPMode(ftp, services.Token(), this, std::move(done));
    };
    // With no command list the level goes out directly and its answer is just logged. Otherwise a
    // refused Send returns early, so the popup closes after an accepted send and not after an
    // ignored one.
    if (!commands)
        send([](const QString &answer, bool ok) { LogAnswer("COSetHCPMode", answer, ok); });
    else if (!commands->Send(services, QStringLiteral("hcp"), tr("Set HCP level"), PendingCommands::UntilNextState,
                             send))
        return;
    RequestClose();
}

}  // namespace Tobrin::Pelmora::RC
