// SPDX-License-Identifier: Apache-2.0
// Pictures the simulator draws itself, as PNG.
#pragma once

#include "sim/Plans.h"

#include <QByteArray>
#include <QSize>

namespace Sim {

QByteArray ProfilePicture(const ProfilePlan &plan);
QByteArray RoutePicture(const RoutePlan &route);
QByteArray VideoThumbnail(const QString &title, QSize size = QSize(320, 180));

}  // namespace Sim
