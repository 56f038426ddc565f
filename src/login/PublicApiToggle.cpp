// SPDX-License-Identifier: Apache-2.0
#include "login/PublicApiToggle.h"

#include "platform/Logging.h"
#include "web/WebExecutor.h"
#include "widgets/ToggleAnimation.h"

namespace UIScreens::Panels {

// Ties a switch to the public-IP flag of the web executor. The switch's ValueChanged and direct
// calls both end in SetPublicToggle, which brings the two into line. The flag lives in webExecutor
// alone, so isOn reads false until one is assigned.
PublicApiToggle::PublicApiToggle(QObject *parent) : SceneNode(parent)
{
    _toggle = new Tobrin::Pelmora::RC::ToggleAnimation(this);
    _toggle->setObjectName(QStringLiteral("publicApiSwitch"));
    connect(_toggle, &Tobrin::Pelmora::RC::ToggleAnimation::ValueChanged, this, &PublicApiToggle::SetPublicToggle);
}

bool PublicApiToggle::isOn() const
{
    return webExecutor && webExecutor->IsPublicIP();
}

void PublicApiToggle::SetPublicToggle(bool isOn)
{
    if (_toggle->isOn() != isOn)
        _toggle->SetValueWithoutNotify(isOn);
    // Only a real change is written, logged and signalled; repeating the current value ends here.
    if (!webExecutor || webExecutor->IsPublicIP() == isOn)
        return;
    webExecutor->SetIsPublicIP(isOn);
    qCInfo(Platform::lcLogin) << "Connect through the internet:" << isOn;
    Q_EMIT isOnChanged();
}

}  // namespace UIScreens::Panels
