/*
 * Checks what a TableView shows for a table of CP932 bytes: decoded texts, column widths, row
 * heights, selection, painted pixels, header marks and the result of the font dialog. A test fills
 * the grid, drives it through its document, its own calls or simulated clicks, and then compares
 * model data, geometry or grabbed images. Two tests compare it with a second grid built from the
 * same state, so that widths or pixmaps kept from an earlier step show up when they go stale. The
 * title row is row 0 of the table, while Cell, Click, Shown and SetCurrentCell count list rows,
 * which start one below it. Tests that click first show the window and wait until it is exposed.
 */
#include <QApplication>
#include <QFontDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <cmath>
#include <functional>

#include "core/table/grid_commands.h"
#include "support/modal_answerer.h"
#include "support/sjis.h"
#include "ui/table/cell_editor.h"
#include "ui/table/cell_text_fit.h"
#include "ui/table/char_width_cache.h"
#include "ui/table/font_mapping.h"
#include "ui/table/grid_cell_painter.h"
#include "ui/table/grid_header_view.h"
#include "ui/table/grid_test_support.h"
#include "ui/table/table_ui_tests.h"
#include "ui/table/table_view.h"

namespace trovane::testing {

namespace {

// Reads the widths from the view itself, one entry per model column, so two results also differ
// when the column counts do.
std::vector<int> ColumnWidths(const TableView& grid) {
    std::vector<int> widths;
    for (int c = 0; c < grid.model()->columnCount(); ++c) {
        widths.push_back(grid.columnWidth(c));
    }
    return widths;
}

// The widths a grid fitting the same table from scratch gives.
std::vector<int> FreshColumnWidths(const TableView& grid) {
    // Only the font and the table are carried over. Selection, current cell and widths measured
    // earlier stay behind, so the result depends on nothing that the tested grid remembers.
    TableView fresh;
    fresh.Document().SetFont(grid.Model().Font());
    fresh.Document().SetRows(grid.Model().Table().ToRows());
    fresh.Document().TakeBaseline();
    return ColumnWidths(fresh);
}

// Drops the alpha byte. Colours to compare with are masked the same way, so only red, green and
// blue count.
QRgb PixelAt(const QImage& image, const QPoint& point) {
    return image.pixel(point) & 0xFFFFFF;
}

}  // namespace

// Qt Test runs the private slots. One whose name ends in _data fills the rows for the slot of the
// same name without that ending, which then runs once per row. Each test builds its own grid, so
// none depends on what another left. Because Q_OBJECT stands in a source file, the moc output has
// to be included at the end.
class GridDisplayTest : public QObject {
    Q_OBJECT
  private slots:
    void listShowsTableRowsBelowTheTitles();
    void textsShownWithoutChangingTheirBytes();
    void columnWidthsFromTheWidestText_data();
    void columnWidthsFromTheWidestText();
    void columnWidthsFollowEveryChange();
    void rowHeightFromTheFont();
    void rebuildKeepsCurrentCellAndScrollPosition();
    void growthReselectsTheCurrentRow();
    void rowsSelectedWithCtrlAndShift();
    void rowsNumberedBesideTheList();
    void longTextsShortened_data();
    void longTextsShortened();
    void paintsSelectionCurrentCellAndColumnMode();
    void textStaysInsideTheGridLines_data();
    void textStaysInsideTheGridLines();
    void repaintsLikeAFreshGrid();
    void chooseFont();
    void headerMarksThePlaceholderColumns();
    void saveScreenshot();
};

void GridDisplayTest::listShowsTableRowsBelowTheTitles() {
    TableView grid;
    // The grid is usable before a load: it starts with one list row and two columns rather than
    // empty.
    QCOMPARE(grid.model()->rowCount(), 1);
    QCOMPARE(grid.model()->columnCount(), 2);

    Load(grid,
         SjisRows(
             {{"工程番号", "工程番号[置換]", ""}, {"A-1", "$#$#工程番号$#$#", ""}, {"", "", ""}}));
    // Three table rows give two list rows, because the title row is shown by the horizontal header
    // instead.
    QCOMPARE(grid.model()->rowCount(), 2);
    QCOMPARE(grid.model()->columnCount(), 3);
    QCOMPARE(grid.model()->headerData(1, Qt::Horizontal).toString(),
             QString::fromUtf8("工程番号[置換]"));
    QCOMPARE(Shown(grid, 0, 0), QStringLiteral("A-1"));
    QCOMPARE(Shown(grid, 0, 1), QString::fromUtf8("$#$#工程番号$#$#"));
    QCOMPARE(Shown(grid, 1, 1), QString());
    // Loading a table and reading it through the model must not count as an edit.
    QVERIFY(!grid.Document().IsModified());
}

// The table keeps raw bytes and decodes them only for display. Damaged, overlong and multi-line
// cells must therefore still be there byte for byte after they were painted.
void GridDisplayTest::textsShownWithoutChangingTheirBytes() {
    const std::vector<GridRow> rows = {
        {"title", "", "", "", "", "", ""},
        {"\x81\x20", "\xFF", "abc\x82", "\x87\x40", std::string(300, 'a'), Sjis(Repeat("あ", 131)),
         "a\tb\r\nc"},
        GridRow(7),
    };
    TableView grid;
    Load(grid, rows);
    // The size gives the grid room to show cells and the grab makes it paint them, so the drawing
    // code has run before the bytes are compared below.
    grid.resize(600, 200);
    grid.grab();

    const QChar bad = QChar::ReplacementCharacter;
    QCOMPARE(Shown(grid, 0, 0), QString(bad));  // a lead byte with a wrong second byte
    QCOMPARE(Shown(grid, 0, 1), QString(bad));  // a byte that starts nothing
    QCOMPARE(Shown(grid, 0, 2), QStringLiteral("abc") + bad);  // cut off after its lead byte
    QCOMPARE(Shown(grid, 0, 3), QString::fromUtf8("①"));       // NEC special character
    QCOMPARE(Shown(grid, 0, 4), QString(260, 'a'));            // at most 260 bytes are shown
    // 131 characters of 2 bytes take 262 bytes, so the cut at 260 leaves 130 of them.
    QCOMPARE(Shown(grid, 0, 5), QString(130, QChar(u'あ')));   // and never half a character
    // The tab, the carriage return and the line feed each become one space, which is why two
    // spaces stand before the c.
    QCOMPARE(Shown(grid, 0, 6), QStringLiteral("a b  c"));     // one line

    QCOMPARE(grid.Model().Table().ToRows(), rows);
    QVERIFY(!grid.Document().IsModified());
}

void GridDisplayTest::columnWidthsFromTheWidestText_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("cell");
    // Holds whichever of the two texts is expected to set the width; empty when neither has a
    // character.
    QTest::addColumn<QString>("widest");
    QTest::newRow("title wider than every cell")
        << QString::fromUtf8("工程番号[置換]") << QStringLiteral("x")
        << QString::fromUtf8("工程番号[置換]");
    QTest::newRow("cell wider than the title")
        << QStringLiteral("t") << QString::fromUtf8("$#$#文書番号$#$#")
        << QString::fromUtf8("$#$#文書番号$#$#");
    QTest::newRow("all empty") << QString() << QString() << QString();
}

