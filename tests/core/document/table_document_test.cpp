// The document: reading a file into its table, storing from it, what a failure leaves, and the
// views it tells of every change.
#include "core/document/table_document.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/document/default_table.h"
#include "core/document/document_file.h"
#include "core/error/error.h"
#include "core/files/file_io.h"
#include "support/results.h"
#include "support/sjis.h"
#include "support/tables.h"
#include "support/temp_dir.h"
#include "texts.h"

namespace trovane {
namespace {

using testing::FontNamed;
using testing::Must;
using testing::Sjis;
using testing::TaggedTable;
using testing::TempDir;
namespace stdfs = std::filesystem;

class TableDocumentTest : public ::testing::Test {
  protected:
    TableDocumentTest() {
        doc.SetNaming([this](const stdfs::path& path) { named.push_back(path); });
    }

    TempDir dir;
    TableDocument doc;
    std::vector<stdfs::path> named;
};

// A read fills the table and font and the CSV path record; the file becomes the document's name,
// and whoever follows the names hears of it.
TEST_F(TableDocumentTest, OpenFillsTheTableAndNamesTheFile) {
    const stdfs::path file = dir / "四列五行.tvx";
    CsvPathRecord para;
    para.SetText(Sjis("C:\\表.csv"));
    const GridTable table = TaggedTable(5, 4, "a");
    Must(WriteDocumentFile(file, table, FontNamed("游ゴシック"), para));

    Must(doc.Open(file));

    EXPECT_EQ(doc.Model().Table(), table);
    EXPECT_EQ(doc.Model().Font(), FontNamed("游ゴシック"));
    EXPECT_EQ(doc.CsvPath().Text(), para.Text());
    EXPECT_EQ(doc.PathName(), file);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(named, std::vector<stdfs::path>{file});
}

// The reader is all or nothing: whatever is wrong with the file, the table, the paths and the
// names heard stay as they were, and the error names the file.
TEST_F(TableDocumentTest, AFailedOpenChangesNothing) {
    const stdfs::path good = dir / "good.tvx";
    Must(WriteDocumentFile(good, TaggedTable(3, 2, "g"), FontNamed("游明朝"), CsvPathRecord()));
    Must(doc.Open(good));
    stdfs::create_directory(dir / "folder.tvx");
    Must(WriteFileAtomically(dir / "empty.tvx", ""));
    Must(WriteFileAtomically(dir / "cut.tvx", std::string("\x02\0\0\0\x02\0\0\0\x01a", 10)));

    for (const char* name : {"missing.tvx", "empty.tvx", "cut.tvx", "folder.tvx"}) {
        SCOPED_TRACE(name);
        const stdfs::path bad = dir / name;
        const Result<void> opened = doc.Open(bad);
        ASSERT_FALSE(opened.ok()) << "opened";
        EXPECT_NE(opened.error().Text().find(bad.string()), std::string::npos)
            << opened.error().Text();
        EXPECT_EQ(doc.Model().Table(), TaggedTable(3, 2, "g"));
        EXPECT_EQ(doc.Model().Font(), FontNamed("游明朝"));
        EXPECT_EQ(doc.PathName(), good);
        EXPECT_EQ(named, std::vector<stdfs::path>{good});
    }
}

// A store writes the table and font with the CSV path record, and names the file.
TEST_F(TableDocumentTest, SaveWritesTheTableAndNamesTheFile) {
    doc.New();
    doc.Change([](GridModel& model) {
        model.Table() = TaggedTable(2, 3, "s");
        return GridUpdate::kRebuild;
    });
    doc.SetFont(FontNamed("游ゴシック"));
    doc.CsvPath().SetText("last.csv");
    const stdfs::path file = dir / "saved.tvx";

    Must(doc.Save(file));

    const DocumentContents written = Must(ReadDocumentFile(file));
    EXPECT_EQ(written.table, TaggedTable(2, 3, "s"));
    EXPECT_EQ(written.font, FontNamed("游ゴシック"));
    EXPECT_EQ(written.para.Text(), "last.csv");
    EXPECT_EQ(doc.PathName(), file);
    EXPECT_EQ(named, std::vector<stdfs::path>{file});
    // What was saved counts as unchanged, so that the close does not ask again.
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(TableDocumentTest, AFailedSaveChangesNothing) {
    Must(WriteFileAtomically(dir / "plain", "not a folder"));

    EXPECT_FALSE(doc.Save(dir / "plain" / "x.tvx").ok());
    EXPECT_TRUE(doc.PathName().empty());
    EXPECT_TRUE(named.empty());
}

// A new document holds the default table in the default font whatever the one before held, and
// has no name and nothing to undo.
TEST_F(TableDocumentTest, ANewDocumentTakesTheDefaultTable) {
    const stdfs::path file = dir / "ten.tvx";
    Must(WriteDocumentFile(file, TaggedTable(10, 9, "t"), TableFont(), CsvPathRecord()));
    Must(doc.Open(file));
    doc.SetFont(FontNamed("游明朝"));

    doc.New();

    EXPECT_EQ(doc.Model().Table(), GridTable::FromRows(7, DefaultTable()));
    EXPECT_EQ(doc.Model().Font(), TableFont());
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.PathName().empty());
}

// Every view hears of every change that it must show, whoever made it, and a view that stopped
// watching hears nothing more.
TEST_F(TableDocumentTest, ViewsHearOfEveryChange) {
    std::vector<GridUpdate> heard;
    const int ticket = doc.Watch([&](const GridChange& change) { heard.push_back(change.update); });
    const stdfs::path csv = dir / "a.csv";
    Must(WriteFileAtomically(csv, "x,y\r\n"));

    doc.New();
    doc.SetCurrentCell(0, 0);
    doc.CommitEdit(0, 0, "a");
    doc.Change(&GridModel::OnInsertRow);
    doc.Change([](GridModel& model) {
        model.OnCopyRow();
        return GridUpdate::kNone;
    });
    doc.SetFont(FontNamed("游明朝"));
    Must(doc.ImportCsv(csv));
    doc.Undo();
    doc.Undo();
    doc.Redo();
    doc.StopWatching(ticket);
    doc.Undo();

    EXPECT_EQ(heard, (std::vector<GridUpdate>{GridUpdate::kFont, GridUpdate::kCell,
                                              GridUpdate::kRebuild, GridUpdate::kFont,
                                              GridUpdate::kRebuild, GridUpdate::kRebuild,
                                              GridUpdate::kFont, GridUpdate::kFont}));
}

// An import replaces the table: no row or column of a larger table before it stays, and the
// font stays. A failed one changes nothing.
TEST_F(TableDocumentTest, ACsvImportReplacesTheTable) {
    doc.Change([](GridModel& model) {
        model.Table() = TaggedTable(5, 8, "old");
        return GridUpdate::kRebuild;
    });
    doc.SetFont(FontNamed("游明朝"));
    Must(WriteFileAtomically(dir / "a.csv", "1,2,3,4,5,6\r\n7\r\n8\r\n"));

    Must(doc.ImportCsv(dir / "a.csv"));

    const GridTable& table = doc.Model().Table();
    EXPECT_EQ(table.RowCount(), 4);
    EXPECT_EQ(table.ColCount(), 6);
    EXPECT_EQ(table.Cell(2, 0), "8");
    EXPECT_FALSE(table.RowHasText(3));
    EXPECT_EQ(doc.Model().Font(), FontNamed("游明朝"));
    EXPECT_EQ(doc.UndoName(), texts::kStepImportCsv);

    const GridTable before = table;
    for (const std::string& refused : {std::string(400, 'x'), std::string()}) {
        Must(WriteFileAtomically(dir / "refused.csv", refused));
        EXPECT_FALSE(doc.ImportCsv(dir / "refused.csv").ok()) << refused.size() << " bytes";
        EXPECT_EQ(doc.Model().Table(), before);
    }
}

// Every change is a step, many deep, with its name; the saved state is a point in that history,
// so undoing back to it makes the document unchanged, and a new change ends what could be redone.
TEST_F(TableDocumentTest, UndoAndRedoGoThroughEveryStep) {
    doc.New();
    const GridTable fresh = doc.Model().Table();
    doc.CommitEdit(0, 0, "a");
    Must(doc.Save(dir / "a.tvx"));
    const GridTable saved = doc.Model().Table();
    doc.CommitEdit(0, 1, "b");
    doc.Change(&GridModel::OnInsertRow, "行の挿入");
    doc.SetFont(FontNamed("游明朝"));
    doc.Change([](GridModel& model) {
        model.OnCopyRow();
        return GridUpdate::kNone;
    });  // changes nothing, so it is no step
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.UndoName(), texts::kStepFont);

    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.Model().Font(), TableFont());
    EXPECT_EQ(doc.UndoName(), "行の挿入");
    EXPECT_EQ(doc.RedoName(), texts::kStepFont);
    ASSERT_TRUE(doc.Undo());
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.Model().Table(), saved);
    EXPECT_FALSE(doc.IsModified());
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.Model().Table(), fresh);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(doc.Undo());

    ASSERT_TRUE(doc.Redo());
    EXPECT_FALSE(doc.IsModified());
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(doc.Model().Table().Cell(1, 1), "b");
    doc.CommitEdit(0, 0, "c");
    EXPECT_FALSE(doc.CanRedo());

    // An edit of the trailing row grew the table; its undo takes the growth back with it.
    doc.New();
    doc.CommitEdit(1, 0, "new row");
    ASSERT_EQ(doc.Model().Table().RowCount(), 4);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.Model().Table(), fresh);

    // Opening a file starts a history of its own.
    Must(doc.Open(dir / "a.tvx"));
    EXPECT_FALSE(doc.CanUndo());
}

