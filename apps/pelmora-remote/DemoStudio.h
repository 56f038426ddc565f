// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

#include <memory>

// The studio of the demo: the simulator of the studio machine, the cloud and the proxy, on loopback, on a thread of
// its own so the app's frames stay its own.
class DemoStudio {
  public:
    DemoStudio();
    ~DemoStudio();

    bool Start(QString *error);
    QString CloudBaseUrl() const;
    QString ProxyBaseUrl() const;
    // The demo login, for the login screen.
    QString LoginHint() const;
    QString Email() const;
    QString Password() const;
    // Where it listens, for the console.
    QString Summary() const;

  private:
    struct Private;
    std::unique_ptr<Private> _d;
};