void GridDisplayTest::columnWidthsFromTheWidestText() {
    QFETCH(QString, title);
    QFETCH(QString, cell);
    QFETCH(QString, widest);
    TableView grid;
    // The texts under test go into column 1, as the title and as the only filled cell below it.
    Load(grid, {{"a", Sjis(title.toStdString())}, {"b", Sjis(cell.toStdString())}, {"", ""}});
    // The expected width is the text rounded up plus 20 pixels of padding. A text 70.3 pixels wide
    // gives 71 + 20 = 91, and 90 to 92 pass.
    const qreal textWidth =
        widest.isEmpty() ? 0 : QFontMetricsF(grid.font()).horizontalAdvance(widest);
    // Summed character advances may differ from the laid-out text by a pixel.
    QVERIFY2(std::abs(grid.columnWidth(1) - (std::ceil(textWidth) + 20)) <= 1,
             qPrintable(QString::number(grid.columnWidth(1))));
    // Without text there is nothing to round, so the width must be exactly the padding and the
    // tolerance of one pixel does not apply.
    if (widest.isEmpty()) {
        QCOMPARE(grid.columnWidth(1), 20);
    }
}

// The steps build on each other: each works on the table that the one before left, and their row
// and column numbers fit only this order. After each step the widths must equal those of a grid
// that measures the same table anew.
void GridDisplayTest::columnWidthsFollowEveryChange() {
    TableView grid;
    Load(grid, NumberedRows(30, 5));
    const GridModel& model = grid.Model();
    TableDocument& document = grid.Document();
    // Forty W's outgrow the short numbered texts, so this one cell decides the width of its
    // column. Narrowing or deleting it must let the column shrink again.
    const std::string wide(40, 'W');
    GridTable earlier;

    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"a wide cell",
         [&] {
             document.SetCurrentCell(4, 1);
             document.CommitEdit(4, 1, wide);
         }},
        {"the wide cell narrowed again", [&] { document.CommitEdit(4, 1, "n"); }},
        {"wide again", [&] { document.CommitEdit(4, 1, wide); }},
        {"a row inserted above it",
         [&] {
             // Inserting at row 2 pushes the wide cell from row 4 to row 5, which is why the next
             // step deletes row 5.
             document.SetCurrentCell(2, 1);
             document.Change(&GridModel::OnInsertRow);
         }},
        {"its row deleted",
         [&] {
             document.SetCurrentCell(5, 1);
             document.Change(&GridModel::OnDeleteRow);
         }},
        {"undo", [&] { document.Undo(); }},
        {"a row copied and pasted",
         [&] {
             document.SetCurrentCell(5, 1);
             // Copying leaves the table as it is, so the lambda answers kNone; the paste that
             // follows is the change whose widths are checked.
             document.Change([](GridModel& m) {
                 m.OnCopyRow();
                 return GridUpdate::kNone;
             });
             document.SetCurrentCell(9, 0);
             document.Change(&GridModel::OnPaste);
         }},
        {"a column inserted",
         [&] {
             document.SetCurrentCell(0, 0);
             document.Change(&GridModel::OnInsertColumn);
         }},
        {"a column deleted",
         [&] {
             document.SetCurrentCell(0, 2);
             document.Change(&GridModel::OnDeleteColumn);
         }},
        {"growth from the trailing row",
         [&] {
             // LastRow() is asked when the step runs, because the steps before it have changed the
             // number of rows. Eighty W's then become the widest text of column 0.
             document.SetCurrentCell(model.LastRow(), 0);
             document.CommitEdit(model.LastRow(), 0, wide + wide);
         }},
        // A loader may put back an earlier table whose rows the grid measured before.
        {"an earlier table put back",
         [&] {
             // Column 3 grows to 120 W's and must shrink back once the copy taken here replaces
             // the table. The lambda returns kRebuild itself, since assigning to Table() bypasses
             // the model's own operations and their answers.
             earlier = model.Table();
             document.SetCurrentCell(1, 3);
             document.CommitEdit(1, 3, wide + wide + wide);
             document.Change([&](GridModel& m) {
                 m.Table() = earlier;
                 return GridUpdate::kRebuild;
             });
         }},
    };
    for (const auto& [name, step] : steps) {
        // Comparing after each step names the first one that went wrong; a later step could widen
        // the column again and hide it.
        step();
        QVERIFY2(ColumnWidths(grid) == FreshColumnWidths(grid), name);
    }
}

