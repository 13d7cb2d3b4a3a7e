#include "core/document/document_file.h"

#include "core/document/archive.h"
#include "core/document/font_record.h"
#include "core/error/error.h"
#include "core/files/file_io.h"
#include "core/table/table_limits.h"
#include "texts.h"

namespace trovane {

std::string StoreDocument(const GridTable& table, const TableFont& font,
                          const CsvPathRecord& para) {
    ArchiveWriter archive;
    archive.Reserve(static_cast<std::size_t>(table.RowCount()) * table.ColCount() * 8 + 64);
    archive.WriteInt32(table.ColCount());
    archive.WriteInt32(table.RowCount());
    for (int r = 0; r < table.RowCount(); ++r) {
        for (const std::string& cell : table.Row(r)) {
            archive.WriteString(cell);
        }
    }
    WriteFontRecord(archive, font);
    para.Serialize(archive);
    // The reader wants a byte of the file for every row; rows without cells take none, so a
    // table without columns is followed by a zero byte per row, which the reader ignores.
    if (table.ColCount() == 0) {
        for (int r = 0; r < table.RowCount(); ++r) {
            archive.WriteByte(0);
        }
    }
    return archive.TakeBytes();
}

DocumentContents LoadDocument(std::string_view bytes) {
    ArchiveReader archive(bytes);
    const std::int32_t nCols = archive.ReadInt32();
    const std::size_t countsAt = archive.Offset();
    const std::int32_t nRows = archive.ReadInt32();
    if (nCols < 0 || nRows < 0) {
        throw ArchiveError(texts::kDocumentNegativeCount, countsAt);
    }
    if (nRows == 0) {
        throw ArchiveError(texts::kDocumentNoRows, countsAt);
    }
    // Every cell takes at least its one-byte prefix. Rows are held to the same bound even without
    // columns, so that no count can claim more memory than the file's size accounts for.
    const auto cells = static_cast<std::uint64_t>(nRows) * static_cast<std::uint64_t>(nCols);
    if (cells > archive.Remaining() || static_cast<std::uint64_t>(nRows) > archive.Remaining()) {
        throw ArchiveError(texts::kDocumentCountTooLarge, countsAt);
    }
    if (const Result<void> fits = CheckTableSize(nRows, nCols); !fits) {
        throw ArchiveError(fits.error().cause(), countsAt);
    }

    std::vector<GridRow> rows(nRows);
    for (GridRow& row : rows) {
        row.reserve(nCols);
        for (std::int32_t c = 0; c < nCols; ++c) {
            row.push_back(archive.ReadString());
        }
    }
    DocumentContents contents{GridTable::FromRows(nCols, std::move(rows)), TableFont(),
                              CsvPathRecord()};
    ReadFontRecord(archive, contents.font);
    contents.para.Serialize(archive);
    return contents;
}

Result<void> WriteDocumentFile(const std::filesystem::path& path, const GridTable& table,
                               const TableFont& font, const CsvPathRecord& para) {
    std::string bytes;
    try {
        bytes = StoreDocument(table, font, para);
    } catch (const std::length_error& e) {
        // A count beyond what the format holds.
        return Error(path, e.what());
    }
    return WriteFileAtomically(path, bytes);
}

Result<DocumentContents> ReadDocumentFile(const std::filesystem::path& path) {
    Result<std::string> bytes = ReadWholeFile(path);
    if (!bytes) {
        return bytes.error();
    }
    try {
        return LoadDocument(bytes.value());
    } catch (const ArchiveError& e) {
        // The reader stops at the first thing the bytes cannot be.
        return Error(path, e.what());
    }
}

}  // namespace trovane
