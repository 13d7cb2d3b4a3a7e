/*
 * Remembers what each field of a document shows and reports the fields that still show a
 * placeholder once a pair has been replaced. Nothing is edited here. Report must run after the
 * document's properties are replaced, as DocumentReplacer does, or a field that is about to follow
 * its property would be reported.
 */
#include "office/libreoffice/replacer/field_texts.h"

#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/text/XTextFieldsSupplier.hpp>

#include "office/libreoffice/replacer/literal_text.h"
#include "office/libreoffice/uno_strings.h"
#include "texts.h"

namespace trovane::libreoffice {

namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

}  // namespace

FieldTexts::FieldTexts(const Reference<css::lang::XComponent>& document) {
    const Reference<css::container::XEnumeration> fields =
        Reference<css::text::XTextFieldsSupplier>(document, UNO_QUERY_THROW)
            ->getTextFields()
            ->createEnumeration();
    while (fields->hasMoreElements()) {
        const Reference<css::text::XTextField> field(fields->nextElement(), UNO_QUERY);
        if (!field.is()) {
            continue;
        }
        // false asks for the text the field shows, true would give its command.
        std::u16string shown = ToU16(field->getPresentation(false));
        if (!shown.empty()) {
            m_fields.push_back({field, std::move(shown)});
        }
    }
}

void FieldTexts::Report(std::u16string_view needle, std::vector<OfficeProblem>& problems) {
    for (Field& field : m_fields) {
        // The remembered text is a cheap first test, so LibreOffice is asked again only for a
        // field that held the placeholder.
        if (FindOccurrences(field.shown, needle).empty()) {
            continue;
        }
        // What a field shows may have changed with what it shows: a property of the document, a
        // heading it refers to.
        field.shown = ToU16(field.field->getPresentation(false));
        // A title field that showed {x} and now shows the value passes this second test
        // unreported.
        if (!FindOccurrences(field.shown, needle).empty()) {
            problems.push_back(
                {texts::kOfficeField,
                 std::string(texts::kOfficeInField).append(ToUtf8(ToOUString(field.shown)))});
        }
    }
}

}  // namespace trovane::libreoffice
