// SPDX-License-Identifier: Apache-2.0
#include "control/GaugeSelectPanel.h"

#include "web/WebExecutor.h"
#include "widgets/DragDetector.h"

namespace Tobrin::Pelmora::RC {

// Offers the gauge styles as buttons and follows which one is current. A tap goes from GaugeButton
// to SendSetGaugeRequest, which sends the name and closes the popup without waiting; the picture
// changes only when SetGauge runs, after a successful answer or from the poll. The names listed
// here are the source of both the buttons and the picture table.
QStringList GaugeNames::All()
{
    return {QStringLiteral("Power"),       QStringLiteral("Incognito"), QStringLiteral("Only"),
            QStringLiteral("ClubDefault"), QStringLiteral("Hr"),        QStringLiteral("InnerColor"),
            QStringLiteral("Rpm"),         QStringLiteral("PowerHr")};
}

void GaugeButton::OnClick()
{
    if (gaugeSelectPanel)
        gaugeSelectPanel->SendSetGaugeRequest(gaugeName);
}

GaugeSelectPanel::GaugeSelectPanel(QObject *parent) : DefaultPopup(parent), _dragDetector(new DragDetector(this))
{
    _dragDetector->setObjectName(QStringLiteral("gaugeDragDetector"));
    for (const QString &name : GaugeNames::All()) {
        // The buttons have no QObject parent, so this panel owns them through the list and its
        // destructor deletes them.
        _buttons << new GaugeButton(name, this);
        nameImagePairs << GaugeNameImageEntry{name, name};
    }
}

GaugeSelectPanel::~GaugeSelectPanel()
{
    qDeleteAll(_buttons);
}

GaugeButton *GaugeSelectPanel::Button(const QString &name) const
{
    for (GaugeButton *b : _buttons)
        if (b->gaugeName == name)
            return b;
    return nullptr;
}

void GaugeSelectPanel::SendSetGaugeRequest(const QString &name)
{
    if (!services.web)
        return;
    auto send = [this, name](PendingCommands::Answer done) {
        services.web->SetGauge(name, services.Token(), this, std::move(done));
    };
    // What the machine did not take is not shown as its style.
    auto answered = [this, name](const QString &, bool ok) {
        if (ok)
            SetGauge(name);
    };
    // When the command is not sent, for instance because this style is still pending, the popup
    // stays open.
    if (!_commands->Send(services, name, tr("Gauge style %1").arg(name), PendingCommands::UntilAnswer, send, answered))
        return;
    ClosePopup();
}

void GaugeSelectPanel::SetGauge(const QString &name)
{
    if (name.isEmpty())
        return;
    // Starts from the current picture, so a name missing from the table changes nothing and emits
    // no signal.
    QString graphic = _gaugeGraphic;
    for (const GaugeNameImageEntry &entry : std::as_const(nameImagePairs))
        if (entry.Name == name)
            graphic = entry.Graphic;
    if (graphic == _gaugeGraphic)
        return;
    _gaugeGraphic = graphic;
    Q_EMIT gaugeGraphicChanged();
}

void GaugeSelectPanel::ClosePopup()
{
    // Toggle would open a hidden popup, so closing twice must stop here.
    if (activeSelf())
        services.Toggle(this);
}

void GaugeSelectPanel::CloseOnSwipe(bool)
{
    ClosePopup();
}

void GaugeSelectPanel::OnEnable()
{
    DefaultPopup::OnEnable();
    // Connected only while the popup is enabled and dropped in OnDisable, so reopening does not
    // stack up connections.
    _swipe = connect(_dragDetector, &DragDetector::SwipeToClose, this, &GaugeSelectPanel::CloseOnSwipe);
}

void GaugeSelectPanel::OnDisable()
{
    disconnect(_swipe);
    DefaultPopup::OnDisable();
}

}  // namespace Tobrin::Pelmora::RC