// The placeholder commands are one step each, under the name the grid gives or the plan makes;
// the undo brings back the table and the current cell exactly, the redo the table after.
TEST_F(TableDocumentTest, PlaceholderCommandsAreOneStepEach) {
    ASSERT_TRUE(doc.SetRows({{"v0", "p0", "v1", "p1", ""},
                             {"a", "$A$", "1", "", ""},
                             {"b", "$B$", "2", "", ""},
                             {"", "", "", "", ""}}));
    doc.TakeBaseline();
    const GridTable before = doc.Model().Table();
    doc.SetCurrentCell(1, 3);

    doc.Change([](GridModel& model) { return model.FillDown({0, 2}); }, "fill down");
    const GridTable filled = doc.Model().Table();
    ASSERT_EQ(filled.RowCount(), 6);
    EXPECT_EQ(doc.UndoName(), "fill down");

    // The marks are the caller's to find; without any the default ones are taken.
    const MarksFinder noMarks = [](const std::vector<std::u16string>&) {
        return std::optional<PlaceholderMarkPair>();
    };
    doc.SetCurrentCell(0, 3);
    const TitlePlaceholders plan = doc.Model().PlanTitlePlaceholders(noMarks);
    ASSERT_TRUE(plan.ok());
    doc.Change([&plan](GridModel& model) { return model.SetTitlePlaceholders(plan); },
               plan.StepName());
    EXPECT_EQ(doc.UndoName(), plan.StepName());
    EXPECT_EQ(doc.Model().Table().Cell(1, 3), "$#$#p1$#$#");

    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.Model().Table(), filled);
    EXPECT_EQ(doc.UndoName(), "fill down");
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.Model().Table(), before);
    EXPECT_EQ(doc.Model().CurRow(), 1);
    EXPECT_EQ(doc.Model().CurCol(), 3);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.UndoName(), texts::kStepEdit);  // the loading of the rows

    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(doc.Model().Table(), filled);
    EXPECT_EQ(doc.Model().CurRow(), 0);  // where the title command found it
    EXPECT_EQ(doc.RedoName(), plan.StepName());
}

}  // namespace
}  // namespace trovane
