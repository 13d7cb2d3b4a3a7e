/*
 * Drives the modal dialog for renaming columns the way a user would and checks what reaches the
 * opener's table. RunColumnRename does not return until the dialog is closed, so a test first
 * registers a callback with a ModalAnswerer; the callback edits and closes the dialog, and the
 * checks after the call look at the opener's document. Titles are held as Shift-JIS bytes in row 0
 * of a Rows value, while the Qt model gives headers as Unicode text. The saved placement, the
 * layout on resize and a screenshot are covered too.
 */
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/document/default_table.h"
#include "support/modal_answerer.h"
#include "support/sjis.h"
#include "ui/table/cell_editor.h"
#include "ui/table/column_titles_dialog.h"
#include "ui/table/grid_test_support.h"
#include "ui/table/table_ui_tests.h"

using Rows = std::vector<trovane::GridRow>;
// The data tables below carry Rows through QVariant. The macro specialises a Qt template, so it
// has to stay at global scope, outside the project's namespaces.
Q_DECLARE_METATYPE(Rows)

namespace trovane::testing {

namespace {

// Looks for the exact text, so a label with a mnemonic such as "&OK" would not be found. Null
// means no such button: Click checks for that, while callers that use the pointer in another way
// have to check it themselves.
QPushButton* Button(ColumnTitlesDialog& dialog, const char* text) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == QString::fromUtf8(text)) {
            return button;
        }
    }
    return nullptr;
}

// QVERIFY returns from this helper alone. With a null button the failure is recorded and no click
// is sent, but the caller carries on.
void Click(QPushButton* button) {
    QVERIFY(button != nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

// What the in-place editor does when it commits (list row, column).
void Edit(TableView& grid, int listRow, int col, const char* utf8) {
    // List rows leave out the title row of the table, so list row 0 is table row 1. In the dialog
    // that row holds the titles being edited.
    grid.Document().CommitEdit(listRow, col, Sjis(utf8));
}

// Gives the header as the model presents it, decoded to Unicode; Table().ToRows() gives the stored
// bytes instead. A rename should be visible on both sides.
QString Header(const TableView& grid, int col) {
    return grid.model()->headerData(col, Qt::Horizontal).toString();
}

// Goes by the model's own column count, so the trailing column is included: seven headers for the
// default table in the opener, six in the dialog.
QStringList Headers(const TableView& grid) {
    QStringList headers;
    for (int c = 0; c < grid.model()->columnCount(); ++c) {
        headers.append(Header(grid, c));
    }
    return headers;
}

// Overwrites the leading titles and leaves the data rows alone, on a copy taken by value. The rows
// must not be empty and the list must not be longer than the title row, as the indexing is
// unchecked.
Rows WithTitles(Rows rows, const std::vector<const char*>& utf8) {
    for (std::size_t c = 0; c < utf8.size(); ++c) {
        rows[0][c] = Sjis(utf8[c]);
    }
    return rows;
}

// The ways to leave the dialog without OK. They pass through the test data as int, and the test
// switches on that number.
enum Close { kCancelButton, kEscOnOk, kEscOnGrid, kWindowClose };
// What is done to the dialog's own table before OK, so that it no longer has as many columns as it
// was opened with.
enum Change { kDeleteColumn, kGrowColumn };

}  // namespace

// QtTest runs a slot once for each row that the slot of the same name ending in _data has filled
// in. The class has no fields, so nothing carries over from one run to the next. As Q_OBJECT
// stands in a .cpp file, the .moc include at the end is needed for the class to link.
class ColumnTitlesDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void offersEveryTitleButTheTrailingOne_data();
    void offersEveryTitleButTheTrailingOne();
    void noTitleToOfferOpensNothing();
    void okWritesTheEditedTitleBack();
    void returnRightAfterOpeningIsOk();
    void refusalsOfTheTitlesEditorReachTheOpener();
    void closingWithoutOkChangesNothing_data();
    void closingWithoutOkChangesNothing();
    void okTakesOnlyTheTitlesThatAreLeft_data();
    void okTakesOnlyTheTitlesThatAreLeft();
    void placementKeptOnOkAndCancel_data();
    void placementKeptOnOkAndCancel();
    void noSettingFolderKeepsNothing();
    void resizeWidensOnlyTheGrid_data();
    void resizeWidensOnlyTheGrid();
    void renameDialogScreenshot();
};

