// SPDX-License-Identifier: Apache-2.0
// The generic reader and writer of every wire record.
//
// A record is a plain struct described with BOOST_DESCRIBE_STRUCT in declared order. Reading is lenient: a missing,
// null or mistyped field keeps its default, unknown keys are ignored and a nested record is never missing. Writing
// emits every described field in declared order, compactly. Fields typed AnyValue are neither read nor written.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringDecoder>

#include <boost/describe.hpp>
#include <boost/json.hpp>
#include <boost/mp11/algorithm.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>

namespace Tobrin::Pelmora::RC::Web::Models {

// A field the wire carries with a value of any kind; the app neither reads nor writes it.
struct AnyValue {
    friend bool operator==(const AnyValue &, const AnyValue &) = default;
};

struct WriteOptions {
    bool emptyTextAsNull = false;  // write an empty text field as JSON null
};

template <class T>
concept DescribedRecord = boost::describe::has_describe_members<T>::value && std::is_class_v<T>;

template <class T> struct IsQList : std::false_type {
};
template <class T> struct IsQList<QList<T>> : std::true_type {
    using element = T;
};

namespace Detail {

// QString::fromUtf8 drops a leading byte-order mark (and the decoder would drop the next one too, once the first is
// peeled off); a text value keeps every character it has, so a text that begins with one is decoded keeping it.
inline QString ToQString(const boost::json::string &s)
{
    const std::string_view v(s.data(), s.size());
    if (v.starts_with("\xEF\xBB\xBF")) {
        QStringDecoder keepBom(QStringConverter::Utf8,
                               QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        return keepBom(QByteArrayView(v.data(), qsizetype(v.size())));
    }
    return QString::fromUtf8(v.data(), qsizetype(v.size()));
}

inline std::optional<int> ReadInt(const boost::json::value &v)
{
    if (const auto *i = v.if_int64()) {
        if (*i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max())
            return std::nullopt;
        return int(*i);
    }
    if (const auto *u = v.if_uint64()) {
        if (*u > std::uint64_t(std::numeric_limits<int>::max()))
            return std::nullopt;
        return int(*u);
    }
    if (const auto *d = v.if_double()) {
        if (!std::isfinite(*d) || std::trunc(*d) != *d || *d < std::numeric_limits<int>::min() ||
            *d > std::numeric_limits<int>::max())
            return std::nullopt;
        return int(*d);
    }
    return std::nullopt;
}

// A number too large for a double (1e400) parses as infinite: it reads as no number.
inline std::optional<double> ReadDouble(const boost::json::value &v)
{
    if (const auto *d = v.if_double())
        return std::isfinite(*d) ? std::optional<double>(*d) : std::nullopt;
    if (const auto *i = v.if_int64())
        return double(*i);
    if (const auto *u = v.if_uint64())
        return double(*u);
    return std::nullopt;
}

}  // namespace Detail

template <class T> void ReadValue(const boost::json::value &v, T &out);

template <DescribedRecord T> void ReadRecord(const boost::json::object &obj, T &out)
{
    using Members = boost::describe::describe_members<T, boost::describe::mod_public>;
    boost::mp11::mp_for_each<Members>([&](auto D) {
        using Field = std::remove_cvref_t<decltype(out.*D.pointer)>;
        if constexpr (!std::is_same_v<Field, AnyValue>) {
            if (const auto *v = obj.if_contains(D.name))
                ReadValue(*v, out.*D.pointer);
        }
    });
}

// Reads v into out; a value of the wrong kind leaves out as it was (its default for a fresh record).
template <class T> void ReadValue(const boost::json::value &v, T &out)
{
    if constexpr (std::is_same_v<T, QString>) {
        if (const auto *s = v.if_string())
            out = Detail::ToQString(*s);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (const auto *b = v.if_bool())
            out = *b;
    } else if constexpr (std::is_same_v<T, int>) {
        if (auto i = Detail::ReadInt(v))
            out = *i;
    } else if constexpr (std::is_same_v<T, double>) {
        if (auto d = Detail::ReadDouble(v))
            out = *d;
    } else if constexpr (IsQList<T>::value) {
        if (const auto *a = v.if_array()) {
            out.clear();
            out.reserve(qsizetype(a->size()));
            for (const auto &e : *a) {
                typename IsQList<T>::element item{};
                ReadValue(e, item);
                out.push_back(std::move(item));
            }
        }
    } else if constexpr (std::is_same_v<T, AnyValue>) {
    } else if constexpr (DescribedRecord<T>) {
        if (const auto *o = v.if_object())
            ReadRecord(*o, out);
    } else {
        static_assert(sizeof(T) == 0, "field type not supported by the record reader");
    }
}

template <class T> boost::json::value WriteValue(const T &in, const WriteOptions &opt = {});

template <DescribedRecord T> boost::json::object WriteRecord(const T &in, const WriteOptions &opt = {})
{
    boost::json::object obj;
    using Members = boost::describe::describe_members<T, boost::describe::mod_public>;
    boost::mp11::mp_for_each<Members>([&](auto D) {
        using Field = std::remove_cvref_t<decltype(in.*D.pointer)>;
        if constexpr (!std::is_same_v<Field, AnyValue>)
            obj.emplace(D.name, WriteValue(in.*D.pointer, opt));
    });
    return obj;
}

template <class T> boost::json::value WriteValue(const T &in, const WriteOptions &opt)
{
    if constexpr (std::is_same_v<T, QString>) {
        if (in.isEmpty() && opt.emptyTextAsNull)
            return nullptr;
        const QByteArray utf8 = in.toUtf8();
        return boost::json::string(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, double>) {
        return in;
    } else if constexpr (IsQList<T>::value) {
        boost::json::array a;
        a.reserve(std::size_t(in.size()));
        for (const auto &e : in)
            a.push_back(WriteValue(e, opt));
        return a;
    } else if constexpr (DescribedRecord<T>) {
        return WriteRecord(in, opt);
    } else {
        static_assert(sizeof(T) == 0, "field type not supported by the record writer");
    }
}

// Room for the parsed tree of one text while its records are read, freed at once: a few kilobytes on the stack, then
// blocks as a large text needs them.
struct ParseArena {
    unsigned char buffer[4096];
    boost::json::monotonic_resource resource{buffer, sizeof buffer};
};

// Parses text as one record. Returns false (and leaves out at its defaults) when the text is not JSON or not an object,
// or, with requiredObject, when the object has no member of that name that is an object.
template <DescribedRecord T> bool ParseRecord(QByteArrayView text, T &out, const char *requiredObject = nullptr)
{
    ParseArena arena;
    boost::system::error_code ec;
    const boost::json::value v =
        boost::json::parse(std::string_view(text.data(), std::size_t(text.size())), ec, &arena.resource);
    if (ec)
        return false;
    const auto *o = v.if_object();
    if (!o)
        return false;
    if (requiredObject) {
        const auto *member = o->if_contains(requiredObject);
        if (!member || !member->is_object())
            return false;
    }
    out = T{};
    ReadRecord(*o, out);
    return true;
}

template <DescribedRecord T> std::optional<T> ParseRecord(QByteArrayView text)
{
    T out{};
    if (!ParseRecord(text, out))
        return std::nullopt;
    return out;
}

template <DescribedRecord T> std::optional<T> ParseRecord(const QString &text)
{
    return ParseRecord<T>(QByteArrayView(text.toUtf8()));
}

namespace Detail {

// A decimal as the shortest text that reads back to the same value, always with a fraction or exponent ("72.0",
// "72.5", "1e+300"); a value that JSON cannot carry (infinite, not a number) as null.
inline void AppendDouble(QByteArray &out, double d)
{
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    if (ec != std::errc()) {
        out += "null";
        return;
    }
    const std::string_view text(buf, std::size_t(end - buf));
    out.append(text.data(), qsizetype(text.size()));
    if (text.find_first_of(".eE") == std::string_view::npos)
        out += ".0";
}

inline void AppendJson(QByteArray &out, const boost::json::value &v)
{
    switch (v.kind()) {
    case boost::json::kind::null:
        out += "null";
        break;
    case boost::json::kind::bool_:
        out += v.get_bool() ? "true" : "false";
        break;
    case boost::json::kind::int64:
        out += QByteArray::number(qlonglong(v.get_int64()));
        break;
    case boost::json::kind::uint64:
        out += QByteArray::number(qulonglong(v.get_uint64()));
        break;
    case boost::json::kind::double_:
        AppendDouble(out, v.get_double());
        break;
    case boost::json::kind::string: {
        const std::string s = boost::json::serialize(v.get_string());
        out.append(s.data(), qsizetype(s.size()));
        break;
    }
    case boost::json::kind::array: {
        out += '[';
        bool first = true;
        for (const auto &e : v.get_array()) {
            if (!first)
                out += ',';
            first = false;
            AppendJson(out, e);
        }
        out += ']';
        break;
    }
    case boost::json::kind::object: {
        out += '{';
        bool first = true;
        for (const auto &m : v.get_object()) {
            if (!first)
                out += ',';
            first = false;
            const std::string key = boost::json::serialize(boost::json::string_view(m.key()));
            out.append(key.data(), qsizetype(key.size()));
            out += ':';
            AppendJson(out, m.value());
        }
        out += '}';
        break;
    }
    }
}

}  // namespace Detail

// Compact JSON text; decimals in their shortest exact form (see Detail::AppendDouble).
inline QByteArray Serialize(const boost::json::value &v)
{
    QByteArray out;
    Detail::AppendJson(out, v);
    return out;
}

// The record as compact JSON text, fields in declared order.
template <DescribedRecord T> QByteArray ToJsonBytes(const T &in, const WriteOptions &opt = {})
{
    return Serialize(WriteRecord(in, opt));
}

template <DescribedRecord T> QString ToJsonString(const T &in, const WriteOptions &opt = {})
{
    return QString::fromUtf8(ToJsonBytes(in, opt));
}

}  // namespace Tobrin::Pelmora::RC::Web::Models
