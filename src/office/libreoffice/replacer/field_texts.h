// The fields of a Writer document, whose shown text a replace-all does not reach: what a field
// shows comes from elsewhere. A field of the document's properties follows them (see
// DocumentProperties); any other field, and one whose text was fixed, is reported where it still
// shows a placeholder after the pair.
#pragma once

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/text/XTextField.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "core/office/office_engine.h"

namespace trovane::libreoffice {

class FieldTexts {
  public:
    // Reads what each field shows, once for the file. Throws css::uno::Exception.
    explicit FieldTexts(const css::uno::Reference<css::lang::XComponent>& document);

    // Each field that still shows needle. Throws css::uno::Exception.
    void Report(std::u16string_view needle, std::vector<OfficeProblem>& problems);

  private:
    struct Field {
        css::uno::Reference<css::text::XTextField> field;
        std::u16string shown;
    };

    std::vector<Field> m_fields;
};

}  // namespace trovane::libreoffice
