// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "library/SortableButton.h"
#include "web/models/ContentRecords.h"

#include <functional>

namespace UIElements {

// One intensity profile or route: its picture, trimmed name, date stamp, length and kind, and its favourite switch.
class IntensityProfileSelectButton : public UIElements::SortableButton {
    Q_OBJECT
    Q_PROPERTY(QString routeNameText READ Name CONSTANT)
    Q_PROPERTY(QString timeDateText READ timeDateText CONSTANT)
    Q_PROPERTY(QString timerText READ timerText CONSTANT)
    Q_PROPERTY(QString modeText READ Type CONSTANT)
  public:
    using RouteResponseData = Tobrin::Pelmora::RC::Web::Models::RouteResponseData;
    using SortableButton::SortableButton;

    Tobrin::Pelmora::RC::LibraryServices services;

    void InitializeTexts(const RouteResponseData &responseData, const QString &instructor,
                         std::function<void(const RouteResponseData &)> onButtonPress);
    void AskPicture();
    void OnClick() override;
    // Flips the mark and tells the studio machine; the list keeps its order.
    void SetFavorite() override;

    QString StampText() const override { return _rrd.TimeAndDate; }
    QString LengthText() const override { return _rrd.TimeOrDistance; }
    const RouteResponseData &Item() const { return _rrd; }
    QString timeDateText() const { return _rrd.TimeAndDate; }
    QString timerText() const { return _rrd.TimeOrDistance; }

  private:
    RouteResponseData _rrd;
    QString _instructor;
    std::function<void(const RouteResponseData &)> _onButtonPress;
};

}  // namespace UIElements
