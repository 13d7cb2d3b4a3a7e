#include "core/batch/batch_summary.h"

#include "texts.h"

namespace trovane {

std::string FormatBatchSummary(const BatchSummary& summary) {
    std::string text = texts::kSummaryTitle;
    text.append(std::to_string(summary.rowCount))
        .append(texts::kSummaryRowsOf)
        .append(std::to_string(summary.rowsDone))
        .append(texts::kSummaryRowsDone)
        .append(" (")
        .append(texts::kSummaryFolders)
        .append(std::to_string(summary.foldersCreated))
        .append("、")
        .append(texts::kSummaryFiles)
        .append(std::to_string(summary.filesCopied))
        .append("、")
        .append(texts::kSummaryWorkbooks)
        .append(std::to_string(summary.workbooks))
        .append("、")
        .append(texts::kSummaryDocuments)
        .append(std::to_string(summary.documents))
        .append(")");
    if (summary.cancelled) {
        text.append(" ").append(texts::kSummaryCancelled);
    }
    if (summary.failure) {
        text.append(" ").append(texts::kSummaryFailed);
    }
    if (!summary.problems.empty()) {
        text.append(" ")
            .append(texts::kSummaryProblemsBefore)
            .append(std::to_string(summary.problems.size()))
            .append(texts::kSummaryProblemsAfter);
    }
    return text;
}

}  // namespace trovane
