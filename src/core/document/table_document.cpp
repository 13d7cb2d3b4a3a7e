#include "core/document/table_document.h"

#include <exception>

#include "core/csv/csv_file.h"
#include "core/document/default_table.h"
#include "core/document/document_file.h"
#include "core/files/file_error.h"

namespace trovane {

namespace {

std::filesystem::path Absolute(const std::filesystem::path& path) {
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    return absolute.empty() ? path : absolute.lexically_normal();
}

}  // namespace

GridUpdate TableDocument::Change(const std::function<GridUpdate(GridModel&)>& command) {
    const GridUpdate update = command(m_model);
    Tell(update);
    return update;
}

GridUpdate TableDocument::CommitEdit(int listRow, int col, std::string text) {
    const GridUpdate update = m_model.CommitEdit(listRow, col, std::move(text));
    Tell(GridChange{update, listRow, col});
    return update;
}

void TableDocument::SetFont(const TableFont& font) {
    m_model.SetFont(font);
    Tell(GridUpdate::kFont);
}

bool TableDocument::SetRows(const std::vector<GridRow>& rows) {
    if (!m_model.CopyTableFrom(rows)) {
        return false;
    }
    Tell(GridUpdate::kRebuild);
    return true;
}

void TableDocument::New() {
    m_pathName.clear();
    m_model.CopyTableFrom(DefaultTable());
    m_model.TakeBaseline();
    Tell(GridUpdate::kFont);
}

void TableDocument::Open(const std::filesystem::path& path) {
    const std::filesystem::path file = Absolute(path);
    DocumentContents contents;
    try {
        contents = ReadDocumentFile(file);
    } catch (const FileError&) {
        throw;
    } catch (const std::exception& e) {
        // Out of memory on a huge table: still a report that names the file.
        throw FileError(file, e.what());
    }
    m_model.Table() = std::move(contents.table);
    m_model.SetFont(contents.font);
    m_model.TakeBaseline();
    m_csvPath = std::move(contents.para);
    Named(file);
    Tell(GridUpdate::kFont);
}

void TableDocument::Save(const std::filesystem::path& path) {
    const std::filesystem::path file = Absolute(path);
    try {
        WriteDocumentFile(file, m_model.Table(), m_model.Font(), m_csvPath);
    } catch (const FileError&) {
        throw;
    } catch (const std::exception& e) {
        throw FileError(file, e.what());
    }
    Named(file);
}

void TableDocument::ImportCsv(const std::filesystem::path& path) {
    trovane::ImportCsv(m_model.Table(), path);
    Tell(GridUpdate::kRebuild);
}

void TableDocument::ExportCsv(const std::filesystem::path& path) const {
    trovane::ExportCsv(m_model.Table(), path);
}

int TableDocument::Watch(Watcher watcher) {
    m_watchers.emplace(m_nextTicket, std::move(watcher));
    return m_nextTicket++;
}

void TableDocument::StopWatching(int ticket) {
    m_watchers.erase(ticket);
}

void TableDocument::Tell(const GridChange& change) {
    if (change.update == GridUpdate::kNone) {
        return;
    }
    for (const auto& [ticket, watcher] : m_watchers) {
        watcher(change);
    }
}

void TableDocument::Named(const std::filesystem::path& path) {
    m_savePath = path;
    m_pathName = path;
    if (m_naming) {
        m_naming(path);
    }
}

}  // namespace trovane