void ColumnTitlesDialogTest::offersEveryTitleButTheTrailingOne_data() {
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QStringList>("headers");

    // The headers in the dialog are plain numbers, because the titles themselves have become
    // cells. The default table has seven columns; without the trailing one that leaves 1 to 6.
    QTest::newRow("default table") << DefaultTable() << QStringList{"1", "2", "3", "4", "5", "6"};
    // An NEC special character: the dialog gets the title's own bytes.
    QTest::newRow("two columns") << Rows{{"\x87\x40", "last"}, {"a", "b"}, {"", ""}}
                                 << QStringList{"1"};
}

void ColumnTitlesDialogTest::offersEveryTitleButTheTrailingOne() {
    QFETCH(Rows, rows);
    QFETCH(QStringList, headers);
    QTemporaryDir setting;
    TableView grid;
    Load(grid, rows);
    TableFont font;
    // A default font record shows at 12 pixels and upright, so height 20 and italic prove that the
    // dialog took over the opener's font.
    LogFont lf = font.GetLogFont();
    lf.lfHeight = 20;
    lf.lfItalic = 1;
    font.SetLogFont(lf);
    grid.Document().SetFont(font);

    ModalAnswerer answer;
    // A check that fails in here returns from the lambda alone, so the lines after it,
    // dialog.reject() included, do not run.
    answer.Dialog<ColumnTitlesDialog>([&](ColumnTitlesDialog& dialog) {
        TableView& edit = dialog.Grid();
        QCOMPARE(dialog.windowTitle(), QString::fromUtf8("列名称変更"));
        QCOMPARE(Headers(edit), headers);
        const GridTable& table = edit.Model().Table();
        // Two table rows, the numbers and the titles, but one list row, since the list leaves out
        // table row 0.
        QCOMPARE(table.RowCount(), 2);
        QCOMPARE(edit.model()->rowCount(), 1);
        // headers is one shorter than the title row, so this compares columns 0 to 5 of the
        // default table's seven and leaves out the trailing title.
        for (int c = 0; c < headers.size(); ++c) {
            QCOMPARE(table.Cell(1, c), rows[0][c]);
        }
        QVERIFY(edit.Model().Font() == font);
        QCOMPARE(edit.font().pixelSize(), 20);
        // Filling the dialog's table with the titles must not count as an edit.
        QVERIFY(!edit.Document().IsModified());
        dialog.reject();
    });
    QVERIFY(!RunColumnRename(grid.Document(), &grid, setting.path().toStdString()));
    QCOMPARE(answer.Answered(), 1);
    QCOMPARE(grid.Model().Table(), TableOf(rows));
}

// A table of one column has no title but the trailing one; a table without a title row has none.
void ColumnTitlesDialogTest::noTitleToOfferOpensNothing() {
    QTemporaryDir setting;
    for (const Rows& rows : {Rows{{"only"}, {""}}, Rows{}}) {
        TableView grid;
        grid.Document().Change([&](GridModel& model) {
            // A Rows value without rows cannot tell how many columns there are, so the count is
            // given by hand: 3 for the empty table, 1 for the table of one column.
            model.Table() = GridTable::FromRows(rows.empty() ? 3 : 1, rows);
            return GridUpdate::kRebuild;
        });
        ModalAnswerer answer;
        // Registered although no dialog should open. If one did, it would be closed instead of
        // blocking the test, and Answered() would be 1 rather than 0.
        answer.Dialog<ColumnTitlesDialog>([](ColumnTitlesDialog& dialog) { dialog.reject(); });
        QVERIFY(!RunColumnRename(grid.Document(), &grid, setting.path().toStdString()));
        QCOMPARE(answer.Answered(), 0);
        QCOMPARE(grid.Model().Table(), GridTable::FromRows(rows.empty() ? 3 : 1, rows));
    }
    // Checked after both passes: where no dialog was shown there is no placement to store, so the
    // settings file must not have been created.
    QVERIFY(!QFile::exists(setting.filePath("windowpos.ini")));
}

