// The document of the desktop program. It does not own the table: that lives in the grid of the
// main form, which the document reads into and stores from. Of its own it keeps a mirror of the
// table's rows (how a new or loaded table reaches the grid at the view's initial update), the
// path that the close prompt saves to, the parameter record (the last CSV path) and the path of
// the file it was last opened from or saved as (the Save command's target).
//
// There is no modified flag: whether the table changed is the grid's to say.
#pragma once

#include <filesystem>
#include <vector>

#include "core/document/csv_path_record.h"
#include "core/table/grid_table.h"
#include "ui/document/document_profile.h"

namespace trovane {

class TableView;

class TableDocument {
  public:
    explicit TableDocument(DocumentProfile& profile);

    // The mirror becomes the default table and the document has no file name. The grid, the
    // parameter record and the save path are left alone.
    void New();

    // Reads the file into the grid's table and font, the mirror and the parameter record; the
    // file becomes the document's name, the save path and the profile's "openfile". A file that
    // cannot be read throws FileError (naming the file and the cause) and changes nothing at all.
    void Open(const std::filesystem::path& path, TableView& grid);

    // Writes the grid's table and font and the parameter record to the file, through a temporary
    // file renamed over it. Then as for a read; the mirror is not touched. A failed write throws
    // FileError and leaves the file and the document as they were.
    void Save(const std::filesystem::path& path, const TableView& grid);

    const std::vector<GridRow>& Rows() const { return m_rows; }
    CsvPathRecord& Para() { return m_para; }
    const CsvPathRecord& Para() const { return m_para; }

    const std::filesystem::path& SavePath() const { return m_savePath; }
    void SetSavePath(std::filesystem::path path) { m_savePath = std::move(path); }

    // Empty for a new document, which the Save command therefore saves under a new name.
    const std::filesystem::path& PathName() const { return m_pathName; }

  private:
    void Remember(const std::filesystem::path& path);

    DocumentProfile& m_profile;
    std::filesystem::path m_savePath;
    std::vector<GridRow> m_rows;
    CsvPathRecord m_para;
    std::filesystem::path m_pathName;
};

}  // namespace trovane
