// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/SceneNode.h"

#include <QColor>
#include <QString>

#include <array>
#include <functional>

namespace Tobrin::Pelmora::RC {

// The three content buttons along the bottom of the main screen (profile or route, video, music) with the titles of
// what the studio machine has chosen; an empty slot shows its default title on a background with a white icon.
class BottomButtons : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(QString profileTitle READ profileTitle NOTIFY changed)
    Q_PROPERTY(QString videoTitle READ videoTitle NOTIFY changed)
    Q_PROPERTY(QString musicTitle READ musicTitle NOTIFY changed)
    Q_PROPERTY(bool profileChosen READ profileChosen NOTIFY changed)
    Q_PROPERTY(bool videoChosen READ videoChosen NOTIFY changed)
    Q_PROPERTY(bool musicChosen READ musicChosen NOTIFY changed)
    Q_PROPERTY(QColor iconTint MEMBER _iconTint CONSTANT)
    Q_PROPERTY(QColor iconUnTint MEMBER _iconUnTint CONSTANT)
  public:
    enum Kind { Profile = 0, Video = 1, Music = 2 };
    Q_ENUM(Kind)

    static constexpr const char *TITLE_PROFILE_BUTTON = "ADD PROFILE/ROUTE";
    static constexpr const char *TITLE_VIDEO_BUTTON = "SELECT VIDEO";
    static constexpr const char *TITLE_MUSIC_BUTTON = "SELECT MUSIC";

    struct Slot {
        QString title;
        QColor iconColor;
        bool backgroundVisible = true;
    };

    explicit BottomButtons(QObject *parent = nullptr);

    QColor _iconTint = QColor(14, 68, 103);
    QColor _iconUnTint = Qt::white;
    // What a tap on a content button opens (kind: 0 profile or route, 1 video, 2 music); set by the content library.
    std::function<void(int kind)> onContentButton;

    // An empty (or null) title: nothing is chosen.
    void SetProfileTitle(const QString &title) { SetTitle(Profile, title); }
    void SetVideoTitle(const QString &title) { SetTitle(Video, title); }
    void SetMusicTitle(const QString &title) { SetTitle(Music, title); }
    // Applies the three titles of one answer; one change signal at most.
    void SetTitles(const QString &profile, const QString &video, const QString &music);
    Q_INVOKABLE void ContentButtonPressed(int kind);

    Slot Get(Kind kind) const { return _slots[kind]; }
    QString profileTitle() const { return _slots[Profile].title; }
    QString videoTitle() const { return _slots[Video].title; }
    QString musicTitle() const { return _slots[Music].title; }
    bool profileChosen() const { return !_slots[Profile].backgroundVisible; }
    bool videoChosen() const { return !_slots[Video].backgroundVisible; }
    bool musicChosen() const { return !_slots[Music].backgroundVisible; }

  Q_SIGNALS:
    void changed();

  private:
    bool SetTitle(Kind kind, const QString &title, bool notify = true);

    std::array<Slot, 3> _slots;
};

}  // namespace Tobrin::Pelmora::RC
