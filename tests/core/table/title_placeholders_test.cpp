// The placeholders that a column pair's titles give, through the grid's model: which title names
// them, which marks they take, which cells they go into, what the step is called, and which titles
// are refused.
#include "core/table/title_placeholders.h"

#include <gtest/gtest.h>

#include "core/office/placeholder_marks.h"
#include "core/table/grid_model.h"
#include "core/table/table_limits.h"
#include "core/text/cp932_conversion.h"
#include "support/cp932_eq.h"
#include "support/sjis.h"
#include "support/tables.h"

namespace trovane {
namespace {

using testing::Cp932Eq;
using testing::Sjis;
using testing::SjisRows;
using testing::TextRows;

// The office layer's marks, as the grid asks for them.
std::optional<PlaceholderMarkPair> Marks(const std::vector<std::u16string>& placeholders) {
    // MarksOf judges the whole list at once, so the answer is one pair of marks for all the
    // placeholders passed in. nullopt says that no such pair is known; the tables below whose
    // placeholders are absent or disagree expect $#$# instead.
    const PlaceholderMarks marks = MarksOf(placeholders);
    if (!marks.Known()) {
        return std::nullopt;
    }
    return PlaceholderMarkPair{marks.start, marks.end};
}

// CP932 rows of UTF-8 cells.
GridRow Bytes(const std::vector<std::string>& cells) {
    GridRow row;
    for (const std::string& cell : cells) {
        row.push_back(Sjis(cell));
    }
    return row;
}

// Two value/placeholder pairs and a blank last column. Both titles of a pair give the same name
// here, so cases built on these titles test the marks and the cells, not which title wins.
const GridRow kTitles = Bytes({"工程名", "工程名[置換]", "番号", "番号[置換]", ""});

// The titles, the data rows (value, placeholder, value, placeholder, blank) and the trailing row.
GridModel Loaded(const GridRow& titles, const TextRows& data) {
    std::vector<GridRow> rows{titles};
    for (const GridRow& row : SjisRows(data)) {
        rows.push_back(row);
    }
    // The argument is a size, not a cell: the trailing row gets one empty cell per title, so it is
    // as wide as the title row whether a case has 4 or 5 columns.
    rows.emplace_back(titles.size());
    GridModel model;
    model.CopyTableFrom(rows);
    return model;
}

// The placeholder column's cells below the title.
std::vector<std::string> ColumnBelowTitle(const GridModel& model, int col) {
    std::vector<std::string> cells;
    // Row 0 holds the title. The trailing row is read too, which is why the expected columns end
    // in an empty string: a step that filled that row would fail.
    for (int r = 1; r < model.Table().RowCount(); ++r) {
        cells.push_back(model.Table().Cell(r, col));
    }
    return cells;
}

TEST(TitlePlaceholdersTest, MadeFromTheTitlesInTheTablesMarks) {
    struct Case {
        const char* what;
        GridRow titles;
        TextRows data;
        int col;                            // the current column
        std::vector<std::string> expected;  // the placeholder column below the title
        const char* stepName;
    };
    // "ー" is 0x81 0x5B: after it, "[置換]" only looks as if it ended the title.
    const std::string longVowel = "\x81";
    // The step name counts the data rows to be written. With <<工程>> in the first of three rows,
    // the other two are filled and the count is 2; with no cell empty, the count covers all data
    // rows. The trailing row is empty as well but is neither filled nor counted.
    const Case cases[] = {
        {"no placeholders yet: $#$#, from the value column",
         kTitles,
         {{"a", "", "1", "", ""}, {"b", "", "2", "", ""}},
         0,
         Bytes({"$#$#工程名$#$#", "$#$#工程名$#$#", ""}),
         "置換文字列を見出しから設定 (空欄の 2 行)"},
        {"from the placeholder column, in the other column's marks",
         kTitles,
         {{"a", "", "1", "{{番号}}", ""}, {"b", "", "2", "{{番号}}", ""}},
         1,
         Bytes({"{{工程名}}", "{{工程名}}", ""}),
         "置換文字列を見出しから設定 (空欄の 2 行)"},
        {"marks of full-width brackets",
         kTitles,
         {{"a", "", "1", "【番号】", ""}, {"b", "", "2", "【枝番】", ""}},
         0,
         Bytes({"【工程名】", "【工程名】", ""}),
         "置換文字列を見出しから設定 (空欄の 2 行)"},
        {"only the empty cells, in their own column's marks",
         kTitles,
         {{"a", "<<工程>>", "1", "", ""}, {"b", "", "2", "", ""}, {"c", "", "3", "", ""}},
         0,
         Bytes({"<<工程>>", "<<工程名>>", "<<工程名>>", ""}),
         "置換文字列を見出しから設定 (空欄の 2 行)"},
        {"no cell empty: every one written again",
         kTitles,
         {{"a", "$#$#工程$#$#", "1", "", ""}, {"b", "$#$#旧$#$#", "2", "", ""}},
         1,
         Bytes({"$#$#工程名$#$#", "$#$#工程名$#$#", ""}),
         "置換文字列を見出しから設定し直し (全 2 行)"},
        {"placeholders that share no marks",
         kTitles,
         {{"a", "", "1", "{{番号}}", ""}, {"b", "", "2", "[枝番]", ""}},
         0,
         Bytes({"$#$#工程名$#$#", "$#$#工程名$#$#", ""}),
         "置換文字列を見出しから設定 (空欄の 2 行)"},
        {"a placeholder title without [置換] is the name",
         Bytes({"工程名", "工程", "", ""}),
         {{"a", "", "", ""}},
         1,
         Bytes({"$#$#工程$#$#", ""}),
         "置換文字列を見出しから設定 (空欄の 1 行)"},
        {"an empty value title: the placeholder title without [置換]",
         Bytes({"", "工程名[置換]", "", ""}),
         {{"a", "", "", ""}},
         0,
         Bytes({"$#$#工程名$#$#", ""}),
         "置換文字列を見出しから設定 (空欄の 1 行)"},
        {"an empty placeholder title: the value title",
         Bytes({"工程名", "", "", ""}),
         {{"a", "", "", ""}},
         0,
         Bytes({"$#$#工程名$#$#", ""}),
         "置換文字列を見出しから設定 (空欄の 1 行)"},
        {"a title that ends in [置換]'s bytes but not its characters",
         {Sjis("値"), longVowel + Sjis("[置換]"), "", ""},
         {{"a", "", "", ""}},
         1,
         {"$#$#" + longVowel + Sjis("[置換]") + "$#$#", ""},
         "置換文字列を見出しから設定 (空欄の 1 行)"},
    };
    for (const Case& c : cases) {
        GridModel model = Loaded(c.titles, c.data);
        model.SetCurrentCell(0, c.col);
        // Taken before planning, this copy is the baseline twice: for the whole table after
        // planning, and for the untouched cells after writing.
        const GridTable before = model.Table();
        const TitlePlaceholders plan = model.PlanTitlePlaceholders(&Marks);
        ASSERT_TRUE(plan.ok()) << c.what;
        // Integer division finds the pair's first column, so columns 0 and 1 both give 0 + 1 = 1:
        // either half of the pair leads to the same placeholder column.
        EXPECT_EQ(plan.col, c.col / 2 * 2 + 1) << c.what;
        EXPECT_EQ(plan.StepName(), c.stepName) << c.what;
        // Planning changes nothing.
        EXPECT_EQ(model.Table(), before) << c.what;
        // The plan carries what the write needs; the marks function is not passed again. Cells
        // whose text changes are reported as kRebuild.
        EXPECT_EQ(model.SetTitlePlaceholders(plan), GridUpdate::kRebuild) << c.what;
        EXPECT_THAT(ColumnBelowTitle(model, plan.col), Cp932Eq(c.expected)) << c.what;
        // The titles, the other columns and the current cell stay.
        for (int col = 0; col < model.Table().ColCount(); ++col) {
            for (int r = 0; r < model.Table().RowCount(); ++r) {
                // Leaves out just the cells below the placeholder title, which the column check
                // above has compared; the title itself, in row 0, is still compared.
                if (r == 0 || col != plan.col) {
                    EXPECT_EQ(model.Table().Cell(r, col), before.Cell(r, col)) << c.what;
                }
            }
        }
        EXPECT_EQ(model.Table().RowCount(), before.RowCount()) << c.what;
        EXPECT_EQ(model.CurCol(), c.col) << c.what;
    }
}

// The marks are written as the table's placeholders hold them: "≒" of NEC's row 13 (0x87 0x90)
// comes back from Unicode as 0x81 0xE0, and would then not be the mark the templates use.
TEST(TitlePlaceholdersTest, MarksKeepTheirBytes) {
    const std::string nec = "\x87\x90";
    // Guards the premise: if the round trip kept 0x87 0x90, the last check would pass even for
    // marks converted back from Unicode.
    ASSERT_EQ(cp932::FromUtf16(cp932::ToUtf16(nec).value()).value(), "\x81\xE0");
    GridModel model;
    // No current cell is set, and the plan is still expected for the first pair. Its own column
    // has no placeholder, so the marks have to come from column 3.
    model.CopyTableFrom({{Sjis("工程名"), Sjis("工程名[置換]"), Sjis("番号"), Sjis("番号[置換]")},
                         {"a", "", "1", nec + Sjis("番号") + nec},
                         {"", "", "", ""}});
    const TitlePlaceholders plan = model.PlanTitlePlaceholders(&Marks);
    ASSERT_TRUE(plan.ok());
    EXPECT_THAT(plan.text, Cp932Eq(nec + Sjis("工程名") + nec));
}

// A refused plan names its reason and may still be handed to SetTitlePlaceholders, which then
// leaves the table as it was. Rows are given whole here, not through Loaded, so that a case can do
// without a data row.
TEST(TitlePlaceholdersTest, TitlesThatGiveNoPlaceholderAreRefused) {
    struct Case {
        const char* what;
        std::vector<GridRow> rows;
        int col;
        TitlePlaceholderRefusal refusal;
    };
    const GridRow data{"a", "", "1", "", ""};
    const GridRow trailing(5);
    const auto titles = [](std::string value, std::string placeholder) {
        return GridRow{std::move(value), std::move(placeholder), "t2", "t3", ""};
    };
    // No placeholder exists in these tables, so the marks are $#$# on both sides, 8 bytes. A name
    // of kMaxCellBytes - 7 bytes thus comes to kMaxCellBytes + 1, one too many. Where the
    // placeholder title is only [置換], nothing is left of it and the value title is used. Column 4
    // would need a placeholder column 5, but the table ends at 4.
    const Case cases[] = {
        {"both titles empty",
         {titles("", ""), data, trailing},
         0,
         TitlePlaceholderRefusal::kEmptyTitle},
        {"only [置換]",
         {titles("", Sjis("[置換]")), data, trailing},
         1,
         TitlePlaceholderRefusal::kEmptyTitle},
        {"a title CP932 cannot read",
         {titles("\x85\x40", Sjis("[置換]")), data, trailing},
         0,
         TitlePlaceholderRefusal::kTitleNotCp932},
        {"a title too long for a cell",
         {titles(std::string(kMaxCellBytes - 7, 'x'), Sjis("[置換]")), data, trailing},
         0,
         TitlePlaceholderRefusal::kTooLong},
        {"the blank last column has no pair",
         {titles("v", "p"), data, trailing},
         4,
         TitlePlaceholderRefusal::kNoPlaceholderColumn},
        {"no data row",
         {titles("v", Sjis("v[置換]")), trailing},
         0,
         TitlePlaceholderRefusal::kNoDataRow},
    };
    for (const Case& c : cases) {
        GridModel model;
        model.CopyTableFrom(c.rows);
        model.SetCurrentCell(0, c.col);
        const TitlePlaceholders plan = model.PlanTitlePlaceholders(&Marks);
        EXPECT_FALSE(plan.ok()) << c.what;
        EXPECT_EQ(plan.refusal, c.refusal) << c.what;
        EXPECT_EQ(model.SetTitlePlaceholders(plan), GridUpdate::kNone) << c.what;
        EXPECT_EQ(model.Table().ToRows(), c.rows) << c.what;
    }
    // One byte less fits.
    GridModel fits;
    fits.CopyTableFrom(
        {titles(std::string(kMaxCellBytes - 8, 'x'), Sjis("[置換]")), data, trailing});
    // (kMaxCellBytes - 8) + 8 is exactly kMaxCellBytes: the limit itself is allowed.
    EXPECT_EQ(fits.PlanTitlePlaceholders(&Marks).text.size(), kMaxCellBytes);
}

// Placeholders that already are what the titles give make no change, and so no undo step.
TEST(TitlePlaceholdersTest, WritingWhatIsThereChangesNothing) {
    GridModel model = Loaded(kTitles, {{"a", "$#$#工程名$#$#", "1", "", ""}});
    const TitlePlaceholders plan = model.PlanTitlePlaceholders(&Marks);
    ASSERT_TRUE(plan.ok());
    // The only data cell is filled, so the plan covers the whole column. It is a valid plan with a
    // cell to write, so the kNone below comes from equal text and not from a refusal.
    EXPECT_TRUE(plan.replacesAll);
    EXPECT_EQ(model.SetTitlePlaceholders(plan), GridUpdate::kNone);
}

}  // namespace
}  // namespace trovane
