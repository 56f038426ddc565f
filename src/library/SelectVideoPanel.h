// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "library/ContentPanel.h"
#include "web/models/ContentRecords.h"

namespace UIScreens::Panels {

// The chosen instructor's videos; a tap plays one on the studio screen.
class SelectVideoPanel : public UIScreens::Panels::ContentPanel {
    Q_OBJECT
  public:
    using ContentPanel::ContentPanel;

    Q_INVOKABLE void BackButton() { CloseSelf(); }
    void SetVideoName(const QString &title);
    // Plays video, closes the panel and, when the studio machine answers, puts its name on the main screen.
    void ChooseVideo(const Tobrin::Pelmora::RC::Web::Models::Video &video);

  protected:
    void SendListRequest(const QString &instructor, Callback callback) override;
    std::optional<int> ReadList(const QString &answer) override;
    UIElements::SortableButton *CreateButton(int index) override;
    QString ItemsWord() const override { return tr("videos"); }
    const char *LogWord() const override { return "videos"; }

  private:
    QList<Tobrin::Pelmora::RC::Web::Models::Video> _videosList;
};

// The chosen instructor's music; a tap plays it in the studio. Its sort choice: 0 name, 1 date.
class SelectMusicPanel : public UIScreens::Panels::ContentPanel {
    Q_OBJECT
  public:
    explicit SelectMusicPanel(QObject *parent = nullptr);

    Q_INVOKABLE void BackButton() { CloseSelf(); }
    void SetMusicName(const QString &title);
    void ChooseMusic(const Tobrin::Pelmora::RC::Web::Models::Music &music);

  protected:
    void SendListRequest(const QString &instructor, Callback callback) override;
    std::optional<int> ReadList(const QString &answer) override;
    UIElements::SortableButton *CreateButton(int index) override;
    std::optional<UIElements::SortOrder> OrderOfOption(int option) const override;
    QString ItemsWord() const override { return tr("music"); }
    const char *LogWord() const override { return "music"; }

  private:
    QList<Tobrin::Pelmora::RC::Web::Models::Music> _musicPlayList;
};

}  // namespace UIScreens::Panels
