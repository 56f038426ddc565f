// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "library/ContentPanel.h"
#include "web/models/ContentRecords.h"

namespace UIScreens::Panels {

// The chosen instructor's intensity profiles and routes, drawn one per frame; a tap loads one on the studio machine.
class SelectRoutePanel : public UIScreens::Panels::ContentPanel {
    Q_OBJECT
  public:
    using ContentPanel::ContentPanel;

    void MoveToPreviousScreen() override;
    // The tap of a profile: covers the panel until the studio machine answers, then closes it.
    void OnRoutePressed(const Tobrin::Pelmora::RC::Web::Models::RouteResponseData &item);

  protected:
    void SendListRequest(const QString &instructor, Callback callback) override;
    std::optional<int> ReadList(const QString &answer) override;
    UIElements::SortableButton *CreateButton(int index) override;
    bool DrawOneButtonPerFrame() const override { return true; }
    QString ItemsWord() const override { return tr("profiles and routes"); }
    const char *LogWord() const override { return "routes"; }

  private:
    Tobrin::Pelmora::RC::Web::Models::ResponseRoutes _routes;
};

}  // namespace UIScreens::Panels
