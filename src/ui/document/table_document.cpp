/*
 * Moves a document between its file and the grid. Opening reads and converts into locals, then
 * hands the results to the grid and to the document's own members; saving writes straight from the
 * grid's model. Both finish by recording the file's absolute path, so the remembered name does not
 * depend on the working directory.
 */
#include "ui/document/table_document.h"

#include <exception>

#include "core/document/default_table.h"
#include "core/document/document_file.h"
#include "core/files/file_error.h"
#include "ui/table/table_view.h"

namespace trovane {

namespace {

std::filesystem::path Absolute(const std::filesystem::path& path) {
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    // If no absolute path can be formed, the path stays as given. Normalising works on the text
    // alone: "/a/b/../c.tvx" becomes "/a/c.tvx" without consulting the disk.
    return absolute.empty() ? path : absolute.lexically_normal();
}

}  // namespace

TableDocument::TableDocument(DocumentProfile& profile) : m_profile(profile) {}

void TableDocument::New() {
    m_pathName.clear();
    m_rows = DefaultTable();
}

void TableDocument::Open(const std::filesystem::path& path, TableView& grid) {
    const std::filesystem::path file = Absolute(path);
    DocumentContents contents;
    std::vector<GridRow> rows;
    try {
        contents = ReadDocumentFile(file);
        // The rows must be taken before the table is moved into the grid below.
        rows = contents.table.ToRows();
    } catch (const FileError&) {
        throw;
    } catch (const std::exception& e) {
        // Out of memory on a huge table: still a report that names the file.
        throw FileError(file, e.what());
    }
    GridModel& model = grid.Model();
    model.Table() = std::move(contents.table);
    model.SetFont(contents.font);
    m_rows = std::move(rows);
    m_para = std::move(contents.para);
    Remember(file);
}

void TableDocument::Save(const std::filesystem::path& path, const TableView& grid) {
    const std::filesystem::path file = Absolute(path);
    const GridModel& model = grid.Model();
    try {
        WriteDocumentFile(file, model.Table(), model.Font(), m_para);
    } catch (const FileError&) {
        throw;
    } catch (const std::exception& e) {
        throw FileError(file, e.what());
    }
    // Reached only after a successful write, so a failed save keeps the old name and save path.
    Remember(file);
}

// Sets both paths together; SetSavePath can later change the save path alone.
void TableDocument::Remember(const std::filesystem::path& path) {
    m_savePath = path;
    m_pathName = path;
    m_profile.SetOpenFile(path);
}

}  // namespace trovane
