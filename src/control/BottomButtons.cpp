// SPDX-License-Identifier: Apache-2.0
#include "control/BottomButtons.h"

namespace Tobrin::Pelmora::RC {

namespace {
// Keeps a title, icon colour and background flag for each of the three content buttons. The
// constructor and SetTitle build an empty slot by the same default rule, so clearing an untouched
// slot counts as no change. SetTitles updates all three slots silently and then emits one signal
// if at least one differed.
const char *DefaultTitle(BottomButtons::Kind kind)
{
    switch (kind) {
    case BottomButtons::Profile:
        return BottomButtons::TITLE_PROFILE_BUTTON;
    case BottomButtons::Video:
        return BottomButtons::TITLE_VIDEO_BUTTON;
    case BottomButtons::Music:
        break;
    }
    return BottomButtons::TITLE_MUSIC_BUTTON;
}
}  // namespace

BottomButtons::BottomButtons(QObject *parent) : SceneNode(parent)
{
    for (Kind kind : {Profile, Video, Music})
        _slots[kind] = Slot{QString::fromLatin1(DefaultTitle(kind)), _iconUnTint, true};
}

bool BottomButtons::SetTitle(Kind kind, const QString &title, bool notify)
{
    const Slot slot = title.isEmpty() ? Slot{QString::fromLatin1(DefaultTitle(kind)), _iconUnTint, true}
                                      : Slot{title, _iconTint, false};
    Slot &current = _slots[kind];
    if (current.title == slot.title && current.iconColor == slot.iconColor &&
        current.backgroundVisible == slot.backgroundVisible)
        return false;
    current = slot;
    if (notify)
        Q_EMIT changed();
    return true;
}

void BottomButtons::SetTitles(const QString &profile, const QString &video, const QString &music)
{
    // Music, video, then the profile, as the answer is applied.
    bool any = SetTitle(Music, music, false);
    // SetTitle must stand left of ||: with any on the left, an earlier change would short-circuit
    // the call and this title would never be stored.
    any = SetTitle(Video, video, false) || any;
    any = SetTitle(Profile, profile, false) || any;
    if (any)
        Q_EMIT changed();
}

void BottomButtons::ContentButtonPressed(int kind)
{
    // The kind arrives as a plain int, so values outside 0 to 2, such as 3, are dropped here.
    if (kind >= Profile && kind <= Music && onContentButton)
        onContentButton(kind);
}

}  // namespace Tobrin::Pelmora::RC
