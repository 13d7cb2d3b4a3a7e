#include "office/package/xml_check.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <memory>
#include <string>

#include "office/package/xml_lexer.h"
#include "package_texts.h"

namespace trovane {

namespace {

// Walks the prolog (declaration, comments, processing instructions) up to the root element: a
// document type declaration can only be there, and an encoding other than UTF-8 is named there.
Result<void> CheckProlog(std::string_view xml) {
    XmlLexer lexer(xml);
    while (true) {
        Result<const XmlToken*> token = lexer.Next();
        if (!token) {
            // Only refusals of the prolog's own count here; libxml2 words every other fault.
            const std::string& cause = token.error().cause();
            if (cause == package_texts::kXmlDoctype || cause == package_texts::kXmlNotUtf8) {
                return token.error();
            }
            return {};
        }
        if (token.value() == nullptr || token.value()->kind == XmlTokenKind::kStartTag) {
            return {};
        }
    }
}

struct ContextFree {
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};

// What the parse saw that is no fault of well-formedness but is refused all the same.
struct Seen {
    bool documentType = false;
};

void OnInternalSubset(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    auto* parser = static_cast<xmlParserCtxt*>(context);
    static_cast<Seen*>(parser->_private)->documentType = true;
}

}  // namespace

Result<void> CheckXmlPart(std::string_view xml) {
    if (Result<void> prolog = CheckProlog(xml); !prolog) {
        return prolog;
    }
    // A byte-order mark of UTF-16 or UTF-32 names another encoding without a declaration.
    if (xml.starts_with("\xFE\xFF") || xml.starts_with("\xFF\xFE") ||
        (xml.size() >= 2 && (xml[0] == '\0' || xml[1] == '\0'))) {
        return Error(package_texts::kXmlNotUtf8);
    }
    // libxml2 reads a buffer only up to its first NUL, which no XML text may hold: whatever
    // follows it would go unchecked.
    if (xml.find('\0') != std::string_view::npos) {
        return Error(package_texts::kXmlNotWellFormed);
    }
    if (xml.size() > static_cast<std::size_t>(INT_MAX)) {
        return Error(package_texts::kXmlNotWellFormed);
    }
    // Parsed for its well-formedness alone: no tree is built, and no callback but the one that
    // notes a document type.
    std::unique_ptr<xmlParserCtxt, ContextFree> context(
        xmlCreateMemoryParserCtxt(xml.data(), static_cast<int>(xml.size())));
    if (!context) {
        return Error(package_texts::kXmlNotWellFormed);
    }
    xmlSAXHandler handler{};
    handler.initialized = XML_SAX2_MAGIC;
    handler.internalSubset = OnInternalSubset;
    *context->sax = handler;
    Seen seen;
    context->_private = &seen;
    context->userData = context.get();
    // No DTD can be there by now, so lifting libxml2's size and depth limits (XML_PARSE_HUGE)
    // opens no door to entity expansion; deep tables and long texts are ordinary in documents.
    xmlCtxtUseOptions(context.get(),
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE);
    const int parsed = xmlParseDocument(context.get());
    if (parsed != 0 || !context->wellFormed) {
        const xmlError* error = xmlCtxtGetLastError(context.get());
        if (error == nullptr || error->message == nullptr) {
            return Error(package_texts::kXmlNotWellFormed);
        }
        std::string reason = error->message;
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) {
            reason.pop_back();
        }
        reason += " (line " + std::to_string(error->line) + ")";
        return Error::Because(package_texts::kXmlNotWellFormed, reason);
    }
    if (seen.documentType) {
        return Error(package_texts::kXmlDoctype);
    }
    return {};
}

}  // namespace trovane
