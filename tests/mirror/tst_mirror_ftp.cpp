// SPDX-License-Identifier: Apache-2.0
#include <QtTest>
class T : public QObject {
    Q_OBJECT
};
QTEST_GUILESS_MAIN(T)
#include "tst_mirror_ftp.moc"
