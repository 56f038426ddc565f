// SPDX-License-Identifier: Apache-2.0
// An answer that carries a record, read once here for every caller: whether the request succeeded, its text, and the
// record the text reads as.
#pragma once

#include "web/JsonHelper.h"
#include "web/models/Envelope.h"

#include <QString>

#include <functional>
#include <optional>

namespace Tobrin::Pelmora::RC::Web {

// How an answer's text becomes its record.
enum class Reading {
    // One object, or the first element of an array of objects; for a list, an array or one element.
    Record,
    // One envelope object whose "Data" is an object: an answer without its data is no answer.
    WithData,
};

template <class T> struct Answer {
    bool ok = false;          // the request succeeded
    QString text;             // the answer's text, or the failure's description (the body of a refused request)
    std::optional<T> record;  // the text read as T; never set when the request failed

    bool Failed() const { return !ok; }
    // It came back, but not as a T.
    bool Unreadable() const { return ok && !record; }
};

template <class T> using AnswerCallback = std::function<void(const Answer<T> &)>;

// The record the text of a successful answer reads as; nullopt when it does not read.
template <class T> std::optional<T> ReadAnswer(const QString &text, Reading reading = Reading::Record)
{
    if constexpr (Models::IsQList<T>::value) {
        return Helpers::JsonHelper::FromJson<typename Models::IsQList<T>::element>(text);
    } else {
        if (reading == Reading::WithData)
            return Models::ParseEnvelope<T>(QByteArrayView(text.toUtf8()));
        const auto records = Helpers::JsonHelper::FromJson<T>(text);
        if (!records || records->isEmpty())
            return std::nullopt;
        return records->constFirst();
    }
}

// The record of a successful answer, or of a refusal whose body explains itself.
template <class T> std::optional<T> RecordOrBody(const Answer<T> &answer, Reading reading = Reading::Record)
{
    return answer.ok ? answer.record : ReadAnswer<T>(answer.text, reading);
}

template <class T> Answer<T> MakeAnswer(const QString &text, bool ok, Reading reading = Reading::Record)
{
    return Answer<T>{ok, text, ok ? ReadAnswer<T>(text, reading) : std::nullopt};
}

}  // namespace Tobrin::Pelmora::RC::Web
