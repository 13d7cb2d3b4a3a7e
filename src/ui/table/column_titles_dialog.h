// The column rename dialog: the table's titles as the one row of a private grid headed by the
// column numbers. OK hands the edited titles back to the grid that opened it; Cancel, Esc and
// closing the window discard them. Its size and position are kept in windowpos.ini.
#pragma once

#include <QDialog>
#include <filesystem>

#include "ui/table/table_view.h"

class QPushButton;

namespace trovane {

class ColumnTitlesDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr char kWindowKey[] = "CColumnEdit";

    // An empty settingFolder keeps no placement; otherwise the stored one is taken now and the
    // dialog's own is stored whenever it closes.
    ColumnTitlesDialog(std::filesystem::path settingFolder, QWidget* parent);

    TableView& Grid() { return m_grid; }

    void done(int result) override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The grid takes the client area's full width and keeps its top and bottom; the buttons stay.
    void LayoutGrid();

    std::filesystem::path m_settingFolder;
    TableView m_grid;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

// The grid's rename command, over parent's window. Offers the titles of every column but the
// trailing one; on OK they are written into the document's table, whose views rebuild their
// lists: true. The rename takes no undo checkpoint and no baseline, so the document counts as
// modified. Cancel or closing changes nothing: false. A table without a title to offer (fewer
// than 2 columns, or no title row) opens no dialog: false.
bool RunColumnRename(TableDocument& document, QWidget* parent,
                     const std::filesystem::path& settingFolder);

}  // namespace trovane
