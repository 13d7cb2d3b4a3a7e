#include "office/package/text_office_file.h"

#include <system_error>
#include <utility>

#include "core/files/file_io.h"
#include "core/text/utf16_to_utf8.h"

namespace trovane {

TextOfficeFile::TextOfficeFile(TextFileText text, std::filesystem::path stored)
    : m_text(std::move(text)), m_stored(std::move(stored)) {}

TextOfficeFile::~TextOfficeFile() {
    std::error_code ignored;
    std::filesystem::remove(m_stored, ignored);
}

Result<ReplaceOutcome> TextOfficeFile::ReplaceText(std::u16string_view placeholder,
                                                   std::u16string_view value) {
    const Result<int> replaced = m_text.Replace(placeholder, value);
    if (!replaced) {
        // A value the file's encoding cannot hold leaves this placeholder; the others go on.
        const Result<std::string> shown = Utf16ToUtf8(placeholder);
        return ReplaceOutcome{0,
                              {{shown ? shown.value() : std::string(), replaced.error().Text()}}};
    }
    return ReplaceOutcome{replaced.value(), {}};
}

Result<std::filesystem::path> TextOfficeFile::StoreAndClose() {
    if (Result<void> written = WriteFileAtomically(m_stored, m_text.Bytes()); !written) {
        return written.error();
    }
    return m_stored;
}

}  // namespace trovane
