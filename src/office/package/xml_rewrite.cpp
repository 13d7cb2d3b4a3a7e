/*
 * Walks a part's tokens, passes chosen element texts or attribute values to a caller's function,
 * and splices the changed ones back into the original bytes. Both walks keep an XmlNamespaces in
 * step with the lexer, so targets match by URI and local name whatever prefix the part uses.
 * RewriteValue turns each selected value into at most one edit. The edits are collected and
 * applied after the last token, since their offsets refer to the unmodified input. An error from
 * the lexer, decoding or escaping ends the walk without a partial result.
 */
#include "office/package/xml_rewrite.h"

#include <algorithm>
#include <optional>

#include "office/package/xml_chars.h"
#include "office/package/xml_lexer.h"

namespace trovane {

namespace {

bool Contains(const std::vector<XmlName>& names, const XmlName& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The text escaped for where it goes; an Error for a character XML cannot carry.
Result<std::string> Escaped(std::string_view text, XmlTextKind kind) {
    const Result<std::u32string> chars = XmlCharsOfUtf8(text);
    if (!chars) {
        return chars.error();
    }
    std::string out;
    for (const char32_t c : chars.value()) {
        if (kind == XmlTextKind::kAttribute) {
            AppendEscapedAttribute(out, c);
        } else {
            AppendEscapedText(out, c);
        }
    }
    return out;
}

}  // namespace

Result<std::optional<XmlEdit>> RewriteValue(std::string_view raw, std::size_t begin,
                                            XmlTextKind kind, const TextRewriter& rewrite,
                                            int& count) {
    const Result<std::string> text = DecodeXmlText(raw, kind);
    if (!text) {
        return text.error();
    }
    TextRewrite result = rewrite(text.value());
    // The comparison is between decoded texts, so a value written as &#65; keeps that spelling
    // when rewrite returns "A". The result's count is dropped in that case.
    if (result.text == text.value()) {
        return std::optional<XmlEdit>();
    }
    Result<std::string> bytes = Escaped(result.text, kind);
    if (!bytes) {
        return bytes.error();
    }
    count += result.count;
    // The range covers the bytes as written, not the decoded length: a&amp;b at offset 10 takes up
    // [10, 17), though its text has 3 characters.
    return std::optional<XmlEdit>(XmlEdit{begin, begin + raw.size(), std::move(bytes.value())});
}

Result<XmlSplice> RewriteElementTexts(std::string_view xml, const std::vector<XmlName>& elements,
                                      const TextRewriter& rewrite) {
    XmlLexer lexer(xml);
    XmlNamespaces namespaces;
    std::vector<XmlEdit> edits;
    int count = 0;
    // The element being read and its one text, while nothing else has come inside it.
    bool inside = false;
    // Set once the element holds more than one plain text; the end tag then makes no edit.
    bool mixed = false;
    // A copy, because the lexer's token is valid only until the next call to Next, and the text is
    // used at the end tag.
    std::optional<XmlToken> text;
    while (true) {
        Result<const XmlToken*> next = lexer.Next();
        if (!next) {
            return next.error();
        }
        const XmlToken* token = next.value();
        if (token == nullptr) {
            break;
        }
        switch (token->kind) {
            case XmlTokenKind::kStartTag:
                // Must come before Element below: the tag may itself declare the prefix it uses.
                namespaces.Open(*token);
                if (inside) {
                    mixed = true;
                }
                // A target nested in another takes over the state, and its end tag clears inside.
                // In <f>a<f>b</f>c</f> only b reaches rewrite, and the outer element stays as it
                // was.
                if (Contains(elements, namespaces.Element(token->name)) && !token->selfClosing) {
                    inside = true;
                    mixed = false;
                    text.reset();
                }
                // No end tag will follow, so the scope opened above is closed here to keep the
                // levels balanced.
                if (token->selfClosing) {
                    namespaces.Close();
                }
                break;
            case XmlTokenKind::kEndTag:
                if (inside && Contains(elements, namespaces.Element(token->name))) {
                    // An element without character data has no text token, so rewrite is not
                    // called for it.
                    if (text && !mixed) {
                        Result<std::optional<XmlEdit>> edit =
                            RewriteValue(text->content, text->contentBegin,
                                         XmlTextKind::kCharacterData, rewrite, count);
                        if (!edit) {
                            return edit.error();
                        }
                        if (edit.value()) {
                            edits.push_back(std::move(*edit.value()));
                        }
                    }
                    inside = false;
                }
                // Comes after the name lookup above, which still needs the element's own
                // declarations.
                namespaces.Close();
                break;
            case XmlTokenKind::kText:
                if (inside) {
                    if (text) {
                        mixed = true;  // text broken by a comment: left alone
                    }
                    text = *token;
                }
                break;
            case XmlTokenKind::kCData:
            case XmlTokenKind::kComment:
            case XmlTokenKind::kProcessingInstruction:
                // A CDATA section, even as the element's sole content, leaves the element
                // unchanged.
                if (inside) {
                    mixed = true;
                }
                break;
        }
    }
    // Without edits the result is a plain copy of the input, byte for byte.
    return XmlSplice{edits.empty() ? std::string(xml) : ApplyXmlEdits(xml, std::move(edits)),
                     count};
}

Result<XmlSplice> RewriteAttributes(std::string_view xml,
                                    const std::vector<XmlAttributeTarget>& targets,
                                    const TextRewriter& rewrite) {
    XmlLexer lexer(xml);
    XmlNamespaces namespaces;
    std::vector<XmlEdit> edits;
    int count = 0;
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
            continue;
        }
        if (token->kind != XmlTokenKind::kStartTag) {
            continue;
        }
        // Opened before any name is resolved, because a declaration may come after the attributes
        // that use its prefix.
        namespaces.Open(*token);
        const XmlName element = namespaces.Element(token->name);
        for (const XmlAttribute& attribute : token->attributes) {
            const XmlName name = namespaces.Attribute(attribute.name);
            const bool targeted =
                std::any_of(targets.begin(), targets.end(), [&](const XmlAttributeTarget& target) {
                    // Both names must match; for an unprefixed attribute, the target's attribute
                    // URI has to be empty.
                    return target.element == element && target.attribute == name;
                });
            if (!targeted) {
                continue;
            }
            // Each targeted attribute gives its own edit, so one tag can add several; their ranges
            // cannot overlap because each covers just its own value.
            Result<std::optional<XmlEdit>> edit = RewriteValue(
                attribute.value, attribute.valueBegin, XmlTextKind::kAttribute, rewrite, count);
            if (!edit) {
                return edit.error();
            }
            if (edit.value()) {
                edits.push_back(std::move(*edit.value()));
            }
        }
        if (token->selfClosing) {
            namespaces.Close();
        }
    }
    return XmlSplice{edits.empty() ? std::string(xml) : ApplyXmlEdits(xml, std::move(edits)),
                     count};
}

}  // namespace trovane
