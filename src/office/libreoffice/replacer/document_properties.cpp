/*
 * Copies the text properties of a document into m_texts once, so that each pair is searched in
 * memory and only a property that holds the placeholder is written back. The constructor fills the
 * list, Replace edits one entry at a time, and Set passes the new text to the UNO call for its
 * kind. The list must stay in step with the document: the next pair is searched in it, and the
 * keywords are rebuilt from it.
 */
#include "office/libreoffice/replacer/document_properties.h"

#include <com/sun/star/beans/Property.hpp>
#include <com/sun/star/beans/XPropertySetInfo.hpp>
#include <com/sun/star/document/XDocumentPropertiesSupplier.hpp>

#include <algorithm>
#include <utility>

#include "office/libreoffice/replacer/literal_text.h"
#include "office/libreoffice/replacer/refusal.h"
#include "office/libreoffice/uno_strings.h"
#include "texts.h"

namespace trovane::libreoffice {

namespace {

using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY_THROW;

std::u16string Utf8ToU16(const char* text) {
    return ToU16(Utf8ToOUString(text));
}

}  // namespace

// m_userDefined is initialised from m_properties, so the class must keep declaring m_properties
// first.
DocumentProperties::DocumentProperties(const Reference<css::lang::XComponent>& document)
    : m_properties(Reference<css::document::XDocumentPropertiesSupplier>(document, UNO_QUERY_THROW)
                       ->getDocumentProperties()),
      m_userDefined(m_properties->getUserDefinedProperties(), UNO_QUERY_THROW) {
    m_texts.push_back(
        {Kind::kTitle, Utf8ToU16(texts::kOfficePropertyTitle), ToU16(m_properties->getTitle())});
    m_texts.push_back({Kind::kSubject, Utf8ToU16(texts::kOfficePropertySubject),
                       ToU16(m_properties->getSubject())});
    m_texts.push_back(
        {Kind::kAuthor, Utf8ToU16(texts::kOfficePropertyAuthor), ToU16(m_properties->getAuthor())});
    m_texts.push_back({Kind::kModifiedBy, Utf8ToU16(texts::kOfficePropertyModifiedBy),
                       ToU16(m_properties->getModifiedBy())});
    for (const rtl::OUString& keyword : m_properties->getKeywords()) {
        m_texts.push_back(
            {Kind::kKeyword, Utf8ToU16(texts::kOfficePropertyKeywords), ToU16(keyword)});
    }
    m_texts.push_back({Kind::kDescription, Utf8ToU16(texts::kOfficePropertyComments),
                       ToU16(m_properties->getDescription())});
    for (const css::beans::Property& property :
         m_userDefined->getPropertySetInfo()->getProperties()) {
        rtl::OUString text;
        // The extraction succeeds only for a string, so a user-defined number, date or yes/no
        // value stays out of the list.
        if (m_userDefined->getPropertyValue(property.Name) >>= text) {
            m_texts.push_back({Kind::kUserDefined, ToU16(property.Name), ToU16(text)});
        }
    }
    // An empty keyword dropped here is also left out when Set next writes the keywords.
    std::erase_if(m_texts, [](const Property& property) { return property.text.empty(); });
}

void DocumentProperties::Replace(std::u16string_view needle, std::u16string_view value,
                                 ReplaceOutcome& outcome) {
    for (Property& property : m_texts) {
        // The edit is made on a copy, so after a refusal property.text still says what the
        // document holds.
        std::u16string text = property.text;
        const int count = ReplaceOccurrences(text, needle, value);
        if (count == 0) {
            continue;
        }
        Step(outcome.problems, NamedText(texts::kOfficeDocumentProperties, property.name), [&] {
            // Set comes first: if it throws, neither the entry nor the count changes.
            Set(property, text);
            property.text = std::move(text);
            outcome.replaced += count;
        });
    }
}

// property must be an element of m_texts, not a copy, since the keyword case recognises it by its
// address.
void DocumentProperties::Set(const Property& property, const std::u16string& text) {
    const rtl::OUString string = ToOUString(text);
    switch (property.kind) {
        case Kind::kTitle:
            m_properties->setTitle(string);
            break;
        case Kind::kSubject:
            m_properties->setSubject(string);
            break;
        case Kind::kAuthor:
            m_properties->setAuthor(string);
            break;
        case Kind::kModifiedBy:
            m_properties->setModifiedBy(string);
            break;
        case Kind::kDescription:
            m_properties->setDescription(string);
            break;
        case Kind::kKeyword: {
            // The keywords go back all together, the others as last replaced.
            std::vector<rtl::OUString> keywords;
            for (const Property& other : m_texts) {
                if (other.kind == Kind::kKeyword) {
                    // property.text is still the old one here, so the new text comes from string.
                    // With the keywords a, {x}, c and {x} replaced by b, this writes a, b, c.
                    keywords.push_back(&other == &property ? string : ToOUString(other.text));
                }
            }
            Sequence<rtl::OUString> sequence(static_cast<sal_Int32>(keywords.size()));
            std::copy(keywords.begin(), keywords.end(), sequence.getArray());
            m_properties->setKeywords(sequence);
            break;
        }
        case Kind::kUserDefined:
            // Here name is the key of the property; for the other kinds it is only a label for the
            // user.
            m_userDefined->setPropertyValue(ToOUString(property.name), css::uno::Any(string));
            break;
    }
}

}  // namespace trovane::libreoffice
