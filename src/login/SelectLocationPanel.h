// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "login/LoginServices.h"
#include "navigation/DefaultPopup.h"
#include "web/models/ContentRecords.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmllist.h>

namespace UIElements {
class LocationButton;
}
namespace UIScreens {
class LoginScreen;
}

namespace UIScreens::Panels {

// The list of locations to choose from: the account's locations after a cloud login, or the saved ones.
class SelectLocationPanel : public Lorvik::SceneNavigation::DefaultPopup {
    Q_OBJECT
    Q_MOC_INCLUDE("login/LocationButton.h")
    Q_PROPERTY(QQmlListProperty<UIElements::LocationButton> entries READ entryList NOTIFY entriesChanged)
  public:
    using LocationItem = Tobrin::Pelmora::RC::Web::Models::LocationItem;
    using DefaultPopup::DefaultPopup;

    Tobrin::Pelmora::RC::LoginServices services;
    UIScreens::LoginScreen *loginScreen = nullptr;

    void InitializeLocations(const QList<LocationItem> &locations);
    void SetPreviousScreen(Lorvik::SceneNavigation::DefaultPopup *previousPopup) { previousScreen = previousPopup; }
    // An entry was pressed: ask the cloud for remote access, and at once go on with the chosen location.
    void ButtonClickFunction(const LocationItem &location);

    const QList<LocationItem> &Locations() const { return _locations; }
    QList<UIElements::LocationButton *> Entries() const { return _entries; }
    // The entries as QML sees them: read-only.
    QQmlListProperty<UIElements::LocationButton> entryList() { return {this, &_entries, &EntryCount, &EntryAt}; }

  Q_SIGNALS:
    void entriesChanged();

  protected:
    void CustomInit() override;

  private:
    using EntryList = QQmlListProperty<UIElements::LocationButton>;
    static qsizetype EntryCount(EntryList *list)
    {
        return static_cast<QList<UIElements::LocationButton *> *>(list->data)->size();
    }
    static UIElements::LocationButton *EntryAt(EntryList *list, qsizetype i)
    {
        return static_cast<QList<UIElements::LocationButton *> *>(list->data)->at(i);
    }
    void RebuildEntries();

    QList<LocationItem> _locations;
    QList<UIElements::LocationButton *> _entries;
};

}  // namespace UIScreens::Panels
