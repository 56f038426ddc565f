// SPDX-License-Identifier: Apache-2.0
// Loading the app's views: the QML module Pelmora by its qrc: URL, the bundled fonts, and a watch on QML warnings.
#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QQmlError>
#include <QStringList>
#include <QUrl>

class QQmlApplicationEngine;
class QQmlEngine;
class QQuickWindow;

namespace Tobrin::Pelmora::RC::Views {

// The window of the app.
QUrl MainViewUrl();
// Every view file of the module.
QList<QUrl> AllViewUrls();
// Adds the bundled type and icon fonts to the application's fonts and makes the body type its default font (once);
// false when none was found.
bool LoadBundledFonts();
// The same on a thread of its own, so that the window's imports are resolved meanwhile; LoadMainWindow waits for it
// before it makes the window's items.
void BeginLoadingBundledFonts();
// Makes the bundled body type the application's font (once), without loading any font.
void UseBodyFont();
// Makes the engine find the module (and, once a scene is current, its pictures) in the resources.
void PrepareEngine(QQmlEngine &engine);
// Starts resolving the window's imports and views on the engine's loader thread, with the app's style and body
// font, so that the caller's own start-up work runs meanwhile; LoadMainWindow takes them from there.
void BeginLoadingMainWindow(QQmlEngine &engine);
// Prepares the engine and loads the app's window into it; null when it did not load. Drawn in software, the global
// thread pool gets one thread.
QQuickWindow *LoadMainWindow(QQmlApplicationEngine &engine);
// The window makes the main screen after its first frame: runs the event loop until every view of the window is
// made; false when that did not happen within timeoutMs.
bool WaitForViews(QQuickWindow *window, int timeoutMs = 10000);
// The Controls style the views are made for.
void UseAppStyle();

// Collects every QML warning and binding error while it lives: the engine's warnings and any message of a QML or
// Qt Quick logging category.
class WarningWatch : public QObject {
    Q_OBJECT
  public:
    explicit WarningWatch(QQmlEngine &engine, QObject *parent = nullptr);
    ~WarningWatch() override;

    QStringList Warnings() const;
    bool IsClean() const { return Warnings().isEmpty(); }
    void Clear();
    // Records a warning found by other means (a view that would not compile).
    void Add(const QString &warning);

  private:
    static void Handler(QtMsgType type, const QMessageLogContext &context, const QString &message);

    mutable QMutex _mutex;
    QStringList _warnings;
    QtMessageHandler _previous = nullptr;
    WarningWatch *_outer = nullptr;
};

}  // namespace Tobrin::Pelmora::RC::Views
