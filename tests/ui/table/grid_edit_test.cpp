/*
 * Drives the cell editor and the keyboard handling of a TableView with simulated clicks, keys,
 * input method events and pastes. Most tests put a table into a GridWindow, act on the grid or on
 * its open CellEditor, and read the outcome back from the table as CP932 bytes. Typed text reaches
 * the table only when the edit ends, so the editor's text is checked during an edit and the cell's
 * bytes after it. Characters or bytes that cannot be taken are reported by the Refused signal,
 * which a QSignalSpy records. List rows start below the title row, so list row 0 is row 1 of the
 * table.
 */
#include <QClipboard>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "grid_texts.h"
#include "ui/table/cell_editor.h"
#include "ui/table/grid_test_support.h"
#include "ui/table/table_ui_tests.h"
#include "ui/table/table_view.h"

namespace trovane::testing {

namespace {

// "≒" from the NEC row 13: Unicode brings it back as the other code of the same character.
const std::string kNecNearlyEqual = "\x87\x90";

// A new document's shape: three pairs, the trailing blank column and the trailing blank row.
std::vector<GridRow> DefaultRows() {
    return SjisRows(
        {{"工程番号", "工程番号[置換]", "文書名", "文書名[置換]", "版", "版[置換]", ""},
         {"A-001", "$#$#工程番号$#$#", "設計書", "$#$#文書名$#$#", "1", "$#$#版$#$#", ""},
         {"", "", "", "", "", "", ""}});
}

// The plain click comes first, as with a real mouse, so the cell is already the current one when
// the double click arrives.
void DoubleClick(TableView& grid, int listRow, int col) {
    const QPoint point = grid.visualRect(Cell(grid, listRow, col)).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, point);
}

// Makes the cell current with a click and opens its editor with F2. The whole text is then
// selected, so keys typed next replace it unless a test moves the cursor first.
void OpenEditor(TableView& grid, int listRow, int col) {
    Click(grid, listRow, col);
    QTest::keyClick(&grid, Qt::Key_F2);
}

// Text as an input method commits it, after showing it as composition first.
void InputMethodCommit(QWidget* editor, const char* composing, const char* committed) {
    // An empty composing text still sends this first event. Both events live on the stack, which
    // works because sendEvent delivers them before it returns.
    QInputMethodEvent preedit(QString::fromUtf8(composing), {});
    QApplication::sendEvent(editor, &preedit);
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8(committed));
    QApplication::sendEvent(editor, &commit);
}

// Takes a row of the table, not of the list: list row 0 is row 1 here. The reference points into
// the table, so read it before the next change.
const std::string& CellOf(const TableView& grid, int row, int col) {
    return grid.Model().Table().Cell(row, col);
}

using EditorStep = std::function<void(CellEditor&)>;
using EndStep = std::function<void(GridWindow&)>;

}  // namespace

// Each test builds its own window, so none depends on what another left. The clipboard is shared,
// and a step that presses Ctrl+V in the editor for its text sets it right before.
class GridEditTest : public QObject {
    Q_OBJECT
  private slots:
    void editorOpensOverTheCell_data();
    void editorOpensOverTheCell();
    void endingTheEdit_data();
    void endingTheEdit();
    void typingLimitedTo260Bytes_data();
    void typingLimitedTo260Bytes();
    void inputMethodAndCharactersCp932CannotHold();
    void refusalsSayWhatAndWhy_data();
    void refusalsSayWhatAndWhy();
    void typingOnACellEditsIt_data();
    void typingOnACellEditsIt();
    void ctrlTabLeavesTheGrid_data();
    void ctrlTabLeavesTheGrid();
    void growthWhenTypingIntoTheEdges_data();
    void growthWhenTypingIntoTheEdges();
    void navigationKeys_data();
    void navigationKeys();
    void gridHandlesNoKeyWhileEditing_data();
    void gridHandlesNoKeyWhileEditing();
    void editorOnACellOutOfView();
    void doubleClickBelowTheRowsEditsTheCurrentCell();
};

void GridEditTest::editorOpensOverTheCell_data() {
    QTest::addColumn<bool>("byDoubleClick");
    QTest::newRow("double click") << true;
    QTest::newRow("F2") << false;
}

