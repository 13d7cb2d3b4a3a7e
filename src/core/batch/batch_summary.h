// What a batch run did, for the user: counts, how often each placeholder was replaced, and why it
// ended early or was not a full success.
#pragma once

#include <cstdint>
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

// How often one placeholder was replaced over a run.
struct PlaceholderCount {
    std::string placeholder;   // in the platform's encoding (UTF-8)
    std::int64_t inNames = 0;  // in the names of folders and files, each name on its own
    std::int64_t inFiles = 0;  // inside the files that were replaced

    std::int64_t Total() const { return inNames + inFiles; }
    friend bool operator==(const PlaceholderCount&, const PlaceholderCount&) = default;
};

// How often a placeholder is found, or was replaced, in one place.
struct FoundCount {
    std::string placeholder;  // UTF-8
    std::int64_t count = 0;
    friend bool operator==(const FoundCount&, const FoundCount&) = default;
};

struct BatchSummary {
    int rowCount = 0;  // data rows in the table
    int rowsDone = 0;  // data rows processed to their end
    int foldersCreated = 0;
    int filesCopied = 0;
    int workbooks = 0;
    int documents = 0;
    int presentations = 0;
    int textFiles = 0;
    bool cancelled = false;
    std::optional<BatchFailure> failure;
    std::vector<BatchProblem> problems;
    // Every placeholder the run searched for, once, in the order the rows first gave it. A pair
    // whose value is its placeholder is never searched for, and not listed.
    std::vector<PlaceholderCount> replacements;

    bool Succeeded() const { return !cancelled && !failure && problems.empty(); }
    // The placeholders of replacements that were found nowhere, in their order.
    std::vector<std::string> NeverFound() const;
};

// One line: rows and counts, then how the run ended when it was not a full success. A run that
// went through all of its rows adds a line naming the placeholders it never found: a misspelt one
// otherwise goes unnoticed. A run that ended early did not look everywhere, and does not.
std::string FormatBatchSummary(const BatchSummary& summary);

}  // namespace trovane
