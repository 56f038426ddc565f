// SPDX-License-Identifier: Apache-2.0
#include "support/FakeHttpTransport.h"

#include <QBuffer>
#include <algorithm>

namespace Platform {

// Nothing is sent: the request is stored unanswered with its completion. Its position in the list
// is the index a test later passes to Answer(), Refuse() or TimeOut(), and the completion runs
// inside that call.
void FakeHttpTransport::Get(const QUrl &url, double timeoutSeconds, Completion done)
{
    _requests.append({{Method::Get, url, {}, {}, timeoutSeconds, false}, std::move(done), {}});
}

void FakeHttpTransport::Post(const QUrl &url, const QByteArray &body, const QByteArray &contentType,
                             double timeoutSeconds, Completion done)
{
    _requests.append({{Method::Post, url, body, contentType, timeoutSeconds, false}, std::move(done), {}});
}

// Fills the image completion and leaves the plain one empty; Complete() chooses between them by
// the method.
void FakeHttpTransport::GetImage(const QUrl &url, double timeoutSeconds, ImageCompletion done)
{
    _requests.append({{Method::Image, url, {}, {}, timeoutSeconds, false}, {}, std::move(done)});
}

// Answered entries stay in the list so that indexes do not shift. After three requests and one
// answer this gives 2.
qsizetype FakeHttpTransport::Pending() const
{
    return std::count_if(_requests.cbegin(), _requests.cend(), [](const Entry &e) { return !e.request.answered; });
}

// Marks the entry before its completion runs, so answering the same index again from within the
// completion is caught as well.
FakeHttpTransport::Entry &FakeHttpTransport::Take(qsizetype index)
{
    Q_ASSERT_X(index >= 0 && index < _requests.size(), "FakeHttpTransport", "no such request");
    Entry &e = _requests[index];
    Q_ASSERT_X(!e.request.answered, "FakeHttpTransport", "request answered twice");
    e.request.answered = true;
    return e;
}

void FakeHttpTransport::Complete(qsizetype index, const HttpResult &result)
{
    // Copy the completion out first: it may issue further requests, which can reallocate the list.
    Entry &e = Take(index);
    if (e.request.method == Method::Image) {
        ImageCompletion done = std::move(e.imageDone);
        HttpImageResult image;
        // Only a result without network failure and below 400 is decoded. A 200 whose body is no
        // picture gives a null image and so counts as failed.
        if (!result.networkFailure && result.httpStatus < 400) {
            image.image = QImage::fromData(result.body);
            image.failed = image.image.isNull();
        }
        done(image);
        return;
    }
    Completion done = std::move(e.done);
    done(result);
}

void FakeHttpTransport::Answer(qsizetype index, int httpStatus, const QByteArray &body)
{
    Complete(index, AnswerResult(httpStatus, body, At(index).url));
}

void FakeHttpTransport::AnswerImage(qsizetype index, const QImage &image)
{
    // Encoded as PNG so that the picture takes the same decoding path in Complete() as a real
    // answer body.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    Answer(index, 200, png);
}

void FakeHttpTransport::Refuse(qsizetype index)
{
    Complete(index, NetworkFailureResult(QStringLiteral("Connection refused"), At(index).url));
}

void FakeHttpTransport::TimeOut(qsizetype index)
{
    Complete(index, TimedOutResult(At(index).url));
}

}  // namespace Platform