void GridEditTest::editorOpensOverTheCell() {
    QFETCH(bool, byDoubleClick);
    GridWindow w;
    QVERIFY(w.Show(DefaultRows()));
    TableView& grid = *w.grid;
    if (byDoubleClick) {
        DoubleClick(grid, 0, 2);
    } else {
        OpenEditor(grid, 0, 2);
    }
    CellEditor* editor = grid.Editor();
    QVERIFY(editor != nullptr);
    // The two can be compared directly because the editor's geometry is given in the viewport's
    // coordinates, as visualRect is.
    QCOMPARE(editor->geometry(), grid.visualRect(Cell(grid, 0, 2)));
    QCOMPARE(editor->text(), QString::fromUtf8("設計書"));
    // The whole text starts out selected, which is why the keys typed below replace it instead of
    // adding to it.
    QCOMPARE(editor->selectedText(), editor->text());
    QCOMPARE(editor->font(), grid.font());
    QVERIFY(editor->hasFocus());

    QTest::keyClicks(editor, "abc");
    QCOMPARE(editor->text(), QStringLiteral("abc"));
    // The table hears of the text only when the edit ends.
    QCOMPARE(CellOf(grid, 1, 2), Sjis("設計書"));
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(!grid.IsEditing());
    // The focus has to come back to the grid, or the next arrow key would not move the current
    // cell.
    QVERIFY(grid.hasFocus());
    QCOMPARE(CellOf(grid, 1, 2), "abc");
    QCOMPARE(Shown(grid, 0, 2), QStringLiteral("abc"));
    QVERIFY(grid.Document().IsModified());
}

void GridEditTest::endingTheEdit_data() {
    QTest::addColumn<std::string>("initial");
    // Both actions are stored as std::function columns. A lambda has a type of its own, so it must
    // be turned into an EditorStep or EndStep before it goes into a row.
    QTest::addColumn<EditorStep>("typing");
    QTest::addColumn<EndStep>("end");
    QTest::addColumn<std::string>("expected");

    const EditorStep typeAbc = [](CellEditor& e) { QTest::keyClicks(&e, "abc"); };
    // The End key drops the selection, so the x is added to the text rather than replacing it.
    const EditorStep appendX = [](CellEditor& e) {
        QTest::keyClick(&e, Qt::Key_End);
        QTest::keyClicks(&e, "x");
    };
    const EditorStep nothing = [](CellEditor&) {};
    // Looks the editor up only when the step runs, since none exists yet while the data rows are
    // built.
    const auto key = [](Qt::Key k) {
        return [k](GridWindow& w) { QTest::keyClick(w.grid->Editor(), k); };
    };
    // Goes to another column of the same list row, so only the current column shows that the click
    // took effect.
    const auto clickOther = [](GridWindow& w) { Click(*w.grid, 0, 4); };
    const auto focusNext = [](GridWindow& w) { w.next->setFocus(); };

    QTest::newRow("Return") << std::string("old") << typeAbc << EndStep(key(Qt::Key_Return))
                            << std::string("abc");
    QTest::newRow("Esc keeps the original bytes")
        << kNecNearlyEqual << typeAbc << EndStep(key(Qt::Key_Escape)) << kNecNearlyEqual;
    // The bytes 87 90 would become another code on the way through Unicode and back. An edit that
    // changed nothing must therefore leave the cell's bytes alone instead of writing the editor's
    // text.
    QTest::newRow("unchanged text keeps its bytes")
        << kNecNearlyEqual << nothing << EndStep(key(Qt::Key_Return)) << kNecNearlyEqual;
    QTest::newRow("click on another cell")
        << std::string("old") << typeAbc << EndStep(clickOther) << std::string("abc");
    QTest::newRow("focus to another control")
        << std::string("old") << typeAbc << EndStep(focusNext) << std::string("abc");
    // A byte that is not CP932 survives an edit elsewhere in the cell.
    QTest::newRow("damaged byte kept") << std::string(
                                              "\x85\x40"
                                              "abc")
                                       << appendX << EndStep(key(Qt::Key_Return))
                                       << std::string(
                                              "\x85\x40"
                                              "abcx");
}