void ColumnTitlesDialogTest::okWritesTheEditedTitleBack() {
    QTemporaryDir setting;
    TableView grid;
    const Rows rows = DefaultTable();
    Load(grid, rows);

    ModalAnswerer answer;
    answer.Dialog<ColumnTitlesDialog>([](ColumnTitlesDialog& dialog) {
        Edit(dialog.Grid(), 0, 1, "文書番号（改）");
        Click(Button(dialog, "OK"));
    });
    QVERIFY(RunColumnRename(grid.Document(), &grid, setting.path().toStdString()));
    QCOMPARE(answer.Answered(), 1);

    Rows expected = rows;
    // The whole table is compared, so a write to any cell other than (0, 1) fails the test.
    expected[0][1] = Sjis("文書番号（改）");
    QCOMPARE(grid.Model().Table().ToRows(), expected);
    QCOMPARE(Header(grid, 1), QString::fromUtf8("文書番号（改）"));
    QCOMPARE(Header(grid, 0), QString::fromUtf8("文書番号"));
    // The rename is a change of the table like any other: no new baseline.
    QVERIFY(grid.Document().IsModified());
}

// Sends Return to whatever widget has the focus as the dialog opens, which must be the default OK
// button. Accepting untouched titles still returns true, yet leaves the opener's document
// unmodified.
void ColumnTitlesDialogTest::returnRightAfterOpeningIsOk() {
    QTemporaryDir setting;
    TableView grid;
    const Rows rows = DefaultTable();
    Load(grid, rows);

    ModalAnswerer answer;
    answer.Dialog<ColumnTitlesDialog>([](ColumnTitlesDialog& dialog) {
        QPushButton* ok = Button(dialog, "OK");
        QVERIFY(ok != nullptr && ok->isDefault());
        QCOMPARE(dialog.focusWidget(), ok);
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    });
    QVERIFY(RunColumnRename(grid.Document(), &grid, setting.path().toStdString()));
    QCOMPARE(answer.Answered(), 1);
    QCOMPARE(grid.Model().Table().ToRows(), rows);
    QVERIFY(!grid.Document().IsModified());
}

// The opener's window tells what the titles' editor refused; the one row needs no number.
void ColumnTitlesDialogTest::refusalsOfTheTitlesEditorReachTheOpener() {
    QTemporaryDir setting;
    TableView grid;
    Load(grid, DefaultTable());
    // The spy listens to the opener's grid, not to the one in the dialog. The refusal arises in
    // the dialog's editor, so the count of 1 below proves that it was passed on.
    QSignalSpy refused(&grid, &TableView::Refused);

    ModalAnswerer answer;
    answer.Dialog<ColumnTitlesDialog>([](ColumnTitlesDialog& dialog) {
        TableView& titles = dialog.Grid();
        QVERIFY(titles.verticalHeader()->isHidden());
        titles.BeginEdit();
        // An emoji has no Shift-JIS form, so a title cannot store it. It travels as the event's
        // text, with Key_unknown for the key, and sendEvent delivers it before reject() closes the
        // dialog.
        QKeyEvent emoji(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("😀"));
        QApplication::sendEvent(titles.Editor(), &emoji);
        dialog.reject();
    });
    QVERIFY(!RunColumnRename(grid.Document(), &grid, setting.path().toStdString()));
    QCOMPARE(answer.Answered(), 1);
    QCOMPARE(refused.count(), 1);
    QVERIFY(refused.last().at(0).toString().contains(QString::fromUtf8("「😀」")));
}

