/*
 * Runs the grid's commands from the context menus, the keyboard and the Edit menu and compares the
 * table, the current cell and the selection afterwards. Many cases are stored as lists of GridStep
 * functions, which the test runs in order on a grid in a window. An open menu holds up the click
 * or key that opened it, so whatever answers the menu is set up first. List rows leave out the
 * title row: list row 0 is table row 1. Commands that are refused must leave the table unmodified
 * and report through the Refused signal.
 */
#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "core/table/grid_commands.h"
#include "core/table/table_limits.h"
#include "support/modal_answerer.h"
#include "ui/common/command_ids.h"
#include "ui/shell/edit_commands.h"
#include "ui/table/cell_editor.h"
#include "ui/table/column_titles_dialog.h"
#include "ui/table/grid_test_support.h"
#include "ui/table/table_ui_tests.h"
#include "ui/table/table_view.h"

namespace trovane::testing {

namespace {

using GridStep = std::function<void(TableView&)>;

// The context menu in order, with an empty string for a separator. The letter after "&" is the
// access key; contextMenuItemsAndFlags checks that no two items share one, so a new item needs a
// free letter.
const QStringList kItemTexts = {"行コピー(&C)",
                                "列コピー(&O)",
                                "セルコピー(&P)",
                                "",
                                "列名称変更(&N)",
                                "",
                                "行削除(&D)",
                                "列削除(&E)",
                                "",
                                "行挿入(&I)",
                                "列挿入(&S)",
                                "",
                                "行切取り(&X)",
                                "列切取り(&U)",
                                "",
                                "貼り付け(&V)",
                                "",
                                "上の行の置換文字列をコピー(&A)",
                                "列の置換文字列を見出しから設定(&H)"};

// As the mouse does it: the press makes the cell current, then the menu is asked for.
void RightClickCell(TableView& grid, int listRow, int col) {
    // The cell has to be in view, since the rectangle of a cell scrolled away lies outside the
    // viewport and the click would miss it.
    const QPoint point = grid.visualRect(Cell(grid, listRow, col)).center();
    QTest::mousePress(grid.viewport(), Qt::RightButton, {}, point);
    QTest::mouseRelease(grid.viewport(), Qt::RightButton, {}, point);
    // The menu request is sent by hand, as the window system would send it after the press. It
    // takes the point twice, relative to the viewport and relative to the screen.
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, grid.viewport()->mapToGlobal(point));
    QApplication::sendEvent(grid.viewport(), &event);
}

// No mouse press comes first, so if the column becomes current, that is the work of the menu
// request itself.
void RightClickHeader(TableView& grid, int col) {
    QHeaderView* header = grid.horizontalHeader();
    // sectionViewportPosition already allows for scrolling; half the width and half the height
    // lead to the middle of the title.
    const QPoint point(header->sectionViewportPosition(col) + header->sectionSize(col) / 2,
                       header->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, point,
                            header->viewport()->mapToGlobal(point));
    QApplication::sendEvent(header->viewport(), &event);
}

// Right-clicks (a cell, or the header when listRow is -1) and chooses the item with this text.
void ChooseFromMenu(TableView& grid, int listRow, int col, const QString& item) {
    bool shown = false;
    // Has to be set up before the right-click, because the menu runs inside the handling of that
    // event. When the click returns, the menu has been answered, so the reference to shown is
    // still good when it is used.
    AnswerPopupMenu([&shown, item](QMenu& menu) {
        shown = true;
        return MenuItem(menu, item);
    });
    if (listRow < 0) {
        RightClickHeader(grid, col);
    } else {
        RightClickCell(grid, listRow, col);
    }
    // This returns from the helper alone; the step that called it carries on with the failure
    // recorded.
    QVERIFY(shown);
}

// Goes through the real keys, F2 to open the editor and Return to commit, so the edit enters the
// undo history as a step of its own.
void EditCell(TableView& grid, int listRow, int col, const char* text) {
    Click(grid, listRow, col);
    QTest::keyClick(&grid, Qt::Key_F2);
    QVERIFY(grid.IsEditing());
    QTest::keyClicks(grid.Editor(), text);
    QTest::keyClick(grid.Editor(), Qt::Key_Return);
}

// Like the functions after it, this only builds a step, which runs later on the grid that the test
// creates. The arguments are captured by value because the data function has long returned by
// then.
GridStep ClickAt(int listRow, int col, Qt::KeyboardModifiers modifiers = {}) {
    return [=](TableView& grid) { Click(grid, listRow, col, modifiers); };
}

// The key goes to the grid itself, whichever widget has the focus.
GridStep Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    return [=](TableView& grid) { QTest::keyClick(&grid, key, modifiers); };
}

GridStep ClickRowNumberAt(int listRow, Qt::KeyboardModifiers modifiers = {}) {
    return [=](TableView& grid) { ClickRowNumber(grid, listRow, modifiers); };
}

// The step keeps the pointer and not the text, so item has to outlive it, as a string literal
// does. A listRow of -1 means the header.
GridStep ChooseItem(int listRow, int col, const char* item) {
    return [=](TableView& grid) { ChooseFromMenu(grid, listRow, col, QString::fromUtf8(item)); };
}

// Closes every popup menu that opens while it lives, and counts them.
class PopupCounter {
  public:
    PopupCounter() {
        // A popup runs an event loop inside the event that opened it, and timers still fire there,
        // so polling can find the menu and close it. The connection ends with m_timer, which is a
        // member, so the captured this stays valid as long as the callback can run.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                if (menu->isVisible()) {
                    ++m_count;
                    // Read before close(), while the menu is still in place. A menu is a window of
                    // its own, so these are screen coordinates.
                    m_where = menu->geometry();
                    menu->close();
                }
            }
        });
        m_timer.start(10);
    }
    int Count() const { return m_count; }
    // The place of the last menu seen, in screen coordinates; a null rectangle as long as Count()
    // is 0.
    QRect Where() const { return m_where; }

  private:
    QTimer m_timer;
    int m_count = 0;
    QRect m_where;
};

// Opens the grid's menu with the menu key and chooses an item by its access key: the keyboard
// alone.
GridStep MenuKeyThen(Qt::Key accessKey) {
    return [=](TableView& grid) {
        bool shown = false;
        // Started before the menu key is sent, as that key click does not return while the menu is
        // open. It ticks every 10 ms until it meets a visible menu.
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, accessKey, &shown] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr || !menu->isVisible()) {
                return;
            }
            shown = true;
            // Stopped before the access key is pressed: the key runs the command chosen, and a
            // further tick in the meantime must not press it again.
            timer->stop();
            timer->deleteLater();
            // In an open menu the letter alone chooses the item, without Alt.
            QTest::keyClick(menu, accessKey);
        });
        timer->start();
        QTest::keyClick(&grid, Qt::Key_Menu);
        QVERIFY(shown);
    };
}