void GridEditTest::endingTheEdit() {
    QFETCH(std::string, initial);
    QFETCH(EditorStep, typing);
    QFETCH(EndStep, end);
    QFETCH(std::string, expected);
    std::vector<GridRow> rows = DefaultRows();
    // Row 1, column 2 of the table is list row 0, the cell opened below. The bytes go in as they
    // are, since some of them do not survive a conversion.
    rows[1][2] = initial;
    GridWindow w;
    QVERIFY(w.Show(rows));
    OpenEditor(*w.grid, 0, 2);
    QVERIFY(w.grid->IsEditing());
    typing(*w.grid->Editor());
    end(w);
    QVERIFY(!w.grid->IsEditing());
    QCOMPARE(CellOf(*w.grid, 1, 2), expected);
    // An edit that ends with the bytes it began with is no change, so the expected flag follows
    // from comparing the two strings.
    QCOMPARE(w.grid->Document().IsModified(), expected != initial);
    // These two endings have something more to show: the click must also move the current cell,
    // and the focus must stay where it was sent.
    if (QTest::currentDataTag() == QByteArray("click on another cell")) {
        QCOMPARE(w.grid->Model().CurCol(), 4);
    }
    if (QTest::currentDataTag() == QByteArray("focus to another control")) {
        QVERIFY(w.next->hasFocus());
    }
}

void GridEditTest::typingLimitedTo260Bytes_data() {
    QTest::addColumn<std::string>("initial");
    QTest::addColumn<EditorStep>("typing");
    QTest::addColumn<std::string>("expected");

    QTest::newRow("single-byte characters") << std::string() << EditorStep([](CellEditor& e) {
        // The 260 keys fill the cell exactly to its limit, so the b after them must not go in.
        QTest::keyClicks(&e, QString(260, QLatin1Char('a')));
        QTest::keyClicks(&e, "b");
    }) << std::string(260, 'a');
    // 260 bytes are 130 double-byte characters, not 260 of them.
    QTest::newRow("double-byte characters") << std::string() << EditorStep([](CellEditor& e) {
        // 129 characters take 258 bytes and the next one brings the cell to 260. After that even a
        // character of one byte has to be refused.
        InputMethodCommit(&e, "", Repeat("あ", 129).c_str());
        InputMethodCommit(&e, "あ", "あ");
        InputMethodCommit(&e, "a", "a");
    }) << Repeat(Sjis("あ"), 130);
    QTest::newRow("a paste over the limit keeps what fits")
        << std::string("abc") << EditorStep([](CellEditor& e) {
               // Moves behind the text without selecting it, so the insertion adds to abc. Of the
               // 258 x's, 257 fit: 3 + 257 = 260.
               e.end(false);
               e.insert(QString(258, QLatin1Char('x')));
           })
        << "abc" + std::string(257, 'x');
    QTest::newRow("a longer cell opens whole and only shrinks")
        << std::string(300, 'z') << EditorStep([](CellEditor& e) {
               // The cell is over the limit from the start. It opens uncut, refuses the y and lets
               // Backspace take one z, which leaves 299 bytes, still more than could be typed.
               QCOMPARE(e.text().size(), 300);
               QTest::keyClick(&e, Qt::Key_End);
               QTest::keyClicks(&e, "y");
               QTest::keyClick(&e, Qt::Key_Backspace);
           })
        << std::string(299, 'z');
}

void GridEditTest::typingLimitedTo260Bytes() {
    QFETCH(std::string, initial);
    QFETCH(EditorStep, typing);
    QFETCH(std::string, expected);
    std::vector<GridRow> rows = DefaultRows();
    rows[1][0] = initial;
    GridWindow w;
    QVERIFY(w.Show(rows));
    OpenEditor(*w.grid, 0, 0);
    typing(*w.grid->Editor());
    QTest::keyClick(w.grid->Editor(), Qt::Key_Return);
    // Compares bytes and not characters, since the limit counts the CP932 form of the text.
    QCOMPARE(CellOf(*w.grid, 1, 0), expected);
}

void GridEditTest::inputMethodAndCharactersCp932CannotHold() {
    GridWindow w;
    QVERIFY(w.Show(DefaultRows()));
    // Set up before the editor opens, so the counts below cover the whole edit.
    QSignalSpy refused(w.grid, &TableView::Refused);
    OpenEditor(*w.grid, 0, 0);
    CellEditor* editor = w.grid->Editor();
    // The kana of the composition must leave no trace; only the committed text stays in the
    // editor.
    InputMethodCommit(editor, "こうてい", "工程");
    QCOMPARE(editor->text(), QString::fromUtf8("工程"));
    QCOMPARE(refused.count(), 0);
    // Hangul and emoji have no CP932 code; the refusal names the character.
    InputMethodCommit(editor, "한", "한");
    QCOMPARE(refused.count(), 1);
    QCOMPARE(refused.last().at(0).toString(),
             QString::fromUtf8(grid_texts::kCharNotCp932) + QString::fromUtf8(": 「한」"));
    // The emoji arrives as the text of a key event without a known key. It takes two UTF-16 units,
    // yet the message must name it as one character.
    QKeyEvent emoji(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("😀"));
    QApplication::sendEvent(editor, &emoji);
    // Neither refused character may change what was typed before it.
    QCOMPARE(editor->text(), QString::fromUtf8("工程"));
    QCOMPARE(refused.count(), 2);
    QVERIFY(refused.last().at(0).toString().contains(QString::fromUtf8("「😀」")));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(CellOf(*w.grid, 1, 0), Sjis("工程"));
}

