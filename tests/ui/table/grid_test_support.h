// What the grid's widget tests share: loading tables (support/tables.h) into a grid, clicking its
// cells and answering its popup menus. Its modal dialogs are answered by support/modal_answerer.h.
#pragma once

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/sjis.h"
#include "support/tables.h"
#include "ui/table/table_view.h"

namespace trovane::testing {

inline std::string Repeat(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

inline void Load(TableView& grid, const std::vector<GridRow>& rows) {
    QVERIFY(grid.Document().SetRows(rows));
    grid.Document().TakeBaseline();
}

inline QModelIndex Cell(const TableView& grid, int listRow, int col) {
    return grid.model()->index(listRow, col);
}

inline QString Shown(const TableView& grid, int listRow, int col) {
    return Cell(grid, listRow, col).data().toString();
}

inline void Click(TableView& grid, int listRow, int col, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers,
                      grid.visualRect(Cell(grid, listRow, col)).center());
}

// Clicks a row number in the vertical header.
inline void ClickRowNumber(TableView& grid, int listRow, Qt::KeyboardModifiers modifiers = {}) {
    QHeaderView* header = grid.verticalHeader();
    const QPoint point(header->width() / 2,
                       header->sectionViewportPosition(listRow) + header->sectionSize(listRow) / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers, point);
}

inline QList<int> SelectedRows(const TableView& grid) {
    QList<int> rows;
    for (const QModelIndex& index : grid.selectionModel()->selectedRows()) {
        rows.append(index.row());
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Answers the next popup menu once it is shown: `choose` looks at it and returns the item to run,
// or none to close the menu with nothing chosen.
inline void AnswerPopupMenu(std::function<QAction*(QMenu&)> choose) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, choose] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || !menu->isVisible()) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        if (QAction* action = choose(*menu)) {
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
    timer->start();
}

// The item of a menu with this text, or none.
inline QAction* MenuItem(QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

// A main window that holds a grid and, after it, another control, shown and active, the grid
// with the keyboard focus.
struct GridWindow {
    QMainWindow window;
    TableView* grid = nullptr;
    QLineEdit* next = nullptr;

    bool Show(const std::vector<GridRow>& rows) {
        auto* central = new QWidget;
        auto* layout = new QVBoxLayout(central);
        grid = new TableView;
        next = new QLineEdit;
        layout->addWidget(grid);
        layout->addWidget(next);
        window.setCentralWidget(central);
        window.statusBar();
        window.resize(700, 300);
        if (!grid->Document().SetRows(rows)) {
            return false;
        }
        grid->Document().TakeBaseline();
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window)) {
            return false;
        }
        grid->setFocus();
        return grid->hasFocus();
    }
};

}  // namespace trovane::testing
