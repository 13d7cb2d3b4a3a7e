/*
 * Cuts an XML text into tokens, one for each call of Next, while checking that tags nest and that
 * there is a single root. Next reads text itself and passes anything starting with < to
 * ReadMarkup, which tells the kinds apart and leaves tags to ReadStartTag and ReadEndTag. Names
 * and contents are views into the input, and the one m_token is reused, so a caller must take what
 * it needs before calling Next again. m_pos advances only when a token is complete, and m_open
 * holds the names of the open elements.
 */
#include "office/package/xml_lexer.h"

#include <algorithm>

#include "core/text/ascii_case.h"

#include "package_texts.h"

namespace trovane {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

constexpr bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsAllSpace(std::string_view text) {
    for (const char c : text) {
        if (!IsSpace(c)) {
            return false;
        }
    }
    return true;
}

// True when the XML declaration names no encoding (UTF-8 then) or UTF-8 in any case.
bool DeclaresUtf8(std::string_view declaration) {
    const std::size_t key = declaration.find("encoding");
    if (key == std::string_view::npos) {
        return true;
    }
    // The value ends at the same kind of quote that opened it. A declaration that mentions an
    // encoding without a complete quoted value counts as not UTF-8.
    std::size_t pos = declaration.find_first_of("\"'", key);
    if (pos == std::string_view::npos) {
        return false;
    }
    const std::size_t close = declaration.find(declaration[pos], pos + 1);
    if (close == std::string_view::npos) {
        return false;
    }
    const std::string_view name = declaration.substr(pos + 1, close - pos - 1);
    return EqualsIgnoringAsciiCase(name, "utf-8") || EqualsIgnoringAsciiCase(name, "utf8");
}

}  // namespace

XmlLexer::XmlLexer(std::string_view xml) : m_xml(xml) {
    // The mark is skipped but not cut off, so offsets still count from the first byte of the
    // input.
    if (m_xml.starts_with(kBom)) {
        m_pos = kBom.size();
    }
}

Result<const XmlToken*> XmlLexer::Fail(std::size_t offset) const {
    return Error::At(package_texts::kXmlNotWellFormed, offset);
}

std::size_t XmlLexer::SkipSpace(std::size_t pos) const {
    while (pos < m_xml.size() && IsSpace(m_xml[pos])) {
        ++pos;
    }
    return pos;
}

// Stops at delimiters without checking that the characters are legal in a name. An empty name
// gives back pos itself, which ReadStartTag takes as a fault. The ? ends the target of an
// instruction such as <?xml?>.
std::size_t XmlLexer::NameEnd(std::size_t pos) const {
    while (pos < m_xml.size()) {
        const char c = m_xml[pos];
        if (IsSpace(c) || c == '/' || c == '>' || c == '=' || c == '<' || c == '"' || c == '\'' ||
            c == '?') {
            break;
        }
        ++pos;
    }
    return pos;
}

Result<const XmlToken*> XmlLexer::Next() {
    // An element leaves m_open one call late, so it still counts as open while its end tag or
    // self-closing tag is the current token. This must run before the end of input is tested, or a
    // finished root would look unclosed.
    if (m_closePending) {
        m_open.pop_back();
        m_closePending = false;
    }
    m_token.attributes.clear();
    m_token.selfClosing = false;
    m_token.name = {};
    m_token.content = {};
    if (m_pos >= m_xml.size()) {
        // The input may end only after a root was seen and closed, so empty input is an error. A
        // null token marks the regular end.
        if (!m_open.empty() || !m_rootSeen) {
            return Fail(m_xml.size());
        }
        return static_cast<const XmlToken*>(nullptr);
    }
    m_token.begin = m_pos;
    if (m_xml[m_pos] == '<') {
        return ReadMarkup();
    }
    // Without a further < find returns npos, which min turns into the end of the input.
    const std::size_t end = std::min(m_xml.find('<', m_pos), m_xml.size());
    m_token.kind = XmlTokenKind::kText;
    m_token.end = end;
    m_token.content = m_xml.substr(m_pos, end - m_pos);
    m_token.contentBegin = m_pos;
    // Outside the root element only white space may stand between markup.
    if (m_open.empty() && !IsAllSpace(m_token.content)) {
        return Fail(m_pos);
    }
    m_pos = end;
    return &m_token;
}