void GridEditTest::refusalsSayWhatAndWhy_data() {
    QTest::addColumn<std::string>("initial");
    QTest::addColumn<EditorStep>("typing");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("said");  // what the last refusal holds; none: no refusal

    const QString notCp932 = QString::fromUtf8(grid_texts::kCharNotCp932);
    const QString tooLong = QString::fromUtf8(grid_texts::kCellTooLong).arg(260);
    // Builds a step that fills the clipboard when it runs, not when the rows are built, so each
    // row pastes its own text.
    const auto paste = [](const char* text) {
        return EditorStep([text](CellEditor& e) {
            QApplication::clipboard()->setText(QString::fromUtf8(text));
            QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
        });
    };
    // Exactly 260 bytes are still allowed, so this row expects no refusal; the next one goes a
    // single byte further.
    QTest::newRow("typing within the limit") << std::string() << EditorStep([](CellEditor& e) {
        QTest::keyClicks(&e, QString(260, QLatin1Char('a')));
    }) << QString(260, QLatin1Char('a')) << QStringList();
    QTest::newRow("the 261st byte typed") << std::string() << EditorStep([](CellEditor& e) {
        QTest::keyClicks(&e, QString(260, QLatin1Char('a')));
        QTest::keyClicks(&e, "b");
    }) << QString(260, QLatin1Char('a')) << QStringList{tooLong};
    // 140 characters of 2 bytes each, one at a time: 130 go in, and the rest are refused aloud.
    QTest::newRow("140 double-byte characters") << std::string() << EditorStep([](CellEditor& e) {
        // Each character is a commit of its own. Number 130 reaches 260 bytes, so the ten after it
        // find no room.
        for (int i = 0; i < 140; ++i) {
            InputMethodCommit(&e, "あ", "あ");
        }
    }) << QString(130, QChar(u'あ')) << QStringList{tooLong};
    // The x is selected when the editor opens and gives way to the paste. What CP932 can hold goes
    // in, and the message names the two refused characters in the order in which they first
    // appear.
    QTest::newRow("a paste keeps what CP932 can hold")
        << std::string("x") << paste("a😀b한c😀") << QStringLiteral("abc")
        << QStringList{notCp932 + QString::fromUtf8(": 「😀」「한」")};
    // The pasted text starts as the selected text did: what replaced the selection is its whole.
    QTest::newRow("a paste over the selected text")
        << std::string("abc") << paste("a😀") << QStringLiteral("a")
        << QStringList{QString::fromUtf8("「😀」")};
    QTest::newRow("an emoji typed over the selection keeps it")
        << std::string("abc") << EditorStep([](CellEditor& e) {
               QKeyEvent emoji(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                               QString::fromUtf8("😀"));
               QApplication::sendEvent(&e, &emoji);
               // A refused key must not delete the selection first, or the cell would lose its
               // text with nothing put in its place.
               QCOMPARE(e.selectedText(), QStringLiteral("abc"));
           })
        << QStringLiteral("abc") << QStringList{QString::fromUtf8("「😀」")};
    // 255 z's leave room for 5 bytes. Without the emoji the paste is abcdefgh, of which abcde
    // fits, and a single message must give both reasons.
    QTest::newRow("a paste too long and not all CP932")
        << std::string(255, 'z') << EditorStep([](CellEditor& e) {
               e.end(false);
               QApplication::clipboard()->setText(QString::fromUtf8("ab😀cdefgh"));
               QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
           })
        << QString(255, QLatin1Char('z')) + QStringLiteral("abcde")
        << QStringList{QString::fromUtf8("「😀」"), tooLong};
}

