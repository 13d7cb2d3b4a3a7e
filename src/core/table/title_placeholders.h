// The placeholders a column pair's titles give: "工程名" / "工程名[置換]" make "$#$#工程名$#$#",
// or the name between the marks that the table's placeholders already share ("{{工程名}}").
// Planned first, so that a refusal changes nothing and the step can say what it does; then
// written.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/table/grid_table.h"

namespace trovane {

// What a set of placeholders begins and ends with, in UTF-16.
struct PlaceholderMarkPair {
    std::u16string start;
    std::u16string end;
};

// The marks that a set of placeholders share, or none. The office layer knows what a mark is
// (MarksOf in core/office/placeholder_marks.h); the table only asks.
using MarksFinder =
    std::function<std::optional<PlaceholderMarkPair>(const std::vector<std::u16string>&)>;

enum class TitlePlaceholderRefusal {
    kNone,
    kNoPlaceholderColumn,  // the column is the last, a value column without a pair
    kNoDataRow,
    kEmptyTitle,
    kTitleNotCp932,  // the title's bytes are no CP932 text
    kTooLong,        // the placeholder would be longer than a cell takes (kMaxCellBytes)
};

struct TitlePlaceholders {
    TitlePlaceholderRefusal refusal = TitlePlaceholderRefusal::kNone;
    int col = -1;              // the placeholder column
    std::string text;          // the placeholder, CP932
    int rows = 0;              // how many data rows it is written into
    bool replacesAll = false;  // no cell was empty, so every one is written

    bool ok() const { return refusal == TitlePlaceholderRefusal::kNone; }
    // The undo step's name (UTF-8): what was done, and to how many rows.
    std::string StepName() const;
};

// The plan for the pair of column col (either of its two columns). The name is the value column's
// title when the placeholder column's title ends with "[置換]" (or, that title being empty, the
// placeholder title without "[置換]"); a placeholder title without "[置換]" was given on purpose
// and is the name itself (or, being empty, the value column's title). The marks are those that
// the non-empty placeholder cells of every data row share, their bytes as one of them holds them,
// else "$#$#". It goes into the empty placeholder cells of the data rows (the title row and the
// trailing row stay), or into every one when none is empty.
TitlePlaceholders PlanTitlePlaceholders(const GridTable& table, int col,
                                        const MarksFinder& marksOf);

// Writes a plan made of this table as it is; false when it was refused or changes no cell.
bool WriteTitlePlaceholders(GridTable& table, const TitlePlaceholders& plan);

}  // namespace trovane
