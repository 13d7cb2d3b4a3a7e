#include "ui/table/column_titles_dialog.h"

#include <QHeaderView>
#include <QPushButton>
#include <algorithm>
#include <string>

#include "grid_texts.h"
#include "ui/common/dialog_units.h"
#include "ui/common/window_placement_widget.h"
#include "ui/table/font_mapping.h"

namespace trovane {

namespace {

constexpr int kDialogPoints = 9;

// The dialog's font, 9-point "ＭＳ Ｐゴシック", shown as the grid shows that face.
QFont DialogFont() {
    QFont font = ToQFont(TableFont());
    font.setPointSize(kDialogPoints);
    return font;
}

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

}  // namespace

ColumnTitlesDialog::ColumnTitlesDialog(std::filesystem::path settingFolder, QWidget* parent)
    : QDialog(parent), m_settingFolder(std::move(settingFolder)), m_grid(this) {
    setWindowTitle(Text(grid_texts::kColumnEditTitle));
    setFont(DialogFont());
    const DialogUnits units(font());

    m_ok = new QPushButton(Text(grid_texts::kColumnEditOk), this);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    m_cancel = new QPushButton(Text(grid_texts::kColumnEditCancel), this);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_ok->setGeometry(units.Rect(0, 45, 50, 14));
    m_cancel->setGeometry(units.Rect(55, 46, 50, 14));
    m_grid.setGeometry(units.Rect(0, 0, 55, 44));
    // Its own rename command opens a dialog like this one.
    m_grid.SetSettingFolder(m_settingFolder);
    // The column numbers head its one row; a row number beside it would say nothing.
    m_grid.verticalHeader()->hide();
    // OK comes first, so that Return right after opening closes the dialog with no change.
    setTabOrder(m_ok, m_cancel);
    setTabOrder(m_cancel, &m_grid);
    m_ok->setFocus();

    resize(units.X(186), units.Y(60));
    if (!m_settingFolder.empty()) {
        RestoreWindowPlacement(this, m_settingFolder, kWindowKey);
    }
    LayoutGrid();
}

void ColumnTitlesDialog::done(int result) {
    if (!m_settingFolder.empty()) {
        SaveWindowPlacement(this, m_settingFolder, kWindowKey);
    }
    QDialog::done(result);
}

void ColumnTitlesDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    LayoutGrid();
}

void ColumnTitlesDialog::LayoutGrid() {
    const QRect grid = m_grid.geometry();
    m_grid.setGeometry(0, grid.top(), width(), grid.height());
}

bool RunColumnRename(TableDocument& document, QWidget* parent,
                     const std::filesystem::path& settingFolder) {
    const GridTable& titles = document.Model().Table();
    const int n = titles.ColCount() - 1;
    if (n < 1 || titles.RowCount() < 1) {
        return false;
    }

    ColumnTitlesDialog dialog(settingFolder, parent != nullptr ? parent->window() : nullptr);
    // What the titles' editor refuses is told where the opening grid tells its own refusals.
    if (auto* opener = qobject_cast<TableView*>(parent)) {
        QObject::connect(&dialog.Grid(), &TableView::Refused, opener, &TableView::Refused);
    }
    TableDocument& edit = dialog.Grid().Document();
    edit.Change([&](GridModel& model) {
        model.SetTableSize(2, n);
        model.SetFont(document.Model().Font());
        GridTable& table = model.Table();
        for (int i = 0; i < n; ++i) {
            table.SetCell(0, i, std::to_string(i + 1));
            table.SetCell(1, i, titles.Cell(0, i));
        }
        return GridUpdate::kFont;
    });
    edit.TakeBaseline();
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }

    // The dialog's grid has its own row and column commands and its own growth: only the titles
    // still there are taken, and whatever it added is dropped.
    const GridTable& edited = edit.Model().Table();
    document.Change(
        [&](GridModel& model) {
            if (edited.RowCount() >= 2) {
                const int count = std::min(n, edited.ColCount());
                for (int i = 0; i < count; ++i) {
                    model.Table().SetCell(0, i, edited.Cell(1, i));
                }
            }
            return GridUpdate::kRebuild;
        },
        grid_texts::kStepRenameColumns);
    return true;
}

}  // namespace trovane