void GridEditTest::refusalsSayWhatAndWhy() {
    QFETCH(std::string, initial);
    QFETCH(EditorStep, typing);
    QFETCH(QString, expected);
    QFETCH(QStringList, said);
    std::vector<GridRow> rows = DefaultRows();
    rows[1][0] = initial;
    GridWindow w;
    QVERIFY(w.Show(rows));
    QSignalSpy refused(w.grid, &TableView::Refused);
    OpenEditor(*w.grid, 0, 0);
    typing(*w.grid->Editor());
    QCOMPARE(w.grid->Editor()->text(), expected);
    // An empty list demands that no signal came at all. Otherwise each part is looked for in the
    // last message, which may say more than that.
    QCOMPARE(refused.isEmpty(), said.isEmpty());
    for (const QString& part : said) {
        QVERIFY2(refused.last().at(0).toString().contains(part),
                 qPrintable(refused.last().at(0).toString()));
    }
    // Ends the edit to show that the table receives just what the editor held, without the refused
    // characters.
    QTest::keyClick(w.grid->Editor(), Qt::Key_Return);
    QCOMPARE(CellOf(*w.grid, 1, 0), Sjis(expected.toStdString()));
}

void GridEditTest::typingOnACellEditsIt_data() {
    using GridStep = std::function<void(TableView&)>;
    QTest::addColumn<GridStep>("input");
    QTest::addColumn<QString>("edited");  // the editor's text; none: no editor opens
    QTest::addColumn<QString>("said");    // part of the refusal; none: no refusal

    // Sends the events to the grid itself, as no editor is open yet. The lambda copies only the
    // two pointers, so they must point to text that outlives it, as string literals do.
    const auto commit = [](const char* composing, const char* committed) {
        return GridStep([=](TableView& grid) { InputMethodCommit(&grid, composing, committed); });
    };
    // "r" would make the list jump to the next row starting with "r".
    QTest::newRow("a letter") << GridStep([](TableView& grid) { QTest::keyClicks(&grid, "r"); })
                              << QStringLiteral("r") << QString();
    QTest::newRow("a capital") << GridStep([](TableView& grid) {
        QTest::keyClick(&grid, 'R', Qt::ShiftModifier);
    }) << QStringLiteral("R") << QString();
    // In a Qt item view the space bar acts on the selection; here it has to start an edit like
    // other characters.
    QTest::newRow("a space") << GridStep([](TableView& grid) {
        QTest::keyClick(&grid, Qt::Key_Space);
    }) << QStringLiteral(" ") << QString();
    // Digits on the keypad carry a modifier of their own, which must not keep them from being
    // typed as Ctrl does.
    QTest::newRow("a digit on the keypad")
        << GridStep([](TableView& grid) { QTest::keyClick(&grid, Qt::Key_5, Qt::KeypadModifier); })
        << QStringLiteral("5") << QString();
    QTest::newRow("an input method's commit")
        << commit("", "工程") << QString::fromUtf8("工程") << QString();
    QTest::newRow("an input method's composition")
        << commit("こうてい", "工程") << QString::fromUtf8("工程") << QString();
    // A first character that cannot be stored opens no editor, so the cell keeps its text and only
    // the refusal is seen.
    QTest::newRow("an emoji") << GridStep([](TableView& grid) {
        QKeyEvent emoji(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("😀"));
        QApplication::sendEvent(&grid, &emoji);
    }) << QString() << QString::fromUtf8("「😀」");
    QTest::newRow("an emoji from the input method")
        << commit("", "😀") << QString() << QString::fromUtf8("「😀」");
    // Neither an editor nor a refusal is expected: keys with Ctrl are commands and not text.
    QTest::newRow("Ctrl with a letter types nothing")
        << GridStep([](TableView& grid) { QTest::keyClick(&grid, Qt::Key_R, Qt::ControlModifier); })
        << QString() << QString();
}

