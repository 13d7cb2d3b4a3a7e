// What a batch run did for one target, for its report: one record for every folder and file that
// a row made, in the order they were made.
#pragma once

#include <string>
#include <vector>

#include "core/batch/batch_summary.h"
#include "core/batch/target_kind.h"

namespace trovane {

struct TargetRecord {
    int row = 0;
    std::string source;  // the template entry, relative to the template folder
    std::string target;  // relative to the output folder
    TargetKind kind = TargetKind::kFile;
    // Each placeholder replaced in the entry's own name and inside the file, with its count; only
    // those replaced at least once, in the row's column order.
    std::vector<FoundCount> replaced;
    std::vector<std::string> problems;  // what was reported for this target
    double seconds = 0;                 // the time the target took
};

}  // namespace trovane
