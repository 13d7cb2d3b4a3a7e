#include "table/grid_list_ctrl.h"

#include <QFontDialog>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>

#include "grid_texts.h"
#include "table/font_mapping.h"
#include "table/grid_item_delegate.h"
#include "table/grid_item_model.h"
#include "table/grid_printout.h"

namespace trovane {

CGridListCtrl::CGridListCtrl(QWidget* parent)
    : QTableView(parent),
      m_chars(ToQFont(m_model.Font())),
      m_cells(m_chars),
      m_widths(m_chars),
      m_items(new GridItemModel(m_model, this)),
      m_delegate(new GridItemDelegate(m_model, *m_items, m_cells, this)) {
    setModel(m_items);
    setItemDelegate(m_delegate);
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
    const int left = horizontalScrollBar()->value();
    const int top = verticalScrollBar()->value();

    m_items->Reset();
    m_widths.Measure(m_model.Table());
    QHeaderView* header = horizontalHeader();
    for (int c = 0; c < m_widths.ColumnCount(); ++c) {
        header->resizeSection(c, m_widths.ColumnWidth(c));
    }

    updateGeometries();
    horizontalScrollBar()->setValue(left);
    verticalScrollBar()->setValue(top);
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

bool CGridListCtrl::IsColumnMode() const {
    return m_delegate->ColumnMode();
}

void CGridListCtrl::SetColumnMode(bool on) {
    if (on != m_delegate->ColumnMode()) {
        m_delegate->SetColumnMode(on);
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

void CGridListCtrl::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    const QSize view = viewport()->size();
    m_cells.FitToView(static_cast<qsizetype>(view.width()) * view.height());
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
        QMessageBox::warning(this, QString::fromUtf8(grid_texts::kMessageTitle),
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
