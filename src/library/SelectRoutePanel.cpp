// SPDX-License-Identifier: Apache-2.0
#include "library/SelectRoutePanel.h"

#include "library/IntensityProfileSelectButton.h"
#include "platform/Logging.h"
#include "web/WebExecutor.h"

namespace UIScreens::Panels {

using Tobrin::Pelmora::RC::Web::Models::RouteResponseData;

// Supplies the route-specific steps of a content panel: request the list, read the answer, build
// one row per route and send the tapped choice. ReadList keeps the routes in _routes, and
// CreateButton later picks from them by index, so it depends on a successful read. A tap comes
// back from the row into OnRoutePressed.
void SelectRoutePanel::SendListRequest(const QString &instructor, Callback callback)
{
    if (services.web)
        services.web->GetRoutes(instructor, services.Token(), this, std::move(callback));
}

std::optional<int> SelectRoutePanel::ReadList(const QString &answer)
{
    const auto routes = Tobrin::Pelmora::RC::Web::ReadAnswer<Tobrin::Pelmora::RC::Web::Models::ResponseRoutes>(answer);
    // An unreadable answer gives nullopt and leaves _routes as it was; a readable but empty list
    // gives 0.
    if (!routes)
        return std::nullopt;
    _routes = *routes;
    return int(_routes.Data.size());
}

UIElements::SortableButton *SelectRoutePanel::CreateButton(int index)
{
    auto *button = Platform::SceneNode::Instantiate<UIElements::IntensityProfileSelectButton>(this);
    if (!button)
        return nullptr;
    button->services = services;
    button->InitializeTexts(_routes.Data.at(index), instructor(),
                            [this](const RouteResponseData &item) { OnRoutePressed(item); });
    return button;
}

void SelectRoutePanel::OnRoutePressed(const RouteResponseData &item)
{
    // Checked before the blocker goes up, so a repeated tap on a pending route changes nothing.
    if (IsChoicePending(item.Name))
        return;
    ShowLoadingBlocker(true);
    if (services.web) {
        // The answer handler copies the name because it runs later, when item may no longer exist.
        SendChoice(
            item.Name,
            [this, &item](ChoiceCallback done) {
                services.web->SelectRoute(services.Token(), instructor(), item.Name, this, std::move(done));
            },
            [this, name = item.Name](const QString &answer, bool ok) {
                qCDebug(Platform::lcLibrary).noquote() << "Instructor data = " << answer;
                CloseSelf();
                ShowLoadingBlocker(false);
                if (!ok)
                    ChoiceFailed(tr("\u201c%1\u201d").arg(name.trimmed()), answer);
            });
    }
    // This title changes at the tap; the video and music panels set theirs in the answer handler.
    if (const auto titles = BottomButtons(); titles.SetProfileTitle)
        titles.SetProfileTitle(item.Name);
}

void SelectRoutePanel::MoveToPreviousScreen()
{
    if (!IsInTransition())
        SetSortChoice(2);
    ContentPanel::MoveToPreviousScreen();
}

}  // namespace UIScreens::Panels
