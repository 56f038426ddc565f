// SPDX-License-Identifier: Apache-2.0
#include "library/IntensityProfileSelectButton.h"

#include "platform/Logging.h"
#include "web/IDs.h"
#include "web/WebExecutor.h"

namespace UIElements {

// Fills a button from one route record, handing its trimmed name, kind, date and favourite mark to
// the base class for sorting and keeping the whole record to pass to the press callback on a
// click.
void IntensityProfileSelectButton::InitializeTexts(const RouteResponseData &responseData, const QString &instructor,
                                                   std::function<void(const RouteResponseData &)> onButtonPress)
{
    _rrd = responseData;
    _instructor = instructor;
    _onButtonPress = std::move(onButtonPress);
    SetSortFields(responseData.Name.trimmed(), responseData.ProfileRouteType, responseData.TimeAndDate,
                  responseData.IsFavorite);
    AskPicture();
}

void IntensityProfileSelectButton::AskPicture()
{
    FetchPicture(services, _rrd.ImageURL);
}

void IntensityProfileSelectButton::OnClick()
{
    if (_onButtonPress)
        _onButtonPress(_rrd);
}

void IntensityProfileSelectButton::SetFavorite()
{
    // The mark and the switch change before the request goes out, without waiting for its answer;
    // both get the one value worked out here.
    const bool favorite = !IsFavorite();
    SetFavoriteMark(favorite);
    SetSwitch(favorite);
    SendFavorite(services, _instructor, Name(), Tobrin::Pelmora::RC::IDs::WebRequests::FavouriteType::Profile,
                 "Select favorite profile Response ");
}

}  // namespace UIElements