void GridEditTest::typingOnACellEditsIt() {
    using GridStep = std::function<void(TableView&)>;
    QFETCH(GridStep, input);
    QFETCH(QString, edited);
    QFETCH(QString, said);
    GridWindow w;
    QVERIFY(w.Show(NumberedRows(6, 3)));
    TableView& grid = *w.grid;
    QSignalSpy refused(&grid, &TableView::Refused);
    Click(grid, 1, 1);
    input(grid);
    // Checked in each case, because a keyboard search in the list would have moved the current
    // cell instead of typing.
    QCOMPARE(grid.Model().CurRow(), 1);
    QCOMPARE(grid.Model().CurCol(), 1);
    QCOMPARE(refused.isEmpty(), said.isEmpty());
    if (!said.isEmpty()) {
        QVERIFY(refused.last().at(0).toString().contains(said));
    }
    if (edited.isEmpty()) {
        QVERIFY(!grid.IsEditing());
        // The cell still holds its numbered text, so a refused or ignored key has not emptied it.
        // List row 1 is row 2 of the table, hence r2c1.
        QCOMPARE(CellOf(grid, 2, 1), "r2c1");
        return;
    }
    QVERIFY(grid.IsEditing());
    CellEditor* editor = grid.Editor();
    QVERIFY(editor->hasFocus());
    // The typed text replaces the cell's, and the next key goes on after it.
    QCOMPARE(editor->text(), edited);
    // Were the first character still selected, the x typed next would replace it; were the cursor
    // before it, the x would land in front.
    QVERIFY(!editor->hasSelectedText());
    QCOMPARE(editor->cursorPosition(), edited.size());
    QTest::keyClicks(editor, "x");
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(CellOf(grid, 2, 1), Sjis((edited + QStringLiteral("x")).toStdString()));
}

void GridEditTest::ctrlTabLeavesTheGrid_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("forward");

    const int ctrl = Qt::ControlModifier;
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << ctrl << false << true;
    // Shift+Tab can arrive as Key_Backtab or as Key_Tab with Shift held. Both forms must lead back
    // to the field before the grid.
    QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Backtab) << ctrlShift << false << false;
    QTest::newRow("Ctrl+Shift+Tab as Tab") << int(Qt::Key_Tab) << ctrlShift << false << false;
    QTest::newRow("Ctrl+Tab in the editor") << int(Qt::Key_Tab) << ctrl << true << true;
    QTest::newRow("Ctrl+Shift+Tab in the editor")
        << int(Qt::Key_Backtab) << ctrlShift << true << false;
}

// The window holds a field before the grid and one after it.
void GridEditTest::ctrlTabLeavesTheGrid() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, editing);
    QFETCH(bool, forward);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit;
    auto* grid = new TableView;
    auto* after = new QLineEdit;
    // Adding the three widgets in this order makes them children of the window in the same order,
    // and the Tab chain follows it.
    layout->addWidget(before);
    layout->addWidget(grid);
    layout->addWidget(after);
    Load(*grid, NumberedRows(4, 3));
    window.show();
    window.activateWindow();
    // Being exposed is not enough here: hasFocus is true only in the active window.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Click(*grid, 1, 1);
    QVERIFY(grid->hasFocus());
    QWidget* target = grid;
    if (editing) {
        QTest::keyClick(grid, Qt::Key_F2);
        QTest::keyClicks(grid->Editor(), "typed");
        // During an edit the key goes to the editor, and it must still leave the grid as a whole
        // rather than return to it.
        target = grid->Editor();
    }
    QTest::keyClick(target, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY((forward ? after : before)->hasFocus());
    // Handled as a plain Tab as well, the key would have moved the current cell on to column 2.
    QCOMPARE(grid->Model().CurCol(), 1);
    QVERIFY(!grid->IsEditing());
    if (editing) {
        // Leaving by keyboard ends the edit as other changes of focus do, so the typed text must
        // be in the table.
        QCOMPARE(CellOf(*grid, 2, 1), "typed");
    }
}

void GridEditTest::growthWhenTypingIntoTheEdges_data() {
    QTest::addColumn<int>("extraColumns");
    QTest::addColumn<int>("listRow");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<QString>("lastTitle");

    // The table starts with 3 rows and 7 columns. Text in the trailing row adds a row, text in the
    // last column adds a column, and text elsewhere adds neither.
    QTest::newRow("middle row") << 0 << 0 << 0 << 3 << 7 << QString();
    QTest::newRow("trailing row") << 0 << 1 << 0 << 4 << 7 << QString();
    QTest::newRow("last column, even count") << 0 << 0 << 6 << 3 << 8 << QString();
    // One extra column makes 8, so the edited last one is column 7 and the table grows to 9.
    // Column 7 now gets a title that is just the suffix, as column 6 before it has a blank one.
    QTest::newRow("last column, odd count") << 1 << 0 << 7 << 3 << 9 << QString::fromUtf8("[置換]");
}

