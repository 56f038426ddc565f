// SPDX-License-Identifier: Apache-2.0
#include "platform/Logging.h"

#include <QMutexLocker>

namespace Platform {

// Defines the logging categories and implements LogCapture, which records messages as they are
// logged. Live captures form a chain from g_innermost through _outer; the constructor puts a
// capture at the head and the destructor takes it off, so captures must end in the reverse order
// of their start. Qt calls the one static Handler, which walks the chain and adds the message to
// the captures it reaches. g_captureMutex guards the chain and each capture's _mutex its lines,
// locked in that order.
Q_LOGGING_CATEGORY(lcPlatform, "pelmora.platform")
Q_LOGGING_CATEGORY(lcWeb, "pelmora.web")
Q_LOGGING_CATEGORY(lcApp, "pelmora.app")
Q_LOGGING_CATEGORY(lcNavigation, "pelmora.navigation")
Q_LOGGING_CATEGORY(lcWidgets, "pelmora.widgets")
Q_LOGGING_CATEGORY(lcLogin, "pelmora.login")
Q_LOGGING_CATEGORY(lcControl, "pelmora.control")
Q_LOGGING_CATEGORY(lcMirror, "pelmora.mirror")
Q_LOGGING_CATEGORY(lcBooking, "pelmora.booking")
Q_LOGGING_CATEGORY(lcLibrary, "pelmora.library")
Q_LOGGING_CATEGORY(lcSettings, "pelmora.settings")
Q_LOGGING_CATEGORY(lcScene, "pelmora.scene")
Q_LOGGING_CATEGORY(lcSim, "pelmora.sim")

namespace {
// The innermost live capture; guarded because messages may come from any thread.
QBasicMutex g_captureMutex;
LogCapture *g_innermost = nullptr;
}  // namespace

LogCapture::LogCapture(bool forward) : _forward(forward)
{
    QMutexLocker lock(&g_captureMutex);
    _outer = g_innermost;
    g_innermost = this;
    // For a nested capture the handler replaced here is Handler itself, so only the outermost
    // capture's _previous leads out of the chain.
    _previous = qInstallMessageHandler(&LogCapture::Handler);
}

LogCapture::~LogCapture()
{
    QMutexLocker lock(&g_captureMutex);
    qInstallMessageHandler(_previous);
    g_innermost = _outer;
}

void LogCapture::Handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Every capture from the innermost outwards gets the message until one does not forward; past the outermost
    // capture the message goes to the handler that was installed before any capture.
    QtMessageHandler next = nullptr;
    {
        // Held during the walk, so no capture can be destroyed in the middle of it.
        QMutexLocker lock(&g_captureMutex);
        for (LogCapture *capture = g_innermost; capture; capture = capture->_outer) {
            capture->Add(type, context, message);
            if (!capture->_forward)
                break;
            if (!capture->_outer)
                next = capture->_previous;
        }
    }
    // Runs after the lock is released, so the handler may itself start or end a capture.
    if (next)
        next(type, context, message);
}

void LogCapture::Add(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QMutexLocker lock(&_mutex);
    _lines.append(Line{type, QString::fromLatin1(context.category ? context.category : "default"), message});
}

bool LogCapture::Contains(const QString &text) const
{
    return CountContaining(text) > 0;
}

int LogCapture::CountContaining(const QString &text) const
{
    QMutexLocker lock(&_mutex);
    int count = 0;
    // A line counts once even if both its message and its category match.
    for (const auto &line : _lines)
        if (line.message.contains(text) || line.category.contains(text))
            ++count;
    return count;
}

QList<LogCapture::Line> LogCapture::Lines() const
{
    QMutexLocker lock(&_mutex);
    return _lines;
}

QStringList LogCapture::Texts() const
{
    QMutexLocker lock(&_mutex);
    QStringList out;
    for (const auto &line : _lines)
        out.append(line.category + QStringLiteral(": ") + line.message);
    return out;
}

void LogCapture::Clear()
{
    QMutexLocker lock(&_mutex);
    _lines.clear();
}

}  // namespace Platform
