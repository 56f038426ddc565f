// SPDX-License-Identifier: Apache-2.0
// JsonHelper::FromJson on arbitrary text, in its three forms; a list that reads is written and must read back equal.
#include "web/JsonHelper.h"
#include "web/models/Records.h"

#include <cstdint>
#include <cstdlib>

using namespace Tobrin::Pelmora::RC::Web;
using Helpers::JsonHelper;

namespace {

// Reads the text with the second argument left out, as false and as true. Each reading that gives
// a list is written and read again; text that does not read is no failure.
template <class T> void Lists(QByteArrayView text)
{
    for (const auto &list :
         {JsonHelper::FromJson<T>(text), JsonHelper::FromJson<T>(text, false), JsonHelper::FromJson<T>(text, true)}) {
        if (!list)
            continue;
        // The text's length picks the writer's flag, so no input byte is spent on it: 4 bytes pass
        // false, 5 pass true. The reading back passes true either way.
        const auto back = JsonHelper::FromJson<T>(JsonHelper::ToJsonBytes(*list, (text.size() & 1) != 0), true);
        if (!back || *back != *list)
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArrayView text(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    switch (data[0] % 4) {
    case 0:
        Lists<Models::LocationItem>(text);
        break;
    case 1:
        Lists<Models::HR>(text);
        break;
    case 2:
        Lists<Models::GaugeSetting>(text);
        break;
    default:
        Lists<QString>(text);
        break;
    }
    return 0;
}