void GridEditTest::growthWhenTypingIntoTheEdges() {
    QFETCH(int, extraColumns);
    QFETCH(int, listRow);
    QFETCH(int, col);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(QString, lastTitle);
    std::vector<GridRow> table = DefaultRows();
    // Widens the titles and the rows alike, so the table stays rectangular; the added cells are
    // empty.
    for (GridRow& row : table) {
        row.resize(row.size() + extraColumns);
    }
    GridWindow w;
    QVERIFY(w.Show(table));
    TableView& grid = *w.grid;
    OpenEditor(grid, listRow, col);
    QTest::keyClicks(grid.Editor(), "v");
    QTest::keyClick(grid.Editor(), Qt::Key_Return);

    QCOMPARE(grid.Model().Table().RowCount(), rows);
    QCOMPARE(grid.Model().Table().ColCount(), cols);
    // The list shows the new row or column at once, with the edited row selected again.
    QCOMPARE(grid.model()->rowCount(), rows - 1);
    QCOMPARE(grid.model()->columnCount(), cols);
    QCOMPARE(SelectedRows(grid), QList<int>{listRow});
    // An empty lastTitle means that typing must not touch the title. The expected one is then
    // decoded from the table as it was loaded.
    QCOMPARE(grid.model()->headerData(col, Qt::Horizontal).toString(),
             lastTitle.isEmpty() ? QString::fromUtf8(cp932::ToUtf8(table[0][col]).value().c_str())
                                 : lastTitle);
}

void GridEditTest::navigationKeys_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<int>("toCol");
    QTest::addColumn<QList<int>>("selected");

    // List rows 0..3, columns 0..3; row 1 is clicked first.
    const int none = Qt::NoModifier;
    QTest::newRow("Tab") << 1 << 1 << int(Qt::Key_Tab) << none << 1 << 2 << QList<int>{1};
    // Tab stops at the last column; it neither wraps to the next row nor leaves the grid.
    QTest::newRow("Tab on the last column")
        << 1 << 3 << int(Qt::Key_Tab) << none << 1 << 3 << QList<int>{1};
    // Shift+Tab is expected to move right just as Tab does, from column 1 to column 2.
    QTest::newRow("Shift+Tab") << 1 << 1 << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << 1 << 2
                               << QList<int>{1};
    QTest::newRow("Right on the last column")
        << 1 << 3 << int(Qt::Key_Right) << none << 1 << 3 << QList<int>{1};
    QTest::newRow("Left on column 0")
        << 1 << 0 << int(Qt::Key_Left) << none << 1 << 0 << QList<int>{1};
    QTest::newRow("Right") << 1 << 1 << int(Qt::Key_Right) << none << 1 << 2 << QList<int>{1};
    QTest::newRow("End") << 1 << 1 << int(Qt::Key_End) << none << 1 << 3 << QList<int>{1};
    QTest::newRow("Home") << 1 << 2 << int(Qt::Key_Home) << none << 1 << 0 << QList<int>{1};
    // Return moves down one row in the same column, and the selection goes along with it.
    QTest::newRow("Return") << 1 << 2 << int(Qt::Key_Return) << none << 2 << 2 << QList<int>{2};
    QTest::newRow("Enter") << 1 << 2 << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 2 << 2
                           << QList<int>{2};
    QTest::newRow("Return on the last row")
        << 3 << 1 << int(Qt::Key_Return) << none << 3 << 1 << QList<int>{3};
    QTest::newRow("Up on the first row")
        << 0 << 1 << int(Qt::Key_Up) << none << 0 << 1 << QList<int>{0};
    QTest::newRow("Down on the last row")
        << 3 << 1 << int(Qt::Key_Down) << none << 3 << 1 << QList<int>{3};
    QTest::newRow("Down") << 1 << 1 << int(Qt::Key_Down) << none << 2 << 1 << QList<int>{2};
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl+Home") << 2 << 2 << int(Qt::Key_Home) << ctrl << 0 << 0 << QList<int>{0};
    QTest::newRow("Ctrl+End") << 1 << 1 << int(Qt::Key_End) << ctrl << 3 << 3 << QList<int>{3};
    const int shift = Qt::ShiftModifier;
    // Shift extends the selection from the clicked row, so rows 1 and 2 are both selected while
    // the current cell is in row 2.
    QTest::newRow("Shift+Down") << 1 << 1 << int(Qt::Key_Down) << shift << 2 << 1
                                << (QList<int>{1, 2});
    QTest::newRow("Shift+Up") << 1 << 1 << int(Qt::Key_Up) << shift << 0 << 1 << (QList<int>{0, 1});
}