// Two pairs and a blank column: "a" has both placeholders, "b" the first; the trailing row.
std::vector<GridRow> PlaceholderTable() {
    // The titles form the pairs "工程名" with "工程名[置換]" and "番号" with "番号[置換]". Among the data rows
    // the only empty placeholder is in column 3 of "b", and the tests that fill placeholders from
    // titles count on exactly one.
    return SjisRows({{"工程名", "工程名[置換]", "番号", "番号[置換]", ""},
                     {"a", "{{工程}}", "1", "{{枝番}}", ""},
                     {"b", "{{工程}}", "2", "", ""},
                     {"", "", "", "", ""}});
}

// Titles, rows "a" and "b", and the trailing row, in three columns.
std::vector<GridRow> SmallTable() {
    return SjisRows({{"t0", "t1", "t2"}, {"a0", "a1", ""}, {"b0", "b1", ""}, {"", "", ""}});
}

}  // namespace

// Most slots show a GridWindow of their own, since menus, focus and scrolling need a visible grid.
// The two tests at the row limit load a TableView that is not shown and run the commands by their
// ids.
class GridCommandTest : public QObject {
    Q_OBJECT
  private slots:
    void contextMenuItemsAndFlags_data();
    void contextMenuItemsAndFlags();
    void menuCommandsChangeTheTable_data();
    void menuCommandsChangeTheTable();
    void shortcutKeys_data();
    void shortcutKeys();
    void windowShortcutsDoNothingOnTheGrid_data();
    void windowShortcutsDoNothingOnTheGrid();
    void renameThroughTheHeaderMenu();
    void menuKeysOpenTheMenuAtTheCurrentCell_data();
    void menuKeysOpenTheMenuAtTheCurrentCell();
    void rowCommandsOnSeveralRows_data();
    void rowCommandsOnSeveralRows();
    void menuOfSeveralRows();
    void rowsPastedBeyondTheLimitAreRefused();
    void fillDownAndTypeTheValue_data();
    void fillDownAndTypeTheValue();
    void fillDownBringsTheNewRowIntoView();
    void fillDownBeyondTheLimitIsRefused();
    void titlePlaceholdersFromTheMenusAndKeys_data();
    void titlePlaceholdersFromTheMenusAndKeys();
    void titlePlaceholdersRefused_data();
    void titlePlaceholdersRefused();
    void editMenuRunsTheGridCommands();
};

void GridCommandTest::contextMenuItemsAndFlags_data() {
    QTest::addColumn<std::vector<GridRow>>("rows");
    QTest::addColumn<GridStep>("before");
    QTest::addColumn<int>("listRow");  // -1: the header
    QTest::addColumn<int>("col");
    // Given in menu order. The test collects the enabled items as it walks through the menu and
    // compares the whole list, so a surplus item fails as surely as a missing one.
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<bool>("columnMode");  // while the menu shows; it is off once it closes

    const GridStep nothing = [](TableView&) {};
    // Three rows in the table are the titles, one data row and the trailing row.
    const std::vector<GridRow> threeRows =
        SjisRows({{"t0", "t1", "t2", ""}, {"v", "p", "", ""}, {"", "", "", ""}});
    const QString fillDown = QString::fromUtf8("上の行の置換文字列をコピー(&A)");
    const QString fromTitle = QString::fromUtf8("列の置換文字列を見出しから設定(&H)");
    // On the header row copy, cell copy, both deletions, paste and fill down are disabled, while
    // row insert and row cut stay enabled.
    QTest::newRow("header") << threeRows << nothing << -1 << 1
                            << QStringList{"列コピー(&O)", "列名称変更(&N)", "行挿入(&I)",
                                           "列挿入(&S)",   "行切取り(&X)",   "列切取り(&U)",
                                           fromTitle}
                            << true;
    // Row deletion is missing because the clicked row is the last data row, and paste because
    // nothing has been copied. Renaming is enabled on the header only.
    QTest::newRow("row of a 3-row table, nothing copied")
        << threeRows << nothing << 0 << 1
        << QStringList{"行コピー(&C)", "列コピー(&O)", "セルコピー(&P)", "列削除(&E)", "行挿入(&I)",
                       "列挿入(&S)",   "行切取り(&X)", "列切取り(&U)",   fillDown,     fromTitle}
        << false;
    // Compared with the case above, a second data row brings row deletion and the copied row
    // brings paste.
    QTest::newRow("middle row after a row copy")
        << SmallTable() << GridStep([](TableView& grid) { grid.RunCommand(kIdCopyRow); }) << 0 << 0
        << QStringList{"行コピー(&C)", "列コピー(&O)", "セルコピー(&P)", "行削除(&D)",
                       "列削除(&E)",   "行挿入(&I)",   "列挿入(&S)",     "行切取り(&X)",
                       "列切取り(&U)", "貼り付け(&V)", fillDown,         fromTitle}
        << false;
    // The third column is the last: it has no placeholder column to set.
    QTest::newRow("trailing row and last column, column mode ends")
        << SmallTable() << GridStep([](TableView& grid) { grid.SetColumnMode(true); }) << 2 << 2
        << QStringList{"行コピー(&C)", "列コピー(&O)", "セルコピー(&P)", "行挿入(&I)",
                       "列挿入(&S)",   "行切取り(&X)", "列切取り(&U)",   fillDown}
        << false;
}

