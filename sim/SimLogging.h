// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <QUrlQuery>

namespace Sim {

Q_DECLARE_LOGGING_CATEGORY(lcSim)

// The query as text with the values of "token", "password" and "pin" replaced by "***".
QString MaskedQuery(const QUrlQuery &query);
// A body with the values of its secret keys (token, password, PIN) masked, wherever they are in a JSON body.
QString MaskedBody(const QByteArray &body);

// A body for the log: at most a few kilobytes, and "***" in place of a secret one.
QString BodyForLog(const QByteArray &body, bool secret = false);

}  // namespace Sim
