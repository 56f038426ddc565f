// SPDX-License-Identifier: Apache-2.0
// What `pelmora-ctl parse [--items] RECORD` does with its standard input. The first byte picks the record and the
// list form; the rest is the input. A text that reads is written back, and that writing (for a list, the array inside
// its {"Items":[...]} envelope) reads to itself.
#include "web/models/RecordRegistry.h"

#include <boost/json.hpp>

#include <cstdint>
#include <cstdlib>

using namespace Tobrin::Pelmora::RC::Web::Models;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const QStringList names = RecordRegistry::Names();
    if (names.isEmpty())
        std::abort();
    const QString &name = names.at(qsizetype(data[0] >> 1) % names.size());
    const bool items = data[0] & 1;
    const QByteArrayView text(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    const RecordText first = RecordRegistry::RoundTrip(name, text, items);
    if (!first.ok)
        return 0;
    QByteArray again = first.json;
    if (items) {
        boost::system::error_code ec;
        const boost::json::value written =
            boost::json::parse(std::string_view(first.json.constData(), std::size_t(first.json.size())), ec);
        const boost::json::object *envelope = ec ? nullptr : written.if_object();
        const boost::json::value *list = envelope ? envelope->if_contains("Items") : nullptr;
        if (!list || !list->is_array())
            std::abort();
        again = QByteArray::fromStdString(boost::json::serialize(*list));
    }
    const RecordText second = RecordRegistry::RoundTrip(name, again, items);
    if (!second.ok || second.json != first.json)
        std::abort();
    return 0;
}
