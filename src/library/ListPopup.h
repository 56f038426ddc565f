// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "library/ButtonListModel.h"
#include "navigation/DefaultPopup.h"

#include <QString>

#include <functional>

namespace UIScreens::Panels {

// A popup that shows a list it loads from the studio machine: its rows, whether the list is loading, whether the
// refresh control takes taps, and what to tell the user when there is nothing to show.
class ListPopup : public Lorvik::SceneNavigation::DefaultPopup {
    Q_OBJECT
    Q_PROPERTY(Tobrin::Pelmora::RC::ButtonListModel *buttons READ buttons CONSTANT)
    Q_PROPERTY(bool loadingVisible READ loadingVisible NOTIFY stateChanged)
    Q_PROPERTY(bool refreshInteractable READ refreshInteractable NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
    // The message says the list failed; TryAgain() asks for it again.
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
  public:
    explicit ListPopup(QObject *parent = nullptr);

    // What the refresh control starts (a content update).
    std::function<void()> refresh;
    Q_INVOKABLE void RefreshPressed()
    {
        if (refresh)
            refresh();
    }

    // The try-again control of a failed list.
    Q_INVOKABLE void TryAgain() { RetryList(); }

    Tobrin::Pelmora::RC::ButtonListModel *buttons() const { return _model; }
    bool loadingVisible() const { return _loadingVisible; }
    bool refreshInteractable() const { return _refreshInteractable; }
    QString message() const { return _message; }
    bool failed() const { return _failed; }

  Q_SIGNALS:
    void stateChanged();

  protected:
    void SetState(bool loading, bool refreshInteractable, const QString &message, bool failed = false);
    virtual void RetryList() = 0;

  private:
    Tobrin::Pelmora::RC::ButtonListModel *_model;
    bool _loadingVisible = false;
    bool _refreshInteractable = true;
    QString _message;
    bool _failed = false;
};

}  // namespace UIScreens::Panels
