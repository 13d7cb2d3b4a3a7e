// What a batch run did, for the user: counts, and why it ended early or was not a full success.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/batch/batch_problem.h"

namespace trovane {

// The reason a run ended early or was refused: the message the user is shown, and, where there is
// one, the file or folder and the system's cause.
struct BatchFailure {
    std::string message;
    std::string detail;
};

struct BatchSummary {
    int rowCount = 0;  // data rows in the table
    int rowsDone = 0;  // data rows processed to their end
    int foldersCreated = 0;
    int filesCopied = 0;
    int workbooks = 0;
    int documents = 0;
    bool cancelled = false;
    std::optional<BatchFailure> failure;
    std::vector<BatchProblem> problems;

    bool Succeeded() const { return !cancelled && !failure && problems.empty(); }
};

// One line: rows and counts, then how the run ended when it was not a full success.
std::string FormatBatchSummary(const BatchSummary& summary);

}  // namespace trovane
