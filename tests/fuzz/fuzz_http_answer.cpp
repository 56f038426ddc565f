// SPDX-License-Identifier: Apache-2.0
// HTTP answers as a hostile studio machine may send them. The first byte picks the body limit, the second seeds the
// cuts; the rest is the answer, followed by the close of the connection. Fed whole, cut at random points, and one byte
// at a time, it must give the same outcome, and a finished body stays within the limit.
#include "platform/HttpAnswerReader.h"

#include <cstdint>
#include <cstdlib>
#include <tuple>

using Platform::HttpAnswerReader;

namespace {

struct Outcome {
    HttpAnswerReader::State beforeClose;
    HttpAnswerReader::State state;
    int status;
    bool keepAlive;
    bool excess;
    QString failure;
    QByteArray body;

    bool operator==(const Outcome &o) const
    {
        return std::tie(beforeClose, state, status, keepAlive, excess, failure, body) ==
               std::tie(o.beforeClose, o.state, o.status, o.keepAlive, o.excess, o.failure, o.body);
    }
};

// Feeds the answer in pieces whose sizes next() gives.
template <class Next> Outcome Read(const char *data, std::size_t size, qint64 limit, Next next)
{
    HttpAnswerReader reader(limit);
    std::size_t at = 0;
    while (at < size) {
        const std::size_t n = std::min(size - at, next());
        reader.Feed(data + at, qint64(n));
        at += n;
    }
    Outcome o;
    o.beforeClose = reader.Result();
    o.state = reader.Close();
    o.status = reader.Status();
    o.keepAlive = reader.KeepAlive();
    o.excess = reader.Excess();
    o.failure = reader.Failure();
    o.body = o.state == HttpAnswerReader::State::Done ? reader.TakeBody() : QByteArray();
    if (o.state == HttpAnswerReader::State::Done && o.body.size() > limit)
        std::abort();
    return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    if (size < 2)
        return 0;
    constexpr qint64 Limits[] = {0, 7, 300, 1 << 20};
    const qint64 limit = Limits[bytes[0] % 4];
    std::uint32_t seed = bytes[1] * 2654435761u + 1;
    const char *data = reinterpret_cast<const char *>(bytes + 2);
    size -= 2;

    const Outcome whole = Read(data, size, limit, [size] { return size; });
    const Outcome single = Read(data, size, limit, [] { return std::size_t(1); });
    const Outcome cut = Read(data, size, limit, [&seed] {
        seed = seed * 1103515245u + 12345u;
        return std::size_t((seed >> 16) % 64 + 1);
    });
    if (!(whole == single) || !(whole == cut))
        std::abort();
    return 0;
}