void GridEditTest::navigationKeys() {
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, toRow);
    QFETCH(int, toCol);
    QFETCH(QList<int>, selected);
    GridWindow w;
    // Five table rows with the titles among them leave list rows 0 to 3, which the data rows count
    // with.
    QVERIFY(w.Show(NumberedRows(5, 4)));
    TableView& grid = *w.grid;
    Click(grid, row, col);
    QTest::keyClick(&grid, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(grid.Model().CurRow(), toRow);
    QCOMPARE(grid.Model().CurCol(), toCol);
    // The document's model and the view each hold a current cell, so a key that moved only one of
    // them is found here.
    QCOMPARE(grid.currentIndex(), Cell(grid, toRow, toCol));
    QCOMPARE(SelectedRows(grid), selected);
    // Tab and Return never take the focus to the next control.
    QVERIFY(grid.hasFocus());
    QVERIFY(!grid.IsEditing());
}

void GridEditTest::gridHandlesNoKeyWhileEditing_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // False for keys with which a line edit may change its own text. For them the test asks only
    // that the edit goes on and the table stays as it was.
    QTest::addColumn<bool>("textKept");

    QTest::newRow("F2") << int(Qt::Key_F2) << int(Qt::NoModifier) << true;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << true;
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << int(Qt::ControlModifier) << false;
    QTest::newRow("Shift+Delete") << int(Qt::Key_Delete) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier) << false;
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << false;
}

void GridEditTest::gridHandlesNoKeyWhileEditing() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, textKept);
    GridWindow w;
    QVERIFY(w.Show(NumberedRows(5, 3)));
    TableView& grid = *w.grid;
    // A copy and not a reference, so that the comparison at the end sees a change the key made to
    // the table.
    const GridTable before = grid.Model().Table();
    OpenEditor(grid, 1, 1);
    CellEditor* editor = grid.Editor();
    QTest::keyClicks(editor, "typed");
    QTest::keyClick(editor, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(grid.IsEditing());
    QVERIFY(editor->hasFocus());
    if (textKept) {
        QCOMPARE(editor->text(), QStringLiteral("typed"));
    }
    // The edit is still open, so the typed text is not in the table yet. A difference here would
    // mean that the grid took the key as a command of its own.
    QCOMPARE(grid.Model().Table(), before);
}

void GridEditTest::editorOnACellOutOfView() {
    GridWindow w;
    QVERIFY(w.Show(NumberedRows(80, 3)));
    TableView& grid = *w.grid;
    // Moves the current cell in the document, and the rebuild keeps the scroll position, so row 70
    // stays below the visible rows.
    grid.Document().SetCurrentCell(70, 2);
    grid.RebuildList();
    // Guards the setup: with the cell already in view, the rest of the test would prove nothing.
    QVERIFY(!grid.viewport()->rect().intersects(grid.visualRect(Cell(grid, 70, 2))));
    grid.BeginEdit();
    QVERIFY(grid.IsEditing());
    // BeginEdit has to bring the cell into view before it places the editor, or the editor would
    // lie outside the viewport or beside its cell.
    QVERIFY(grid.viewport()->rect().contains(grid.Editor()->geometry()));
    QCOMPARE(grid.Editor()->geometry(), grid.visualRect(Cell(grid, 70, 2)));
    // List row 70 is row 71 of the table, which its numbered text shows.
    QCOMPARE(grid.Editor()->text(), QStringLiteral("r71c2"));
}

void GridEditTest::doubleClickBelowTheRowsEditsTheCurrentCell() {
    GridWindow w;
    QVERIFY(w.Show(NumberedRows(4, 3)));
    TableView& grid = *w.grid;
    Click(grid, 1, 2);
    const QRect last = grid.visualRect(Cell(grid, 2, 0));
    // Lies 20 pixels under the last list row. The next check makes sure that the viewport really
    // has no cell there.
    const QPoint below(last.center().x(), last.bottom() + 20);
    QVERIFY(!grid.indexAt(below).isValid());
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, below);
    QVERIFY(grid.IsEditing());
    // With no cell under the mouse the edit opens on the current one, row 1 and column 2, which
    // the double click has left in place.
    QCOMPARE(grid.Editor()->geometry(), grid.visualRect(Cell(grid, 1, 2)));
}

// Gives the test out as a plain QObject, so that a runner needs no declaration of the class.
std::unique_ptr<QObject> NewGridEditTest() {
    return std::make_unique<GridEditTest>();
}

}  // namespace trovane::testing

#include "grid_edit_test.moc"
