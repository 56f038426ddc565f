// SPDX-License-Identifier: Apache-2.0
// The stored "Locations" and "LocationIps" texts, as a damaged or hostile store may hold them: reading never crashes,
// and what reads is written back and reads again the same.
#include "login/LocationLists.h"

#include <cstdint>
#include <cstdlib>

using namespace Tobrin::Pelmora::RC;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    const auto locations = ReadLocationList(text);
    if (ReadLocationList(WriteLocationList(locations)) != locations)
        std::abort();

    const auto ips = ReadIpList(text);
    if (ReadIpList(WriteIpList(ips)) != ips)
        std::abort();

    (void)TokenFromAnswer(text);
    return 0;
}
