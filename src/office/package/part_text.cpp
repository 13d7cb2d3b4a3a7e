/*
 * Flattens XML into one UTF-16 string in a single forward pass over the lexer's tokens. Character
 * data and CDATA are appended with nothing between them, so text split over runs comes out
 * unbroken. Line feeds come from the ends of certain elements, from both sides of attribute
 * values, and from comments and processing instructions.
 */
#include "office/package/part_text.h"

#include "core/text/utf8_to_utf16.h"
#include "office/package/xml_chars.h"
#include "office/package/xml_lexer.h"
#include "office/package/xml_namespaces.h"

namespace trovane {

namespace {

// The elements that end a paragraph, a cell's string or a line, by local name in any vocabulary.
bool EndsALine(std::string_view local) {
    // A tab mark counts as a break too: a run "a", then <w:tab/>, then a run "b" gives "a", a line
    // feed and "b".
    return local == "p" || local == "h" || local == "si" || local == "is" || local == "br" ||
           local == "tab" || local == "cr" || local == "line-break" || local == "c" ||
           local == "f" || local == "v";
}

// A piece that fails to decode or convert is dropped whole, and the text around it stays.
void Append(std::u16string& text, std::string_view raw, XmlTextKind kind) {
    Result<std::string> decoded = DecodeXmlText(raw, kind);
    if (!decoded) {
        return;
    }
    Result<std::u16string> units = Utf8ToUtf16(decoded.value());
    if (units) {
        text += units.value();
    }
}

}  // namespace

std::u16string PartText(std::string_view xml) {
    std::u16string text;
    XmlLexer lexer(xml);
    while (true) {
        Result<const XmlToken*> next = lexer.Next();
        // An error and the end of input (a null token) both return what was gathered so far.
        if (!next || next.value() == nullptr) {
            return text;
        }
        const XmlToken& token = *next.value();
        switch (token.kind) {
            case XmlTokenKind::kStartTag:
                for (const XmlAttribute& attribute : token.attributes) {
                    // Breaks on both sides keep a value from joining the text before it or the
                    // next value: x="1" y="2" leaves an empty line between 1 and 2.
                    text += u'\n';
                    Append(text, attribute.value, XmlTextKind::kAttribute);
                    text += u'\n';
                }
                // An element such as <w:br/> has no separate end tag, so its break is added here.
                if (token.selfClosing && EndsALine(LocalOf(token.name))) {
                    text += u'\n';
                }
                break;
            case XmlTokenKind::kEndTag:
                if (EndsALine(LocalOf(token.name))) {
                    text += u'\n';
                }
                break;
            case XmlTokenKind::kText:
                Append(text, token.content, XmlTextKind::kCharacterData);
                break;
            case XmlTokenKind::kCData:
                Append(text, token.content, XmlTextKind::kCData);
                break;
            case XmlTokenKind::kComment:
            case XmlTokenKind::kProcessingInstruction:
                text += u'\n';
                break;
        }
    }
}

}  // namespace trovane
