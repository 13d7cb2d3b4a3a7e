/*
 * Checks the table view's text search, first by calling the view directly and then through the
 * dialog that Ctrl+F opens. Both tests load the same table with a few planted matches, click the
 * top left cell to fix the starting point, and compare the current cell after a search. The steps
 * build on each other, because a search starts from the cell where the one before it stopped.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "grid_texts.h"
#include "ui/table/cell_editor.h"
#include "ui/table/find_dialog.h"
#include "ui/table/grid_test_support.h"
#include "ui/table/table_ui_tests.h"
#include "ui/table/table_view.h"

namespace trovane::testing {

namespace {

// 80 rows; "Needle" in the title of column 1 (never found), and "needle" in a few cells, one
// of them far below the visible rows.
std::vector<GridRow> Haystack() {
    // Row 0 holds the titles, so table row r is list row r - 1 in the grid: the text put in
    // rows[3][2] is expected at row 2, and that in rows[70][1] at row 69.
    std::vector<GridRow> rows = NumberedRows(82, 3);
    rows[0][1] = "Needle";
    rows[3][2] = "a needle";
    rows[10][0] = "NEEDLES";
    rows[70][1] = Sjis("針 needle");
    return rows;
}

QPushButton* Button(FindDialog& dialog, const char* text) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == QString::fromUtf8(text)) {
            return button;
        }
    }
    return nullptr;
}

// Joins the labels that have no buddy, which leaves out captions tied to an input field. An empty
// result means that no message is shown.
QString ResultText(FindDialog& dialog) {
    QString shown;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->buddy() == nullptr) {
            shown += label->text();
        }
    }
    return shown;
}

}  // namespace

class GridFindTest : public QObject {
    Q_OBJECT
  private slots:
    void findNextGoesFromMatchToMatch();
    void findDialogFromCtrlF();
};

void GridFindTest::findNextGoesFromMatchToMatch() {
    GridWindow w;
    QVERIFY(w.Show(Haystack()));
    TableView& grid = *w.grid;
    Click(grid, 0, 0);
    const auto current = [&grid] { return QPoint(grid.Model().CurCol(), grid.Model().CurRow()); };
    // Points are column first, then row. Matches come row by row, and the fourth search wraps from
    // row 69 back to row 2.
    const QList<QPoint> forward = {{2, 2}, {0, 9}, {1, 69}, {2, 2}};
    for (const QPoint& expected : forward) {
        QVERIFY(grid.FindNext(QStringLiteral("needle"), true));
        QCOMPARE(current(), expected);
        QCOMPARE(SelectedRows(grid), QList<int>{expected.y()});
        QCOMPARE(grid.currentIndex(), Cell(grid, expected.y(), expected.x()));
        // The whole cell must lie inside the viewport, so the match in row 69 has to be scrolled
        // into view.
        QVERIFY(grid.viewport()->rect().contains(
            grid.visualRect(Cell(grid, expected.y(), expected.x()))));
    }
    // Going back from row 2 wraps to the end. The capitals after the Japanese character show that
    // case is ignored in mixed text too.
    QVERIFY(grid.FindNext(QString::fromUtf8("針 NEEDLE"), false));
    QCOMPARE(current(), QPoint(1, 69));
    QVERIFY(grid.FindNext(QStringLiteral("NeEdLe"), false));
    QCOMPARE(current(), QPoint(0, 9));

    // Nothing found: the current cell and the selection stay.
    for (const char* text : {"haystack", "😀", "title0"}) {
        QVERIFY(!grid.FindNext(QString::fromUtf8(text), true));
        QCOMPARE(current(), QPoint(0, 9));
        QCOMPARE(SelectedRows(grid), QList<int>{9});
    }
}

void GridFindTest::findDialogFromCtrlF() {
    GridWindow w;
    QVERIFY(w.Show(Haystack()));
    TableView& grid = *w.grid;
    // The window's own Ctrl+F (its Edit menu's) does not take the key from the grid.
    auto* windowFind = new QAction(&w.window);
    windowFind->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    w.window.addAction(windowFind);
    QSignalSpy windowFound(windowFind, &QAction::triggered);
    Click(grid, 0, 0);
    QTest::keyClick(&grid, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(windowFound.count(), 0);
    auto* dialog = grid.findChild<FindDialog*>();
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    QPushButton* next = Button(*dialog, grid_texts::kFindNext);
    QPushButton* previous = Button(*dialog, grid_texts::kFindPrevious);
    QVERIFY(next != nullptr && previous != nullptr);
    // With an empty field there is nothing to search for, so the button waits for text.
    QVERIFY(!next->isEnabled());

    auto* field = dialog->findChild<QLineEdit*>();
    QTest::keyClicks(field, "needle");
    QVERIFY(next->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(grid.Model().CurRow(), 2);
    QCOMPARE(grid.Model().CurCol(), 2);
    QTest::mouseClick(previous, Qt::LeftButton);
    QCOMPARE(grid.Model().CurRow(), 69);
    QCOMPARE(ResultText(*dialog), QString());

    field->setText(QStringLiteral("zzz"));
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(ResultText(*dialog), QString::fromUtf8("見つかりません: zzz"));
    QCOMPARE(grid.Model().CurRow(), 69);
    // A new text clears the word, and the dialog opens again as it was.
    field->setText(QStringLiteral("zz"));
    QCOMPARE(ResultText(*dialog), QString());
    dialog->close();
    // From the Edit menu while a cell is edited: the edit goes in first.
    grid.BeginEdit();
    // The current cell is still list row 69, column 1, which is table row 70 below. The typed
    // letter replaces the old content.
    QTest::keyClicks(grid.Editor(), "x");
    grid.Find();
    QVERIFY(!grid.IsEditing());
    QCOMPARE(grid.Model().Table().Cell(70, 1), "x");
    // The closed dialog is shown again instead of a second one being made, so the pointers taken
    // earlier stay valid.
    QCOMPARE(grid.findChildren<FindDialog*>().size(), 1);
    QVERIFY(dialog->isVisible());
    QCOMPARE(field->selectedText(), QStringLiteral("zz"));
}

std::unique_ptr<QObject> NewGridFindTest() {
    return std::make_unique<GridFindTest>();
}

}  // namespace trovane::testing

#include "grid_find_test.moc"