void GridDisplayTest::rowHeightFromTheFont() {
    TableView grid;
    Load(grid, NumberedRows(4, 3));
    // A row holds one line of the font, at least |lfHeight| high, and the grid line below it.
    const auto lineHeight = [&] { return qCeil(QFontMetricsF(grid.font()).height()); };
    QCOMPARE(grid.font().pixelSize(), 12);
    QCOMPARE(grid.rowHeight(0), std::max(12, lineHeight()) + 2);
    const std::vector<int> before = ColumnWidths(grid);

    LogFont lf = grid.Model().Font().GetLogFont();
    // A negative lfHeight is the character height in pixels without its sign, so -20 has to arrive
    // as a pixel size of 20.
    lf.lfHeight = -20;
    TableFont font;
    font.SetLogFont(lf);
    grid.Document().SetFont(font);
    grid.Document().TakeBaseline();
    QCOMPARE(grid.font().pixelSize(), 20);
    QCOMPARE(grid.rowHeight(0), std::max(20, lineHeight()) + 2);
    QCOMPARE(grid.rowHeight(2), grid.rowHeight(0));
    const std::vector<int> after = ColumnWidths(grid);
    // The check needs text in each column: an empty one is padding alone and would keep its width
    // under a larger font.
    for (std::size_t c = 0; c < after.size(); ++c) {
        QVERIFY(after[c] > before[c]);
    }
}

