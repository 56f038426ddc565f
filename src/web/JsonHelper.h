// SPDX-License-Identifier: Apache-2.0
// Lists of records as JSON: an array or a single object read into a list, and the {"Items":[...]} envelope written.
#pragma once

#include "web/models/RecordJson.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace Tobrin::Pelmora::RC::Web::Helpers {

// A JSON array wrapped as an object: {"Items":[...]}.
template <class T> struct Wrapper {
    QList<T> Items;

    friend bool operator==(const Wrapper &, const Wrapper &) = default;

    BOOST_DESCRIBE_CLASS(Wrapper, (), (Items), (), ())
};

// One object wrapped as {"Item":{...}}.
template <class T> struct SingleWrapper {
    T Item{};

    friend bool operator==(const SingleWrapper &, const SingleWrapper &) = default;

    BOOST_DESCRIBE_CLASS(SingleWrapper, (), (Item), (), ())
};

namespace JsonDetail {

enum class Shape { Any, Envelope };

// The text without a leading UTF-8 byte-order mark and white space.
QByteArrayView SkipLeadingBlank(QByteArrayView text);

// The elements that the text carries: an array's elements or one value (Shape::Any), or the "Items" of an
// {"Items":[...]} object (Shape::Envelope; a missing or null "Items" is an empty list). nullopt when the text is not
// JSON or not of that shape. logShape writes "Option1" / "Option2" for the two cases of Shape::Any.
std::optional<boost::json::array> Elements(QByteArrayView text, Shape shape, bool logShape,
                                           boost::json::storage_ptr storage = {});

// Indented JSON text (four blanks per level), members in their order.
QByteArray Pretty(const boost::json::value &v);

// Whether v is of the kind an element of type T is read from.
template <class T> bool IsKindOf(const boost::json::value &v)
{
    if constexpr (std::is_same_v<T, QString>)
        return v.is_string();
    else if constexpr (std::is_same_v<T, bool>)
        return v.is_bool();
    else if constexpr (std::is_same_v<T, int>)
        return Models::Detail::ReadInt(v).has_value();
    else if constexpr (std::is_same_v<T, double>)
        return v.is_number();
    else if constexpr (Models::IsQList<T>::value)
        return v.is_array();
    else
        return v.is_object();
}

}  // namespace JsonDetail

// The element types a list may hold: records, texts, flags, numbers, lists of these.
template <class T>
concept JsonElement = Models::DescribedRecord<T> || std::is_same_v<T, QString> || std::is_same_v<T, bool> ||
    std::is_same_v<T, int> || std::is_same_v<T, double> || Models::IsQList<T>::value;

class JsonHelper {
  public:
    // A JSON array of elements (records, or texts...), or one element, as a list; nullopt when the text is not JSON, is
    // null, or carries an element of another kind (a number where a record is expected). A null element reads as an
    // empty record (an empty text, 0...). Leading white space and a byte-order
    // mark are skipped.
    template <JsonElement T> static std::optional<QList<T>> FromJson(QByteArrayView text)
    {
        Models::ParseArena arena;
        return Read<T>(JsonDetail::Elements(text, JsonDetail::Shape::Any, false, &arena.resource));
    }

    // With noItems false, as above (and logs which form the text had); with noItems true the text must be the
    // {"Items":[...]} envelope itself.
    template <JsonElement T> static std::optional<QList<T>> FromJson(QByteArrayView text, bool noItems)
    {
        Models::ParseArena arena;
        return Read<T>(JsonDetail::Elements(text, noItems ? JsonDetail::Shape::Envelope : JsonDetail::Shape::Any,
                                            !noItems, &arena.resource));
    }

    template <JsonElement T> static std::optional<QList<T>> FromJson(const QByteArray &text)
    {
        return FromJson<T>(QByteArrayView(text));
    }
    template <JsonElement T> static std::optional<QList<T>> FromJson(const QByteArray &text, bool noItems)
    {
        return FromJson<T>(QByteArrayView(text), noItems);
    }
    template <JsonElement T> static std::optional<QList<T>> FromJson(const char *text)
    {
        return FromJson<T>(QByteArrayView(text));
    }
    template <JsonElement T> static std::optional<QList<T>> FromJson(const char *text, bool noItems)
    {
        return FromJson<T>(QByteArrayView(text), noItems);
    }
    template <JsonElement T> static std::optional<QList<T>> FromJson(const QString &text)
    {
        return FromJson<T>(QByteArrayView(text.toUtf8()));
    }
    template <JsonElement T> static std::optional<QList<T>> FromJson(const QString &text, bool noItems)
    {
        return FromJson<T>(QByteArrayView(text.toUtf8()), noItems);
    }

    // {"Items":[...]}, compact or indented.
    template <JsonElement T> static QString ToJson(const QList<T> &items, bool prettyPrint = false)
    {
        return QString::fromUtf8(ToJsonBytes(items, prettyPrint));
    }

    // {"Item":{...}}, compact or indented.
    template <Models::DescribedRecord T> static QString ToJson(const T &item, bool prettyPrint)
    {
        return QString::fromUtf8(Text(Models::WriteRecord(SingleWrapper<T>{item}), prettyPrint));
    }

    template <JsonElement T> static QByteArray ToJsonBytes(const QList<T> &items, bool prettyPrint = false)
    {
        return Text(Models::WriteRecord(Wrapper<T>{items}), prettyPrint);
    }

  private:
    template <class T> static std::optional<QList<T>> Read(const std::optional<boost::json::array> &elements)
    {
        if (!elements)
            return std::nullopt;
        QList<T> out;
        out.reserve(qsizetype(elements->size()));
        for (const auto &e : *elements) {
            // A null element reads as the default, as a null field does.
            if (!e.is_null() && !JsonDetail::IsKindOf<T>(e))
                return std::nullopt;
            Models::ReadValue(e, out.emplace_back());
        }
        return out;
    }

    static QByteArray Text(const boost::json::value &v, bool prettyPrint)
    {
        return prettyPrint ? JsonDetail::Pretty(v) : Models::Serialize(v);
    }
};

}  // namespace Tobrin::Pelmora::RC::Web::Helpers
