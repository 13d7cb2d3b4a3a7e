/*
 * Turns the counters of a batch run into the text shown to the user. The text grows by appending
 * in a fixed order: row and file counts, then notes on how the run ended, and last the
 * placeholders that NeverFound picks out. The summary is only read, so formatting it changes
 * nothing.
 */
#include "core/batch/batch_summary.h"

#include "texts.h"

namespace trovane {

std::vector<std::string> BatchSummary::NeverFound() const {
    std::vector<std::string> never;
    // Total adds names and file contents, so a placeholder replaced once in a folder name and in
    // no file is not listed.
    for (const PlaceholderCount& count : replacements) {
        if (count.Total() == 0) {
            never.push_back(count.placeholder);
        }
    }
    return never;
}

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
        .append(std::to_string(summary.documents));
    // Counted only where there were any, so that a run of workbooks and documents reads as before.
    if (summary.presentations > 0) {
        text.append("、")
            .append(texts::kSummaryPresentations)
            .append(std::to_string(summary.presentations));
    }
    if (summary.textFiles > 0) {
        text.append("、")
            .append(texts::kSummaryTextFiles)
            .append(std::to_string(summary.textFiles));
    }
    text.append(")");
    // The three notes do not exclude each other: a failed run with two problems gets both the
    // failure note and the count 2.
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
    const std::vector<std::string> never = summary.NeverFound();
    // With 5 rows and 4 done the list is left out even when neither flag is set. Problems alone do
    // not hold it back.
    if (!never.empty() && !summary.cancelled && !summary.failure &&
        summary.rowsDone == summary.rowCount) {
        text.append("\n").append(texts::kSummaryNeverFound);
        for (std::size_t i = 0; i < never.size(); ++i) {
            text.append(i == 0 ? "" : texts::kSummaryListSeparator).append(never[i]);
        }
    }
    return text;
}

}  // namespace trovane