void GridDisplayTest::rebuildKeepsCurrentCellAndScrollPosition() {
    TableView grid;
    Load(grid, NumberedRows(300, 30));
    grid.resize(300, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // The row is selected so that the rebuild has a selection to drop. It keeps the current cell
    // and the scroll position, but not the selected rows.
    grid.selectRow(40);
    grid.Document().SetCurrentCell(40, 3);
    // The scroll values are set last, since moving the current cell may scroll the view.
    grid.verticalScrollBar()->setValue(100);
    grid.horizontalScrollBar()->setValue(150);

    grid.RebuildList();
    QVERIFY(SelectedRows(grid).isEmpty());
    QCOMPARE(grid.currentIndex(), Cell(grid, 40, 3));
    QCOMPARE(grid.Model().CurRow(), 40);
    QCOMPARE(grid.Model().CurCol(), 3);
    QCOMPARE(grid.verticalScrollBar()->value(), 100);
    QCOMPARE(grid.horizontalScrollBar()->value(), 150);
}

void GridDisplayTest::growthReselectsTheCurrentRow() {
    TableView grid;
    Load(grid, NumberedRows(3, 4));
    grid.Document().SetCurrentCell(1, 2);
    // Three table rows make list rows 0 and 1, so row 1 is the trailing one. Text in it adds a new
    // trailing row, and two list rows become three.
    const GridUpdate update = grid.Document().CommitEdit(1, 2, "typed into the trailing row");
    // A rebuild alone leaves no row selected, hence this separate value, which also asks for the
    // current row to be selected again.
    QCOMPARE(update, GridUpdate::kRebuildAndReselect);
    QCOMPARE(grid.model()->rowCount(), 3);
    QCOMPARE(SelectedRows(grid), QList<int>{1});
    QCOMPARE(grid.currentIndex(), Cell(grid, 1, 2));
}

void GridDisplayTest::rowsSelectedWithCtrlAndShift() {
    TableView grid;
    Load(grid, NumberedRows(10, 4));
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    Click(grid, 1, 2);
    QCOMPARE(SelectedRows(grid), QList<int>{1});
    Click(grid, 3, 1, Qt::ControlModifier);
    // The Ctrl click adds row 3 and leaves row 1 selected, but the current cell moves along with
    // it.
    QCOMPARE(SelectedRows(grid), (QList<int>{1, 3}));
    // One current row and column: the last clicked cell.
    QCOMPARE(grid.Model().CurRow(), 3);
    QCOMPARE(grid.Model().CurCol(), 1);
    // Shift extends from the row clicked last and keeps what Ctrl added before.
    Click(grid, 5, 0, Qt::ShiftModifier);
    QCOMPARE(SelectedRows(grid), (QList<int>{1, 3, 4, 5}));
    QCOMPARE(grid.Model().CurRow(), 5);
    QCOMPARE(grid.Model().CurCol(), 0);

    // A click on a row ends column mode.
    grid.SetColumnMode(true);
    Click(grid, 2, 2);
    QVERIFY(!grid.IsColumnMode());
    // Without a modifier the click also drops the four rows selected before.
    QCOMPARE(SelectedRows(grid), QList<int>{2});
}

// The row numbers count the list rows from 1; clicking them selects rows as clicking the rows
// does, but keeps the current column.
void GridDisplayTest::rowsNumberedBesideTheList() {
    TableView grid;
    Load(grid, NumberedRows(12, 4));
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QHeaderView* numbers = grid.verticalHeader();
    QVERIFY(numbers->isVisible());
    QVERIFY(numbers->width() > 0);
    QCOMPARE(grid.model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
    QCOMPARE(grid.model()->headerData(10, Qt::Vertical).toString(), QStringLiteral("11"));
    // A number's section has to be as high as its row, or the numbers would drift away from the
    // rows they count.
    QCOMPARE(numbers->sectionSize(3), grid.rowHeight(3));

    // Makes column 2 the current one. The clicks on row numbers below name no column and must
    // leave it so.
    Click(grid, 1, 2);
    grid.SetColumnMode(true);
    ClickRowNumber(grid, 4);
    QCOMPARE(SelectedRows(grid), QList<int>{4});
    QCOMPARE(grid.Model().CurRow(), 4);
    QCOMPARE(grid.Model().CurCol(), 2);
    QVERIFY(!grid.IsColumnMode());
    ClickRowNumber(grid, 7, Qt::ControlModifier);
    QCOMPARE(SelectedRows(grid), (QList<int>{4, 7}));
    ClickRowNumber(grid, 9, Qt::ShiftModifier);
    // The range runs from row 7, clicked last, to row 9, and row 4 stays selected beside it.
    QCOMPARE(SelectedRows(grid), (QList<int>{4, 7, 8, 9}));
    QCOMPARE(grid.Model().CurRow(), 9);
    QCOMPARE(grid.Model().CurCol(), 2);

    // A click on a number ends an edit, as a click on a row does.
    grid.BeginEdit();
    // The edit is open on list row 9, column 2, where the last clicks left the current cell. That
    // is row 10 of the table, which is read below.
    QTest::keyClicks(grid.Editor(), "typed");
    ClickRowNumber(grid, 0);
    QVERIFY(!grid.IsEditing());
    QCOMPARE(grid.Model().Table().Cell(10, 2), "typed");
    QCOMPARE(SelectedRows(grid), QList<int>{0});
}

void GridDisplayTest::longTextsShortened_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("spare");  // pixels of the column beyond the text's width and 12
    // Empty where the text must be shortened; the test then works out from the widths how much of
    // it may be kept.
    QTest::addColumn<QString>("shown");
    QTest::newRow("exactly 12 pixels narrower than its column")
        << QStringLiteral("ABCDEFGHIJ") << 0 << QStringLiteral("ABCDEFGHIJ");
    QTest::newRow("one pixel wider") << QStringLiteral("ABCDEFGHIJ") << -1 << QString();
    QTest::newRow("double-byte characters")
        << QString::fromUtf8("あいうえおかきくけこ") << -1 << QString();
    QTest::newRow("mixed widths") << QString::fromUtf8("aあbいcうdえ") << -8 << QString();
}

void GridDisplayTest::longTextsShortened() {
    QFETCH(QString, text);
    QFETCH(int, spare);
    QFETCH(QString, shown);
    // The cache measures for FitCellText and for the expectations alike, so the limits below are
    // exact and need no tolerance.
    CharWidthCache widths(ToQFont(TableFont()));
    const std::string bytes = Sjis(text.toStdString());
    // For a text 70 pixels wide, a spare of 0 gives a column of 82, which still takes it whole; a
    // spare of -1 gives 81, and the text is shortened.
    const int column = static_cast<int>(std::ceil(widths.Width(bytes))) + 12 + spare;
    const CellTextFit fit = FitCellText(bytes, column, widths);
    if (!shown.isEmpty()) {
        QCOMPARE(fit.text, shown);
        QVERIFY(!fit.shortened);
        return;
    }
    QVERIFY(fit.shortened);
    QVERIFY(fit.text.endsWith(QStringLiteral("...")));
    // Without its three dots the shown text must be a beginning of the full one, and at least one
    // character long.
    const QString kept = fit.text.chopped(3);
    QVERIFY(!kept.isEmpty() && text.startsWith(kept));
    const std::string keptBytes = Sjis(kept.toStdString());
    // A whole text needs 12 pixels beyond its width, a shortened one only 5. In a column of 81
    // pixels the kept part and the dots together may take up to 76.
    QVERIFY(widths.Width(keptBytes) + widths.EllipsisWidth() <= column - 5);
    // One character more would not fit.
    const std::string longer = Sjis(text.left(kept.size() + 1).toStdString());
    // The limit above would also hold for a text cut far too early. This check shows that the
    // longest beginning that fits was kept.
    QVERIFY(widths.Width(longer) + widths.EllipsisWidth() > column - 5);

    // So narrow that not even the first character fits: it is drawn all the same, with "...".
    QCOMPARE(FitCellText(bytes, 4, widths).text, text.left(1) + QStringLiteral("..."));
}

void GridDisplayTest::paintsSelectionCurrentCellAndColumnMode() {
    TableView grid;
    Load(grid, NumberedRows(8, 3));
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Leaves rows 1 and 2 selected with column 1 current, while the other rows stay plain.
    Click(grid, 1, 1);
    Click(grid, 2, 1, Qt::ControlModifier);

    const QPalette palette = grid.palette();
    const QRgb red = kCurrentCellColor.rgb() & 0xFFFFFF;
    // The expected colours come from the grid's own palette, so the checks follow the theme the
    // test runs under.
    const QRgb base = palette.color(QPalette::Active, QPalette::Base).rgb() & 0xFFFFFF;
    const QRgb highlight = palette.color(QPalette::Active, QPalette::Highlight).rgb() & 0xFFFFFF;
    const QRgb shadow = palette.color(QPalette::Active, QPalette::Mid).rgb() & 0xFFFFFF;
    const QRgb light = palette.color(QPalette::Active, QPalette::Light).rgb() & 0xFFFFFF;
    // A point inside a cell, away from its text and its edges.
    const auto fillOf = [&](const QImage& image, int row, int col) {
        // visualRect gives viewport coordinates and the image is grabbed from the viewport, so the
        // point needs no mapping.
        return PixelAt(image, grid.visualRect(Cell(grid, row, col)).topLeft() + QPoint(2, 1));
    };

    QImage image = grid.viewport()->grab().toImage();
    QCOMPARE(fillOf(image, 1, 1), red);  // every selected row has its current cell in red
    QCOMPARE(fillOf(image, 2, 1), red);
    QCOMPARE(fillOf(image, 1, 0), highlight);
    QCOMPARE(fillOf(image, 2, 2), highlight);
    // Rows 0 and 3 lie just outside the selection, so highlighting that spills over to a neighbour
    // would be seen here.
    QCOMPARE(fillOf(image, 0, 1), base);
    QCOMPARE(fillOf(image, 3, 0), base);
    // The sunken grid lines: a shadow line inside a light one at the bottom and the right.
    const QRect cell = grid.visualRect(Cell(grid, 3, 0));
    QCOMPARE(PixelAt(image, QPoint(cell.left() + 2, cell.bottom())), light);
    QCOMPARE(PixelAt(image, QPoint(cell.left() + 2, cell.bottom() - 1)), shadow);
    QCOMPARE(PixelAt(image, QPoint(cell.right(), cell.top() + 1)), light);
    QCOMPARE(PixelAt(image, QPoint(cell.right() - 1, cell.top() + 1)), shadow);

    grid.SetColumnMode(true);
    image = grid.viewport()->grab().toImage();
    // Row 1 is selected and rows 0, 3 and 6 are not: in column mode the current column is red in
    // both kinds of row.
    for (int row : {0, 1, 3, 6}) {
        QCOMPARE(fillOf(image, row, 1), red);
    }
    QCOMPARE(fillOf(image, 0, 0), base);
    // Switching to column mode does not clear the selection, so the rest of row 1 keeps its
    // highlight.
    QCOMPARE(fillOf(image, 1, 0), highlight);
}

void GridDisplayTest::textStaysInsideTheGridLines_data() {
    QTest::addColumn<int>("pixelSize");  // 0: the default font
    QTest::addColumn<bool>("underline");
    QTest::newRow("default font") << 0 << false;
    QTest::newRow("default font underlined") << 0 << true;
    QTest::newRow("20 pixels") << 20 << false;
}

// Descenders, the underline and tall Japanese glyphs must not reach the sunken lines at the bottom
// and the right of their cell, selected or not.
void GridDisplayTest::textStaysInsideTheGridLines() {
    QFETCH(int, pixelSize);
    QFETCH(bool, underline);
    TableView grid;
    if (pixelSize != 0 || underline) {
        LogFont lf = grid.Model().Font().GetLogFont();
        // A pixel size of 0 keeps the height the font already has, so the underlined row of the
        // data differs from the default only in its line.
        lf.lfHeight = pixelSize != 0 ? -pixelSize : lf.lfHeight;
        lf.lfUnderline = underline ? 1 : 0;
        TableFont font;
        font.SetLogFont(lf);
        grid.Document().SetFont(font);
    }
    const std::string text = Sjis("gjpqy_|(Ｑ漢あ");
    Load(grid, {{"t", "t", "t"}, {text, text, text}, {text, text, text}, {"", "", ""}});
    // A narrow last column, so that its text runs into the right edge.
    grid.setColumnWidth(2, 30);
    grid.resize(600, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Row 1 is now selected, with its current cell in column 1, and row 0 is not, so the loops
    // below meet cells in each of these states.
    Click(grid, 1, 1);

    const QPalette palette = grid.palette();
    const QRgb shadow = palette.color(QPalette::Active, QPalette::Mid).rgb() & 0xFFFFFF;
    const QRgb light = palette.color(QPalette::Active, QPalette::Light).rgb() & 0xFFFFFF;
    const QImage image = grid.viewport()->grab().toImage();
    // Either line colour will do, because the two lines of the bottom edge meet those of the right
    // edge in the corner.
    const auto isEdge = [&](int x, int y) {
        const QRgb pixel = PixelAt(image, QPoint(x, y));
        return pixel == shadow || pixel == light;
    };
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QRect cell = grid.visualRect(Cell(grid, row, col));
            // Walks the lowest two pixel rows over the full width of the cell, so one pixel of a
            // descender or of the underline is enough to fail.
            for (int x = cell.left(); x <= cell.right(); ++x) {
                for (int y : {cell.bottom() - 1, cell.bottom()}) {
                    QVERIFY2(isEdge(x, y), qPrintable(QStringLiteral("row %1 col %2: %3, %4")
                                                          .arg(row)
                                                          .arg(col)
                                                          .arg(x - cell.left())
                                                          .arg(y - cell.top())));
                }
            }
            // Does the same for the two pixel columns at the right, which matters most in the last
            // column, where 30 pixels cut the text off.
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                for (int x : {cell.right() - 1, cell.right()}) {
                    QVERIFY2(isEdge(x, y), qPrintable(QStringLiteral("row %1 col %2: %3, %4")
                                                          .arg(row)
                                                          .arg(col)
                                                          .arg(x - cell.left())
                                                          .arg(y - cell.top())));
                }
            }
        }
    }
}