void GridCommandTest::contextMenuItemsAndFlags() {
    QFETCH(std::vector<GridRow>, rows);
    QFETCH(GridStep, before);
    QFETCH(int, listRow);
    QFETCH(int, col);
    QFETCH(QStringList, enabled);
    QFETCH(bool, columnMode);
    GridWindow w;
    QVERIFY(w.Show(rows));
    TableView& grid = *w.grid;
    before(grid);

    QStringList texts;
    QStringList enabledTexts;
    bool modeWhileShown = false;
    // Returning nullptr closes the menu without choosing an item, so looking at it runs no
    // command. The texts and the mode are copied out because the menu is not at hand after the
    // click.
    AnswerPopupMenu([&](QMenu& menu) {
        modeWhileShown = grid.IsColumnMode();
        for (const QAction* action : menu.actions()) {
            texts << (action->isSeparator() ? QString() : action->text());
            if (!action->isSeparator() && action->isEnabled()) {
                enabledTexts << action->text();
            }
        }
        return nullptr;
    });
    if (listRow < 0) {
        RightClickHeader(grid, col);
    } else {
        RightClickCell(grid, listRow, col);
    }
    QCOMPARE(texts, kItemTexts);
    // Every item has an access key of its own.
    QSet<QChar> keys;
    // In "行コピー(&C)" the letter after "&" is C. Converting to upper case makes "&c" and "&C" count
    // as the same key, as they are for the user.
    for (const QString& text : texts) {
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        if (!text.isEmpty()) {
            QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(text));
            keys.insert(text.at(amp + 1).toUpper());
        }
    }
    // The 19 entries less 6 separators are 13 items, so the set has to hold 13 different letters;
    // one used twice would make it smaller.
    QCOMPARE(keys.size(), texts.size() - texts.count(QString()));
    QCOMPARE(enabledTexts, enabled);
    QCOMPARE(modeWhileShown, columnMode);
    QVERIFY(!grid.IsColumnMode());
    // The right-click has made its column current, on the header as well as on a cell.
    QCOMPARE(grid.Model().CurCol(), col);
}

void GridCommandTest::menuCommandsChangeTheTable_data() {
    QTest::addColumn<GridStep>("before");
    QTest::addColumn<int>("listRow");  // -1: the header
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("item");
    QTest::addColumn<TextRows>("expected");

    const GridStep nothing = [](TableView&) {};
    // The new row goes above the one clicked: list row 1 is "b", so the blank row lands between
    // "a" and "b".
    QTest::newRow("insert row") << nothing << 1 << 0 << "行挿入(&I)"
                                << TextRows{{"t0", "t1", "t2"},
                                            {"a0", "a1", ""},
                                            {"", "", ""},
                                            {"b0", "b1", ""},
                                            {"", "", ""}};
    QTest::newRow("delete row") << nothing << 0 << 1 << "行削除(&D)"
                                << TextRows{{"t0", "t1", "t2"}, {"b0", "b1", ""}, {"", "", ""}};
    // The new column goes to the left of the one clicked, and its title is blank as well.
    QTest::newRow("insert column on the header") << nothing << -1 << 1 << "列挿入(&S)"
                                                 << TextRows{{"t0", "", "t1", "t2"},
                                                             {"a0", "", "a1", ""},
                                                             {"b0", "", "b1", ""},
                                                             {"", "", "", ""}};
    // Cutting the blank last column leaves two filled ones; the table is not given a new blank
    // column in its place.
    QTest::newRow("cut the last column")
        << nothing << -1 << 2 << "列切取り(&U)"
        << TextRows{{"t0", "t1"}, {"a0", "a1"}, {"b0", "b1"}, {"", ""}};
    // The copy goes through the menu too, so this case opens it twice. Only the cell clicked is
    // overwritten; "b0" next to it stays.
    QTest::newRow("copy a cell, paste into another row")
        << GridStep([](TableView& grid) { ChooseFromMenu(grid, 0, 1, "セルコピー(&P)"); }) << 1 << 1
        << "貼り付け(&V)"
        << TextRows{{"t0", "t1", "t2"}, {"a0", "a1", ""}, {"b0", "a1", ""}, {"", "", ""}};
    // Filling the trailing row appends a new one, so the table goes from four rows to five.
    QTest::newRow("copy a row, paste into the trailing row")
        << GridStep([](TableView& grid) { ChooseFromMenu(grid, 0, 0, "行コピー(&C)"); }) << 2 << 0
        << "貼り付け(&V)"
        << TextRows{{"t0", "t1", "t2"},
                    {"a0", "a1", ""},
                    {"b0", "b1", ""},
                    {"a0", "a1", ""},
                    {"", "", ""}};
}

void GridCommandTest::menuCommandsChangeTheTable() {
    QFETCH(GridStep, before);
    QFETCH(int, listRow);
    QFETCH(int, col);
    QFETCH(QString, item);
    QFETCH(TextRows, expected);
    GridWindow w;
    QVERIFY(w.Show(SmallTable()));
    TableView& grid = *w.grid;
    before(grid);
    ChooseFromMenu(grid, listRow, col, item);
    QCOMPARE(grid.Model().Table().ToRows(), SjisRows(expected));
    // The Qt model counts list rows, hence one less for the titles. A model out of step with the
    // table would fail here even when the bytes are right.
    QCOMPARE(grid.model()->rowCount(), static_cast<int>(expected.size()) - 1);
    QCOMPARE(grid.model()->columnCount(), static_cast<int>(expected[0].size()));
    // The current cell stays inside the table, so that the keys and the editor still work.
    QVERIFY(grid.currentIndex().isValid());
    // The grid's model and the Qt view each have a current cell, and both must name the same one.
    QCOMPARE(grid.currentIndex(), Cell(grid, grid.Model().CurRow(), grid.Model().CurCol()));
}

