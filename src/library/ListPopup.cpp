// SPDX-License-Identifier: Apache-2.0
#include "library/ListPopup.h"

namespace UIScreens::Panels {

ListPopup::ListPopup(QObject *parent) : DefaultPopup(parent), _model(new Tobrin::Pelmora::RC::ButtonListModel(this)) {}

void ListPopup::SetState(bool loading, bool refreshInteractable, const QString &message)
{
    if (loading == _loadingVisible && refreshInteractable == _refreshInteractable && message == _message)
        return;
    _loadingVisible = loading;
    _refreshInteractable = refreshInteractable;
    _message = message;
    Q_EMIT stateChanged();
}

}  // namespace UIScreens::Panels
