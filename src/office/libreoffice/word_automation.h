// A document (.doc) open in LibreOffice Writer.
#pragma once

#include <com/sun/star/util/XReplaceDescriptor.hpp>
#include <com/sun/star/util/XReplaceable.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "office/libreoffice/engine_link.h"
#include "office/libreoffice/office_document.h"
#include "office/libreoffice/shape_replacement.h"
#include "office/office_engine.h"

namespace trovane::libreoffice {

class CWordAutomation : public OfficeFile {
  public:
    // Loads the document. Throws OfficeError when it cannot be loaded or is not a document.
    CWordAutomation(EngineLink& engine, const std::filesystem::path& path);

    // The body, every header and footer (first-page, left and right ones included) and the text
    // frames, in one replace-all; then each drawing shape's name and text.
    std::vector<OfficeProblem> ReplaceText(const std::string& placeholder,
                                           const std::string& value) override;

    void SaveAndClose() override { m_document.StoreAndClose(); }

    // One replace-all over what replaceable covers, with a descriptor of its own: the placeholder
    // as literal text, matched case-sensitively, every occurrence. Returns how many there were.
    static int ExecuteReplace(const css::uno::Reference<css::util::XReplaceable>& replaceable,
                              const css::uno::Reference<css::util::XReplaceDescriptor>& descriptor,
                              std::u16string_view placeholder, std::u16string_view value);

  private:
    OfficeDocument m_document;
    // Made once for the file: each costs calls into LibreOffice.
    css::uno::Reference<css::util::XReplaceable> m_replaceable;
    css::uno::Reference<css::util::XReplaceDescriptor> m_descriptor;
    std::optional<ShapeTexts> m_shapes;
};

}  // namespace trovane::libreoffice