void GridCommandTest::shortcutKeys_data() {
    QTest::addColumn<std::vector<GridStep>>("steps");
    QTest::addColumn<TextRows>("expected");
    QTest::addColumn<int>("currentRow");

    const auto editB0 = [](TableView& grid) { EditCell(grid, 1, 0, "edited"); };
    // The table with the edit but without the cut. One case gets here by undoing the cut, the
    // other by undoing the cut and the edit and then redoing the edit.
    const auto undone =
        TextRows{{"t0", "t1", "t2"}, {"a0", "a1", ""}, {"edited", "b1", ""}, {"", "", ""}};
    // The trailing row is filled and a new one appended; the current row moves down with it.
    QTest::newRow("Ctrl+C, Ctrl+V on the trailing row")
        << std::vector<GridStep>{ClickAt(0, 0), Key(Qt::Key_C, Qt::ControlModifier), ClickAt(2, 0),
                                 Key(Qt::Key_V, Qt::ControlModifier)}
        << TextRows{{"t0", "t1", "t2"},
                    {"a0", "a1", ""},
                    {"b0", "b1", ""},
                    {"a0", "a1", ""},
                    {"", "", ""}}
        << 3;
    // An empty row pasted into the trailing row adds nothing, and there is no row below it.
    QTest::newRow("Ctrl+V stops at the last row")
        << std::vector<GridStep>{ClickAt(2, 0), Key(Qt::Key_C, Qt::ControlModifier),
                                 Key(Qt::Key_V, Qt::ControlModifier)}
        << TextRows{{"t0", "t1", "t2"}, {"a0", "a1", ""}, {"b0", "b1", ""}, {"", "", ""}} << 2;
    // The row below moves up, so the current row is still 0 and now means "b".
    QTest::newRow("Ctrl+X") << std::vector<GridStep>{ClickAt(0, 0),
                                                     Key(Qt::Key_X, Qt::ControlModifier)}
                            << TextRows{{"t0", "t1", "t2"}, {"b0", "b1", ""}, {"", "", ""}} << 0;
    // After the cut "b" stands in list row 0. Pasting a single row overwrites the current row
    // instead of inserting one, so "a" takes the place of "b", and the current row moves on to 1.
    QTest::newRow("Shift+Delete, then Ctrl+V")
        << std::vector<GridStep>{ClickAt(0, 0), Key(Qt::Key_Delete, Qt::ShiftModifier),
                                 ClickAt(0, 0), Key(Qt::Key_V, Qt::ControlModifier)}
        << TextRows{{"t0", "t1", "t2"}, {"a0", "a1", ""}, {"", "", ""}} << 1;
    // Undo takes back one step at a time, the edit too; redo does it again.
    QTest::newRow("Ctrl+Z brings a cut row back")
        << std::vector<GridStep>{editB0, ClickAt(0, 0), Key(Qt::Key_X, Qt::ControlModifier),
                                 Key(Qt::Key_Z, Qt::ControlModifier)}
        << undone << 0;
    // Nothing but the edit has been done, so a single undo gives the table as it was loaded.
    QTest::newRow("Alt+Backspace takes back the edit")
        << std::vector<GridStep>{editB0, Key(Qt::Key_Backspace, Qt::AltModifier)}
        << TextRows{{"t0", "t1", "t2"}, {"a0", "a1", ""}, {"b0", "b1", ""}, {"", "", ""}} << 1;
    // The steps in turn: edit "b0", cut "a", take back the cut, take back the edit, redo the edit.
    QTest::newRow("Ctrl+Z twice, then Ctrl+Y")
        << std::vector<GridStep>{editB0,
                                 ClickAt(0, 0),
                                 Key(Qt::Key_X, Qt::ControlModifier),
                                 Key(Qt::Key_Z, Qt::ControlModifier),
                                 Key(Qt::Key_Z, Qt::ControlModifier),
                                 Key(Qt::Key_Y, Qt::ControlModifier)}
        << undone << 0;
}

void GridCommandTest::shortcutKeys() {
    QFETCH(std::vector<GridStep>, steps);
    QFETCH(TextRows, expected);
    QFETCH(int, currentRow);
    GridWindow w;
    QVERIFY(w.Show(SmallTable()));
    // The steps share one grid, so the copied row, the undo history and the current cell carry
    // over from one to the next.
    for (const GridStep& step : steps) {
        step(*w.grid);
    }
    QCOMPARE(w.grid->Model().Table().ToRows(), SjisRows(expected));
    QCOMPARE(w.grid->model()->rowCount(), static_cast<int>(expected.size()) - 1);
    QCOMPARE(w.grid->Model().CurRow(), currentRow);
}

void GridCommandTest::windowShortcutsDoNothingOnTheGrid_data() {
    QTest::addColumn<QKeySequence>("key");
    QTest::newRow("Ctrl+A") << QKeySequence(Qt::CTRL | Qt::Key_A);
    QTest::newRow("Ctrl+N") << QKeySequence(Qt::CTRL | Qt::Key_N);
    QTest::newRow("Ctrl+O") << QKeySequence(Qt::CTRL | Qt::Key_O);
    QTest::newRow("Ctrl+S") << QKeySequence(Qt::CTRL | Qt::Key_S);
    QTest::newRow("Ctrl+P") << QKeySequence(Qt::CTRL | Qt::Key_P);
    QTest::newRow("F6") << QKeySequence(Qt::Key_F6);
    QTest::newRow("Shift+F6") << QKeySequence(Qt::SHIFT | Qt::Key_F6);
}

// Gives the window an action with the same key and counts who gets it. With the focus on the grid
// the key must be swallowed without any effect; elsewhere the action has to fire.
void GridCommandTest::windowShortcutsDoNothingOnTheGrid() {
    QFETCH(QKeySequence, key);
    GridWindow w;
    QVERIFY(w.Show(SmallTable()));
    // The window is the action's parent and deletes it. Its shortcut works only once addAction has
    // attached the action to a widget.
    auto* action = new QAction(&w.window);
    action->setShortcut(key);
    w.window.addAction(action);
    QSignalSpy triggered(action, &QAction::triggered);
    // The sequences in the data table consist of one combination each, so the first is the whole
    // key.
    const QKeyCombination combination = key[0];
    Click(*w.grid, 1, 0);

    QTest::keyClick(w.grid, combination.key(), combination.keyboardModifiers());
    QCOMPARE(triggered.count(), 0);
    QCOMPARE(w.grid->Model().Table().ToRows(), SmallTable());
    // Row 1 was clicked above and must still be the only one selected, which rules out that Ctrl+A
    // selects all rows.
    QCOMPARE(SelectedRows(*w.grid), QList<int>{1});

    // Elsewhere in the window the key is the window's.
    w.window.setFocus();
    QTest::keyClick(&w.window, combination.key(), combination.keyboardModifiers());
    QCOMPARE(triggered.count(), 1);
}

