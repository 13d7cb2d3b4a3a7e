// The preview of a batch run (a dry run): what every row would make, and what the user should know
// before the run writes anything. Nothing is written: the template is walked once, names are
// replaced as the run replaces them, and every workbook, document, presentation and text file of
// the template is opened once through its engine to count the placeholders in it, never stored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/batch/batch_folders.h"
#include "core/batch/batch_problem.h"
#include "core/batch/batch_progress.h"
#include "core/batch/batch_summary.h"
#include "core/batch/target_kind.h"
#include "core/office/office_engine.h"
#include "core/table/grid_table.h"

namespace trovane {

// One folder or file that a row makes.
struct PreviewTarget {
    int row = 0;
    std::string source;  // the template entry, relative to the template folder
    std::string target;  // relative to the output folder, with the row's values in its name
    TargetKind kind = TargetKind::kFile;
    bool exists = false;  // a file is there already, which the run would replace
    // The row's placeholders found inside the template file (for the kinds an engine opens).
    std::vector<FoundCount> inFile;
};

enum class PreviewWarningKind {
    kOverwrites,          // a target file is in the output folder already
    kRowsCollide,         // two or more rows write the same target: the last one wins
    kNeverFound,          // a placeholder in no name and in no file of the template
    kUnknownPlaceholder,  // a text with the placeholders' marks that no column holds
    kNameRefused,         // a name the run would refuse or the system cannot take
    kEmptyCell,           // a row whose placeholder or value is empty
    kPlaceholderVaries,   // a placeholder column whose cells differ only in case or look-alikes
    kNotSearched,         // a template file that could not be looked into
};

// Why a name is refused (kNameRefused).
enum class NameRefusal { kOutsideOutput, kTooLong, kEmpty, kSeparatorInValue };

// Which cell is empty (kEmptyCell).
enum class EmptyCell { kValue, kPlaceholder, kRow };

struct PreviewWarning {
    PreviewWarningKind kind = PreviewWarningKind::kOverwrites;
    // The rows it concerns, in order; the first is the one to show. None for a warning of the
    // template (a placeholder never found by any row is given with the rows that hold it).
    std::vector<int> rows;
    // What it is about, in UTF-8: a target relative to the output folder (overwrites, collisions,
    // refused names), a placeholder (never found, varies: its forms separated by a line break),
    // a marked text (unknown), a template entry (not searched), a column title (empty cells).
    std::string subject;
    // Where or why: the template entries that hold an unknown text (line by line), the cause of a
    // file not searched.
    std::string detail;
    NameRefusal refusal = NameRefusal::kOutsideOutput;
    EmptyCell empty = EmptyCell::kValue;
    int column = -1;  // for empty cells and varying placeholders: the table column
};

struct BatchPreview {
    int rowCount = 0;
    std::size_t entriesPerRow = 0;
    bool outputExists = true;            // false: the run would make the output folder first
    std::vector<PreviewTarget> targets;  // row by row, each in the order the run writes them
    std::vector<PreviewWarning> warnings;
    std::vector<BatchProblem> problems;   // what the walk could not list
    std::optional<BatchFailure> failure;  // the folders were refused; nothing else is known
    bool cancelled = false;

    bool Has(PreviewWarningKind kind) const;
    // The warnings a run asks about before it starts: overwrites, rows that collide, placeholders
    // never found.
    bool HasRunWarnings() const;
};

// The preview of RunBatch with the same arguments. An output folder that is not there yet is no
// refusal: nothing would be overwritten. The progress tells of the walk and of each template file
// looked into (EntryDone with row 0), and is asked to go on before each.
BatchPreview PreviewBatch(const GridTable& table, const std::string& templateFolder,
                          const std::string& outputFolder, OfficeEngines engines,
                          BatchProgress& progress);

}  // namespace trovane
