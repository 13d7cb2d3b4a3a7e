// A workbook or document open in LibreOffice: loaded and stored by the program, replaced by the
// engine's replacer inside soffice (see replacer_protocol.h), one call for each pair.
#pragma once

#include <com/sun/star/task/XJob.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "core/office/office_engine.h"
#include "office/libreoffice/engine_link.h"
#include "office/libreoffice/office_document.h"

namespace trovane::libreoffice {

class LibreOfficeFile : public OfficeFile {
  public:
    // Loads the file at source, under the name of target. Throws OfficeError when it cannot be
    // used.
    LibreOfficeFile(EngineLink& engine, OfficeFileKind kind, const std::filesystem::path& source,
                    const std::filesystem::path& target);

    Result<ReplaceOutcome> ReplaceText(std::u16string_view placeholder,
                                       std::u16string_view value) override;
    Result<std::filesystem::path> StoreAndClose() override;
    // The replacer replaces text by a text as long that differs (replaced by itself, a text the
    // replacer meets in two of its passes would count twice); the document, changed, is never
    // stored.
    Result<std::int64_t> Count(std::u16string_view text) override;
    // Found in the template file's bytes (placeholder_marks.h): the suite is not asked.
    Result<std::vector<std::u16string>> MarkedTexts(const PlaceholderMarks& marks) override;

  private:
    // Throws OfficeError, as the engine's parts do.
    ReplaceOutcome Replace(std::u16string_view placeholder, std::u16string_view value);

    OfficeDocument m_document;
    OfficeFileKind m_kind;
    std::filesystem::path m_source;
};

// A new replacer in soffice, or an empty reference when soffice has none.
css::uno::Reference<css::task::XJob> NewReplacer(const UnoSession& uno);

}  // namespace trovane::libreoffice
