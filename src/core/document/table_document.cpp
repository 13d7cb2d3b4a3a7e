/*
 * Joins the grid model with its undo history, its file and its watchers. An edit takes State()
 * first, changes the model, records the earlier state if table or font differ, and then tells the
 * watchers. Undo and Redo put a recorded state back through Restore, while New and Open replace
 * the contents and clear the history.
 */
#include "core/document/table_document.h"

#include <new>

#include "core/csv/csv_file.h"
#include "core/document/default_table.h"
#include "core/document/document_file.h"
#include "texts.h"

namespace trovane {

namespace {

std::filesystem::path Absolute(const std::filesystem::path& path) {
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    // If the path cannot be made absolute, it is used as given. Normalizing works on the text
    // alone: /a/x/../b.tvx becomes /a/b.tvx.
    return absolute.empty() ? path : absolute.lexically_normal();
}

}  // namespace

EditState TableDocument::State() const {
    return {{m_model.Font(), m_model.Table()}, m_model.CurRow(), m_model.CurCol()};
}

void TableDocument::RecordIfChanged(std::string stepName, EditState before) {
    // The current cell is not compared, so merely moving it makes no undo step and keeps the steps
    // to redo.
    if (before.snapshot.table == m_model.Table() && before.snapshot.font == m_model.Font()) {
        return;
    }
    m_history.Record(stepName.empty() ? texts::kStepEdit : std::move(stepName), std::move(before));
}

GridUpdate TableDocument::Change(const std::function<GridUpdate(GridModel&)>& command,
                                 std::string stepName) {
    // Must come before the command, which changes the model in place. Recording comes before Tell,
    // so a watcher finds the history already up to date.
    EditState before = State();
    const GridUpdate update = command(m_model);
    RecordIfChanged(std::move(stepName), std::move(before));
    Tell(update);
    return update;
}

GridUpdate TableDocument::CommitEdit(int listRow, int col, std::string text) {
    EditState before = State();
    const GridUpdate update = m_model.CommitEdit(listRow, col, std::move(text));
    RecordIfChanged(texts::kStepEditCell, std::move(before));
    // Names the cell along with the update, so a watcher knows where the edit took place.
    Tell(GridChange{update, listRow, col});
    return update;
}

void TableDocument::SetFont(const TableFont& font) {
    EditState before = State();
    m_model.SetFont(font);
    RecordIfChanged(texts::kStepFont, std::move(before));
    Tell(GridUpdate::kFont);
}

bool TableDocument::SetRows(const std::vector<GridRow>& rows, std::string stepName) {
    EditState before = State();
    if (!m_model.CopyTableFrom(rows)) {
        // A refused copy records no step and tells no watcher.
        return false;
    }
    RecordIfChanged(std::move(stepName), std::move(before));
    Tell(GridUpdate::kRebuild);
    return true;
}

bool TableDocument::Undo() {
    std::optional<EditState> state = m_history.Undo(State());
    if (state) {
        Restore(std::move(*state));
    }
    return state.has_value();
}

bool TableDocument::Redo() {
    std::optional<EditState> state = m_history.Redo(State());
    if (state) {
        Restore(std::move(*state));
    }
    return state.has_value();
}

// Writes to the model without RecordIfChanged, because Record would clear the steps still to be
// redone.
void TableDocument::Restore(EditState state) {
    // Compared before SetFont below overwrites the old font.
    const bool fontChanged = !(state.snapshot.font == m_model.Font());
    m_model.Table() = std::move(state.snapshot.table);
    m_model.SetFont(state.snapshot.font);
    m_model.SetCurrentCell(state.currentRow, state.currentColumn);
    // One update is enough: kFont also announces a replaced table, as in New and Open.
    Tell(fontChanged ? GridUpdate::kFont : GridUpdate::kRebuild);
}

void TableDocument::New() {
    m_pathName.clear();
    m_model.CopyTableFrom(DefaultTable());
    // A new table starts in the default font, not in the one of the table shown before.
    m_model.SetFont(TableFont());
    m_model.SetCurrentCell(0, 0);
    m_model.TakeBaseline();
    m_history.Clear();
    Tell(GridUpdate::kFont);
}

Result<void> TableDocument::Open(const std::filesystem::path& path) {
    const std::filesystem::path file = Absolute(path);
    // Gives read a value to start from, so that it can be assigned inside the try and used after
    // it.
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
    // The model is touched only from here on, so a failed read leaves the open document, its path
    // and its history as they were.
    DocumentContents& contents = read.value();
    m_model.Table() = std::move(contents.table);
    m_model.SetFont(contents.font);
    m_model.SetCurrentCell(0, 0);
    m_model.TakeBaseline();
    m_history.Clear();
    m_csvPath = std::move(contents.para);
    // Named before Tell, so that watchers already find the new path.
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
    // Reached only after a successful write. The history is kept, so Undo can go back past a save.
    m_model.TakeBaseline();
    Named(file);
    return {};
}

// An import is an edit of the open document: it can be undone and, unlike Open, leaves the
// document's path and history in place.
Result<void> TableDocument::ImportCsv(const std::filesystem::path& path) {
    Result<GridTable> read = ReadCsvTable(path);
    if (!read) {
        return read.error();
    }
    if (read.value().ColCount() == 0) {
        // The grid needs a cell to stand on.
        return Error(path, texts::kCsvNoLines);
    }
    EditState before = State();
    m_model.Table() = std::move(read.value());
    // Sets the same position again, now against the imported table, which may be smaller.
    m_model.SetCurrentCell(m_model.CurRow(), m_model.CurCol());
    RecordIfChanged(texts::kStepImportCsv, std::move(before));
    Tell(GridUpdate::kRebuild);
    return {};
}

Result<void> TableDocument::ExportCsv(const std::filesystem::path& path) const {
    // The qualifier is needed, as the member of the same name hides the free function.
    return trovane::ExportCsv(m_model.Table(), path);
}

int TableDocument::Watch(Watcher watcher) {
    m_watchers.emplace(m_nextTicket, std::move(watcher));
    // Returns the number the watcher was just stored under, then moves on, so later watchers get
    // other tickets.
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
    m_pathName = path;
    // The naming callback is optional; m_pathName is set before it runs.
    if (m_naming) {
        m_naming(path);
    }
}

}  // namespace trovane
