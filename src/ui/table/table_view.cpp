#include "ui/table/table_view.h"

#include <algorithm>
#include <functional>
#include <utility>

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontDialog>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QStyle>

#include "core/office/placeholder_marks.h"
#include "core/table/grid_commands.h"
#include "core/table/table_limits.h"
#include "core/text/editable_text.h"
#include "grid_texts.h"
#include "ui/common/command_ids.h"
#include "ui/table/cell_editor.h"
#include "ui/table/cell_input_filter.h"
#include "ui/table/column_titles_dialog.h"
#include "ui/table/find_dialog.h"
#include "ui/table/font_mapping.h"
#include "ui/table/grid_accelerators.h"
#include "ui/table/grid_cell_painter.h"
#include "ui/table/grid_context_menu.h"
#include "ui/table/grid_header_view.h"
#include "ui/table/grid_item_model.h"
#include "ui/table/grid_printout.h"
#include "ui_texts.h"

namespace trovane {

namespace {

// Plain rows with sunken grid lines; a selected row in the highlight colour with its cell in the
// current column in the signal colour; in column mode the whole current column in the signal
// colour. The list's own colours whether or not it has the focus, as an owner-drawn list shows
// them.
CellColors ScreenColors(const QPalette& palette, bool selected, bool currentColumn,
                        bool columnMode) {
    CellColors colors;
    colors.fill = palette.color(QPalette::Active, QPalette::Base);
    colors.text = palette.color(QPalette::Active, QPalette::Text);
    colors.edgeShadow = palette.color(QPalette::Active, QPalette::Mid);
    colors.edgeLight = palette.color(QPalette::Active, QPalette::Light);
    if (selected) {
        colors.fill = currentColumn ? kCurrentCellColor
                                    : palette.color(QPalette::Active, QPalette::Highlight);
        colors.text = palette.color(QPalette::Active, QPalette::HighlightedText);
    }
    if (columnMode && currentColumn) {
        colors.fill = kCurrentCellColor;
    }
    return colors;
}

// A key that types text: a printable character without Ctrl, Alt or Meta.
bool TypesText(const QKeyEvent& key) {
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    const QString text = key.text();
    return !text.isEmpty() && QChar::isPrint(text.toUcs4().value(0));
}

// The menu key, and Shift+F10 as Windows has it.
bool OpensContextMenu(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
           (key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

bool IsFindKey(const QKeyCombination& key) {
    return key == QKeyCombination(Qt::CTRL | Qt::Key_F);
}

std::optional<PlaceholderMarkPair> MarksOfPlaceholders(
    const std::vector<std::u16string>& placeholders) {
    PlaceholderMarks marks = MarksOf(placeholders);
    if (!marks.Known()) {
        return std::nullopt;
    }
    return PlaceholderMarkPair{std::move(marks.start), std::move(marks.end)};
}

QString TitlePlaceholderRefusalText(TitlePlaceholderRefusal refusal) {
    switch (refusal) {
        case TitlePlaceholderRefusal::kNoPlaceholderColumn:
            return QString::fromUtf8(grid_texts::kTitlePlaceholderNoPair);
        case TitlePlaceholderRefusal::kNoDataRow:
            return QString::fromUtf8(grid_texts::kTitlePlaceholderNoDataRow);
        case TitlePlaceholderRefusal::kEmptyTitle:
            return QString::fromUtf8(grid_texts::kTitlePlaceholderEmptyTitle);
        case TitlePlaceholderRefusal::kTitleNotCp932:
            return QString::fromUtf8(grid_texts::kTitlePlaceholderNotCp932);
        case TitlePlaceholderRefusal::kTooLong:
            return QString::fromUtf8(grid_texts::kTitlePlaceholderTooLong).arg(kMaxCellBytes);
        case TitlePlaceholderRefusal::kNone:
            break;
    }
    return {};
}

}  // namespace

TableView::TableView(TableDocument& document, QWidget* parent)
    : TableView(&document, nullptr, parent) {}

TableView::TableView(QWidget* parent)
    : TableView(nullptr, std::make_unique<TableDocument>(), parent) {}

TableView::TableView(TableDocument* document, std::unique_ptr<TableDocument> own, QWidget* parent)
    : QTableView(parent),
      m_ownDocument(std::move(own)),
      m_document(document != nullptr ? *document : *m_ownDocument),
      m_chars(ToQFont(m_document.Model().Font())),
      m_cells(m_chars),
      m_widths(m_chars),
      m_items(new GridItemModel(m_document.Model(), this)) {
    setHorizontalHeader(new GridHeaderView(this));
    setModel(m_items);
    // The cells cover what they draw (paintEvent); the view need not fill its background first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Text from an input method starts an edit, as typed text does.
    setAttribute(Qt::WA_InputMethodEnabled);

    // The row numbers; a click on them selects rows as a click on a row does, and keeps the
    // current column.
    QHeaderView* rows = verticalHeader();
    rows->setMinimumSectionSize(1);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rows->viewport()->installEventFilter(this);
    const auto keepColumn = [this](int row) {
        selectionModel()->setCurrentIndex(m_items->index(row, m_rowHeaderColumn),
                                          QItemSelectionModel::NoUpdate);
    };
    connect(rows, &QHeaderView::sectionPressed, this, keepColumn);
    connect(rows, &QHeaderView::sectionEntered, this, keepColumn);
    rows->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(rows, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        const int row = verticalHeader()->logicalIndexAt(point);
        if (row < 0) {
            return;
        }
        // A right-click in the selection keeps it, as on a row.
        EndEdit();
        SetColumnMode(false);
        if (selectionModel()->isRowSelected(row)) {
            m_document.SetCurrentCell(row, Model().CurCol());
            ShowCurrentCell(false);
        } else {
            GoToCell(row, Model().CurCol());
        }
        ShowContextMenu(verticalHeader()->viewport()->mapToGlobal(point), MenuClick::kRow);
    });

    QHeaderView* columns = horizontalHeader();
    columns->setMinimumSectionSize(1);
    columns->setSectionsClickable(false);
    columns->setHighlightSections(false);
    columns->setStretchLastSection(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columns->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(columns, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        const int col = horizontalHeader()->logicalIndexAt(point);
        if (col >= 0) {
            m_document.SetCurrentCell(Model().CurRow(), col);
            ShowCurrentCell(false);
        }
        ShowContextMenu(horizontalHeader()->viewport()->mapToGlobal(point), MenuClick::kHeader);
    });

    ApplyFont();
    RebuildList();
    m_watching = m_document.Watch([this](const GridChange& change) { Show(change); });
}

TableView::~TableView() {
    m_document.StopWatching(m_watching);
}

void TableView::Show(const GridChange& change) {
    switch (change.update) {
        case GridUpdate::kNone:
            break;
        case GridUpdate::kCell:
            UpdateCell(change.listRow, change.col);
            break;
        case GridUpdate::kRebuild:
            RebuildList();
            break;
        case GridUpdate::kRebuildAndReselect:
            RebuildList();
            ShowCurrentCell(true);
            break;
        case GridUpdate::kFont:
            ApplyFont();
            RebuildList();
            break;
    }
}

int TableView::RowHeight() const {
    // The fonts that stand in for the Windows faces have taller lines than their pixel size; a
    // row of only |lfHeight| would cut their texts. The grid line below takes its own pixels.
    const int lineHeight = qCeil(QFontMetricsF(m_chars.Font()).height());
    return std::max(PixelSizeOf(Model().Font()), lineHeight) + kCellEdgeWidth;
}

void TableView::ApplyFont() {
    const QFont font = ToQFont(Model().Font());
    setFont(font);
    horizontalHeader()->setFont(font);
    verticalHeader()->setFont(font);
    m_chars.SetFont(font);
    m_cells.Clear();
    m_widths.Clear();
    verticalHeader()->setDefaultSectionSize(RowHeight());
}

void TableView::RebuildList() {
    // No row stays selected, and the current cell is set again below.
    selectionModel()->clear();
    FitRowNumbers();
    m_items->TableChanged();
    m_widths.Measure(Model().Table());
    QHeaderView* header = horizontalHeader();
    for (int c = 0; c < m_widths.ColumnCount(); ++c) {
        header->resizeSection(c, m_widths.ColumnWidth(c));
    }
    ShowCurrentCell(false);
}

void TableView::FitRowNumbers() {
    // As wide as the widest number the table has, measured as that many widest digits.
    const int digits =
        static_cast<int>(QString::number(std::max(1, Model().Table().RowCount())).size());
    const QHeaderView* rows = verticalHeader();
    const int margin = 2 * rows->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, rows);
    const QSize size(
        rows->fontMetrics().horizontalAdvance(QString(digits, QLatin1Char('9'))) + margin + 2,
        RowHeight());
    m_items->SetRowNumberSize(size);
}

void TableView::UpdateCell(int listRow, int col) {
    m_widths.CellChanged(Model().Table(), listRow + 1, col);
    m_items->CellChanged(listRow, col);
    AutoSizeColumn(col);
}

void TableView::AutoSizeColumn(int col) {
    if (col >= 0 && col < m_widths.ColumnCount() && col < m_items->columnCount()) {
        horizontalHeader()->resizeSection(col, m_widths.ColumnWidth(col));
    }
}

void TableView::SetColumnMode(bool on) {
    if (on != m_columnMode) {
        m_columnMode = on;
        viewport()->update();
    }
}

void TableView::ShowCurrentCell(bool reselect) {
    // A command that shrank the table (a cut of the last column, an undo) can leave the current
    // cell outside it; the keys and the editor need it inside.
    m_document.SetCurrentCell(Model().CurRow(), Model().CurCol());
    const QModelIndex current = m_items->index(Model().CurRow(), Model().CurCol());
    if (!current.isValid()) {
        return;
    }
    const auto flags = reselect ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                : QItemSelectionModel::NoUpdate;
    // The list stays where the user left it: the view would scroll to its new current item (and
    // there and back again costs two scrolls and repaints).
    const bool autoScrolling = hasAutoScroll();
    setAutoScroll(false);
    selectionModel()->setCurrentIndex(current, flags);
    setAutoScroll(autoScrolling);
}

void TableView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (current.isValid()) {
        m_document.SetCurrentCell(current.row(), current.column());
    }
    // The current column's cell is drawn in every selected row, and in every row in column mode.
    viewport()->update();
}

