// A document (.doc) loaded in LibreOffice Writer, replaced from inside soffice.
#pragma once

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/util/XReplaceDescriptor.hpp>
#include <com/sun/star/util/XReplaceable.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "office/libreoffice/replacer/shape_replacement.h"
#include "office/office_engine.h"

namespace trovane::libreoffice {

class CWordAutomation {
  public:
    explicit CWordAutomation(const css::uno::Reference<css::lang::XComponent>& document)
        : m_document(document) {}

    // The body, every header and footer (first-page, left and right ones included) and the text
    // frames, in one replace-all; then each drawing shape's name and text. What LibreOffice
    // refuses is returned, and the rest is still replaced.
    std::vector<OfficeProblem> ReplaceText(std::u16string_view placeholder,
                                           std::u16string_view value);

    // One replace-all over what replaceable covers, with descriptor (made by replaceable, set to
    // match case-sensitively): the placeholder as literal text, every occurrence.
    static void ExecuteReplace(const css::uno::Reference<css::util::XReplaceable>& replaceable,
                               const css::uno::Reference<css::util::XReplaceDescriptor>& descriptor,
                               std::u16string_view placeholder, std::u16string_view value);

  private:
    css::uno::Reference<css::lang::XComponent> m_document;
    // Made once for the file.
    css::uno::Reference<css::util::XReplaceable> m_replaceable;
    css::uno::Reference<css::util::XReplaceDescriptor> m_descriptor;
    std::optional<ShapeTexts> m_shapes;
};

}  // namespace trovane::libreoffice