// The cells are repainted from pixmaps drawn earlier; after each change the grid must look as a
// grid that draws the same state for the first time.
void GridDisplayTest::repaintsLikeAFreshGrid() {
    TableView grid;
    Load(grid, NumberedRows(40, 6));
    grid.resize(500, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const GridModel& model = grid.Model();
    TableDocument& document = grid.Document();
    // Without this first paint there would be no earlier pixmaps that could be reused wrongly.
    grid.viewport()->grab();  // every visible cell drawn once

    // Whatever shows in the pixels has to be carried over here: palette, font, table, size,
    // current cell, selection and column mode. A state left out would make the pictures differ
    // although no pixmap is stale.
    const auto fresh = [&] {
        auto copy = std::make_unique<TableView>();
        copy->setPalette(grid.palette());
        copy->Document().SetFont(grid.Model().Font());
        copy->Document().SetRows(model.Table().ToRows());
        copy->Document().TakeBaseline();
        copy->resize(grid.size());
        copy->show();
        copy->selectionModel()->setCurrentIndex(grid.currentIndex(), QItemSelectionModel::NoUpdate);
        copy->selectionModel()->select(grid.selectionModel()->selection(),
                                       QItemSelectionModel::Select);
        copy->SetColumnMode(grid.IsColumnMode());
        return copy;
    };
    // Takes a plain function pointer, so the lambdas passed in must not capture. Each change
    // starts from the font in use, which is why the underlined step keeps the height of -18 set by
    // the step before.
    const auto setFont = [&](void (*change)(LogFont&)) {
        LogFont lf = model.Font().GetLogFont();
        change(lf);
        TableFont font;
        font.SetLogFont(lf);
        document.SetFont(font);
        document.TakeBaseline();
    };
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"a cell edited",
         [&] {
             document.SetCurrentCell(2, 1);
             document.CommitEdit(2, 1, "edited");
         }},
        {"rows selected",
         [&] {
             Click(grid, 1, 2);
             Click(grid, 3, 2, Qt::ControlModifier);
         }},
        {"column mode", [&] { grid.SetColumnMode(true); }},
        {"a row inserted",
         [&] {
             document.SetCurrentCell(1, 0);
             document.Change(&GridModel::OnInsertRow);
         }},
        {"a larger font", [&] { setFont([](LogFont& lf) { lf.lfHeight = -18; }); }},
        // The same sizes, so only the font tells the cells apart.
        {"the font underlined", [&] { setFont([](LogFont& lf) { lf.lfUnderline = 1; }); }},
        {"other colours",
         [&] {
             // Table and font stay as they are in this step, so the colours alone must keep the
             // earlier pixmaps from being used again.
             QPalette palette = grid.palette();
             palette.setColor(QPalette::Base, QColor(255, 255, 224));
             palette.setColor(QPalette::Text, QColor(0, 0, 160));
             grid.setPalette(palette);
         }},
    };
    // The steps add up, so the last comparison covers an edited table with an inserted row, a
    // larger underlined font and other colours at once.
    for (const auto& [name, step] : steps) {
        step();
        const QImage shown = grid.viewport()->grab().toImage();
        QVERIFY2(shown == fresh()->viewport()->grab().toImage(), name);
    }
}