void ColumnTitlesDialogTest::closingWithoutOkChangesNothing_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("Cancel") << int(kCancelButton);
    QTest::newRow("Esc on OK") << int(kEscOnOk);
    QTest::newRow("Esc on the grid") << int(kEscOnGrid);
    QTest::newRow("window closed") << int(kWindowClose);
}

// Makes two edits in the dialog, leaves it in the way the data row names, and expects neither edit
// in the opener: not in the bytes, the headers, the modified flag or the return value.
void ColumnTitlesDialogTest::closingWithoutOkChangesNothing() {
    QFETCH(int, how);
    QTemporaryDir setting;
    TableView grid;
    const Rows rows = DefaultTable();
    Load(grid, rows);
    const QStringList headers = Headers(grid);

    ModalAnswerer answer;
    answer.Dialog<ColumnTitlesDialog>([how](ColumnTitlesDialog& dialog) {
        Edit(dialog.Grid(), 0, 1, "捨てる名前");
        Edit(dialog.Grid(), 0, 5, "捨てる名前");  // grows the dialog's table too
        switch (how) {
            case kCancelButton:
                Click(Button(dialog, "Cancel"));
                break;
            case kEscOnOk:
                QTest::keyClick(Button(dialog, "OK"), Qt::Key_Escape);
                break;
            case kEscOnGrid:
                // Edit commits straight to the document, so no in-place editor is open that could
                // use up Esc; the key has to get past the grid and close the dialog.
                dialog.Grid().setFocus();
                QTest::keyClick(&dialog.Grid(), Qt::Key_Escape);
                break;
            case kWindowClose:
                dialog.close();
                break;
        }
        // Checked while the modal call is still running. A dialog that stayed open would otherwise
        // show up only as a call that does not return.
        QVERIFY2(!dialog.isVisible(), "the dialog is still open");
    });
    QVERIFY(!RunColumnRename(grid.Document(), &grid, setting.path().toStdString()));
    QCOMPARE(answer.Answered(), 1);
    QCOMPARE(grid.Model().Table().ToRows(), rows);
    QCOMPARE(Headers(grid), headers);
    QVERIFY(!grid.Document().IsModified());
}

void ColumnTitlesDialogTest::okTakesOnlyTheTitlesThatAreLeft_data() {
    QTest::addColumn<int>("change");
    QTest::addColumn<Rows>("expected");

    // The dialog holds six titles and the opener seven. Deleting index 2 leaves five, which go
    // over the opener's first five; index 5 is not written, so "工程番号[置換]" stands there twice.
    // After growth the dialog has seven columns, of which the first six are taken.
    const Rows rows = DefaultTable();
    // Titles 3 to 5 move left one place; the sixth keeps its old text.
    QTest::newRow("column deleted in the dialog")
        << int(kDeleteColumn)
        << WithTitles(rows, {"文書番号", "文書番号[置換]", "工程名[置換]", "工程番号",
                             "工程番号[置換]", "工程番号[置換]", ""});
    // The column (and the row) the dialog's growth added are dropped; the trailing title stays.
    QTest::newRow("column grown in the dialog")
        << int(kGrowColumn)
        << WithTitles(rows, {"文書番号", "文書番号[置換]", "工程名", "工程名[置換]", "工程番号",
                             "最後", ""});
}