void TableView::OnCellClick(const QPoint& viewportPoint) {
    const QModelIndex cell = indexAt(viewportPoint);
    if (cell.isValid()) {
        SetColumnMode(false);
        m_document.SetCurrentCell(cell.row(), cell.column());
        ShowCurrentCell(false);
    }
}

void TableView::mousePressEvent(QMouseEvent* event) {
    // The list selects the clicked row and makes its cell current; the column mode ends there.
    if (indexAt(event->position().toPoint()).isValid()) {
        SetColumnMode(false);
    }
    QTableView::mousePressEvent(event);
    EndEdit();
}

void TableView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        // Below the last row this opens the editor on the current cell, wherever it is.
        OnCellClick(event->position().toPoint());
        ToggleEdit();
    }
}

void TableView::contextMenuEvent(QContextMenuEvent* event) {
    // The mouse press before it has made the clicked cell current. The menu key opens the menu
    // at the current cell.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        m_keyboardMenuShown = true;
        ShowMenuAtCurrentCell();
        return;
    }
    ShowContextMenu(event->globalPos(), MenuClick::kRow);
}

void TableView::ShowMenuAtCurrentCell() {
    const QModelIndex current = m_items->index(Model().CurRow(), Model().CurCol());
    if (current.isValid()) {
        scrollTo(current);
    }
    const QRect cell = visualRect(current);
    ShowContextMenu(viewport()->mapToGlobal(cell.isValid() ? cell.bottomLeft() : QPoint(0, 0)),
                    MenuClick::kRow);
}

