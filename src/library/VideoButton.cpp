// SPDX-License-Identifier: Apache-2.0
#include "library/VideoButton.h"

#include "library/SelectVideoPanel.h"
#include "platform/Logging.h"
#include "web/IDs.h"
#include "web/WebExecutor.h"

namespace UIElements {

using FavouriteType = Tobrin::Pelmora::RC::IDs::WebRequests::FavouriteType;

// ---- Video

void VideoButton::Init(const Video &video, const QString &instructorName,
                       UIScreens::Panels::SelectVideoPanel *selectVideoPanel)
{
    // A copy of the record, so the entry still shows and sends the right values after the list it
    // came from is gone.
    _video = video;
    _instructorName = instructorName;
    // Set before the GetImage call below, which takes its services from the panel and gives up
    // without one.
    _selectVideoPanel = selectVideoPanel;
    SetSortFields(video.Name, video.VideoType, video.TimeAndDate, video.IsFavorite);
    if (video.ImageURL.isEmpty())
        qCDebug(Platform::lcLibrary) << "Image thumbnail = null ";
    else
        GetImage(video.ImageURL);
}

void VideoButton::GetImage(const QString &url)
{
    if (!_selectVideoPanel)
        return;
    // The callback captures nothing, so a late answer needs neither this button nor the panel to
    // be alive.
    FetchPicture(_selectVideoPanel->services, url, [](bool found) {
        if (!found)
            qCDebug(Platform::lcLibrary) << "No image found";
    });
}

void VideoButton::OnClick()
{
    if (_selectVideoPanel)
        _selectVideoPanel->ChooseVideo(_video);
}

void VideoButton::SetFavorite()
{
    // The switch turns at once, without waiting for the machine, and turns even when the panel is
    // gone; then nothing is sent.
    SetSwitch(!favoriteSwitch());
    if (_selectVideoPanel)
        SendFavorite(_selectVideoPanel->services, _instructorName, _video.Name, FavouriteType::Video,
                     "Select favorite video Response ");
}

// ---- Music

void MusicButton::Init(const Music &music, const QString &instructorName,
                       UIScreens::Panels::SelectMusicPanel *selectMusicPanel)
{
    _music = music;
    _instructorName = instructorName;
    _selectMusicPanel = selectMusicPanel;
    // Music has no kind, so the field where a video puts its VideoType stays empty.
    SetSortFields(music.Name, QString(), music.TimeAndDate, music.IsFavorite);
}

void MusicButton::OnClick()
{
    if (_selectMusicPanel)
        _selectMusicPanel->ChooseMusic(_music);
}

void MusicButton::SetFavorite()
{
    SetSwitch(!favoriteSwitch());
    // The item is identified by instructor and name; FavouriteType::Music tells it from a video of
    // the same name.
    if (_selectMusicPanel)
        SendFavorite(_selectMusicPanel->services, _instructorName, _music.Name, FavouriteType::Music,
                     "Select favorite music Response ");
}

}  // namespace UIElements
