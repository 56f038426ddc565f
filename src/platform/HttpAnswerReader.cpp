// SPDX-License-Identifier: Apache-2.0
#include "platform/HttpAnswerReader.h"

// Beast 1.81 asserts that the last chunk is read again with at least five bytes, which a trailer that comes a byte at
// a time breaks; without the assertion the same code waits for more, as it does in a release build.
#define BOOST_DISABLE_ASSERTS
#include <boost/beast/core/buffers_range.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>

#include <algorithm>

namespace http = boost::beast::http;
using boost::beast::error_code;

namespace Platform {

namespace {

// A chunk-size line, or the trailer, still unfinished after this many bytes is refused.
constexpr qsizetype MaxChunkLine = 8 * 1024;
// Reads one HTTP answer from bytes that arrive in pieces, with Beast as the parser. Feed gathers
// bytes in _head until the blank line ends the header; FeedHead then gives Beast the normalised
// block, and Header refuses answers whose length or coding is ambiguous or unsupported. Later
// bytes go to FeedBody, which keeps in _pending what Beast could not use yet. Parsing goes on
// while the state is More, and Close settles an answer that the end of the connection completes or
// cuts short.
constexpr std::size_t MaxChunkExtensions = 1024;

// The body in one buffer that grows as it comes, reserved from Content-Length; past the limit the parse stops.
struct GrowingBody {
    // Beast keeps this as the body of the message. The limit has to be set before parsing, since
    // the default of 0 refuses a body of even one byte.
    struct value_type {
        QByteArray bytes;
        qint64 limit = 0;
    };

    class reader {
      public:
        template <bool isRequest, class Fields>
        reader(http::header<isRequest, Fields> &, value_type &body) : _body(body)
        {
        }

        void init(const boost::optional<std::uint64_t> &length, error_code &ec)
        {
            // Checked before the reservation, so a large Content-Length cannot reserve more than
            // the limit.
            if (length && *length > std::uint64_t(_body.limit)) {
                ec = http::error::body_limit;
                return;
            }
            if (length)
                _body.bytes.reserve(qsizetype(*length));
            ec = {};
        }

        template <class ConstBufferSequence> std::size_t put(const ConstBufferSequence &buffers, error_code &ec)
        {
            const std::size_t n = boost::asio::buffer_size(buffers);
            // Compares with the room left instead of adding up sizes, which avoids overflow; the
            // body never outgrows the limit, so the difference is not negative.
            if (qint64(n) > _body.limit - _body.bytes.size()) {
                ec = http::error::body_limit;
                return 0;
            }
            for (const auto b : boost::beast::buffers_range_ref(buffers))
                _body.bytes.append(static_cast<const char *>(b.data()), qsizetype(b.size()));
            ec = {};
            return n;
        }

        void finish(error_code &ec) { ec = {}; }

      private:
        value_type &_body;
    };
};

// The header block with CRLF line ends and a status line that Beast reads: "HTTP/1.1 200" gets the space before its
// empty reason phrase.
QByteArray Normalised(QByteArrayView block)
{
    QByteArray out;
    // Room for a CR at every LF and for the one space that may be inserted.
    out.reserve(block.size() + block.count('\n') + 1);
    bool firstLine = true;
    for (qsizetype i = 0; i < block.size(); ++i) {
        const char c = block[i];
        if (c == '\n') {
            // A bare LF gets a CR before it; one that already follows a CR is left as it is.
            if (out.isEmpty() || out.back() != '\r')
                out += '\r';
            if (firstLine) {
                firstLine = false;
                // "HTTP/1.1 200" is 12 characters and the CR makes 13, so index 12 puts the space
                // just before the CR.
                if (out.size() == 13 && out.startsWith("HTTP/"))  // "HTTP/1.1 200\r"
                    out.insert(12, ' ');
            }
        }
        out += c;
    }
    return out;
}

}  // namespace

// Refuses a chunk that would take the body past its limit as soon as its size is read, and chunk extensions longer
// than any sane peer sends.
struct ChunkHeaderCheck {
    const GrowingBody::value_type *body = nullptr;