// The whole way a user takes: the header's menu, a double click on a title in the dialog, typing,
// Return to end the edit and Return again on the dialog's grid (which must not close it), then OK.
void GridCommandTest::renameThroughTheHeaderMenu() {
    QTemporaryDir settings;
    QVERIFY(settings.isValid());
    GridWindow w;
    QVERIFY(w.Show(SmallTable()));
    TableView& grid = *w.grid;
    // The folder where the dialog stores its placement. A temporary one keeps the test from
    // leaving files behind.
    grid.SetSettingFolder(settings.path().toStdString());

    bool answered = false;
    bool closedByReturn = false;
    ModalAnswerer answerer;
    // Waits for the dialog that the chosen menu item will open. That dialog runs inside the
    // ChooseFromMenu call below, so both answers have to be in place before the right-click.
    answerer.Dialog<ColumnTitlesDialog>([&answered, &closedByReturn](ColumnTitlesDialog& dialog) {
        answered = true;
        TableView& titles = dialog.Grid();
        const QPoint point = titles.visualRect(Cell(titles, 0, 1)).center();
        QTest::mouseClick(titles.viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(titles.viewport(), Qt::LeftButton, {}, point);
        // Without an editor there is nothing to type into. Closing the dialog lets the modal call
        // return, and the comparison of the table below reports the failure.
        if (!titles.IsEditing()) {
            dialog.reject();
            return;
        }
        // Key clicks cannot type these characters. A commit string is what an input method sends
        // when the user has finished composing Japanese text.
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8("工程名"));
        QApplication::sendEvent(titles.Editor(), &commit);
        QTest::keyClick(titles.Editor(), Qt::Key_Return);
        QTest::keyClick(&titles, Qt::Key_Return);
        closedByReturn = !dialog.isVisible();
        // If Return has closed the dialog there is no OK left to click; the flag carries the
        // failure out to the check after the call.
        if (closedByReturn) {
            return;
        }
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("OK")) {
                QTest::mouseClick(button, Qt::LeftButton);
            }
        }
    });
    ChooseFromMenu(grid, -1, 1, "列名称変更(&N)");
    QVERIFY(answered);
    QVERIFY(!closedByReturn);
    // Only title 1 may differ from the table loaded, in the stored bytes here and in the header's
    // text below.
    QCOMPARE(grid.Model().Table().ToRows(),
             SjisRows({{"t0", "工程名", "t2"}, {"a0", "a1", ""}, {"b0", "b1", ""}, {"", "", ""}}));
    QCOMPARE(grid.model()->headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("工程名"));
}

void GridCommandTest::menuKeysOpenTheMenuAtTheCurrentCell_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
}

void GridCommandTest::menuKeysOpenTheMenuAtTheCurrentCell() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    GridWindow w;
    QVERIFY(w.Show(NumberedRows(60, 4)));
    // Low enough on the screen for the menu to fit above the cell.
    w.window.move(0, 280);
    TableView& grid = *w.grid;
    Click(grid, 1, 2);
    // The current cell out of view: the menu comes with the cell scrolled into view.
    grid.Document().SetCurrentCell(50, 2);
    grid.RebuildList();
    {
        // A block of its own, so that this counter and its timer are gone before the next one
        // starts; two running together would take menus from each other.
        PopupCounter menus;
        QTest::keyClick(&grid, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
        QTRY_COMPARE(menus.Count(), 1);
        // Read after the menu has come and gone, so that it is the cell's place after scrolling.
        const QRect cell = grid.visualRect(Cell(grid, 50, 2));
        QVERIFY(grid.viewport()->rect().contains(cell));
        const QPoint corner = grid.viewport()->mapToGlobal(cell.bottomLeft());
        QCOMPARE(menus.Where().left(), corner.x());
        // bottom() is the last pixel line inside the menu, hence the + 1: the menu reaches upwards
        // from the cell's lower left corner.
        QCOMPARE(menus.Where().bottom() + 1, corner.y());
    }
    // Some platforms send the menu key as a context menu event first: one menu, not two.
    if (key == Qt::Key_Menu) {
        PopupCounter menus;
        // Sends the request that such a platform would send, with a position at the viewport's
        // corner, and the key itself right after it.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(0, 0),
                                grid.viewport()->mapToGlobal(QPoint(0, 0)));
        QApplication::sendEvent(grid.viewport(), &event);
        QTest::keyClick(&grid, Qt::Key_Menu);
        // Gives a second menu, if there were one, time to open. The counter looks every 10 ms, so
        // 50 ms is enough for several looks.
        QTest::qWait(50);
        QCOMPARE(menus.Count(), 1);
    }
}

void GridCommandTest::rowCommandsOnSeveralRows_data() {
    QTest::addColumn<std::vector<GridStep>>("steps");
    QTest::addColumn<TextRows>("expected");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("currentRow");

    // FiveRows: a, b, c, d and the trailing row.
    QTest::newRow("row numbers shift-clicked, Ctrl+X")
        << std::vector<GridStep>{ClickRowNumberAt(1), ClickRowNumberAt(2, Qt::ShiftModifier),
                                 Key(Qt::Key_X, Qt::ControlModifier)}
        << TextRows{{"t0", "t1"}, {"a0", "a1"}, {"d0", "d1"}, {"", ""}} << QList<int>{} << 1;
    // The cut leaves "a", "d" and the trailing row. Pasting at list row 0 puts "b" and "c" above
    // "a"; the two pasted rows are selected, and the current row goes from 0 to 2, still on "a".
    QTest::newRow("cut, then Ctrl+V inserts them above the current row and moves below them")
        << std::vector<GridStep>{ClickRowNumberAt(1), ClickRowNumberAt(2, Qt::ShiftModifier),
                                 Key(Qt::Key_X, Qt::ControlModifier), ClickAt(0, 1),
                                 Key(Qt::Key_V, Qt::ControlModifier)}
        << TextRows{{"t0", "t1"}, {"b0", "b1"}, {"c0", "c1"}, {"a0", "a1"}, {"d0", "d1"}, {"", ""}}
        << (QList<int>{0, 1}) << 2;
    // Ctrl+click leaves a gap in the selection: "a" and "c" go and "b" between them stays.
    QTest::newRow("rows ctrl-clicked, deleted from the menu")
        << std::vector<GridStep>{ClickAt(0, 0), ClickAt(2, 0, Qt::ControlModifier),
                                 ChooseItem(2, 0, "行削除(&D)")}
        << TextRows{{"t0", "t1"}, {"b0", "b1"}, {"d0", "d1"}, {"", ""}} << QList<int>{} << 0;
    // Shift+Down extends the selection from "c" to "d". The two copies are inserted above the
    // trailing row as list rows 4 and 5. Pasted from the menu, they leave the current row on the
    // first of them, whereas Ctrl+V moves it below.
    QTest::newRow("Shift+Down, Ctrl+C, pasted from the menu on the trailing row")
        << std::vector<GridStep>{ClickAt(2, 1), Key(Qt::Key_Down, Qt::ShiftModifier),
                                 Key(Qt::Key_C, Qt::ControlModifier), ClickAt(4, 0),
                                 ChooseItem(4, 0, "貼り付け(&V)")}
        << TextRows{{"t0", "t1"}, {"a0", "a1"}, {"b0", "b1"}, {"c0", "c1"},
                    {"d0", "d1"}, {"c0", "c1"}, {"d0", "d1"}, {"", ""}}
        << (QList<int>{4, 5}) << 4;
    // The trailing row is cut along with "d" as a blank row, and the table still ends in a blank
    // row of its own. The paste brings both back, so a blank row stands at list row 1 between "d"
    // and "a".
    QTest::newRow("rows with the trailing row, cut from the menu")
        << std::vector<GridStep>{ClickRowNumberAt(3), ClickRowNumberAt(4, Qt::ShiftModifier),
                                 ChooseItem(4, 0, "行切取り(&X)"), ClickAt(0, 0),
                                 Key(Qt::Key_V, Qt::ControlModifier)}
        << TextRows{{"t0", "t1"}, {"d0", "d1"}, {"", ""}, {"a0", "a1"},
                    {"b0", "b1"}, {"c0", "c1"}, {"", ""}}
        << (QList<int>{0, 1}) << 2;
    // One row selected: the single-row commands as they always were (the paste fills the row).
    QTest::newRow("one row number clicked, Ctrl+C, Ctrl+V")
        << std::vector<GridStep>{ClickRowNumberAt(0), Key(Qt::Key_C, Qt::ControlModifier),
                                 ClickAt(2, 0), Key(Qt::Key_V, Qt::ControlModifier)}
        << TextRows{{"t0", "t1"}, {"a0", "a1"}, {"b0", "b1"}, {"a0", "a1"}, {"d0", "d1"}, {"", ""}}
        << QList<int>{} << 3;
}

