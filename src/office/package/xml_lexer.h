// A tokenizer for XML parts that keeps every byte where it was: each token gives its byte offsets
// in the input, so that an edit can splice new bytes into a copy and leave the rest as it was read.
// Names stay qualified (w:t); xml_namespaces.h resolves their prefixes.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/error/error.h"

namespace trovane {

enum class XmlTokenKind {
    kStartTag,  // also <a/>, with selfClosing set and no end tag to follow
    kEndTag,
    kText,   // character data, references undecoded (xml_chars.h decodes them)
    kCData,  // <![CDATA[...]]>, content the bytes inside
    kComment,
    kProcessingInstruction,  // also the XML declaration
};

struct XmlAttribute {
    std::string_view name;   // qualified, as written
    std::string_view value;  // as written between the quotes
    std::size_t valueBegin;  // offset of the value's first byte
};

struct XmlToken {
    XmlTokenKind kind = XmlTokenKind::kText;
    std::size_t begin = 0;  // the token's bytes [begin, end)
    std::size_t end = 0;
    std::string_view name;  // tags: the qualified name; processing instructions: the target
    std::vector<XmlAttribute> attributes;  // start tags
    bool selfClosing = false;
    std::string_view content;  // text and CDATA: the character data as written
    std::size_t contentBegin = 0;
};

// Reads the tokens of one XML part in order. It refuses a document type declaration, an XML
// declaration naming another encoding than UTF-8 (offsets are UTF-8 bytes), an end tag
// that closes another element than the one open, text or a second element outside the root, and
// tags that are cut short. It checks no more than it needs to stay in step (names are not
// checked for their characters); a part should have passed CheckXmlPart (xml_check.h) before.
class XmlLexer {
  public:
    explicit XmlLexer(std::string_view xml);

    // The next token, or nullptr after the last one; an Error, at its offset, where the bytes are
    // not XML. The token stays valid until the next call.
    Result<const XmlToken*> Next();

  private:
    Result<const XmlToken*> Fail(std::size_t offset) const;
    Result<const XmlToken*> ReadMarkup();
    Result<const XmlToken*> ReadStartTag();
    Result<const XmlToken*> ReadEndTag();
    std::size_t SkipSpace(std::size_t pos) const;
    std::size_t NameEnd(std::size_t pos) const;

    std::string_view m_xml;
    std::size_t m_pos = 0;
    bool m_rootSeen = false;
    bool m_closePending = false;  // the last token was a self-closing tag: its element ends now
    std::vector<std::string_view> m_open;
    XmlToken m_token;
};

}  // namespace trovane
