// The properties of a workbook or document that hold text for the user: title, subject, author,
// who saved it last, keywords, comments and the user-defined text properties. Excel and Word show
// them with the file, and a document's fields (DocInfo) show them in its text: those follow by
// themselves.
#pragma once

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/document/XDocumentProperties.hpp>
#include <com/sun/star/lang/XComponent.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "core/office/office_engine.h"

namespace trovane::libreoffice {

class DocumentProperties {
  public:
    // Reads them once for the file. Throws css::uno::Exception.
    explicit DocumentProperties(const css::uno::Reference<css::lang::XComponent>& document);

    // Replaces in each property that holds needle; each refused one becomes a problem.
    void Replace(std::u16string_view needle, std::u16string_view value, ReplaceOutcome& outcome);

  private:
    enum class Kind {
        kTitle,
        kSubject,
        kAuthor,
        kModifiedBy,
        kKeyword,
        kDescription,
        kUserDefined
    };
    struct Property {
        Kind kind;
        std::u16string name;  // what the user knows it by
        std::u16string text;
    };

    // Gives the property its new text.
    void Set(const Property& property, const std::u16string& text);

    css::uno::Reference<css::document::XDocumentProperties> m_properties;
    css::uno::Reference<css::beans::XPropertySet> m_userDefined;
    std::vector<Property> m_texts;  // those that hold text; the keywords in their order
};

}  // namespace trovane::libreoffice
