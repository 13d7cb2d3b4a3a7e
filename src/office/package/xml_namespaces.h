// Element and attribute names by namespace: documents from other producers bind other prefixes
// (or the default namespace) to the same URIs, so names are compared by URI and local name.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "office/package/xml_lexer.h"

namespace trovane {

struct XmlName {
    std::string_view uri;  // empty for an attribute without prefix
    std::string_view local;

    friend bool operator==(const XmlName&, const XmlName&) = default;
};

namespace xml_ns {

inline constexpr std::string_view kXml = "http://www.w3.org/XML/1998/namespace";
// Office Open XML, transitional and strict.
inline constexpr std::string_view kWord =
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr std::string_view kWordStrict = "http://purl.oclc.org/ooxml/wordprocessingml/main";
inline constexpr std::string_view kDrawing =
    "http://schemas.openxmlformats.org/drawingml/2006/main";
inline constexpr std::string_view kDrawingStrict = "http://purl.oclc.org/ooxml/drawingml/main";
inline constexpr std::string_view kSheet =
    "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr std::string_view kSheetStrict = "http://purl.oclc.org/ooxml/spreadsheetml/main";
// OpenDocument.
inline constexpr std::string_view kOdfText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
inline constexpr std::string_view kOdfTable = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
inline constexpr std::string_view kOdfDraw = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";
inline constexpr std::string_view kOdfMeta = "urn:oasis:names:tc:opendocument:xmlns:meta:1.0";
// Document properties.
inline constexpr std::string_view kDublinCore = "http://purl.org/dc/elements/1.1/";
inline constexpr std::string_view kCoreProperties =
    "http://schemas.openxmlformats.org/package/2006/metadata/core-properties";
inline constexpr std::string_view kExtendedProperties =
    "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties";
inline constexpr std::string_view kExtendedPropertiesStrict =
    "http://purl.oclc.org/ooxml/officeDocument/extendedProperties";
inline constexpr std::string_view kCustomProperties =
    "http://schemas.openxmlformats.org/officeDocument/2006/custom-properties";
inline constexpr std::string_view kCustomPropertiesStrict =
    "http://purl.oclc.org/ooxml/officeDocument/customProperties";
inline constexpr std::string_view kDocPropsVTypes =
    "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes";
inline constexpr std::string_view kDocPropsVTypesStrict =
    "http://purl.oclc.org/ooxml/officeDocument/docPropsVTypes";

}  // namespace xml_ns

// The prefixes in scope while walking a part's tokens: Open for every start tag (a self-closing
// one too), Close for every end tag and after a self-closing start tag. Prefixes and URIs are
// views into the part's bytes, which must outlive the walk (a part declares the same dozens of
// namespaces on its root, and is walked once for each placeholder).
class XmlNamespaces {
  public:
    void Open(const XmlToken& startTag);
    void Close();

    // The URI bound to prefix, empty when none is ("xml" is always bound).
    std::string_view UriOf(std::string_view prefix) const;
    // An element's name: without prefix it is in the default namespace.
    XmlName Element(std::string_view qualified) const;
    // An attribute's name: without prefix it is in no namespace.
    XmlName Attribute(std::string_view qualified) const;

  private:
    struct Binding {
        std::string_view prefix;  // empty for the default namespace
        std::string_view uri;
    };
    std::vector<Binding> m_bindings;
    // URIs written with references, decoded; a deque keeps each one where the views point.
    std::deque<std::string> m_decoded;
    std::vector<std::size_t> m_levels;  // m_bindings' size before each open element's own
};

// The prefix of a qualified name ("w" of "w:t"), empty when it has none.
std::string_view PrefixOf(std::string_view qualified);
std::string_view LocalOf(std::string_view qualified);

}  // namespace trovane
