// SPDX-License-Identifier: Apache-2.0
// pelmora-ctl: sends one request of the web client and prints its answer, or reads a wire record from standard input
// and writes it back.
#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>

namespace Tobrin::Pelmora::RC::Ctl {

enum ExitCode { Done = 0, BadInput = 1, Usage = 2 };

struct Io {
    std::function<void(const QByteArray &)> out;
    std::function<void(const QByteArray &)> err;
    std::function<QByteArray()> readInput;
};

// Standard output, standard error and standard input.
Io StandardIo();

// Runs the command line (without the program name) to its end; needs a QCoreApplication. Returns the exit status.
int Run(const QStringList &arguments, const Io &io = StandardIo());

QByteArray UsageText();

}  // namespace Tobrin::Pelmora::RC::Ctl
