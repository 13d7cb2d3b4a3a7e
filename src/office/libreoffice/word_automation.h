// A document (.doc) open in LibreOffice Writer.
#pragma once

#include <com/sun/star/util/XReplaceable.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "office/libreoffice/engine_link.h"
#include "office/libreoffice/office_document.h"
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

    // One replace-all over what replaceable covers: the placeholder as literal text, matched
    // case-sensitively, every occurrence. Returns how many were replaced.
    static int ExecuteReplace(const css::uno::Reference<css::util::XReplaceable>& replaceable,
                              std::u16string_view placeholder, std::u16string_view value);

  private:
    OfficeDocument m_document;
};

}  // namespace trovane::libreoffice
