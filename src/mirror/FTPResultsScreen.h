// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/ListProperty.h"
#include "platform/SceneNode.h"
#include "platform/Scheduler.h"
#include "web/models/ClassStateRecords.h"

#include <QList>
#include <QObject>

#include <functional>

namespace UIElements {

// One entry of the FTP board.
class FTPResult : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(QString bikeName READ bikeName CONSTANT)
    Q_PROPERTY(QString avgWatt READ avgWatt CONSTANT)
    Q_PROPERTY(QString ftp READ ftp CONSTANT)
    Q_PROPERTY(bool locked READ locked CONSTANT)
  public:
    using SceneNode::SceneNode;

    void Initialize(const QString &bikeName, const QString &avgWatt, const QString &ftp, bool isLocked);

    QString bikeName() const { return _bikeName; }
    QString avgWatt() const { return _avgWatt; }
    QString ftp() const { return _ftp; }
    bool locked() const { return _locked; }

  private:
    QString _bikeName;
    QString _avgWatt;
    QString _ftp;
    bool _locked = false;
};

}  // namespace UIElements

namespace Tobrin::Pelmora::RC {

// The board of FTP test results in two columns, entries alternating left and right. Its page turns by itself
// (FTPResultsAutoscroll); the view reports its geometry and shows contentY.
class FTPResultsScreen : public Platform::SceneNode {
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<UIElements::FTPResult> left READ left NOTIFY entriesChanged)
    Q_PROPERTY(QQmlListProperty<UIElements::FTPResult> right READ right NOTIFY entriesChanged)
    Q_PROPERTY(int count READ count NOTIFY entriesChanged)
    Q_PROPERTY(double contentY READ contentY WRITE SetContentY NOTIFY contentYChanged)
    Q_PROPERTY(double viewportHeight MEMBER viewportHeight)
    Q_PROPERTY(double contentHeight MEMBER contentHeight)
    Q_PROPERTY(double entryHeight MEMBER entryHeight)
  public:
    using FTPResultPopupModel = Web::Models::FTPResultPopupModel;
    using SceneNode::SceneNode;

    // ---- From the view
    double viewportHeight = 0;
    double contentHeight = 0;
    double entryHeight = 64;

    void InitializeFTPResults(const FTPResultPopupModel &results, Platform::SceneNode *parent);
    void SetFTPResultsActive(bool active);
    void ClearFTPResultsScreen();
    Q_INVOKABLE void ScrolDown();

    bool IsInitialized() const { return _isInitialized; }
    double PageSize() const { return _pagesize; }
    const QList<UIElements::FTPResult *> &Results() const { return _ftpResults; }
    // 0 the left column, 1 the right.
    const QList<UIElements::FTPResult *> &Column(int side) const { return _columns[side & 1]; }
    QQmlListProperty<UIElements::FTPResult> left() { return ReadOnlyList(this, &_columns[0]); }
    QQmlListProperty<UIElements::FTPResult> right() { return ReadOnlyList(this, &_columns[1]); }
    int count() const { return int(_ftpResults.size()); }
    double contentY() const { return _contentY; }
    void SetContentY(double y);

  Q_SIGNALS:
    void entriesChanged();
    void contentYChanged();

  private:
    QList<UIElements::FTPResult *> _ftpResults;
    QList<UIElements::FTPResult *> _columns[2];  // left, right
    double _pagesize = 0;
    bool _isInitialized = false;
    double _contentY = 0;
};

// Turns the board's page every few seconds; a drag on the list pauses it until some seconds after the drag ends.
class FTPResultsAutoscroll : public Platform::SceneNode {
    Q_OBJECT
  public:
    using SceneNode::SceneNode;

    double pauseDuration = 5;
    double _pageShowDuration = 5;
    std::function<void()> ScrollAction;

    Q_INVOKABLE void OnBeginDrag();
    Q_INVOKABLE void OnEndDrag();
    void Pause();

    bool IsPaused() const { return _paused; }
    // Seconds spent on the page so far.
    double TimeOnPage() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Resume();
    void Hold();
    void ScheduleTurn();
    void ScheduleUnpause();

    bool _paused = false;
    bool _isDragged = false;
    double _timeOnPage = 0;
    double _runningSince = 0;  // scheduler time when the page clock last started
    bool _running = false;
    Platform::TaskHandle _turn;
    Platform::TaskHandle _unpause;
};

}  // namespace Tobrin::Pelmora::RC
