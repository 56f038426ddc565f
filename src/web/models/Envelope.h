// SPDX-License-Identifier: Apache-2.0
// The response envelope every data-carrying answer of the studio machine has: {"Exception", "Status", "Data"}.
#pragma once

#include "web/models/RecordJson.h"

namespace Tobrin::Pelmora::RC::Web::Models {

template <class DataT, class ExceptionT = QString, class StatusT = int> struct Envelope {
    ExceptionT Exception{};
    StatusT Status{};
    DataT Data{};

    friend bool operator==(const Envelope &, const Envelope &) = default;

    BOOST_DESCRIBE_CLASS(Envelope, (), (Exception, Status, Data), (), ())
};

// An answer whose envelope carries its Data as an object; nullopt for any other text.
template <class E> std::optional<E> ParseEnvelope(QByteArrayView text)
{
    E out{};
    if (!ParseRecord(text, out, "Data"))
        return std::nullopt;
    return out;
}

}  // namespace Tobrin::Pelmora::RC::Web::Models
