// SPDX-License-Identifier: Apache-2.0
#include "DemoStudio.h"

struct DemoStudio::Private {};

DemoStudio::DemoStudio() : _d(std::make_unique<Private>()) {}
DemoStudio::~DemoStudio() = default;

bool DemoStudio::Start(QString *error)
{
    if (error)
        *error = QStringLiteral("this build has no studio simulator");
    return false;
}

QString DemoStudio::CloudBaseUrl() const { return {}; }
QString DemoStudio::ProxyBaseUrl() const { return {}; }
QString DemoStudio::LoginHint() const { return {}; }
QString DemoStudio::Summary() const { return {}; }