void GridDisplayTest::chooseFont() {
    TableView grid;
    Load(grid, NumberedRows(4, 3));
    const TableFont original = grid.Model().Font();

    ModalAnswerer answerer;
    // ChooseFont returns only after its dialog has closed, so the answer has to be set up before
    // the call.
    answerer.Dialog<QFontDialog>([](QFontDialog& dialog) { dialog.reject(); });
    // False means that the dialog was cancelled; accepting it gives true, even where the font
    // stays the same.
    QVERIFY(!grid.ChooseFont());
    QVERIFY(grid.Model().Font() == original);

    // OK on the font it opened with changes nothing, not even bytes the dialog cannot show.
    answerer.Dialog<QFontDialog>([](QFontDialog& dialog) { dialog.accept(); });
    QVERIFY(grid.ChooseFont());
    QVERIFY(grid.Model().Font() == original);
    QVERIFY(!grid.Document().IsModified());

    answerer.Dialog<QFontDialog>([](QFontDialog& dialog) {
        QFont font = dialog.currentFont();
        font.setPointSize(15);  // 20 pixels at 96 dots per inch
        font.setUnderline(true);
        dialog.setCurrentFont(font);
        dialog.accept();
    });
    QVERIFY(grid.ChooseFont());
    const LogFont& lf = grid.Model().Font().GetLogFont();
    // The height chosen in the dialog is stored as a positive number, unlike the -20 and -18 that
    // other tests set. At 96 dots per inch, 15 points give 15 * 96 / 72 = 20.
    QCOMPARE(lf.lfHeight,
             qRound(15 * QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 72.0));
    QCOMPARE(lf.lfUnderline, 1);
    // The dialog changed only size and underline, so weight and face name must come through as
    // they were.
    QCOMPARE(lf.lfWeight, original.GetLogFont().lfWeight);
    QCOMPARE(grid.Model().Font().FaceName(), original.FaceName());
    QVERIFY(grid.rowHeight(0) >= lf.lfHeight);
    QVERIFY(grid.Document().IsModified());
}

