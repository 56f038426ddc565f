// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QList>
#include <QLoggingCategory>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace Platform {

// One category per subsystem, named "pelmora.<subsystem>". Never log a token, PIN, password or an address's query.
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
Q_DECLARE_LOGGING_CATEGORY(lcWeb)
Q_DECLARE_LOGGING_CATEGORY(lcApp)
Q_DECLARE_LOGGING_CATEGORY(lcNavigation)
Q_DECLARE_LOGGING_CATEGORY(lcWidgets)
Q_DECLARE_LOGGING_CATEGORY(lcLogin)
Q_DECLARE_LOGGING_CATEGORY(lcControl)
Q_DECLARE_LOGGING_CATEGORY(lcMirror)
Q_DECLARE_LOGGING_CATEGORY(lcBooking)
Q_DECLARE_LOGGING_CATEGORY(lcLibrary)
Q_DECLARE_LOGGING_CATEGORY(lcSettings)
Q_DECLARE_LOGGING_CATEGORY(lcScene)
Q_DECLARE_LOGGING_CATEGORY(lcSim)

// For tests: collects every message logged (from any thread) while it lives, and restores the previous message
// handler when destroyed. Captures nest. Messages are passed on to the previous handler unless forward is false.
class LogCapture {
  public:
    struct Line {
        QtMsgType type;
        QString category;
        QString message;
    };

    explicit LogCapture(bool forward = true);
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    // Whether any captured message (or category name) contains text.
    bool Contains(const QString &text) const;
    int CountContaining(const QString &text) const;
    QList<Line> Lines() const;
    // Every line as "category: message".
    QStringList Texts() const;
    void Clear();

  private:
    static void Handler(QtMsgType type, const QMessageLogContext &context, const QString &message);
    void Add(QtMsgType type, const QMessageLogContext &context, const QString &message);

    mutable QMutex _mutex;
    QList<Line> _lines;
    QtMessageHandler _previous = nullptr;
    LogCapture *_outer = nullptr;
    bool _forward;
};

}  // namespace Platform
