#include "table/grid_list_ctrl.h"

#include <algorithm>

#include <QFontDialog>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>

#include "grid_texts.h"
#include "table/font_mapping.h"
#include "table/grid_item_model.h"
#include "table/grid_printout.h"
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

}  // namespace

CGridListCtrl::CGridListCtrl(QWidget* parent)
    : QTableView(parent),
      m_chars(ToQFont(m_model.Font())),
      m_cells(m_chars),
      m_widths(m_chars),
      m_items(new GridItemModel(m_model, this)) {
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

    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setMinimumSectionSize(1);
    rows->setSectionResizeMode(QHeaderView::Fixed);

    QHeaderView* columns = horizontalHeader();
    columns->setMinimumSectionSize(1);
    columns->setSectionsClickable(false);
    columns->setHighlightSections(false);
    columns->setStretchLastSection(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    ApplyFont();
    RebuildList();
}

CGridListCtrl::~CGridListCtrl() = default;

bool CGridListCtrl::CopyTableFrom(const std::vector<GridRow>& rows) {
    if (!m_model.CopyTableFrom(rows)) {
        return false;
    }
    RebuildList();
    return true;
}

void CGridListCtrl::TakeBaseline() {
    ApplyFont();
    RebuildList();
    m_model.TakeBaseline();
}

void CGridListCtrl::ApplyUpdate(GridUpdate update) {
    switch (update) {
        case GridUpdate::kNone:
            break;
        case GridUpdate::kCell:
            UpdateCell(m_model.CurRow(), m_model.CurCol());
            break;
        case GridUpdate::kRebuild:
            RebuildList();
            break;
        case GridUpdate::kRebuildAndReselect:
            RebuildList();
            ShowCurrentCell(true);
            break;
    }
}

int CGridListCtrl::RowHeight() const {
    // The fonts that stand in for the Windows faces have taller lines than their pixel size; a
    // row of only |lfHeight| would cut their texts.
    const int lineHeight = qCeil(QFontMetricsF(m_chars.Font()).height());
    return std::max(PixelSizeOf(m_model.Font()), lineHeight);
}

void CGridListCtrl::ApplyFont() {
    const QFont font = ToQFont(m_model.Font());
    setFont(font);
    horizontalHeader()->setFont(font);
    m_chars.SetFont(font);
    m_cells.Clear();
    m_widths.Clear();
    verticalHeader()->setDefaultSectionSize(RowHeight());
}

void CGridListCtrl::RebuildList() {
    // No row stays selected, and the current cell is set again below.
    selectionModel()->clear();
    m_items->TableChanged();
    m_widths.Measure(m_model.Table());
    QHeaderView* header = horizontalHeader();
    for (int c = 0; c < m_widths.ColumnCount(); ++c) {
        header->resizeSection(c, m_widths.ColumnWidth(c));
    }
    ShowCurrentCell(false);
}

void CGridListCtrl::UpdateCell(int listRow, int col) {
    m_widths.CellChanged(m_model.Table(), listRow + 1, col);
    m_items->CellChanged(listRow, col);
    AutoSizeColumn(col);
}

void CGridListCtrl::AutoSizeColumn(int col) {
    if (col >= 0 && col < m_widths.ColumnCount() && col < m_items->columnCount()) {
        horizontalHeader()->resizeSection(col, m_widths.ColumnWidth(col));
    }
}

void CGridListCtrl::SetColumnMode(bool on) {
    if (on != m_bColumnMode) {
        m_bColumnMode = on;
        viewport()->update();
    }
}

void CGridListCtrl::ShowCurrentCell(bool reselect) {
    const QModelIndex current = m_items->index(m_model.CurRow(), m_model.CurCol());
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

void CGridListCtrl::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (current.isValid()) {
        m_model.SetCurrentCell(current.row(), current.column());
    }
    // The current column's cell is drawn in every selected row, and in every row in column mode.
    viewport()->update();
}

void CGridListCtrl::mousePressEvent(QMouseEvent* event) {
    if (indexAt(event->position().toPoint()).isValid()) {
        SetColumnMode(false);
    }
    QTableView::mousePressEvent(event);
}

void CGridListCtrl::paintEvent(QPaintEvent* event) {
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
                              ScreenColors(colors, selected, c == m_model.CurCol(), m_bColumnMode));
            }
        }
        background -=
            visualRect(m_items->index(0, 0)) | visualRect(m_items->index(nRows - 1, nCols - 1));
    }
    for (const QRect& rect : background) {
        painter.fillRect(rect, viewport()->palette().brush(viewport()->backgroundRole()));
    }
}

bool CGridListCtrl::ChooseFont() {
    const CFont2 original = m_model.Font();
    QFontDialog dialog(ToQFont(original), this);
    dialog.setWindowTitle(QString::fromUtf8(grid_texts::kFontDialogTitle));
    const QFont shown = dialog.currentFont();
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    CFont2 chosen;
    try {
        chosen = FontAfterDialog(original, shown, dialog.selectedFont());
    } catch (const FontNameError& error) {
        QMessageBox::warning(this, QString::fromUtf8(ui_texts::kAppTitle),
                             QString::fromUtf8(error.what()));
        return false;
    }
    m_model.SetFont(chosen);
    ApplyFont();
    RebuildList();
    return true;
}

bool CGridListCtrl::Print(QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    GridPrintout printout{m_model.Table(),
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
