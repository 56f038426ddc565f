// SPDX-License-Identifier: Apache-2.0
// A throw-away self-signed certificate for TLS on 127.0.0.1, made by the openssl command: DIR/cert.pem and
// DIR/key.pem (an EC key, no passphrase), valid for a day. For tests and benchmarks only.
#pragma once

#include <QProcess>
#include <QString>

inline bool MakeTestCertificate(const QString &dir)
{
    QProcess openssl;
    openssl.setStandardOutputFile(QProcess::nullDevice());
    openssl.setStandardErrorFile(QProcess::nullDevice());
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                   dir + "/key.pem", "-out", dir + "/cert.pem", "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                   "subjectAltName=IP:127.0.0.1"});
    return openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
}
