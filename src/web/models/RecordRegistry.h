// SPDX-License-Identifier: Apache-2.0
// Every wire record by its type name: reads JSON text into the record and writes the record back.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace Tobrin::Pelmora::RC::Web::Models {

struct RecordText {
    bool ok = false;
    QByteArray json;  // the record written back (compact, declared order, every field) when ok
    QString error;    // why not, when not ok
};

class RecordRegistry {
  public:
    // Every known record and envelope name, sorted.
    static QStringList Names();
    static bool Contains(const QString &name);

    // Reads text into the record `name` with the app's reading rules and writes it back. With items, the text is read
    // as a list (a JSON array of records or one record) and written as {"Items":[...]}.
    static RecordText RoundTrip(const QString &name, QByteArrayView text, bool items = false);
};

}  // namespace Tobrin::Pelmora::RC::Web::Models
