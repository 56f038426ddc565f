// SPDX-License-Identifier: Apache-2.0
#include "CtlCommand.h"

#include <QCoreApplication>
#include <QLoggingCategory>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pelmora-ctl"));
    // Standard error carries warnings only, unless QT_LOGGING_RULES asks for more.
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    return Tobrin::Pelmora::RC::Ctl::Run(QCoreApplication::arguments().mid(1));
}
