// SPDX-License-Identifier: Apache-2.0
#include "web/JsonHelper.h"

#include "platform/Logging.h"

namespace Tobrin::Pelmora::RC::Web::Helpers::JsonDetail {

namespace {

// Turns JSON text into the element list that JsonHelper reads records from, and JSON values back
// into indented text. Reading goes through SkipLeadingBlank, the parser and then a check of the
// outer shape; writing recurses through WritePretty, which passes the level down and leaves
// scalars to Models::Serialize. No state is kept between calls.
void Indent(QByteArray &out, int level)
{
    out += '\n';
    out += QByteArray(level * 4, ' ');
}

void WritePretty(QByteArray &out, const boost::json::value &v, int level)
{
    if (const auto *o = v.if_object()) {
        if (o->empty()) {
            out += "{}";
            return;
        }
        out += '{';
        bool first = true;
        for (const auto &m : *o) {
            if (!first)
                out += ',';
            first = false;
            Indent(out, level + 1);
            // The key goes through the serializer as a JSON string to get its quotes and escapes;
            // a key holding a quote would otherwise break the output.
            out += Models::Serialize(boost::json::string(m.key()));
            out += ": ";
            WritePretty(out, m.value(), level + 1);
        }
        Indent(out, level);
        out += '}';
    } else if (const auto *a = v.if_array()) {
        if (a->empty()) {
            out += "[]";
            return;
        }
        out += '[';
        bool first = true;
        for (const auto &e : *a) {
            if (!first)
                out += ',';
            first = false;
            Indent(out, level + 1);
            WritePretty(out, e, level + 1);
        }
        Indent(out, level);
        out += ']';
    } else {
        out += Models::Serialize(v);
    }
}

}  // namespace

QByteArrayView SkipLeadingBlank(QByteArrayView text)
{
    // The mark is looked for once, before the blanks, so one that follows a space stays in the
    // text and makes the parse fail.
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    return text.sliced(i);
}

// The returned array still uses the memory behind storage. JsonHelper passes its local arena, so
// the elements must be read before that arena goes away.
std::optional<boost::json::array> Elements(QByteArrayView text, Shape shape, bool logShape,
                                           boost::json::storage_ptr storage)
{
    const QByteArrayView body = SkipLeadingBlank(text);
    boost::system::error_code ec;
    boost::json::value v = boost::json::parse(std::string_view(body.data(), std::size_t(body.size())), ec, storage);
    if (ec)
        return std::nullopt;

    // Built on the same storage as the parsed value, which lets the moves below take over the
    // memory instead of copying each element.
    boost::json::array elements(storage);
    if (shape == Shape::Envelope) {
        auto *o = v.if_object();
        if (!o)
            return std::nullopt;
        if (auto *items = o->if_contains("Items"); items && !items->is_null()) {
            auto *a = items->if_array();
            if (!a)
                return std::nullopt;
            elements = std::move(*a);
        }
    } else if (auto *a = v.if_array()) {
        if (logShape)
            qCDebug(Platform::lcWeb) << "Option1";
        elements = std::move(*a);
    } else {
        if (v.is_null())  // the text "null" is no element (a refused cloud login answers it)
            return std::nullopt;
        if (logShape)
            qCDebug(Platform::lcWeb) << "Option2";
        elements.push_back(std::move(v));
    }
    return elements;
}

QByteArray Pretty(const boost::json::value &v)
{
    QByteArray out;
    WritePretty(out, v, 0);
    return out;
}

}  // namespace Tobrin::Pelmora::RC::Web::Helpers::JsonDetail