// Also a picture for people: scripts/grid-screenshot takes it under Xvfb.
// The odd columns' sections stand apart, in their fill (compared where no title is drawn) and in
// the mark in their corner, as the columns come and go; their titles stay as they are, and their
// tool tip says what they hold.
void GridDisplayTest::headerMarksThePlaceholderColumns() {
    GridWindow w;
    QVERIFY(w.Show(SjisRows({{"", "", "工程名", "工程名[置換]", ""},
                             {"a", "{{a}}", "b", "{{b}}", ""},
                             {"", "", "", "", ""}})));
    TableView& grid = *w.grid;
    QHeaderView* header = grid.horizontalHeader();
    QCOMPARE(header->model()->headerData(3, Qt::Horizontal).toString(),
             QString::fromUtf8("工程名[置換]"));
    QVERIFY(!header->model()->headerData(3, Qt::Horizontal, Qt::ToolTipRole).toString().isEmpty());
    QVERIFY(!header->model()->headerData(2, Qt::Horizontal, Qt::ToolTipRole).isValid());

    // A column inserted at the front moves every other one on by one: the marks stay on the odd
    // positions.
    for (const bool inserted : {false, true}) {
        if (inserted) {
            // The command inserts at the current column, so column 0 is made current first to put
            // the new one at the front.
            grid.Document().SetCurrentCell(0, 0);
            grid.RunCommand(kIdInsertColumn);
        }
        const QImage image = header->viewport()->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const auto section = [header](int col) {
            return QRect(header->sectionViewportPosition(col), 0, header->sectionSize(col),
                         header->viewport()->height());
        };
        // Takes a point in logical pixels, while the image counts device pixels: at a ratio of 2
        // the point (50, 1) is read at (100, 2).
        const auto at = [&image, ratio](const QPoint& point) {
            return image.pixelColor((QPointF(point) * ratio).toPoint()).rgb() & 0xFFFFFF;
        };
        const QRgb mark = kPlaceholderMarkColor.rgb() & 0xFFFFFF;
        for (int col = 0; col < grid.model()->columnCount(); ++col) {
            const QRect rect = section(col);
            // Compares two truth values, so a mark missing on an odd column fails just as a stray
            // one on an even column does.
            QCOMPARE(at(QPoint(rect.right() - 1, rect.top() + 1)) == mark,
                     IsPlaceholderColumn(col));
        }
        // Where no title is drawn: columns 0 and 1 before the insertion, 0 to 2 after it.
        const int value = inserted ? 2 : 0;
        // With no title in the way, both centres show bare fill. Column 0 is compared with column
        // 1 first, and column 2 with column 1 after the insertion.
        QVERIFY(at(section(value).center()) != at(section(1).center()));
    }
}