void ColumnTitlesDialogTest::okTakesOnlyTheTitlesThatAreLeft() {
    QFETCH(int, change);
    QFETCH(Rows, expected);
    QTemporaryDir setting;
    TableView grid;
    Load(grid, DefaultTable());

    ModalAnswerer answer;
    answer.Dialog<ColumnTitlesDialog>([change](ColumnTitlesDialog& dialog) {
        TableView& edit = dialog.Grid();
        if (change == kDeleteColumn) {
            // OnDeleteColumn is handed to Change without a column, so the current cell set here
            // decides which one goes.
            edit.Document().SetCurrentCell(0, 2);
            edit.Document().Change(&GridModel::OnDeleteColumn);
            QCOMPARE(edit.Model().Table().ColCount(), 5);
        } else {
            Edit(edit, 0, 5, "最後");
            // Text in the last column of the last row makes the table grow both ways: from six
            // columns to seven and from two rows to three.
            QCOMPARE(edit.Model().Table().ColCount(), 7);
            QCOMPARE(edit.Model().Table().RowCount(), 3);
        }
        Click(Button(dialog, "OK"));
    });
    QVERIFY(RunColumnRename(grid.Document(), &grid, setting.path().toStdString()));
    QCOMPARE(answer.Answered(), 1);
    QCOMPARE(grid.Model().Table().ToRows(), expected);
    // OK rewrites titles and leaves the shape alone, so the opener has seven columns in both
    // cases.
    QCOMPARE(grid.model()->columnCount(), 7);
}

void ColumnTitlesDialogTest::placementKeptOnOkAndCancel_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("OK") << QStringLiteral("OK");
    QTest::newRow("Cancel") << QStringLiteral("Cancel");
}

// Opens the dialog twice on one settings folder. The first run moves and resizes it and closes it
// with the button under test; the second must come up with that same geometry, after Cancel as
// well as after OK.
void ColumnTitlesDialogTest::placementKeptOnOkAndCancel() {
    QFETCH(QString, button);
    QTemporaryDir setting;
    const std::filesystem::path folder = setting.path().toStdString();
    TableView grid;
    Load(grid, DefaultTable());

    QRect moved;
    ModalAnswerer first;
    first.Dialog<ColumnTitlesDialog>([&](ColumnTitlesDialog& dialog) {
        // Until the window is exposed the window system may still be placing it, so the geometry
        // is read and set after this.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Shifted by (40, 30) and enlarged by 150 by 60, so that position and size both differ
        // from the ones it opened with and neither can be lost unnoticed.
        moved = dialog.geometry().translated(40, 30).adjusted(0, 0, 150, 60);
        dialog.setGeometry(moved);
        Click(Button(dialog, button.toUtf8().constData()));
    });
    QCOMPARE(RunColumnRename(grid.Document(), &grid, folder), button == QStringLiteral("OK"));
    QCOMPARE(first.Answered(), 1);
    QFile file(setting.filePath("windowpos.ini"));
    // The placement must be on disk as soon as the first call has returned, because the second run
    // starts from it.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("CColumnEdit="));

    QRect reopened;
    int gridWidth = 0;
    ModalAnswerer second;
    second.Dialog<ColumnTitlesDialog>([&](ColumnTitlesDialog& dialog) {
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        reopened = dialog.geometry();
        gridWidth = dialog.Grid().width();
        dialog.reject();
    });
    QVERIFY(!RunColumnRename(grid.Document(), &grid, folder));
    QCOMPARE(second.Answered(), 1);
    QCOMPARE(reopened, moved);
    // The grid has to fill the restored width too, not the width the dialog would have without a
    // stored placement.
    QCOMPARE(gridWidth, moved.width());
}

// Without a settings folder the dialog stores nothing, not even next to the current folder.
void ColumnTitlesDialogTest::noSettingFolderKeepsNothing() {
    QTemporaryDir current;
    const QString was = QDir::currentPath();
    // An empty folder joined with a file name is a relative path, which would end up in the
    // current folder. Making an empty temporary folder current brings such a file to light.
    QVERIFY(QDir::setCurrent(current.path()));
    TableView grid;
    Load(grid, DefaultTable());
    ModalAnswerer answer;
    answer.Dialog<ColumnTitlesDialog>([](ColumnTitlesDialog& dialog) {
        dialog.resize(dialog.size() + QSize(100, 50));
        Click(Button(dialog, "OK"));
    });
    // The result is kept rather than checked at once: a failing QVERIFY would return before the
    // current folder is put back.
    const bool accepted = RunColumnRename(grid.Document(), &grid, {});
    QDir::setCurrent(was);
    QVERIFY(accepted);
    QVERIFY(QDir(current.path()).isEmpty());
}

