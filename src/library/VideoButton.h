// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "library/SortableButton.h"
#include "web/models/ContentRecords.h"

#include <QPointer>

namespace UIScreens::Panels {
// Declarations are enough here because the header only holds pointers; the calls into the panels
// are in the .cpp.
class SelectVideoPanel;
class SelectMusicPanel;
}  // namespace UIScreens::Panels

namespace UIElements {

// One video: thumbnail, name, length, date stamp and kind, and a favourite switch.
class VideoButton : public UIElements::SortableButton {
    Q_OBJECT
    Q_PROPERTY(QString videoName READ Name CONSTANT)
    Q_PROPERTY(QString videoDuration READ videoDuration CONSTANT)
    Q_PROPERTY(QString videoTime READ videoTime CONSTANT)
    Q_PROPERTY(QString videoType READ Type CONSTANT)
  public:
    using Video = Tobrin::Pelmora::RC::Web::Models::Video;
    using SortableButton::SortableButton;

    // Must run before a view reads the properties: they are CONSTANT, so values filled in later
    // would not be announced.
    void Init(const Video &video, const QString &instructorName, UIScreens::Panels::SelectVideoPanel *selectVideoPanel);
    void OnClick() override;
    // Tells the studio machine; the mark the list sorts by stays as it came.
    void SetFavorite() override;
    // Needs the panel set by Init, whose services do the fetching; without a panel nothing is
    // requested.
    void GetImage(const QString &url);

    QString StampText() const override { return _video.TimeAndDate; }
    QString LengthText() const override { return _video.Duration; }
    // The reference points into this button and is valid only as long as the button lives.
    const Video &Item() const { return _video; }
    QString videoDuration() const { return _video.Duration; }
    QString videoTime() const { return _video.TimeAndDate; }

  private:
    Video _video;
    // Not owned: the pointer turns null when the panel is destroyed, and clicks and favourite
    // requests then go nowhere.
    QPointer<UIScreens::Panels::SelectVideoPanel> _selectVideoPanel;
    // Kept only for the favourite request, which names the item by instructor and name.
    QString _instructorName;
};

// One music item: name, length and date stamp, and a favourite switch.
class MusicButton : public UIElements::SortableButton {
    Q_OBJECT
    Q_PROPERTY(QString musicName READ Name CONSTANT)
    Q_PROPERTY(QString musicDuration READ musicDuration CONSTANT)
    Q_PROPERTY(QString musicTime READ musicTime CONSTANT)
  public:
    using Music = Tobrin::Pelmora::RC::Web::Models::Music;
    using SortableButton::SortableButton;

    // The same precondition as for a video: call it before a view binds, as the properties have no
    // change signal.
    void Init(const Music &music, const QString &instructorName, UIScreens::Panels::SelectMusicPanel *selectMusicPanel);
    void OnClick() override;
    void SetFavorite() override;

    QString StampText() const override { return _music.TimeAndDate; }
    QString LengthText() const override { return _music.Duration; }
    // Init fetches no picture for music, so the entry reserves no place for one.
    bool HasPictureSlot() const override { return false; }
    const Music &Item() const { return _music; }
    QString musicDuration() const { return _music.Duration; }
    QString musicTime() const { return _music.TimeAndDate; }

  private:
    Music _music;
    // Turns null with the panel, like the video button's pointer, so each use checks it first.
    QPointer<UIScreens::Panels::SelectMusicPanel> _selectMusicPanel;
    QString _instructorName;
};

}  // namespace UIElements
