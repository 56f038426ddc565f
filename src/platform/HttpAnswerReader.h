// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace boost::system {
class error_code;
}

namespace Platform {

// Reads one HTTP/1.x answer as it arrives, in pieces of any size, into one growing buffer: the framing is
// Boost.Beast's parser, before which the header is brought to the strict form Beast reads (bare LF line ends become
// CRLF, a status line without a reason phrase gets its space), and after which an answer whose framing could be read
// two ways is refused. Interim (1xx) answers are skipped; 204 and 304 have no body; without a length the body runs
// to the close. A body over the limit, announced or as it comes (all chunks together), is refused as too large.
class HttpAnswerReader {
  public:
    enum class State { More, Done, Failed, TooLarge };

    static constexpr qint64 MaxHeaderBytes = 64 * 1024;

    explicit HttpAnswerReader(qint64 bodyLimit);
    ~HttpAnswerReader();
    HttpAnswerReader(const HttpAnswerReader &) = delete;
    HttpAnswerReader &operator=(const HttpAnswerReader &) = delete;

    // Takes every byte given. Bytes after the end of the answer are not taken: Excess() tells of them.
    State Feed(const char *data, qint64 size);
    // The peer closed the connection: ends a body that runs to the close; any other unfinished answer fails.
    State Close();

    State Result() const { return _state; }
    bool HeaderDone() const;
    bool ReadsToClose() const;  // the header is read and only the close can end the body
    int Status() const;         // 0 before the header is read
    bool KeepAlive() const;     // after Done: the connection may carry another request
    bool Excess() const { return _excess; }
    QByteArray Location() const;
    QString Failure() const { return _failure; }  // the kind of failure in words, when Failed
    QByteArray TakeBody();

  private:
    struct Parser;

    State FeedHead(const char *data, qint64 size);
    State FeedBody(const char *data, qint64 size);
    State Header(const boost::system::error_code &error);  // Beast's verdict on the header, then ours
    State Fail(const QString &kind);

    qint64 _limit;
    std::unique_ptr<Parser> _parser;
    QByteArray _head;     // the header as it comes, until its blank line
    qsizetype _scan = 0;  // where the search for that blank line goes on
    QByteArray _pending;  // body bytes Beast has not taken yet (part of a chunk-size line)
    State _state = State::More;
    QString _failure;
    bool _excess = false;
};

}  // namespace Platform
