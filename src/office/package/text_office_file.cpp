#include "office/package/text_office_file.h"

#include <utility>

#include "core/text/utf16_to_utf8.h"

namespace trovane {

TextOfficeFile::TextOfficeFile(TextFileText text, StoredFile stored)
    : m_text(std::move(text)), m_stored(std::move(stored)) {}

TextOfficeFile::~TextOfficeFile() = default;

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
    if (Result<void> written = m_stored.Write(m_text.Bytes()); !written) {
        return written.error();
    }
    return m_stored.Path();
}

}  // namespace trovane
