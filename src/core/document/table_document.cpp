#include "core/document/table_document.h"

#include <new>

#include "core/csv/csv_file.h"
#include "core/document/default_table.h"
#include "core/document/document_file.h"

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

Result<void> TableDocument::Open(const std::filesystem::path& path) {
    const std::filesystem::path file = Absolute(path);
    Result<DocumentContents> read = Error(file, "");
    try {
        read = ReadDocumentFile(file);
    } catch (const std::bad_alloc& e) {
        // A huge table: still a report that names the file.
        return Error(file, e.what());
    }
    if (!read) {
        return read.error();
    }
    DocumentContents& contents = read.value();
    m_model.Table() = std::move(contents.table);
    m_model.SetFont(contents.font);
    m_model.TakeBaseline();
    m_csvPath = std::move(contents.para);
    Named(file);
    Tell(GridUpdate::kFont);
    return {};
}

Result<void> TableDocument::Save(const std::filesystem::path& path) {
    const std::filesystem::path file = Absolute(path);
    Result<void> written = Error(file, "");
    try {
        written = WriteDocumentFile(file, m_model.Table(), m_model.Font(), m_csvPath);
    } catch (const std::bad_alloc& e) {
        return Error(file, e.what());
    }
    if (!written) {
        return written;
    }
    Named(file);
    return {};
}

Result<void> TableDocument::ImportCsv(const std::filesystem::path& path) {
    Result<void> imported = trovane::ImportCsv(m_model.Table(), path);
    if (imported) {
        Tell(GridUpdate::kRebuild);
    }
    return imported;
}

Result<void> TableDocument::ExportCsv(const std::filesystem::path& path) const {
    return trovane::ExportCsv(m_model.Table(), path);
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
