// SPDX-License-Identifier: Apache-2.0
#include "login/PublicApiToggle.h"

#include "platform/Logging.h"
#include "web/WebExecutor.h"

namespace UIScreens::Panels {

bool PublicApiToggle::isOn() const
{
    return webExecutor && webExecutor->IsPublicIP();
}

void PublicApiToggle::SetPublicToggle(bool isOn)
{
    if (!webExecutor || webExecutor->IsPublicIP() == isOn)
        return;
    webExecutor->SetIsPublicIP(isOn);
    qCInfo(Platform::lcLogin) << "Connect through the internet:" << isOn;
    Q_EMIT isOnChanged();
}

}  // namespace UIScreens::Panels
