// The .tvx reader: whatever loads, stored and loaded again, gives the same table, font and
// parameter text, and storing that again gives the same bytes (the store is the reader's fixed
// point; the file itself may differ: long string prefixes, bytes after the parameter record, a
// face name past its NUL).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/document/archive.h"
#include "core/document/document_file.h"
#include "fuzz_check.h"

using namespace trovane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<DocumentContents> loaded;
    try {
        loaded = LoadDocument(fuzz::AsText(data, size));
    } catch (const ArchiveError& e) {
        FUZZ_CHECK(e.offset() <= size);
        return 0;
    }
    FUZZ_CHECK(loaded->table.RowCount() > 0);

    const std::string stored = StoreDocument(loaded->table, loaded->font, loaded->para);
    try {
        const DocumentContents again = LoadDocument(stored);
        FUZZ_CHECK(again.table == loaded->table);
        FUZZ_CHECK(again.font == loaded->font);
        FUZZ_CHECK(again.para == loaded->para);
        FUZZ_CHECK(StoreDocument(again.table, again.font, again.para) == stored);
    } catch (const std::exception& e) {
        FUZZ_UNEXPECTED(e);
    }
    return 0;
}
