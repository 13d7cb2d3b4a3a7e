/*
 * Keeps one plain text file in memory for replacing, counting and listing; only StoreAndClose
 * writes to disk.
 */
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
        // Returned as a successful outcome with count 0 and the reason beside the placeholder, not
        // as an Error.
        return ReplaceOutcome{0,
                              {{shown ? shown.value() : std::string(), replaced.error().Text()}}};
    }
    return ReplaceOutcome{replaced.value(), {}};
}

Result<std::int64_t> TextOfficeFile::Count(std::u16string_view text) {
    // Replace counts the occurrences; on a copy, a value equal to them changes nothing.
    TextFileText copy = m_text;
    // In CP932 a match on a duplicate code can be written back as the other code; the copy keeps
    // m_text out of that.
    Result<int> found = copy.Replace(text, text);
    if (!found) {
        return found.error();
    }
    return found.value();
}

Result<std::vector<std::u16string>> TextOfficeFile::MarkedTexts(const PlaceholderMarks& marks) {
    Result<std::u16string> text = m_text.Decoded();
    if (!text) {
        return text.error();
    }
    // Qualified because the member of the same name hides the namespace's function here.
    return trovane::MarkedTexts(text.value(), marks);
}

Result<std::filesystem::path> TextOfficeFile::StoreAndClose() {
    if (Result<void> written = m_stored.Write(m_text.Bytes()); !written) {
        return written.error();
    }
    // Place the file before destroying this object, which frees the path for the next file of that
    // extension.
    return m_stored.Path();
}

}  // namespace trovane