void TableView::ShowContextMenu(const QPoint& globalPoint, MenuClick click) {
    // The commands change the table under an open editor: its text goes in first.
    EndEdit();
    MenuFlags flags = Model().ContextMenuFlags(click);
    if (const std::vector<int> rows = SelectedListRows();
        click == MenuClick::kRow && rows.size() > 1) {
        flags[kMenuDeleteRow] = Model().CanDeleteRows(rows);
    }
    if (click == MenuClick::kHeader) {
        SetColumnMode(true);
    }
    QMenu menu(this);
    FillGridContextMenu(menu, flags);
    const QAction* chosen = menu.exec(globalPoint - QPoint(0, menu.sizeHint().height()));
    // The red column shows which column the header's commands act on, only while they are
    // offered.
    if (click == MenuClick::kHeader) {
        SetColumnMode(false);
    }
    if (chosen != nullptr) {
        RunCommand(chosen->data().toInt());
    }
}

void TableView::RunCommand(int command) {
    EndEdit();
    if (command == kIdRenameColumns) {
        RunColumnRename(m_document, this, m_settingFolder);
        return;
    }
    const auto copying = [](void (GridModel::*copy)()) {
        return [copy](GridModel& model) {
            (model.*copy)();
            return GridUpdate::kNone;
        };
    };
    // With one row selected, or none, the row commands take the current row as they always did.
    const std::vector<int> rows = SelectedListRows();
    const bool severalRows = rows.size() > 1;
    std::function<GridUpdate(GridModel&)> run;
    // The name the Edit menu gives the step; copies change nothing and make no step.
    const char* step = "";
    switch (command) {
        case kIdCopyRow:
        case kIdEditCopy:
            if (severalRows) {
                run = [&rows](GridModel& model) {
                    model.CopyRows(rows);
                    return GridUpdate::kNone;
                };
            } else {
                run = copying(&GridModel::OnCopyRow);
            }
            break;
        case kIdCopyColumn:
            run = copying(&GridModel::OnCopyColumn);
            break;
        case kIdCopyCell:
            run = copying(&GridModel::OnCopyCell);
            break;
        case kIdDeleteRow:
            step = grid_texts::kStepDeleteRows;
            if (severalRows) {
                run = [&rows](GridModel& model) { return model.DeleteRows(rows); };
            } else {
                run = &GridModel::OnDeleteRow;
            }
            break;
        case kIdDeleteColumn:
            step = grid_texts::kStepDeleteColumn;
            run = &GridModel::OnDeleteColumn;
            break;
        case kIdInsertRow:
            step = grid_texts::kStepInsertRow;
            run = &GridModel::OnInsertRow;
            break;
        case kIdInsertColumn:
            step = grid_texts::kStepInsertColumn;
            run = &GridModel::OnInsertColumn;
            break;
        case kIdCutRow:
        case kIdEditCut:
            step = grid_texts::kStepCutRows;
            if (severalRows) {
                run = [&rows](GridModel& model) { return model.CutRows(rows); };
            } else {
                run = &GridModel::OnCutRow;
            }
            break;
        case kIdCutColumn:
            step = grid_texts::kStepCutColumn;
            run = &GridModel::OnCutColumn;
            break;
        case kIdPaste:
        case kIdEditPaste:
            step = grid_texts::kStepPaste;
            if (Model().ClipboardRowCount() > 0) {
                PasteRows(command == kIdEditPaste, step);
                return;
            }
            run = command == kIdPaste ? &GridModel::OnPaste : &GridModel::OnPasteAndMoveDown;
            break;
        case kIdFillDown:
            FillDown(severalRows ? rows : std::vector<int>{Model().CurRow()});
            return;
        case kIdTitlePlaceholders:
            SetTitlePlaceholders();
            return;
        case kIdEditUndo:
            m_document.Undo();
            return;
        case kIdEditRedo:
            m_document.Redo();
            return;
        default:
            return;
    }
    m_document.Change(run, step);
}

