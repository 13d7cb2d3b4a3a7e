// The batch run: for every data row, the template tree is rebuilt in the output folder with the
// row's placeholders replaced in every name, every file is copied, and every copied workbook,
// document, presentation and text file has the placeholders replaced inside it by its engine.
#pragma once

#include <string>

#include "core/batch/batch_folders.h"
#include "core/batch/batch_progress.h"
#include "core/batch/batch_summary.h"
#include "core/office/office_engine.h"
#include "core/table/grid_table.h"

namespace trovane {

// Rows 1 to row count - 2 in order, all into the same output folder: where a name holds no
// placeholder, a later row replaces what an earlier one wrote. Nothing else in the output folder
// is touched, and template files are only read.
//
// The folder checks run first, and a refusal writes nothing. The run ends at the first entry it
// cannot write (a folder that cannot be created, a file that cannot be copied, a name that would
// leave the output folder) or whose office work fails; what was written before stays. What the
// tree walk could not list is reported and the run goes on. See OfficeEngines for a run without
// one engine or the other.
BatchSummary RunBatch(const GridTable& table, const std::string& templateFolder,
                      const std::string& outputFolder, OfficeEngines engines,
                      BatchProgress& progress);

// The same for folders the caller has checked already, which are not checked again.
BatchSummary RunBatch(const GridTable& table, const CheckedBatchFolders& folders,
                      OfficeEngines engines, BatchProgress& progress);

}  // namespace trovane