void GridDisplayTest::saveScreenshot() {
    QWidget window;
    // The layout belongs to the window and makes it the parent of the three grids, so they are
    // deleted with it although they were made with new.
    auto* layout = new QGridLayout(&window);
    auto* rows = new TableView;
    auto* columns = new TableView;
    auto* editing = new TableView;
    layout->addWidget(rows, 0, 0);
    layout->addWidget(columns, 0, 1);
    layout->addWidget(editing, 1, 0);
    const std::vector<GridRow> table = SjisRows({
        {"工程番号", "工程番号[置換]", "文書名", "文書名[置換]", ""},
        {"A-001", "$#$#工程番号$#$#", "設計書（第一版）", "$#$#文書名$#$#", ""},
        {"A-002", "$#$#工程番号$#$#", "とても長い文書の名前は省略されて表示されます",
         "$#$#文書名$#$#", ""},
        {"B-010", "$#$#工程番号$#$#", "試験成績書", "$#$#文書名$#$#", ""},
        {"", "", "", "", ""},
    });
    for (TableView* grid : {rows, columns, editing}) {
        Load(*grid, table);
        // Narrower than the long document name, so the picture also shows a shortened text.
        grid->setColumnWidth(2, 140);
    }
    window.resize(1100, 320);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Click(*rows, 0, 2);
    Click(*rows, 2, 2, Qt::ControlModifier);
    Click(*columns, 1, 1);
    // Clears the selected rows but leaves the current cell where the click put it, so column mode
    // still has column 1 to paint and no row is highlighted.
    columns->selectionModel()->clearSelection();
    columns->SetColumnMode(true);
    Click(*editing, 1, 2);
    QTest::keyClick(editing, Qt::Key_F2);
    QVERIFY(editing->IsEditing());
    // Shortening belongs to painting alone: the model goes on giving the full name.
    QCOMPARE(Cell(*rows, 1, 2).data().toString(),
             QString::fromUtf8("とても長い文書の名前は省略されて表示されます"));

    const QImage image = window.grab().toImage();
    // The macro has to be a string literal, since the compiler joins it to the file name.
    const QString path = QStringLiteral(TROVANE_SCREENSHOT_DIR "/grid-screenshot.png");
    QVERIFY2(image.save(path), qPrintable(path));
    // The image shows the whole window, so the cell's corner is mapped from the viewport to the
    // window and then scaled to device pixels.
    const QPoint current =
        rows->viewport()->mapTo(&window, rows->visualRect(Cell(*rows, 2, 2)).topLeft());
    QCOMPARE(PixelAt(image, current * image.devicePixelRatio() + QPoint(2, 1)),
             kCurrentCellColor.rgb() & 0xFFFFFF);
}

// The class has no header, so callers get it through this function as a plain QObject, which is
// what QTest::qExec takes.
std::unique_ptr<QObject> NewGridDisplayTest() {
    return std::make_unique<GridDisplayTest>();
}

}  // namespace trovane::testing

#include "grid_display_test.moc"