void TableView::PasteRows(bool moveDown, const char* step) {
    const GridModel& model = Model();
    const int count = model.ClipboardRowCount();
    if (!model.CheckPasteRows().ok()) {
        const QString text = QString::fromUtf8(grid_texts::kRowsPasteTooLarge)
                                 .arg(count)
                                 .arg(static_cast<qint64>(model.Table().RowCount()) + count)
                                 .arg(model.Table().ColCount())
                                 .arg(kMaxTableRows)
                                 .arg(kMaxTableColumns)
                                 .arg(kMaxTableCells);
        QApplication::beep();
        emit Refused(text);
        return;
    }
    const int first = std::clamp(model.CurRow(), 0, std::max(0, model.LastRow()));
    if (m_document.Change(moveDown ? &GridModel::PasteRowsAndMoveDown : &GridModel::PasteRows,
                          step) == GridUpdate::kNone) {
        return;
    }
    selectionModel()->select(
        QItemSelection(m_items->index(first, 0), m_items->index(first + count - 1, 0)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TableView::FillDown(const std::vector<int>& listRows) {
    const GridModel& model = Model();
    if (!model.CheckFillDown(listRows).ok()) {
        const int count = model.FillDownRowCount(listRows);
        const QString text = QString::fromUtf8(grid_texts::kFillDownTooLarge)
                                 .arg(count)
                                 .arg(static_cast<qint64>(model.Table().RowCount()) + count)
                                 .arg(model.Table().ColCount())
                                 .arg(kMaxTableRows)
                                 .arg(kMaxTableColumns)
                                 .arg(kMaxTableCells);
        QApplication::beep();
        emit Refused(text);
        return;
    }
    if (m_document.Change([&listRows](GridModel& edited) { return edited.FillDown(listRows); },
                          grid_texts::kStepFillDown) == GridUpdate::kNone) {
        return;
    }
    // The values are typed next, into the new row: it must be in view.
    const QModelIndex current = m_items->index(Model().CurRow(), Model().CurCol());
    if (current.isValid()) {
        scrollTo(current);
    }
}

void TableView::SetTitlePlaceholders() {
    const TitlePlaceholders plan = Model().PlanTitlePlaceholders(&MarksOfPlaceholders);
    if (!plan.ok()) {
        QApplication::beep();
        emit Refused(TitlePlaceholderRefusalText(plan.refusal));
        return;
    }
    m_document.Change([&plan](GridModel& edited) { return edited.SetTitlePlaceholders(plan); },
                      plan.StepName());
}

std::vector<int> TableView::SelectedListRows() const {
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            rows.push_back(row);
        }
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void TableView::ToggleEdit() {
    if (IsEditing()) {
        EndEdit();
    } else {
        BeginEdit();
    }
}

void TableView::BeginEdit() {
    EndEdit();
    const QModelIndex cell = m_items->index(Model().CurRow(), Model().CurCol());
    if (!cell.isValid()) {
        return;
    }
    scrollTo(cell);
    m_editRow = cell.row();
    m_editColumn = cell.column();
    m_cellEditor =
        new CellEditor(std::string(m_items->CellBytes(m_editRow, m_editColumn)), this, viewport());
    m_cellEditor->setFont(font());
    m_cellEditor->setGeometry(visualRect(cell));
    connect(m_cellEditor, &CellEditor::Finished, this, &TableView::EndEdit);
    connect(m_cellEditor, &CellEditor::Refused, this, &TableView::Refused);
    m_cellEditor->selectAll();
    m_cellEditor->show();
    m_cellEditor->setFocus(Qt::OtherFocusReason);
}

void TableView::EndEdit() {
    CellEditor* edit = std::exchange(m_cellEditor, nullptr);
    if (edit == nullptr) {
        return;
    }
    // Closing the editor must not commit a second time.
    disconnect(edit, nullptr, this, nullptr);
    const std::string bytes = edit->Bytes();
    // A closed editor would pass the focus on to the window's next control.
    if (edit->window()->focusWidget() == edit) {
        setFocus(Qt::OtherFocusReason);
    }
    edit->hide();
    // Its own focus-out handler may be what is running now.
    edit->deleteLater();
    m_document.CommitEdit(m_editRow, m_editColumn, bytes);
}

bool TableView::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        // Ctrl+Tab and Ctrl+Shift+Tab leave the grid for the next or previous control, also from
        // the editor; the list would take them as Tab.
        if (tab && (key->modifiers() & Qt::ControlModifier)) {
            EndEdit();
            QWidget::focusNextPrevChild(key->key() == Qt::Key_Tab &&
                                        !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
        // Tab moves to the next column instead of the next control.
        if (tab && !IsEditing() && NavigationKey(*key)) {
            return true;
        }
    }
    // The grid's shortcut keys come before the main window's.
    if (event->type() == QEvent::ShortcutOverride && !IsEditing()) {
        const QKeyCombination key = static_cast<QKeyEvent*>(event)->keyCombination();
        if (GridAcceleratorCommand(key) || IsFindKey(key)) {
            event->accept();
            return true;
        }
    }
    return QTableView::event(event);
}

bool TableView::eventFilter(QObject* watched, QEvent* event) {
    // A press on the row numbers ends the edit and column mode, as a press on a row does.
    if (watched == verticalHeader()->viewport() && event->type() == QEvent::MouseButtonPress) {
        EndEdit();
        SetColumnMode(false);
        m_rowHeaderColumn = Model().CurCol();
    }
    return QTableView::eventFilter(watched, event);
}

void TableView::keyPressEvent(QKeyEvent* event) {
    const bool keyboardMenuShown = std::exchange(m_keyboardMenuShown, false);
    if (!IsEditing()) {
        if (NavigationKey(*event)) {
            event->accept();
            return;
        }
        if (OpensContextMenu(*event)) {
            if (!(keyboardMenuShown && event->key() == Qt::Key_Menu)) {
                ShowMenuAtCurrentCell();
            }
            event->accept();
            return;
        }
        if (IsFindKey(event->keyCombination())) {
            Find();
            event->accept();
            return;
        }
        if (const std::optional<int> command = GridAcceleratorCommand(event->keyCombination())) {
            RunCommand(*command);
            event->accept();
            return;
        }
        // Typing on a cell edits it, as in a spreadsheet; the list would search its rows.
        if (TypesText(*event)) {
            TypeIntoCell(event->text());
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void TableView::inputMethodEvent(QInputMethodEvent* event) {
    // The editor shows the composition; the list would search its rows for the committed text.
    if (IsEditing()) {
        QCoreApplication::sendEvent(m_cellEditor, event);
        return;
    }
    if (!event->preeditString().isEmpty()) {
        BeginEdit();
        if (IsEditing()) {
            QCoreApplication::sendEvent(m_cellEditor, event);
        }
        return;
    }
    if (!event->commitString().isEmpty()) {
        TypeIntoCell(event->commitString());
        event->accept();
        return;
    }
    event->ignore();
}

void TableView::TypeIntoCell(const QString& typed) {
    // Nothing of it may fit; then no editor opens, and the grid says why.
    const CellInput taken = FilterCellInput({}, 0, 0, typed, typed.size(), kMaxCellBytes);
    if (!taken.accepted) {
        QApplication::beep();
        emit Refused(taken.refusal);
        return;
    }
    BeginEdit();
    if (IsEditing()) {
        // It replaces the selected text, through the editor's own check; the caret ends after it.
        m_cellEditor->insert(typed);
    }
}

bool TableView::NavigationKey(const QKeyEvent& key) {
    if (key.modifiers() & Qt::AltModifier) {
        return false;
    }
    const int row = Model().CurRow();
    const int col = Model().CurCol();
    QItemSelectionModel* selection = selectionModel();
    const auto rowSelection = [](QItemSelectionModel::SelectionFlag flag) {
        return flag | QItemSelectionModel::Rows;
    };
    switch (key.key()) {
        case Qt::Key_F2:
            ToggleEdit();
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            m_document.SetCurrentCell(row, col + 1);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Only this row loses its selection; the list does not scroll to the next one.
            selection->select(m_items->index(row, 0), rowSelection(QItemSelectionModel::Deselect));
            m_document.SetCurrentCell(row + 1, col);
            selection->select(m_items->index(Model().CurRow(), 0),
                              rowSelection(QItemSelectionModel::Select));
            break;
        case Qt::Key_Home:
            if (key.modifiers() & Qt::ControlModifier) {
                GoToCell(0, 0);
                return true;
            }
            m_document.SetCurrentCell(row, 0);
            selection->select(m_items->index(row, 0), rowSelection(QItemSelectionModel::Select));
            break;
        case Qt::Key_End:
            if (key.modifiers() & Qt::ControlModifier) {
                GoToCell(Model().LastRow(), Model().LastCol());
                return true;
            }
            m_document.SetCurrentCell(row, Model().LastCol());
            break;
        default:
            return false;
    }
    ShowCurrentCell(false);
    return true;
}

void TableView::GoToCell(int listRow, int col) {
    SetColumnMode(false);
    m_document.SetCurrentCell(listRow, col);
    ShowCurrentCell(false);
    const QModelIndex current = m_items->index(Model().CurRow(), Model().CurCol());
    if (current.isValid()) {
        selectionModel()->select(current,
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(current);
    }
}

void TableView::Find() {
    EndEdit();
    if (m_findDialog == nullptr) {
        m_findDialog = new FindDialog(this);
        connect(m_findDialog, &FindDialog::FindRequested, this,
                [this](const QString& text, bool forward) {
                    m_findDialog->ShowResult(FindNext(text, forward));
                });
    }
    m_findDialog->Open();
}

bool TableView::FindNext(const QString& text, bool forward) {
    EndEdit();
    // A text CP932 cannot hold is in no cell.
    const std::optional<std::string> needle = CellBytesOf(std::u16string_view(
        reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
    if (!needle) {
        return false;
    }
    const std::optional<GridPosition> found = Model().Find(*needle, forward);
    if (!found) {
        return false;
    }
    GoToCell(found->listRow, found->col);
    return true;
}

void TableView::paintEvent(QPaintEvent* event) {
    // The view's size and pixel ratio may have changed since the last paint.
    const QSize view = viewport()->size() * viewport()->devicePixelRatio();
    m_cells.FitToView(static_cast<qsizetype>(view.width()) * view.height());
    QPainter painter(viewport());
    const QRect area = event->rect();
    const int nRows = m_items->rowCount();
    const int nCols = m_items->columnCount();
    QRegion background = event->region();
    if (nRows > 0 && nCols > 0) {
        // The rows and columns the area touches; rowAt and columnAt give -1 past the last one.
        const auto at = [](int index, int count) { return index < 0 ? count - 1 : index; };
        const auto [firstRow, lastRow] =
            std::minmax({at(rowAt(area.top()), nRows), at(rowAt(area.bottom()), nRows)});
        const auto [firstCol, lastCol] =
            std::minmax({at(columnAt(area.left()), nCols), at(columnAt(area.right()), nCols)});
        const QPalette& colors = palette();
        const QItemSelectionModel* selection = selectionModel();
        for (int r = firstRow; r <= lastRow; ++r) {
            const int top = rowViewportPosition(r);
            const int height = rowHeight(r);
            for (int c = firstCol; c <= lastCol; ++c) {
                const bool selected = selection->isSelected(m_items->index(r, c));
                m_cells.Paint(painter,
                              QRect(columnViewportPosition(c), top, columnWidth(c), height),
                              m_items->CellBytes(r, c),
                              ScreenColors(colors, selected, c == Model().CurCol(), m_columnMode));
            }
        }
        background -=
            visualRect(m_items->index(0, 0)) | visualRect(m_items->index(nRows - 1, nCols - 1));
    }
    for (const QRect& rect : background) {
        painter.fillRect(rect, viewport()->palette().brush(viewport()->backgroundRole()));
    }
}

bool TableView::ChooseFont() {
    const TableFont original = Model().Font();
    QFontDialog dialog(ToQFont(original), this);
    dialog.setWindowTitle(QString::fromUtf8(grid_texts::kFontDialogTitle));
    const QFont shown = dialog.currentFont();
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    const Result<TableFont> chosen = FontAfterDialog(original, shown, dialog.selectedFont());
    if (!chosen) {
        QMessageBox::warning(this, QString::fromUtf8(ui_texts::kAppTitle),
                             QString::fromStdString(chosen.error().Text()));
        return false;
    }
    m_document.SetFont(chosen.value());
    return true;
}

bool TableView::Print(QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    GridPrintout printout{Model().Table(),
                          {},
                          RowHeight(),
                          std::max(RowHeight(), horizontalHeader()->height()),
                          m_chars};
    for (int c = 0; c < m_items->columnCount(); ++c) {
        printout.columnWidths.push_back(columnWidth(c));
    }
    const qreal scale = static_cast<qreal>(printer.logicalDpiY()) / logicalDpiY();
    const bool printed = PaintPrintout(painter, printout, QSize(printer.width(), printer.height()),
                                       scale, [&printer] { return printer.newPage(); });
    return painter.end() && printed;
}

}  // namespace trovane
