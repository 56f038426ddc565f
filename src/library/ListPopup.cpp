// SPDX-License-Identifier: Apache-2.0
#include "library/ListPopup.h"

namespace UIScreens::Panels {

// Keeps the row model as a child and announces a change of any of the display values through one
// signal.
ListPopup::ListPopup(QObject *parent) : DefaultPopup(parent), _model(new Tobrin::Pelmora::RC::ButtonListModel(this)) {}

void ListPopup::SetState(bool loading, bool refreshInteractable, const QString &message, bool failed)
{
    // Equal values stay silent; otherwise all four are stored before the signal, so a listener
    // never sees a half-changed state.
    if (loading == _loadingVisible && refreshInteractable == _refreshInteractable && message == _message &&
        failed == _failed)
        return;
    _loadingVisible = loading;
    _refreshInteractable = refreshInteractable;
    _message = message;
    _failed = failed;
    Q_EMIT stateChanged();
}

}  // namespace UIScreens::Panels
