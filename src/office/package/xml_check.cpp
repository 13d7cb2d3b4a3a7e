#include "office/package/xml_check.h"

#include <libxml/parser.h>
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

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct ContextFree {
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};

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
    if (xml.size() > static_cast<std::size_t>(INT_MAX)) {
        return Error(package_texts::kXmlNotWellFormed);
    }
    std::unique_ptr<xmlParserCtxt, ContextFree> context(xmlNewParserCtxt());
    if (!context) {
        return Error(package_texts::kXmlNotWellFormed);
    }
    // No DTD can be there by now, so lifting libxml2's size and depth limits (XML_PARSE_HUGE)
    // opens no door to entity expansion; deep tables and long texts are ordinary in documents.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE;
    std::unique_ptr<xmlDoc, DocFree> doc(xmlCtxtReadMemory(
        context.get(), xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8", options));
    if (!doc || !context->wellFormed) {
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
    if (doc->intSubset != nullptr || doc->extSubset != nullptr) {
        return Error(package_texts::kXmlDoctype);
    }
    return {};
}

}  // namespace trovane
