#include "office/package/vml_text.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "office/package/xml_chars.h"

namespace trovane {

namespace {

constexpr bool IsNameStart(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || u >= 0x80;
}

constexpr bool IsNameEnd(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
}

// A byte that is not part of a UTF-8 character is read as a code no placeholder holds (a lone
// surrogate), so it matches nothing and stays as it was.
constexpr char32_t kStrayByte = 0xDC00;

// The UTF-8 character at pos and its length; a stray byte is one of its own.
std::pair<char32_t, std::size_t> Utf8At(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
        least = 0x10000;
    } else {
        return {kStrayByte | lead, 1};
    }
    if (pos + length > text.size()) {
        return {kStrayByte | lead, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            return {kStrayByte | lead, 1};
        }
        code = (code << 6) | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return {kStrayByte | lead, 1};
    }
    return {code, length};
}

// The reference at pos (which holds '&') and its length, or nothing when it is none of those
// decoded: HTML's other entities (&nbsp;) and a bare & are read as the characters they are.
std::pair<char32_t, std::size_t> ReferenceAt(std::string_view text, std::size_t pos) {
    const std::size_t semicolon = text.find(';', pos);
    if (semicolon == std::string_view::npos || semicolon - pos > 10) {
        return {0, 0};
    }
    const std::string_view name = text.substr(pos + 1, semicolon - pos - 1);
    const std::size_t length = semicolon + 1 - pos;
    for (const auto& [entity, code] : {std::pair<std::string_view, char32_t>{"amp", U'&'},
                                       {"lt", U'<'},
                                       {"gt", U'>'},
                                       {"quot", U'"'},
                                       {"apos", U'\''}}) {
        if (name == entity) {
            return {code, length};
        }
    }
    if (name.size() < 2 || name[0] != '#') {
        return {0, 0};
    }
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) {
        return {0, 0};
    }
    char32_t code = 0;
    for (const char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0) {
            return {0, 0};
        }
        code = code * (hex ? 16 : 10) + static_cast<char32_t>(digit);
        if (code > 0x10FFFF) {
            return {0, 0};
        }
    }
    return {code, length};
}

// Where the markup starting at pos ends (one past its last byte), or pos itself when the '<'
// there starts no markup and is read as text, as an HTML reader would.
std::size_t MarkupEnd(std::string_view vml, std::size_t pos) {
    const auto until = [&](std::size_t from, std::string_view close) {
        const std::size_t found = vml.find(close, from);
        return found == std::string_view::npos ? vml.size() : found + close.size();
    };
    const std::string_view rest = vml.substr(pos);
    if (rest.starts_with("<!--")) {
        return until(pos + 4, "-->");
    }
    if (rest.starts_with("<![CDATA[")) {
        return until(pos + 9, "]]>");
    }
    if (rest.starts_with("<?")) {
        return until(pos + 2, "?>");
    }
    if (rest.starts_with("<!")) {
        return until(pos + 2, ">");
    }
    const std::size_t nameAt = rest.starts_with("</") ? pos + 2 : pos + 1;
    if (nameAt >= vml.size() || !IsNameStart(vml[nameAt])) {
        return pos;
    }
    // A tag: '>' inside a quoted attribute value does not end it. A quote never closed leaves
    // the rest of the part as markup, where nothing is replaced.
    for (std::size_t at = nameAt; at < vml.size(); ++at) {
        const char c = vml[at];
        if (c == '>') {
            return at + 1;
        }
        if (c == '"' || c == '\'') {
            const std::size_t close = vml.find(c, at + 1);
            if (close == std::string_view::npos) {
                return vml.size();
            }
            at = close;
        }
    }
    return vml.size();
}

// The qualified name of the tag [begin, end), which starts "<name" or "</name".
std::string_view TagName(std::string_view vml, std::size_t begin, std::size_t end) {
    std::size_t at = begin + (vml[begin + 1] == '/' ? 2 : 1);
    const std::size_t nameBegin = at;
    while (at < end && !IsNameEnd(vml[at])) {
        ++at;
    }
    return vml.substr(nameBegin, at - nameBegin);
}

bool IsFormulaElement(std::string_view name) {
    const std::size_t colon = name.find(':');
    const std::string_view local = colon == std::string_view::npos ? name : name.substr(colon + 1);
    return local.starts_with("Fmla");
}

class VmlReplacer {
  public:
    VmlReplacer(std::string_view vml, std::u32string_view placeholder, std::string_view value)
        : m_vml(vml), m_placeholder(placeholder) {
        for (const char c : value) {
            if (c == '&') {
                m_value += "&amp;";
            } else if (c == '<') {
                m_value += "&lt;";
            } else if (c == '>') {
                m_value += "&gt;";
            } else {
                m_value += c;
            }
        }
    }

    XmlSplice Run() {
        std::size_t pos = 0;
        while (pos < m_vml.size()) {
            if (m_vml[pos] == '<') {
                const std::size_t end = MarkupEnd(m_vml, pos);
                if (end != pos) {
                    Flush();
                    Markup(pos, end);
                    pos = end;
                    continue;
                }
            }
            std::pair<char32_t, std::size_t> read{0, 0};
            if (m_vml[pos] == '&') {
                read = ReferenceAt(m_vml, pos);
            }
            if (read.second == 0) {
                read = Utf8At(m_vml, pos);
            }
            m_text.push_back({read.first, pos, pos + read.second});
            pos += read.second;
        }
        Flush();
        if (m_count == 0) {
            return {std::string(m_vml), 0};
        }
        return {ApplyXmlEdits(m_vml, std::move(m_edits)), m_count};
    }

  private:
    // A start or end tag of an x:Fmla* element begins or ends a stretch that is not searched.
    void Markup(std::size_t begin, std::size_t end) {
        const std::string_view rest = m_vml.substr(begin, end - begin);
        if (rest.starts_with("<!") || rest.starts_with("<?")) {
            return;
        }
        const std::string_view name = TagName(m_vml, begin, end);
        if (rest.starts_with("</")) {
            if (!m_formula.empty() && name == m_formula) {
                m_formula = {};
            }
        } else if (m_formula.empty() && IsFormulaElement(name) && !rest.ends_with("/>")) {
            m_formula = name;
        }
    }

    void Flush() {
        if (m_formula.empty() && !m_text.empty()) {
            std::u32string codes;
            codes.reserve(m_text.size());
            for (const XmlChar& c : m_text) {
                codes.push_back(c.code);
            }
            for (const std::size_t at : FindPlaceholder(codes, m_placeholder)) {
                m_edits.push_back(
                    {m_text[at].begin, m_text[at + m_placeholder.size() - 1].end, m_value});
                ++m_count;
            }
        }
        m_text.clear();
    }

    std::string_view m_vml;
    std::u32string_view m_placeholder;
    std::string m_value;
    std::vector<XmlChar> m_text;  // the character data since the last markup
    std::string_view m_formula;   // the x:Fmla* element open, whose text is skipped
    std::vector<XmlEdit> m_edits;
    int m_count = 0;
};

}  // namespace

XmlSplice ReplaceInVmlText(std::string_view vml, std::string_view placeholder,
                           std::string_view value) {
    const Result<std::u32string> wanted = XmlCharsOfUtf8(placeholder);
    if (!wanted || wanted.value().empty()) {
        return {std::string(vml), 0};
    }
    return VmlReplacer(vml, wanted.value(), value).Run();
}

}  // namespace trovane
