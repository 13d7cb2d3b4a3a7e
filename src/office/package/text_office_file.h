// A plain text file open in the package engine: its bytes in memory, replaced in its own encoding.
#pragma once

#include <filesystem>

#include "core/office/office_engine.h"
#include "office/package/stored_files.h"
#include "office/package/text_file_replacement.h"

namespace trovane {

class TextOfficeFile : public OfficeFile {
  public:
    // stored: where StoreAndClose writes the file, given back when the object goes.
    TextOfficeFile(TextFileText text, StoredFile stored);
    ~TextOfficeFile() override;

    Result<ReplaceOutcome> ReplaceText(std::u16string_view placeholder,
                                       std::u16string_view value) override;
    Result<std::filesystem::path> StoreAndClose() override;
    Result<std::int64_t> Count(std::u16string_view text) override;
    Result<std::vector<std::u16string>> MarkedTexts(const PlaceholderMarks& marks) override;

  private:
    TextFileText m_text;
    StoredFile m_stored;
};

}  // namespace trovane
