// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "control/ControlServices.h"
#include "control/PendingCommands.h"
#include "navigation/DefaultPopup.h"
#include "platform/ListProperty.h"

#include <QList>
#include <QStringList>

namespace Tobrin::Pelmora::RC {

class DragDetector;
class GaugeSelectPanel;

// The eight gauge styles of the studio screen; the name is what is sent and what the poll reports.
namespace GaugeNames {
QStringList All();  // Power, Incognito, Only, ClubDefault, Hr, InnerColor, Rpm, PowerHr
}

// A style and the picture that stands for it.
struct GaugeNameImageEntry {
    QString Name;
    QString Graphic;
};

// One style button of the gauge popup.
class GaugeButton : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString gaugeName MEMBER gaugeName CONSTANT)
  public:
    GaugeButton(QString name, GaugeSelectPanel *panel) : QObject(), gaugeName(std::move(name)), gaugeSelectPanel(panel)
    {
    }
    QString gaugeName;
    GaugeSelectPanel *gaugeSelectPanel;
    Q_INVOKABLE void OnClick();
};

// The gauge style picker: one button per style, each sending "SetGauge" and closing at once; the picture of the
// current style follows the poll (and the chosen style, once the machine has taken it, until the next poll). A style
// whose "SetGauge" is on its way ignores further taps.
class GaugeSelectPanel : public Lorvik::SceneNavigation::DefaultPopup {
    Q_OBJECT
    Q_MOC_INCLUDE("widgets/DragDetector.h")
    Q_PROPERTY(QString gaugeGraphic READ gaugeGraphic NOTIFY gaugeGraphicChanged)
    Q_PROPERTY(QQmlListProperty<Tobrin::Pelmora::RC::GaugeButton> buttons READ buttons CONSTANT)
    Q_PROPERTY(Tobrin::Pelmora::RC::DragDetector *dragDetector READ dragDetector CONSTANT)
    // Style name -> true while its "SetGauge" is on its way.
    Q_PROPERTY(QObject *pending READ pendingMap CONSTANT)
  public:
    explicit GaugeSelectPanel(QObject *parent = nullptr);
    ~GaugeSelectPanel() override;

    ControlServices services;
    QList<GaugeNameImageEntry> nameImagePairs;

    void SendSetGaugeRequest(const QString &name);
    void SetGauge(const QString &name);
    void ClosePopup();
    Q_INVOKABLE void CloseOnSwipe(bool isLeftSwipe);

    QString gaugeGraphic() const { return _gaugeGraphic; }
    QQmlListProperty<GaugeButton> buttons() { return ReadOnlyList(this, &_buttons); }
    DragDetector *dragDetector() const { return _dragDetector; }
    QQmlPropertyMap *pendingMap() const { return _commands->Marks(); }
    bool IsPending(const QString &name) const { return _commands->IsPending(name); }
    GaugeButton *Button(const QString &name) const;

  Q_SIGNALS:
    void gaugeGraphicChanged();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    DragDetector *_dragDetector;
    PendingCommands *_commands = new PendingCommands(this);
    QList<GaugeButton *> _buttons;
    QString _gaugeGraphic;
    QMetaObject::Connection _swipe;
};

}  // namespace Tobrin::Pelmora::RC