void GridCommandTest::rowCommandsOnSeveralRows() {
    QFETCH(std::vector<GridStep>, steps);
    QFETCH(TextRows, expected);
    QFETCH(QList<int>, selected);
    QFETCH(int, currentRow);
    // The trailing column, which the rows' own growth needs, is left out of the cases.
    const auto withTrailingColumn = [](TextRows rows) {
        for (auto& row : rows) {
            row.emplace_back();
        }
        return SjisRows(rows);
    };
    GridWindow w;
    QVERIFY(w.Show(withTrailingColumn(
        {{"t0", "t1"}, {"a0", "a1"}, {"b0", "b1"}, {"c0", "c1"}, {"d0", "d1"}, {"", ""}})));
    for (const GridStep& step : steps) {
        step(*w.grid);
    }
    QCOMPARE(w.grid->Model().Table().ToRows(), withTrailingColumn(expected));
    QCOMPARE(w.grid->model()->rowCount(), static_cast<int>(expected.size()) - 1);
    // An empty list means that no row is left selected, as after a cut or a deletion.
    QCOMPARE(SelectedRows(*w.grid), selected);
    QCOMPARE(w.grid->Model().CurRow(), currentRow);
}

// With several rows selected the menu's row deletion is offered as long as a data row is left;
// a right-click on a row number opens the row menu for that row.
void GridCommandTest::menuOfSeveralRows() {
    GridWindow w;
    QVERIFY(w.Show(SmallTable()));
    TableView& grid = *w.grid;
    // Opens the menu with the right-click handed in and tells whether row deletion was enabled. No
    // item is chosen, so the rows remain and the selection can be checked after the call.
    const auto deletable = [&grid](const std::function<void()>& rightClick) {
        bool enabled = false;
        AnswerPopupMenu([&enabled](QMenu& menu) {
            enabled = MenuItem(menu, QString::fromUtf8("行削除(&D)"))->isEnabled();
            return nullptr;
        });
        rightClick();
        return enabled;
    };
    const auto rightClickRowNumber = [&grid](int row) {
        QHeaderView* header = grid.verticalHeader();
        // Two pixels below the row's upper edge, so that the point lies inside this row and not on
        // the border with the one above.
        const QPoint point(header->width() / 2, header->sectionViewportPosition(row) + 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, point,
                                header->viewport()->mapToGlobal(point));
        QApplication::sendEvent(header->viewport(), &event);
    };
    Click(grid, 0, 0);
    Click(grid, 2, 0, Qt::ShiftModifier);  // a, b and the trailing row: no data row would be left
    QVERIFY(!deletable([&] { RightClickCell(grid, 2, 0); }));
    // The right-click landed on a selected row, so the selection of several rows stays as it was.
    QCOMPARE(SelectedRows(grid), (QList<int>{0, 1, 2}));
    Click(grid, 1, 0);
    Click(grid, 2, 0, Qt::ShiftModifier);  // b and the trailing row
    QVERIFY(deletable([&] { rightClickRowNumber(1); }));
    QCOMPARE(SelectedRows(grid), (QList<int>{1, 2}));
    // The row under the mouse becomes current even though the selection is kept.
    QCOMPARE(grid.Model().CurRow(), 1);
    // Outside the selection the right-click selects its own row.
    QVERIFY(deletable([&] { rightClickRowNumber(0); }));
    QCOMPARE(SelectedRows(grid), QList<int>{0});
    QCOMPARE(grid.Model().CurRow(), 0);
}

