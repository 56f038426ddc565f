// SPDX-License-Identifier: Apache-2.0
// What a process has used so far, read from /proc: CPU time (user plus system, every thread, those gone included) and
// the context switches of its threads (voluntary plus involuntary), each a wake-up or a preemption. 0 is this process.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

#include <sys/resource.h>
#include <unistd.h>

namespace Bench {

inline QString ProcDir(qint64 pid)
{
    return pid > 0 ? QStringLiteral("/proc/%1").arg(pid) : QStringLiteral("/proc/self");
}

inline double CpuSeconds(qint64 pid = 0)
{
    if (pid <= 0) {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    }
    QFile f(ProcDir(pid) + QStringLiteral("/stat"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // After the command name in parentheses: utime and stime are the 12th and 13th fields.
    const QByteArray line = f.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

inline qint64 StatusValue(const QString &statusFile, const char *key)
{
    QFile f(statusFile);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLongLong();
    return 0;
}

struct ThreadSwitches {
    QString name;
    qint64 switches = 0;
};

// Per living thread, by thread id: its name and its context switches so far.
inline QMap<QString, ThreadSwitches> Switches(qint64 pid = 0)
{
    QMap<QString, ThreadSwitches> threads;
    const QString tasks = ProcDir(pid) + QStringLiteral("/task");
    for (const QString &tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString dir = tasks + u'/' + tid;
        QFile comm(dir + QStringLiteral("/comm"));
        comm.open(QIODevice::ReadOnly);
        const QString status = dir + QStringLiteral("/status");
        threads[tid] = {QString::fromUtf8(comm.readAll().trimmed()),
                        StatusValue(status, "voluntary_ctxt_switches:") +
                            StatusValue(status, "nonvoluntary_ctxt_switches:")};
    }
    return threads;
}

// The switches between two readings: the total, and "name n" for each thread that switched (a thread that came counts
// all of its own; one that went is named "name gone", its last switches unknown).
inline qint64 SwitchesBetween(const QMap<QString, ThreadSwitches> &before, const QMap<QString, ThreadSwitches> &after,
                              QStringList *perThread = nullptr)
{
    qint64 total = 0;
    for (auto it = after.begin(); it != after.end(); ++it) {
        const qint64 n = it->switches - before.value(it.key()).switches;
        total += n;
        if (perThread && n > 0)
            *perThread << QStringLiteral("%1 %2").arg(it->name).arg(n);
    }
    for (auto it = before.begin(); perThread && it != before.end(); ++it)
        if (!after.contains(it.key()))
            *perThread << QStringLiteral("%1 gone").arg(it->name);
    return total;
}

inline qint64 ResidentKiB(qint64 pid = 0)
{
    return StatusValue(ProcDir(pid) + QStringLiteral("/status"), "VmRSS:");
}

// The resident memory that is the process's own: its heap and other anonymous pages, not the libraries and files.
inline qint64 AnonymousKiB(qint64 pid = 0)
{
    return StatusValue(ProcDir(pid) + QStringLiteral("/status"), "RssAnon:");
}

}  // namespace Bench