    void operator()(std::uint64_t size, boost::beast::string_view extensions, error_code &ec) const
    {
        // With a limit of 1000 and 900 bytes held, a chunk of 101 bytes is refused here, before
        // its data arrives.
        if (size > std::uint64_t(body->limit - body->bytes.size()))
            ec = http::error::body_limit;
        else if (extensions.size() > MaxChunkExtensions)
            ec = http::error::bad_chunk_extension;
    }
};

// The Beast parser together with the check it calls for each chunk header. The check points into
// the parser's own message, so the two must stay at one address; the reader holds them through a
// unique_ptr and replaces them as a whole.
struct HttpAnswerReader::Parser {
    ChunkHeaderCheck chunkHeaderCheck;  // outlives the parser that refers to it
    http::response_parser<GrowingBody> beast;

    explicit Parser(qint64 limit)
    {
        // Lets one put carry on through several chunks, where Beast would otherwise return after
        // each part.
        beast.eager(true);
        beast.header_limit(std::uint32_t(2 * MaxHeaderBytes + 8));  // the block may have grown by its CRs
        beast.body_limit(boost::none);                              // the body enforces the limit itself
        beast.get().body().limit = limit;
        chunkHeaderCheck.body = &beast.get().body();
        beast.on_chunk_header(chunkHeaderCheck);
    }
};

// A negative limit counts as 0, because the checks convert it, or the room left, to an unsigned
// number. _parser is built from _limit, so _limit must be declared first in the class.
HttpAnswerReader::HttpAnswerReader(qint64 bodyLimit)
    : _limit(std::max<qint64>(bodyLimit, 0)), _parser(std::make_unique<Parser>(_limit))
{
}

HttpAnswerReader::~HttpAnswerReader() = default;

bool HttpAnswerReader::HeaderDone() const
{
    return _parser->beast.is_header_done();
}

// True while the body has neither a length nor chunks to mark its end, so that the closing of the
// connection is what completes it.
bool HttpAnswerReader::ReadsToClose() const
{
    return _state == State::More && HeaderDone() && _parser->beast.need_eof() && !_parser->beast.is_done();
}

int HttpAnswerReader::Status() const
{
    return HeaderDone() ? int(_parser->beast.get().result_int()) : 0;
}

bool HttpAnswerReader::KeepAlive() const
{
    // An HTTP/1.0 answer closes its connection, whatever it says.
    const auto &message = _parser->beast.get();
    // Bytes beyond the end of the answer rule out reuse as well: on a kept connection they would
    // be taken for the start of the next answer.
    return _state == State::Done && message.version() == 11 && _parser->beast.keep_alive() && !_excess;
}

QByteArray HttpAnswerReader::Location() const
{
    if (!HeaderDone())
        return {};
    const auto it = _parser->beast.get().find(http::field::location);
    if (it == _parser->beast.get().end())
        return {};
    return QByteArray(it->value().data(), qsizetype(it->value().size())).trimmed();
}

QByteArray HttpAnswerReader::TakeBody()
{
    // Moves the bytes out and leaves an empty body, so a second call returns nothing. The limit is
    // measured against what the body holds, so take it once the answer is Done, not midway.
    return std::exchange(_parser->beast.get().body().bytes, {});
}

HttpAnswerReader::State HttpAnswerReader::Fail(const QString &kind)
{
    // A failed answer gives up its bytes, so TakeBody returns nothing afterwards. TooLarge is set
    // directly and does not pass through here.
    _failure = kind;
    _state = State::Failed;
    _head.clear();
    _pending.clear();
    _parser->beast.get().body().bytes = {};
    return _state;
}

HttpAnswerReader::State HttpAnswerReader::Feed(const char *data, qint64 size)
{
    if (size <= 0)
        return _state;
    if (_state != State::More) {
        // Bytes after a finished answer are not parsed, just noted for KeepAlive.
        if (_state == State::Done)
            _excess = true;
        return _state;
    }
    return HeaderDone() ? FeedBody(data, size) : FeedHead(data, size);
}

HttpAnswerReader::State HttpAnswerReader::FeedHead(const char *data, qint64 size)
{
    _head.append(data, qsizetype(size));
    while (true) {
        // The blank line that ends the header: LF LF or LF CR LF.
        qsizetype end = -1;
        // Resumes where the last search stopped, so a header that comes a few bytes at a time is
        // not searched from its start again.
        qsizetype i = _scan;
        while ((i = _head.indexOf('\n', i)) >= 0) {
            if (i + 1 < _head.size() && _head[i + 1] == '\n') {
                end = i + 2;
                break;
            }
            if (i + 2 < _head.size() && _head[i + 1] == '\r' && _head[i + 2] == '\n') {
                end = i + 3;
                break;
            }
            if (i + 2 >= _head.size() && (i + 1 == _head.size() || _head[i + 1] == '\r'))
                break;  // the next bytes decide
            ++i;
        }
        if (end < 0) {
            // An LF too near the end to judge is looked at again next time. If _head ends in LF CR
            // at indexes 50 and 51, _scan becomes 50, and an LF arriving next gives end = 53.
            _scan = i >= 0 ? i : _head.size();
            return _head.size() > MaxHeaderBytes ? Fail(QStringLiteral("Malformed answer")) : State::More;
        }
        // A header that arrives complete in one large piece does not pass the size check above, so
        // it is measured here.
        if (end > MaxHeaderBytes)
            return Fail(QStringLiteral("Malformed answer"));

        const QByteArray block = Normalised(QByteArrayView(_head).first(end));
        // Copied out before _head is cleared. It is kept from Beast for now, so that Header can
        // judge the answer before any body byte is parsed.
        const QByteArray rest = _head.sliced(end);
        _head.clear();
        _scan = 0;
        error_code ec;
        const std::size_t used =
            _parser->beast.put(boost::asio::buffer(block.constData(), std::size_t(block.size())), ec);
        if (ec || !HeaderDone() || used != std::size_t(block.size()))
            return Header(ec);
        if (const State s = Header({}); s != State::More)
            return s;
        if (Status() >= 100 && Status() < 200) {  // an interim answer: the real one follows
            // A parser reads a single message, so the answer that follows needs a new one. Its
            // header may already be in rest, which is why the loop searches again at once.
            _parser = std::make_unique<Parser>(_limit);
            _head = rest;
            if (_head.isEmpty())
                return State::More;
            continue;
        }
        // An answer without a body, such as a 204 or one with Content-Length 0, is complete with
        // its header.
        if (_parser->beast.is_done()) {
            _state = State::Done;
            _excess = !rest.isEmpty();
            return _state;
        }
        return rest.isEmpty() ? State::More : FeedBody(rest.constData(), rest.size());
    }
}

// Turns the outcome of the header parse into a state, where More means that the header is accepted
// and the body may follow. Errors from Beast are sorted first, to give the failure a precise
// reason; the checks after them cover headers that Beast itself accepts.
HttpAnswerReader::State HttpAnswerReader::Header(const error_code &ec)
{
    const auto &fields = _parser->beast.get();
    const bool hasLength = fields.count(http::field::content_length) > 0;
    const std::size_t encodings = fields.count(http::field::transfer_encoding);
    const QString ambiguous = QStringLiteral("Ambiguous answer (%1)");
    if (ec == http::error::multiple_content_length)
        return Fail(ambiguous.arg(u"two different Content-Length values"));
    // Beast reports the field that comes second, so either order of the two has its own error; the
    // field stored earlier shows that both were present.
    if ((ec == http::error::bad_content_length && encodings > 0) ||
        (ec == http::error::bad_transfer_encoding && hasLength))
        return Fail(ambiguous.arg(u"Content-Length with Transfer-Encoding"));
    if (ec == http::error::bad_transfer_encoding)
        return Fail(ambiguous.arg(u"Transfer-Encoding twice"));
    if (ec == http::error::body_limit)
        return _state = State::TooLarge;
    if (ec || !HeaderDone())
        return Fail(QStringLiteral("Malformed answer"));

    // An interim answer has no body, so the checks on coding and length do not apply; FeedHead
    // drops it.
    if (Status() >= 100 && Status() < 200)
        return State::More;
    if (encodings > 1)
        return Fail(ambiguous.arg(u"Transfer-Encoding twice"));
    if (encodings == 1) {
        if (hasLength)
            return Fail(ambiguous.arg(u"Content-Length with Transfer-Encoding"));
        int chunked = 0;
        bool other = false;
        // One field can list several codings. Beast undoes "chunked" alone, so a value such as
        // "gzip, chunked" would leave the body compressed and is refused.
        for (const auto coding : http::token_list{fields[http::field::transfer_encoding]}) {
            if (boost::beast::iequals(coding, "chunked"))
                ++chunked;
            else
                other = true;
        }
        if (chunked > 1)
            return Fail(ambiguous.arg(u"Transfer-Encoding twice"));
        if (other)
            return Fail(QStringLiteral("Compressed answer not asked for"));
    }
    // Beast keeps fields of the same name next to each other, so the loop meets every
    // Content-Encoding. "identity" means an unchanged body and passes.
    for (auto it = fields.find(http::field::content_encoding);
         it != fields.end() && it->name() == http::field::content_encoding; ++it)
        for (const auto coding : http::token_list{it->value()})
            if (!boost::beast::iequals(coding, "identity"))
                return Fail(QStringLiteral("Compressed answer not asked for"));
    // is_done leaves out answers such as a 304, whose Content-Length may describe a body that is
    // not sent.
    if (!_parser->beast.is_done() && _parser->beast.content_length() &&
        *_parser->beast.content_length() > std::uint64_t(_limit))
        return _state = State::TooLarge;
    return State::More;
}

HttpAnswerReader::State HttpAnswerReader::FeedBody(const char *data, qint64 size)
{
    // Beast needs a chunk-size line in one piece, so the unfinished part kept from the last call
    // goes in front of the new bytes.
    if (!_pending.isEmpty()) {
        _pending.append(data, qsizetype(size));
        data = _pending.constData();
        size = _pending.size();
    }
    qint64 at = 0;
    error_code ec;
    while (at < size && !_parser->beast.is_done()) {
        const std::size_t used = _parser->beast.put(boost::asio::buffer(data + at, std::size_t(size - at)), ec);
        at += qint64(used);
        // Not a failure: the bytes from at onwards are kept for the next call.
        if (ec == http::error::need_more) {
            ec = {};
            break;
        }
        if (ec == http::error::body_limit)
            return _state = State::TooLarge;
        if (ec)
            return Fail(QStringLiteral("Malformed answer"));
        // No error and no progress would otherwise repeat this loop for ever.
        if (used == 0)
            break;
    }
    if (_parser->beast.is_done()) {
        _pending.clear();
        _state = State::Done;
        _excess = at < size;
        return _state;
    }
    // What Beast left is the start of a chunk-size line (or of the chunked trailer).
    const QByteArray left = QByteArray(data + at, qsizetype(size - at));
    // Assigned from a separate copy, because data may point into _pending itself.
    _pending = left;
    if (_pending.size() > MaxChunkLine)
        return Fail(QStringLiteral("Malformed answer"));
    return State::More;
}

HttpAnswerReader::State HttpAnswerReader::Close()
{
    if (_state != State::More)
        return _state;
    // The end of the connection completes a body that reads to close. With a length or chunks
    // still outstanding, or bytes left in _pending, the answer was cut short and fails.
    if (ReadsToClose() && _pending.isEmpty()) {
        error_code ec;
        _parser->beast.put_eof(ec);
        if (!ec && _parser->beast.is_done())
            return _state = State::Done;
    }
    return Fail(QStringLiteral("Remote host closed the connection"));
}

}  // namespace Platform