void GridCommandTest::rowsPastedBeyondTheLimitAreRefused() {
    TableView grid;
    // One row short of the limit. Pasting two more would make 999,999 + 2 = 1,000,001 rows, the
    // number that the message has to name next to the limit of 1,000,000.
    Load(grid, NumberedRows(static_cast<int>(kMaxTableRows) - 1, 1));
    QSignalSpy refused(&grid, &TableView::Refused);
    // Two rows are needed, because a single copied row would overwrite the current one instead of
    // adding to the table. They are selected through the selection model, as the view is not shown
    // and cannot be clicked.
    grid.selectionModel()->select(QItemSelection(Cell(grid, 0, 0), Cell(grid, 1, 0)),
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grid.RunCommand(kIdEditCopy);
    grid.RunCommand(kIdEditPaste);
    // The paste is refused as a whole: one of the two rows would still have fitted, but it is not
    // inserted either.
    QCOMPARE(grid.Model().Table().RowCount(), kMaxTableRows - 1);
    QVERIFY(!grid.Document().IsModified());
    QCOMPARE(refused.count(), 1);
    const QString said = refused.last().at(0).toString();
    QVERIFY2(said.contains(QStringLiteral("1000001")) && said.contains(QStringLiteral("1000000")),
             qPrintable(said));
}

void GridCommandTest::fillDownAndTypeTheValue_data() {
    QTest::addColumn<std::vector<GridStep>>("steps");
    QTest::addColumn<TextRows>("expected");
    QTest::addColumn<int>("newRow");

    const char* item = "上の行の置換文字列をコピー(&A)";
    const std::vector<std::string> titles{"工程名", "工程名[置換]", "番号", "番号[置換]", ""};
    const std::vector<std::string> a{"a", "{{工程}}", "1", "{{枝番}}", ""};
    const std::vector<std::string> b{"b", "{{工程}}", "2", "", ""};
    const std::vector<std::string> empty(5);
    // The typed value "x" lands in the new row's first cell.
    const std::vector<std::string> aCopy{"x", "{{工程}}", "", "{{枝番}}", ""};
    // "b" has no placeholder in column 3, so its copy has none there; the values "b" and "2" are
    // not copied.
    const std::vector<std::string> bCopy{"x", "{{工程}}", "", "", ""};
    QTest::newRow("context menu on a middle row") << std::vector<GridStep>{ChooseItem(0, 3, item)}
                                                  << TextRows{titles, a, aCopy, b, empty} << 1;
    // "b" is list row 1, so the copy becomes list row 2, directly above the trailing row.
    QTest::newRow("Ctrl+D on the last data row")
        << std::vector<GridStep>{ClickAt(1, 3), Key(Qt::Key_D, Qt::ControlModifier)}
        << TextRows{titles, a, b, bCopy, empty} << 2;
    QTest::newRow("menu key, then its access key")
        << std::vector<GridStep>{ClickAt(0, 1), MenuKeyThen(Qt::Key_A)}
        << TextRows{titles, a, aCopy, b, empty} << 1;
    // The trailing row is filled from the row above it, and a new one grows.
    QTest::newRow("the trailing row") << std::vector<GridStep>{ChooseItem(2, 2, item)}
                                      << TextRows{titles, a, b, bCopy, empty} << 2;
    // Each copy goes below its own row: "a", its copy, "b", its copy. Only the first new row
    // becomes current and receives the "x", so the first cell of the second copy stays empty.
    QTest::newRow("two rows selected: a new row below each")
        << std::vector<GridStep>{ClickAt(0, 0), ClickAt(1, 0, Qt::ShiftModifier),
                                 Key(Qt::Key_D, Qt::ControlModifier)}
        << TextRows{titles, a, aCopy, b, {"", "{{工程}}", "", "", ""}, empty} << 1;
}

// The whole way the command is meant for: the new row is current and selected at its first value
// cell, typing goes there, and two undos (the typing, the fill) give the table back as it was.
void GridCommandTest::fillDownAndTypeTheValue() {
    QFETCH(std::vector<GridStep>, steps);
    QFETCH(TextRows, expected);
    QFETCH(int, newRow);
    GridWindow w;
    QVERIFY(w.Show(PlaceholderTable()));
    TableView& grid = *w.grid;
    for (const GridStep& step : steps) {
        step(grid);
    }
    // Checked before the typing, which adds a newer step to the history.
    QCOMPARE(grid.Document().UndoName(), std::string("上の行の置換文字列をコピー"));
    QCOMPARE(grid.Model().CurRow(), newRow);
    // The steps were made in columns 0 to 3, but typing has to start in the first value column
    // whichever of them was current.
    QCOMPARE(grid.Model().CurCol(), 0);
    QCOMPARE(grid.currentIndex(), Cell(grid, newRow, 0));
    QCOMPARE(SelectedRows(grid), QList<int>{newRow});

    // Sent to the grid while no editor is open: the first character has to open the editor and end
    // up in it.
    QTest::keyClicks(&grid, "x");
    QVERIFY(grid.IsEditing());
    QTest::keyClick(grid.Editor(), Qt::Key_Return);
    QCOMPARE(grid.Model().Table().ToRows(), SjisRows(expected));
    QCOMPARE(grid.model()->rowCount(), static_cast<int>(expected.size()) - 1);

    QTest::keyClick(&grid, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&grid, Qt::Key_Z, Qt::ControlModifier);
    // Back at the table as loaded, the document must also count as unmodified; undo is not a
    // further change.
    QCOMPARE(grid.Model().Table().ToRows(), PlaceholderTable());
    QVERIFY(!grid.Document().IsModified());
}

void GridCommandTest::fillDownBringsTheNewRowIntoView() {
    GridWindow w;
    QVERIFY(w.Show(NumberedRows(60, 4)));
    TableView& grid = *w.grid;
    // The lowest row wholly in view: the new row comes below it, out of view until scrolled to.
    int last = grid.rowAt(grid.viewport()->height() - 1);
    // rowAt names the row on the viewport's last pixel line, which may be cut off. With a height
    // of 300 and a row ending at 305, for example, the row above is the lowest one in full view.
    if (grid.visualRect(Cell(grid, last, 0)).bottom() >= grid.viewport()->height()) {
        --last;
    }
    // rowAt gives -1 where there is no row, so this also makes sure that the viewport is filled
    // down to its lower edge.
    QVERIFY(last > 0);
    Click(grid, last, 0);
    QTest::keyClick(&grid, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(grid.Model().CurRow(), last + 1);
    QVERIFY(grid.viewport()->rect().contains(grid.visualRect(Cell(grid, last + 1, 0))));
}

void GridCommandTest::fillDownBeyondTheLimitIsRefused() {
    TableView grid;
    // The table is exactly full, so the single row that fill down adds would be number 1,000,001.
    // The refusal has to name that number and the limit.
    Load(grid, NumberedRows(static_cast<int>(kMaxTableRows), 2));
    QSignalSpy refused(&grid, &TableView::Refused);
    // Set through the document, as there is no visible cell to click. The command takes its source
    // row from here.
    grid.Document().SetCurrentCell(0, 0);
    grid.RunCommand(kIdFillDown);
    QCOMPARE(grid.Model().Table().RowCount(), kMaxTableRows);
    QVERIFY(!grid.Document().IsModified());
    QCOMPARE(refused.count(), 1);
    const QString said = refused.last().at(0).toString();
    QVERIFY2(said.contains(QStringLiteral("1000001")) && said.contains(QStringLiteral("1000000")),
             qPrintable(said));
}

void GridCommandTest::titlePlaceholdersFromTheMenusAndKeys_data() {
    QTest::addColumn<std::vector<GridStep>>("steps");
    QTest::addColumn<int>("col");

    const char* item = "列の置換文字列を見出しから設定(&H)";
    // Columns 2 and 3 are the two halves of one pair. The command gives the same table from either
    // of them; only the current column, which must not move, differs between the cases.
    QTest::newRow("header menu on the value column")
        << std::vector<GridStep>{ChooseItem(-1, 2, item)} << 2;
    QTest::newRow("row menu on the placeholder column")
        << std::vector<GridStep>{ChooseItem(1, 3, item)} << 3;
    QTest::newRow("Ctrl+T") << std::vector<GridStep>{ClickAt(0, 2),
                                                     Key(Qt::Key_T, Qt::ControlModifier)}
                            << 2;
    QTest::newRow("menu key, then its access key")
        << std::vector<GridStep>{ClickAt(0, 3), MenuKeyThen(Qt::Key_H)} << 3;
}

// "番号" in the marks "{{" and "}}" of the table's placeholders, into the one empty cell; the
// step says so, and the current cell stays.
void GridCommandTest::titlePlaceholdersFromTheMenusAndKeys() {
    QFETCH(std::vector<GridStep>, steps);
    QFETCH(int, col);
    GridWindow w;
    QVERIFY(w.Show(PlaceholderTable()));
    TableView& grid = *w.grid;
    for (const GridStep& step : steps) {
        step(grid);
    }
    std::vector<GridRow> expected = PlaceholderTable();
    // Index 2 is the row "b", since index 0 holds the titles. The placeholders already present in
    // "a" must stay as they are.
    expected[2][3] = Sjis("{{番号}}");
    QCOMPARE(grid.Model().Table().ToRows(), expected);
    // The name of the undo step tells that only blank cells were filled, and in how many rows.
    QCOMPARE(grid.Document().UndoName(), std::string("置換文字列を見出しから設定 (空欄の 1 行)"));
    QCOMPARE(grid.Model().CurCol(), col);
    QCOMPARE(grid.currentIndex().column(), col);
}

void GridCommandTest::titlePlaceholdersRefused_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("said");
    // The test clears both titles of the first pair, so there is no text left to build a
    // placeholder from.
    QTest::newRow("empty titles") << 0
                                  << QString::fromUtf8("見出しが空のため、置換文字列を作れません");
    QTest::newRow("the blank last column")
        << 4
        << QString::fromUtf8(
               "この列には対になる置換文字列の列がないため、置換文字列を設定しません");
}

void GridCommandTest::titlePlaceholdersRefused() {
    QFETCH(int, col);
    QFETCH(QString, said);
    GridWindow w;
    std::vector<GridRow> rows = PlaceholderTable();
    // Both titles of the pair are cleared, the value column's and the placeholder column's. Column
    // 0 is still treated as having a partner: the refusal has to name the empty title, not a
    // missing pair.
    rows[0][0].clear();
    rows[0][1].clear();
    QVERIFY(w.Show(rows));
    TableView& grid = *w.grid;
    QSignalSpy refused(&grid, &TableView::Refused);
    Click(grid, 1, col);
    QTest::keyClick(&grid, Qt::Key_T, Qt::ControlModifier);
    // One message for one key press, and none left out: the user has to learn why the table did
    // not change.
    QCOMPARE(refused.count(), 1);
    QCOMPARE(refused.last().at(0).toString(), said);
    QCOMPARE(grid.Model().Table().ToRows(), rows);
    QVERIFY(!grid.Document().IsModified());
}

// The Edit menu's items run the commands on the grid, and their keys work all over the window:
// on the grid the grid takes them (once), elsewhere the menu's actions do.
void GridCommandTest::editMenuRunsTheGridCommands() {
    GridWindow w;
    QVERIFY(w.Show(PlaceholderTable()));
    TableView& grid = *w.grid;
    QMenu* edit = w.window.menuBar()->addMenu(QStringLiteral("edit"));
    // Made after the window was shown, the menu bar (and with it its shortcuts) is hidden.
    w.window.menuBar()->show();
    // The actions come back in menu order, so index 0 below is fill down and index 1 the
    // placeholders from the title.
    const QList<QAction*> actions = AddGridCommands(*edit, grid);
    QCOMPARE(actions.size(), 2);
    QCOMPARE(edit->actions(), actions);
    // In a menu the part after the tab is shown as the key, separate from the label. It is only
    // text, so the real shortcuts are checked on their own below.
    QCOMPARE(actions[0]->text(), QString::fromUtf8("上の行の置換文字列をコピー(&A)\tCtrl+D"));
    QCOMPARE(actions[1]->text(), QString::fromUtf8("列の置換文字列を見出しから設定(&H)\tCtrl+T"));
    QCOMPARE(actions[0]->data().toInt(), int(kIdFillDown));
    QCOMPARE(actions[1]->data().toInt(), int(kIdTitlePlaceholders));
    QCOMPARE(actions[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
    QCOMPARE(actions[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    for (const QAction* action : actions) {
        QVERIFY(!action->statusTip().isEmpty() && !action->statusTip().contains('\n'));
        QVERIFY(!action->toolTip().isEmpty());
    }
    // Counts only runs that come through the menu's action, which tells them apart from keys that
    // the grid handled itself.
    QSignalSpy fillDowns(actions[0], &QAction::triggered);
    const auto rowCount = [&grid] { return grid.Model().Table().RowCount(); };

    Click(grid, 0, 3);
    // Each fill down adds one row to the four of PlaceholderTable: five after this trigger, six
    // after the key on the grid, seven after the key elsewhere in the window.
    actions[0]->trigger();
    QCOMPARE(rowCount(), 5);
    QCOMPARE(grid.Model().CurRow(), 1);
    QTest::keyClick(&grid, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(rowCount(), 6);
    // If the grid and the menu both acted on the key, this would be 2 and the table would have
    // grown by two rows.
    QCOMPARE(fillDowns.count(), 1);  // the trigger above

    // With the focus on another widget of the window the grid no longer sees the key first, so the
    // action's shortcut has to take it.
    w.next->setFocus();
    QVERIFY(w.next->hasFocus());
    QTest::keyClick(w.next, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(fillDowns.count(), 2);
    QCOMPARE(rowCount(), 7);

    // The copies keep "{{枝番}}"; only "b" has an empty placeholder.
    grid.Document().SetCurrentCell(0, 3);
    // The key is sent to the other widget, yet the command works on the grid's current column, set
    // to 3 just before.
    QTest::keyClick(w.next, Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(grid.Document().UndoName(), std::string("置換文字列を見出しから設定 (空欄の 1 行)"));
    // The column has no blank left now, so the same command writes the placeholders of all data
    // rows anew and names its step differently. Seven table rows less the titles and the trailing
    // row are the 5 in that name.
    actions[1]->trigger();
    QCOMPARE(grid.Document().UndoName(), std::string("置換文字列を見出しから設定し直し (全 5 行)"));
}

// Ownership passes to the caller, which needs to know nothing but QObject to run the tests.
std::unique_ptr<QObject> NewGridCommandTest() {
    return std::make_unique<GridCommandTest>();
}

}  // namespace trovane::testing

#include "grid_command_test.moc"
