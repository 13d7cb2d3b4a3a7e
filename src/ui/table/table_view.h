// The grid: a spreadsheet-like view of a document's table. It shows the table as it is: the
// titles as the header, list row i as table row i + 1, the current cell in the signal colour,
// column widths fitted to the texts and the row height taken from the font.
//
// It watches the document and redoes only what each change needs on screen, whoever made it.
// The user reaches the table's commands through the grid's context menu and shortcut keys, and
// edits cells in place (double click, F2, or typing on a cell as in a spreadsheet). The rows are
// numbered in the vertical header; the row commands work on all selected rows when more than one
// is selected. The column header sets the placeholder columns apart (grid_header_view.h).
#pragma once

#include <QTableView>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/document/table_document.h"
#include "core/table/grid_model.h"
#include "core/table/grid_update.h"
#include "ui/table/cell_pixmap_cache.h"
#include "ui/table/char_width_cache.h"
#include "ui/table/column_widths.h"

class QPrinter;

namespace trovane {

class CellEditor;
class FindDialog;
class GridItemModel;

class TableView : public QTableView {
    Q_OBJECT
  public:
    // Shows the document, which outlives the grid.
    explicit TableView(TableDocument& document, QWidget* parent = nullptr);
    // A grid with a document of its own (the rename dialog's): the 2 x 2 empty table in the
    // default font.
    explicit TableView(QWidget* parent = nullptr);
    ~TableView() override;

    TableDocument& Document() { return m_document; }
    const GridModel& Model() const { return m_document.Model(); }

    // The font dialog, starting from the table's font. On OK the chosen font is stored in the
    // table's font record (only what the user changed), applied, and the list rebuilt: true.
    // Cancel, or a face the record cannot hold (said in a message box), changes nothing: false.
    bool ChooseFont();

    // Prints the table as the grid shows it: on every page the titles of its columns, then its
    // rows; pages go down the table, then over to the columns that did not fit. False when the
    // printer could not be started or refused a page.
    bool Print(QPrinter& printer);

    // Refills the list from the table and fits every column; no row is selected afterwards, the
    // current cell and the scroll position stay.
    void RebuildList();
    // One committed cell (list row, column): its text and its column's width.
    void UpdateCell(int listRow, int col);
    // Sets a column's width from its widest text (title included) + 20.
    void AutoSizeColumn(int col);

    // Column mode paints the whole current column in the signal colour.
    bool IsColumnMode() const { return m_columnMode; }
    void SetColumnMode(bool on);

    // The height of every row: the line height of the table's font, and at least its |lfHeight|,
    // with the grid line below it.
    int RowHeight() const;

    // Where the column rename dialog keeps its placement; none (the default) keeps none.
    void SetSettingFolder(std::filesystem::path folder) { m_settingFolder = std::move(folder); }

    // In-place editing of the current cell. BeginEdit scrolls the cell into view and opens the
    // editor over it (committing an open one first); EndEdit commits the editor's text into the
    // table and closes it, and does nothing without an editor.
    bool IsEditing() const { return m_cellEditor != nullptr; }
    CellEditor* Editor() const { return m_cellEditor; }
    void ToggleEdit();
    void BeginEdit();
    void EndEdit();

    // A command of the context menu or of the shortcut keys (grid_commands.h, and the edit
    // commands of the main menu), followed by the display update it needs. Other commands do
    // nothing. With several rows selected, the row commands (copy, cut, delete) take them all,
    // and rows copied so are pasted as new rows above the current one.
    void RunCommand(int command);

    // The selected list rows, in order.
    std::vector<int> SelectedListRows() const;

    // The find dialog (the Edit menu's find command, and Ctrl+F on the grid): it stays open and
    // moves the current cell from match to match.
    void Find();
    // Makes the next cell (the previous one for !forward) that holds the text current, its row
    // the selected one, row by row from the current cell and round to the start; the titles are
    // not searched and Latin letters match in either case. False when no cell holds it.
    bool FindNext(const QString& text, bool forward);

  signals:
    // A key, a paste or an input the grid did not take, or took only in part; the text says
    // what and why, for the window's status bar.
    void Refused(const QString& text);

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Draws the visible cells in one pass, from the cached pixmaps.
    void paintEvent(QPaintEvent* event) override;

  private:
    TableView(TableDocument* document, std::unique_ptr<TableDocument> own, QWidget* parent);
    // Brings the display up to date after a change of the document.
    void Show(const GridChange& change);
    // The table's font record as the display font: list, header, measurements, row height.
    void ApplyFont();
    // The row numbers' header width for the table's row count, in the table's font.
    void FitRowNumbers();
    // The view's current item follows the model's current cell; reselecting selects its row.
    void ShowCurrentCell(bool reselect);
    // Makes the column under a mouse click current, with column mode off.
    void OnCellClick(const QPoint& viewportPoint);
    // The context menu for a click on a row or on the header, its bottom edge at the point.
    void ShowContextMenu(const QPoint& globalPoint, MenuClick click);
    // The context menu of the current cell's row, from the keyboard: its bottom edge at the
    // cell's bottom-left corner.
    void ShowMenuAtCurrentCell();
    // The navigation keys without an editor; false for a key they leave to the list.
    bool NavigationKey(const QKeyEvent& key);
    // Makes the cell current and its row the only one selected, and scrolls to it.
    void GoToCell(int listRow, int col);
    // Text typed on a cell without an editor: it opens the editor with that text instead of the
    // cell's.
    void TypeIntoCell(const QString& typed);
    // Fill down on the rows (grid_model.h), the new row in view. Rows beyond the table's limits
    // are refused.
    void FillDown(const std::vector<int>& listRows);
    // The current column's placeholders from its titles, in the marks of the table's
    // placeholders. A title that gives no placeholder is refused.
    void SetTitlePlaceholders();
    // The rows copied together, pasted as new rows (moving down: the current row stays the one
    // below them); the pasted rows end up selected. A paste beyond the table's limits is refused.
    void PasteRows(bool moveDown, const char* step);

    std::unique_ptr<TableDocument> m_ownDocument;  // only for a grid with a document of its own
    TableDocument& m_document;
    int m_watching = 0;
    CharWidthCache m_chars;
    CellPixmapCache m_cells;
    ColumnWidths m_widths;
    GridItemModel* m_items;
    bool m_columnMode = false;

    CellEditor* m_cellEditor = nullptr;
    int m_editRow = 0;
    int m_editColumn = 0;
    std::filesystem::path m_settingFolder;

    FindDialog* m_findDialog = nullptr;
    // Some platforms send the menu key as a context menu event before the key itself.
    bool m_keyboardMenuShown = false;
    // The current column before a click on the row numbers, which select rows, not a column.
    int m_rowHeaderColumn = 0;
};

}  // namespace trovane
