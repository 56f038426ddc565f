// SPDX-License-Identifier: Apache-2.0
#include "library/SelectVideoPanel.h"

#include "library/VideoButton.h"
#include "platform/Logging.h"
#include "web/WebExecutor.h"

namespace UIScreens::Panels {

namespace Models = Tobrin::Pelmora::RC::Web::Models;
using Tobrin::Pelmora::RC::Web::ReadAnswer;

// ---- Video

void SelectVideoPanel::SendListRequest(const QString &instructor, Callback callback)
{
    // Without a web executor nothing is sent and callback is not run.
    if (services.web)
        services.web->GetVideos(instructor, services.Token(), this, std::move(callback));
}

std::optional<int> SelectVideoPanel::ReadList(const QString &answer)
{
    const auto videos = ReadAnswer<Models::GetVideoResponse>(answer);
    // Unreadable and empty are kept apart: nullopt for an answer that cannot be parsed, 0 for a
    // list without videos. _videosList is replaced only after a successful read.
    if (!videos)
        return std::nullopt;
    _videosList = videos->Data;
    return int(_videosList.size());
}

UIElements::SortableButton *SelectVideoPanel::CreateButton(int index)
{
    auto *button = Platform::SceneNode::Instantiate<UIElements::VideoButton>(this);
    // index must lie below the count ReadList returned, since at() does not accept a position
    // outside the list. With three videos the valid values are 0 to 2.
    if (button)
        button->Init(_videosList.at(index), instructor(), this);
    return button;
}

void SelectVideoPanel::SetVideoName(const QString &title)
{
    // The title hook is optional; an empty one is skipped, not called.
    if (const auto titles = BottomButtons(); titles.SetVideoTitle)
        titles.SetVideoTitle(title);
}

void SelectVideoPanel::ChooseVideo(const Models::Video &video)
{
    // Returns before BackButton, so a repeated tap on a video whose choice is still pending
    // neither sends again nor closes the panel.
    if (IsChoicePending(video.Name))
        return;
    if (services.web) {
        // The two handlers capture differently: the sender refers to video itself, while the
        // answer handler keeps its own copy of the name, because by then the panel is closing and
        // video may be gone.
        SendChoice(
            video.Name,
            [this, &video](ChoiceCallback done) {
                services.web->SelectVideo(services.Token(), instructor(), video.Name, this, std::move(done));
            },
            [this, name = video.Name](const QString &answer, bool ok) {
                qCDebug(Platform::lcLibrary).noquote() << "Select video Response " << answer;
                SetVideoName(name);
                if (!ok)
                    ChoiceFailed(tr("The video \u201c%1\u201d").arg(name.trimmed()), answer);
            });
    }
    // Closes at once without waiting for the answer, unlike the route panel, which stays covered
    // until the answer arrives.
    BackButton();
}

// ---- Music

SelectMusicPanel::SelectMusicPanel(QObject *parent) : ContentPanel(parent)
{
    // Choice 1 is Date in OrderOfOption, so music starts with the newest first.
    SetSortChoice(1);
}

void SelectMusicPanel::SendListRequest(const QString &instructor, Callback callback)
{
    if (services.web)
        services.web->GetMusic(instructor, services.Token(), this, std::move(callback));
}

std::optional<int> SelectMusicPanel::ReadList(const QString &answer)
{
    qCDebug(Platform::lcLibrary).noquote() << "Response Music = " << answer;
    const auto music = ReadAnswer<Models::GetMusicResponse>(answer);
    // Follows the same rule as the video list: a failed parse keeps the previous _musicPlayList.
    if (!music)
        return std::nullopt;
    _musicPlayList = music->Data;
    return int(_musicPlayList.size());
}

UIElements::SortableButton *SelectMusicPanel::CreateButton(int index)
{
    auto *button = Platform::SceneNode::Instantiate<UIElements::MusicButton>(this);
    if (button)
        button->Init(_musicPlayList.at(index), instructor(), this);
    return button;
}

// Maps the position in the sort control to an order. Music offers two positions, so 2, which the
// route panel uses, yields nullopt here.
std::optional<UIElements::SortOrder> SelectMusicPanel::OrderOfOption(int option) const
{
    switch (option) {
    case 0:
        return UIElements::SortOrder::Name;
    case 1:
        return UIElements::SortOrder::Date;
    default:
        return std::nullopt;
    }
}

void SelectMusicPanel::SetMusicName(const QString &title)
{
    if (const auto titles = BottomButtons(); titles.SetMusicTitle)
        titles.SetMusicTitle(title);
}

// Works like ChooseVideo: ignore a repeated tap, send the choice, close at once, and leave the
// title to the answer handler.
void SelectMusicPanel::ChooseMusic(const Models::Music &music)
{
    if (IsChoicePending(music.Name))
        return;
    if (services.web) {
        SendChoice(
            music.Name,
            [this, &music](ChoiceCallback done) {
                services.web->SelectMusic(services.Token(), instructor(), music.Name, this, std::move(done));
            },
            [this, name = music.Name](const QString &answer, bool ok) {
                SetMusicName(name);
                if (!ok)
                    ChoiceFailed(tr("The music \u201c%1\u201d").arg(name.trimmed()), answer);
            });
    }
    BackButton();
}

}  // namespace UIScreens::Panels
