// SPDX-License-Identifier: Apache-2.0
// The stored forms of the saved locations ("Locations") and of the chosen location's addresses ("LocationIps"):
// both are the {"Items":[...]} envelope, written compact.
#pragma once

#include "web/models/ContentRecords.h"

#include <QList>
#include <QString>

namespace Tobrin::Pelmora::RC {

// An empty text or "{}" is an empty list; a text that is not the envelope (a damaged store) is an empty list too.
QList<Web::Models::LocationItem> ReadLocationList(const QString &stored);
QString WriteLocationList(const QList<Web::Models::LocationItem> &locations);

QList<QString> ReadIpList(const QString &stored);
QString WriteIpList(const QList<QString> &ips);

// The "connect" answer as a token: every leading and trailing double quote removed.
QString TokenFromAnswer(const QString &answer);

}  // namespace Tobrin::Pelmora::RC
