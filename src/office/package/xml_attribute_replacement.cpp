/*
 * Rewrites chosen attribute values of an XML part by splicing bytes, so everything outside those
 * values stays as it was. ReplaceInAttributes checks placeholder and value for characters XML can
 * carry, then Replace walks the lexer's tokens, resolves names through a stack of namespace scopes
 * and collects one edit for each value that holds the placeholder. The edits are applied together
 * at the end, so the offsets gathered on the way all refer to the unedited input. The target lists
 * at the bottom are built on first use and decide which attributes a caller touches.
 */
#include "office/package/xml_attribute_replacement.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "office/package/xml_chars.h"
#include "office/package/xml_lexer.h"
#include "office/package/xml_match.h"

namespace trovane {

namespace {

// Builds the full product of the three lists: two URIs, one element and three attributes give six
// targets. Elements that take different attributes therefore need separate calls.
std::vector<XmlAttributeTarget> Targets(std::initializer_list<std::string_view> uris,
                                        std::initializer_list<std::string_view> elements,
                                        std::initializer_list<XmlName> attributes) {
    std::vector<XmlAttributeTarget> targets;
    for (const std::string_view uri : uris) {
        for (const std::string_view element : elements) {
            for (const XmlName& attribute : attributes) {
                targets.push_back({{uri, element}, attribute});
            }
        }
    }
    return targets;
}

std::string Utf8Of(const std::vector<XmlChar>& chars) {
    std::string text;
    for (const XmlChar& c : chars) {
        AppendUtf8(text, c.code);
    }
    return text;
}

// One pass over the part. Any lexer or decoding error ends it with no partial result, since edits
// are only collected until the loop is done.
Result<XmlAttributeSplice> Replace(std::string_view xml,
                                   const std::vector<XmlAttributeTarget>& targets,
                                   std::u32string_view placeholder, std::u32string_view value) {
    XmlAttributeSplice splice;
    std::vector<XmlEdit> edits;
    XmlNamespaces namespaces;
    XmlLexer lexer(xml);
    std::vector<XmlChar> chars;
    std::u32string codes;
    while (true) {
        Result<const XmlToken*> next = lexer.Next();
        if (!next) {
            return next.error();
        }
        const XmlToken* token = next.value();
        if (token == nullptr) {
            break;
        }
        if (token->kind == XmlTokenKind::kEndTag) {
            namespaces.Close();
        }
        if (token->kind != XmlTokenKind::kStartTag) {
            continue;
        }
        // The scope opens before any name is resolved, because a namespace declared on an element
        // applies to that element's own name and attributes too.
        namespaces.Open(*token);
        const XmlName element = namespaces.Element(token->name);
        for (const XmlAttribute& attribute : token->attributes) {
            const XmlName name = namespaces.Attribute(attribute.name);
            const bool wanted =
                std::any_of(targets.begin(), targets.end(), [&](const XmlAttributeTarget& target) {
                    return target.element == element && target.attribute == name;
                });
            if (!wanted) {
                continue;
            }
            chars.clear();
            // Only wanted values are decoded. Passing valueBegin as the base makes each
            // character's begin and end an offset into xml, which the copying below relies on.
            if (Result<void> decoded = DecodeXmlChars(attribute.value, attribute.valueBegin,
                                                      XmlTextKind::kAttribute, chars);
                !decoded) {
                return decoded.error();
            }
            codes.clear();
            for (const XmlChar& c : chars) {
                codes += c.code;
            }
            // codes holds exactly one entry per entry of chars, so an index found here is also an
            // index into chars.
            const std::vector<std::size_t> found = FindPlaceholder(codes, placeholder);
            if (found.empty()) {
                continue;
            }
            std::string bytes;
            std::u32string after;
            std::size_t next = 0;
            // Builds the new value twice: bytes as written in the part, after as plain characters.
            // With A&amp;{x}B, placeholder {x} and value &, the match starts at 2. A and &amp; are
            // copied from the source, the value is added as &amp;, next becomes 5 and the loop
            // below adds B. bytes is then A&amp;&amp;B and after is A&&B.
            for (const std::size_t start : found) {
                for (; next < start; ++next) {
                    // Copying the source bytes rather than escaping the character again keeps the
                    // spelling of untouched references, such as &#38; for an ampersand.
                    bytes.append(xml, chars[next].begin, chars[next].end - chars[next].begin);
                    after += chars[next].code;
                }
                for (const char32_t c : value) {
                    AppendEscapedAttribute(bytes, c);
                }
                after += value;
                next = start + placeholder.size();
            }
            for (; next < chars.size(); ++next) {
                bytes.append(xml, chars[next].begin, chars[next].end - chars[next].begin);
                after += chars[next].code;
            }
            // The edit covers what stands between the quotes. Tokens and attributes are visited in
            // document order, so the edits come out sorted and do not overlap.
            edits.push_back({attribute.valueBegin, attribute.valueBegin + attribute.value.size(),
                             std::move(bytes)});
            XmlAttributeChange change{Utf8Of(chars), {}};
            for (const char32_t c : after) {
                AppendUtf8(change.after, c);
            }
            // Recorded for each value with a match, even when before and after turn out equal, as
            // when the value is the placeholder itself. count adds up occurrences, so it can
            // exceed the number of changes.
            splice.changes.push_back(std::move(change));
            splice.count += static_cast<int>(found.size());
        }
        // The lexer returns no end tag for a self-closing element, so its scope must be closed
        // here or it would leak into the elements that follow.
        if (token->selfClosing) {
            namespaces.Close();
        }
    }
    splice.xml = splice.count == 0 ? std::string(xml) : ApplyXmlEdits(xml, std::move(edits));
    return splice;
}

// Names are compared by URI, not by prefix. The Strict constants are the URIs that the strict form
// of Office Open XML declares for the same vocabularies, so both have to be listed for a part of
// either form to match.
constexpr std::string_view kPresentation =
    "http://schemas.openxmlformats.org/presentationml/2006/main";
constexpr std::string_view kPresentationStrict = "http://purl.oclc.org/ooxml/presentationml/main";
constexpr std::string_view kSheetDrawing =
    "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing";
constexpr std::string_view kSheetDrawingStrict =
    "http://purl.oclc.org/ooxml/drawingml/spreadsheetDrawing";
constexpr std::string_view kPicture = "http://schemas.openxmlformats.org/drawingml/2006/picture";
constexpr std::string_view kPictureStrict = "http://purl.oclc.org/ooxml/drawingml/picture";
constexpr std::string_view kChartDrawing =
    "http://schemas.openxmlformats.org/drawingml/2006/chartDrawing";
constexpr std::string_view kChartDrawingStrict =
    "http://purl.oclc.org/ooxml/drawingml/chartDrawing";
constexpr std::string_view kWordDrawing =
    "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
constexpr std::string_view kWordDrawingStrict =
    "http://purl.oclc.org/ooxml/drawingml/wordprocessingDrawing";
constexpr std::string_view kWordShape =
    "http://schemas.microsoft.com/office/word/2010/wordprocessingShape";
constexpr std::string_view kWordGroup =
    "http://schemas.microsoft.com/office/word/2010/wordprocessingGroup";
constexpr std::string_view kDiagramDrawing =
    "http://schemas.microsoft.com/office/drawing/2008/diagram";

}  // namespace

Result<XmlAttributeSplice> ReplaceInAttributes(std::string_view xml,
                                               const std::vector<XmlAttributeTarget>& targets,
                                               std::string_view placeholder,
                                               std::string_view value) {
    // This return comes before xml is read at all, so a malformed part is not reported on this
    // path.
    Result<std::u32string> wanted = XmlCharsOfUtf8(placeholder);
    if (!wanted) {
        return XmlAttributeSplice{std::string(xml), 0, {}};  // no XML text holds it
    }
    Result<std::u32string> written = XmlCharsOfUtf8(value);
    if (!written) {
        // An unwritable value matters only if it would be written. This trial run with an empty
        // value finds out: with no match its result is the unchanged input and is returned as it
        // is, otherwise the value's error is reported, or the part's own if the run failed.
        Result<XmlAttributeSplice> probe = Replace(xml, targets, wanted.value(), U"");
        if (probe && probe.value().count == 0) {
            return probe;
        }
        return probe ? written.error() : probe.error();
    }
    return Replace(xml, targets, wanted.value(), written.value());
}

const std::vector<XmlAttributeTarget>& OoxmlShapeNameAttributes() {
    static const std::vector<XmlAttributeTarget> targets = [] {
        // A named list keeps its backing array alive until the lambda returns, so both calls below
        // can read it. The empty URI stands for an attribute without a prefix, which belongs to no
        // namespace even where a default one is declared.
        const std::initializer_list<XmlName> attributes = {
            {{}, "name"}, {{}, "descr"}, {{}, "title"}};
        std::vector<XmlAttributeTarget> all =
            Targets({kPresentation, kPresentationStrict, kSheetDrawing, kSheetDrawingStrict,
                     kPicture, kPictureStrict, kChartDrawing, kChartDrawingStrict, kWordShape,
                     kWordGroup, kDiagramDrawing, xml_ns::kDrawing, xml_ns::kDrawingStrict},
                    {"cNvPr"}, attributes);
        // Kept apart from the call above so that docPr is paired only with the two Word drawing
        // URIs. The lists add up to 39 and 6 targets.
        const std::vector<XmlAttributeTarget> word =
            Targets({kWordDrawing, kWordDrawingStrict}, {"docPr"}, attributes);
        all.insert(all.end(), word.begin(), word.end());
        return all;
    }();
    return targets;
}

const std::vector<XmlAttributeTarget>& WorkbookSheetNameAttributes() {
    static const std::vector<XmlAttributeTarget> targets =
        Targets({xml_ns::kSheet, xml_ns::kSheetStrict}, {"sheet"}, {{{}, "name"}});
    return targets;
}

const std::vector<XmlAttributeTarget>& OpenDocumentNameAttributes() {
    static const std::vector<XmlAttributeTarget> targets = [] {
        // OpenDocument attributes carry a prefix, so their names need a namespace URI as well. The
        // two calls keep table paired with the table name and the drawn elements with the draw
        // name.
        std::vector<XmlAttributeTarget> all =
            Targets({xml_ns::kOdfTable}, {"table"}, {{xml_ns::kOdfTable, "name"}});
        const std::vector<XmlAttributeTarget> drawn = Targets(
            {xml_ns::kOdfDraw},
            {"frame", "custom-shape", "rect", "ellipse", "circle", "line", "polyline", "polygon",
             "regular-polygon", "path", "connector", "caption", "measure", "g", "page"},
            {{xml_ns::kOdfDraw, "name"}});
        all.insert(all.end(), drawn.begin(), drawn.end());
        return all;
    }();
    return targets;
}

}  // namespace trovane