Result<const XmlToken*> XmlLexer::ReadMarkup() {
    const std::string_view rest = m_xml.substr(m_pos);
    // Reads a piece that runs up to a fixed closing mark. The search starts after the opening
    // mark, so the dashes of <!--> cannot serve as its end as well. When the mark is absent, token
    // and position stay untouched and the caller reports the fault.
    auto until = [&](XmlTokenKind kind, std::size_t open, std::string_view close) {
        const std::size_t found = rest.find(close, open);
        if (found == std::string_view::npos) {
            return false;
        }
        m_token.kind = kind;
        m_token.content = rest.substr(open, found - open);
        m_token.contentBegin = m_pos + open;
        m_token.end = m_pos + found + close.size();
        m_pos = m_token.end;
        return true;
    };
    if (rest.starts_with("<?")) {
        if (!until(XmlTokenKind::kProcessingInstruction, 2, "?>")) {
            return Fail(m_token.begin);
        }
        // content still includes this name, since it starts right after the <? mark.
        m_token.name =
            m_xml.substr(m_token.begin + 2, NameEnd(m_token.begin + 2) - m_token.begin - 2);
        if (m_token.name == "xml" && !DeclaresUtf8(m_token.content)) {
            return Error::At(package_texts::kXmlNotUtf8, m_token.begin);
        }
        return &m_token;
    }
    if (rest.starts_with("<!--")) {
        if (!until(XmlTokenKind::kComment, 4, "-->")) {
            return Fail(m_token.begin);
        }
        return &m_token;
    }
    if (rest.starts_with("<![CDATA[")) {
        // m_open is tested first because character data, in a CDATA section too, may stand only
        // inside the root.
        if (m_open.empty() || !until(XmlTokenKind::kCData, 9, "]]>")) {
            return Fail(m_token.begin);
        }
        return &m_token;
    }
    // Has to come before the general <! test below, so that a document type gets its own cause,
    // which CheckProlog looks for.
    if (rest.starts_with("<!DOCTYPE")) {
        return Error::At(package_texts::kXmlDoctype, m_token.begin);
    }
    if (rest.starts_with("<!")) {
        return Fail(m_token.begin);
    }
    if (rest.starts_with("</")) {
        return ReadEndTag();
    }
    return ReadStartTag();
}

Result<const XmlToken*> XmlLexer::ReadStartTag() {
    // A start tag with nothing open after the root was seen would be a second root.
    if (m_open.empty() && m_rootSeen) {
        return Fail(m_pos);
    }
    std::size_t pos = m_pos + 1;
    const std::size_t nameEnd = NameEnd(pos);
    if (nameEnd == pos) {
        return Fail(m_pos);
    }
    m_token.kind = XmlTokenKind::kStartTag;
    m_token.name = m_xml.substr(pos, nameEnd - pos);
    pos = nameEnd;
    while (true) {
        const std::size_t spaced = SkipSpace(pos);
        if (spaced >= m_xml.size()) {
            return Fail(m_token.begin);
        }
        // The end of the tag is looked for before white space is demanded, so <a/> and <a > both
        // end here.
        if (m_xml[spaced] == '>' || m_xml.compare(spaced, 2, "/>") == 0) {
            m_token.selfClosing = m_xml[spaced] == '/';
            pos = spaced + (m_token.selfClosing ? 2 : 1);
            break;
        }
        if (spaced == pos) {  // an attribute must follow white space
            return Fail(pos);
        }
        const std::size_t attributeEnd = NameEnd(spaced);
        if (attributeEnd == spaced) {
            return Fail(spaced);
        }
        std::size_t at = SkipSpace(attributeEnd);
        if (at >= m_xml.size() || m_xml[at] != '=') {
            return Fail(at);
        }
        at = SkipSpace(at + 1);
        if (at >= m_xml.size() || (m_xml[at] != '"' && m_xml[at] != '\'')) {
            return Fail(at);
        }
        // Only the quote that opened the value closes it, so a > or the other kind of quote may
        // occur inside.
        const std::size_t close = m_xml.find(m_xml[at], at + 1);
        if (close == std::string_view::npos) {
            return Fail(at);
        }
        const std::string_view value = m_xml.substr(at + 1, close - at - 1);
        if (value.find('<') != std::string_view::npos) {
            return Fail(at);
        }
        // at + 1 is the offset of the value's first byte, on which replacements base their edits:
        // in <c name="x"> the quote is at 8 and the value begins at 9.
        m_token.attributes.push_back({m_xml.substr(spaced, attributeEnd - spaced), value, at + 1});
        pos = close + 1;
    }
    m_token.end = pos;
    m_pos = pos;
    m_rootSeen = true;
    // A self-closing element is pushed like any other and popped by the next call, so no end tag
    // token follows it.
    m_open.push_back(m_token.name);
    m_closePending = m_token.selfClosing;
    return &m_token;
}

Result<const XmlToken*> XmlLexer::ReadEndTag() {
    const std::size_t nameBegin = m_pos + 2;
    const std::size_t nameEnd = NameEnd(nameBegin);
    const std::size_t close = SkipSpace(nameEnd);
    const std::string_view name = m_xml.substr(nameBegin, nameEnd - nameBegin);
    // The bounds test guards the index and the empty test guards back(), so their order matters.
    // Names are compared as written, prefix included.
    if (close >= m_xml.size() || m_xml[close] != '>' || m_open.empty() || m_open.back() != name) {
        return Fail(m_pos);
    }
    m_token.kind = XmlTokenKind::kEndTag;
    m_token.name = name;
    m_token.end = close + 1;
    m_pos = close + 1;
    m_closePending = true;
    return &m_token;
}

}  // namespace trovane