void ColumnTitlesDialogTest::resizeWidensOnlyTheGrid_data() {
    QTest::addColumn<QSize>("change");
    QTest::newRow("larger") << QSize(250, 120);
    QTest::newRow("narrower") << QSize(-60, 0);
}

// Shows the dialog without a modal loop, so no ModalAnswerer is needed. The geometry as it opens
// serves as the reference for the comparisons after the resize.
void ColumnTitlesDialogTest::resizeWidensOnlyTheGrid() {
    QFETCH(QSize, change);
    ColumnTitlesDialog dialog({}, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QPushButton* ok = Button(dialog, "OK");
    QPushButton* cancel = Button(dialog, "Cancel");
    QVERIFY(ok != nullptr && cancel != nullptr);

    // As it opens: the grid over the whole width, the buttons below it side by side, all inside.
    const QRect grid = dialog.Grid().geometry();
    QCOMPARE(grid.topLeft(), QPoint(0, 0));
    QCOMPARE(grid.width(), dialog.width());
    QVERIFY(grid.height() > dialog.Grid().horizontalHeader()->height());
    // QRect's bottom() and right() name the last pixel inside, so a strict comparison is enough to
    // rule out any overlap.
    QVERIFY(ok->geometry().top() > grid.bottom());
    QVERIFY(cancel->geometry().left() > ok->geometry().right());
    QVERIFY(dialog.rect().contains(ok->geometry()));
    QVERIFY(dialog.rect().contains(cancel->geometry()));
    const QRect okWas = ok->geometry();
    const QRect cancelWas = cancel->geometry();

    dialog.resize(dialog.size() + change);
    // The new size may reach the grid only once the event loop has run, so this waits for it; the
    // plain comparisons below depend on that.
    QTRY_COMPARE(dialog.Grid().width(), dialog.width());
    QCOMPARE(dialog.Grid().x(), 0);
    // The grid follows the width only. Of a change by (250, 120) it takes the 250 and none of the
    // 120.
    QCOMPARE(dialog.Grid().geometry().top(), grid.top());
    QCOMPARE(dialog.Grid().geometry().bottom(), grid.bottom());
    QCOMPARE(ok->geometry(), okWas);
    QCOMPARE(cancel->geometry(), cancelWas);
}

// A picture for people, left in the build folder.
void ColumnTitlesDialogTest::renameDialogScreenshot() {
    QTemporaryDir setting;
    TableView grid;
    Load(grid, DefaultTable());
    // TROVANE_SCREENSHOT_DIR has to be a macro holding a string literal, as it is joined to the
    // file name at compile time.
    const QString path = QStringLiteral(TROVANE_SCREENSHOT_DIR "/column-edit-screenshot.png");
    bool saved = false;
    ModalAnswerer answer;
    answer.Dialog<ColumnTitlesDialog>([&](ColumnTitlesDialog& dialog) {
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.resize(dialog.width() + 200, dialog.height());
        Edit(dialog.Grid(), 0, 1, "文書番号（改）");
        // The outcome is carried out of the callback and checked after the modal call, because a
        // failing check in here would return before dialog.reject().
        saved = dialog.grab().toImage().save(path);
        dialog.reject();
    });
    RunColumnRename(grid.Document(), &grid, setting.path().toStdString());
    QCOMPARE(answer.Answered(), 1);
    QVERIFY2(saved, qPrintable(path));
}

// The class is defined in this file alone, so the test runner gets it as a plain QObject, which
// the caller owns.
std::unique_ptr<QObject> NewColumnTitlesDialogTest() {
    return std::make_unique<ColumnTitlesDialogTest>();
}

}  // namespace trovane::testing

#include "column_titles_dialog_test.moc"
