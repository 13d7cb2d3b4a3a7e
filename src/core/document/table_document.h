// The document: the table with its font, commands and modified test (the model), the undo
// history, the CSV path record, and the file it was last opened from or saved as. It owns the
// data; views show its model and are told of every change, so that no caller has to bring a view
// up to date after changing the table.
#pragma once

#include <filesystem>
#include <functional>
#include <map>

#include "core/document/csv_path_record.h"
#include "core/document/edit_history.h"
#include "core/error/error.h"
#include "core/table/grid_model.h"
#include "core/table/grid_update.h"

namespace trovane {

class TableDocument {
  public:
    // What a view must redo after a change.
    using Watcher = std::function<void(const GridChange&)>;
    // Told of the file whenever the document is opened from or saved as one.
    using Naming = std::function<void(const std::filesystem::path&)>;

    // The model's 2 x 2 empty table in the default font, with no file name, until New or Open.
    TableDocument() = default;

    const GridModel& Model() const { return m_model; }

    // Runs a command on the model and tells every view what it must redo (kCell: the current
    // cell). A command that changed the table or its font is a step of the undo history, under
    // stepName (a general name when empty).
    GridUpdate Change(const std::function<GridUpdate(GridModel&)>& command,
                      std::string stepName = {});
    // The in-place editor's commit (GridModel::CommitEdit); kCell stands for that cell.
    GridUpdate CommitEdit(int listRow, int col, std::string text);
    // The current cell, as a view's selection moves it: no view has anything to redo.
    void SetCurrentCell(int listRow, int col) { m_model.SetCurrentCell(listRow, col); }
    // The table's font: every view measures and draws again.
    void SetFont(const TableFont& font);
    // The rows become the table (see GridTable::CopyTableFrom); false, and nothing changed,
    // without rows.
    bool SetRows(const std::vector<GridRow>& rows, std::string stepName = {});
    // The state that counts as unchanged from now on.
    void TakeBaseline() { m_model.TakeBaseline(); }
    // Whether the table or its font differs from the baseline: undoing back to the state last
    // saved or opened makes the document unchanged again.
    bool IsModified() const { return m_model.IsTableModified(); }

    // Undo and redo, many steps deep; the current cell goes back to where it was. Nothing without
    // a step.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return m_history.CanUndo(); }
    bool CanRedo() const { return m_history.CanRedo(); }
    const std::string& UndoName() const { return m_history.UndoName(); }
    const std::string& RedoName() const { return m_history.RedoName(); }

    // The default table in the default font, with no file name and no undo history; the CSV path
    // record stays.
    void New();
    // Reads the file's table, font and CSV path record; the file becomes the document's name. A file that cannot be read (the error names the file and the cause) changes
    // nothing at all.
    Result<void> Open(const std::filesystem::path& path);
    // Writes the table, font and CSV path record through a temporary file renamed over the file;
    // then as for Open, and the document counts as unchanged. A failed write leaves the file and
    // the document as they were.
    Result<void> Save(const std::filesystem::path& path);
    // CSV import and export (csv_file.h). The import replaces the table with the file's (the font
    // and the CSV path record stay) as one undo step; a failed import changes nothing.
    Result<void> ImportCsv(const std::filesystem::path& path);
    Result<void> ExportCsv(const std::filesystem::path& path) const;

    CsvPathRecord& CsvPath() { return m_csvPath; }
    const CsvPathRecord& CsvPath() const { return m_csvPath; }
    // Empty for a new document, which the Save command therefore saves under a new name.
    const std::filesystem::path& PathName() const { return m_pathName; }

    // A view watches until it stops; the number is its ticket.
    int Watch(Watcher watcher);
    void StopWatching(int ticket);
    void SetNaming(Naming naming) { m_naming = std::move(naming); }

  private:
    EditState State() const;
    // Records a step when the model differs from before.
    void RecordIfChanged(std::string stepName, EditState before);
    // The table becomes the state's, and every view shows it.
    void Restore(EditState state);
    void Tell(const GridChange& change);
    void Tell(GridUpdate update) { Tell({update, m_model.CurRow(), m_model.CurCol()}); }
    void Named(const std::filesystem::path& path);

    GridModel m_model;
    EditHistory m_history;
    CsvPathRecord m_csvPath;
    std::filesystem::path m_pathName;
    std::map<int, Watcher> m_watchers;
    int m_nextTicket = 0;
    Naming m_naming;
};

}  // namespace trovane
