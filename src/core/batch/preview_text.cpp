/*
 * Puts a preview into words from the strings in texts.h. FormatPreviewText writes the title, then
 * either the failure alone or the totals, the warnings, the problems and the targets row by row.
 * PreviewWarningText makes the sentence of one warning and adds its rows through WithRows and
 * RowsText, and its extra lines through Indented. These sentences carry no newline at their end,
 * so the caller adds it.
 */
#include "core/batch/preview_text.h"

#include "texts.h"

namespace trovane {

namespace {

// Row numbers written out before the rest is only counted.
constexpr std::size_t kRowsShown = 5;

const char* RefusalText(NameRefusal refusal) {
    switch (refusal) {
        case NameRefusal::kOutsideOutput:
            return texts::kTargetOutsideOutput;
        case NameRefusal::kTooLong:
            return texts::kNameTooLong;
        case NameRefusal::kEmpty:
            return texts::kPreviewNameEmpty;
        case NameRefusal::kSeparatorInValue:
            return texts::kPreviewSeparatorInValue;
    }
    return texts::kNameTooLong;
}

// "text (rows)", or the text alone when it concerns no row.
std::string WithRows(std::string text, const std::vector<int>& rows) {
    // RowsText would still write its row label for an empty list, so the brackets are left out
    // here.
    if (!rows.empty()) {
        text += " (" + RowsText(rows) + ")";
    }
    return text;
}

// Lines of a detail, each indented under its warning.
std::string Indented(const std::string& lines) {
    std::string out;
    std::size_t start = 0;
    // An empty text gives nothing at all, not an indented blank line. "a\nb" gives "\n    a\n
    // b": the break comes before each line, so the result can be put straight after a sentence.
    // After a final '\n', start equals the size, which substr still accepts, and one more line of
    // only the indent is added.
    while (start <= lines.size() && !lines.empty()) {
        const std::size_t end = lines.find('\n', start);
        out += "\n    " + lines.substr(start, end == std::string::npos ? end : end - start);
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return out;
}

}  // namespace

std::string RowsText(const std::vector<int>& rows) {
    std::string text;
    for (std::size_t i = 0; i < rows.size() && i < kRowsShown; ++i) {
        if (i > 0) {
            text += texts::kSummaryListSeparator;
        }
        text += std::to_string(rows[i]);
    }
    // The row label follows the numbers shown, and the count of the others follows the label: for
    // seven rows, the first five, the label, then 7 - 5 = 2 more.
    text += texts::kRowNumber;
    if (rows.size() > kRowsShown) {
        text += texts::kPreviewAndMoreBefore + std::to_string(rows.size() - kRowsShown) +
                texts::kPreviewAndMoreAfter;
    }
    return text;
}

// Unknown placeholders and files not searched are written without row numbers, even if the warning
// holds some.
std::string PreviewWarningText(const PreviewWarning& warning) {
    switch (warning.kind) {
        case PreviewWarningKind::kOverwrites:
            return WithRows(texts::kPreviewOverwrites + warning.subject, warning.rows);
        case PreviewWarningKind::kRowsCollide:
            return WithRows(texts::kPreviewRowsCollide + warning.subject, warning.rows);
        case PreviewWarningKind::kNeverFound:
            return WithRows(texts::kPreviewNeverFound + warning.subject, warning.rows);
        case PreviewWarningKind::kUnknownPlaceholder:
            return texts::kPreviewUnknownPlaceholder + warning.subject + Indented(warning.detail);
        case PreviewWarningKind::kNameRefused:
            return WithRows(std::string(RefusalText(warning.refusal)) + ": " + warning.subject,
                            warning.rows);
        case PreviewWarningKind::kEmptyCell:
            // A wholly empty row has no single column to name, so it is handled before the
            // sentence that names one.
            if (warning.empty == EmptyCell::kRow) {
                return WithRows(texts::kPreviewEmptyRow, warning.rows);
            }
            return WithRows(
                std::string(warning.empty == EmptyCell::kValue ? texts::kPreviewEmptyValue
                                                               : texts::kPreviewEmptyPlaceholder) +
                    texts::kPreviewColumnBefore + warning.subject + texts::kPreviewColumnAfter,
                warning.rows);
        case PreviewWarningKind::kPlaceholderVaries:
            // The rows are added before the indented lines; the other way round they would end up
            // behind the last form instead of behind the sentence.
            return WithRows(texts::kPreviewPlaceholderVaries, warning.rows) +
                   Indented(warning.subject);
        case PreviewWarningKind::kNotSearched:
            return texts::kPreviewNotSearched + warning.subject + " (" + warning.detail + ")";
    }
    return warning.subject;
}

std::string FormatPreviewText(const BatchPreview& preview) {
    std::string out = texts::kPreviewTitle;
    // After a failure only its message and, if there is one, its detail are written; totals,
    // warnings and targets are left out.
    if (preview.failure) {
        out += preview.failure->message;
        if (!preview.failure->detail.empty()) {
            out += ": " + preview.failure->detail;
        }
        return out + "\n";
    }
    out += std::to_string(preview.rowCount) + texts::kPreviewRows +
           std::to_string(preview.entriesPerRow) + texts::kPreviewEntriesPerRow;
    if (preview.cancelled) {
        out += texts::kSummaryCancelled;
    }
    out += "\n";
    if (!preview.outputExists) {
        out += std::string(texts::kPreviewOutputMade) + "\n";
    }
    if (!preview.warnings.empty()) {
        // This number counts the warnings only. The problems listed after them, with the same
        // indent, are not part of it.
        out += std::string(texts::kPreviewWarnings) + std::to_string(preview.warnings.size()) +
               texts::kSummaryProblemsAfter + "\n";
        for (const PreviewWarning& warning : preview.warnings) {
            out += "  " + PreviewWarningText(warning) + "\n";
        }
    }
    for (const BatchProblem& problem : preview.problems) {
        out += "  " + problem.path + ": " + problem.cause + "\n";
    }
    int row = 0;
    for (const PreviewTarget& target : preview.targets) {
        // A heading is written whenever the row number changes, so the targets of a row must stand
        // together in the list: the order 1, 2, 1 would head row 1 twice. The start value 0 lets
        // row 1 get its heading.
        if (target.row != row) {
            row = target.row;
            out += std::to_string(row) + texts::kRowNumber + "\n";
        }
        // An empty target path would leave a blank after the kind, so it is shown as ".".
        out += std::string("  ") + TargetKindText(target.kind) + "  " +
               (target.target.empty() ? "." : target.target);
        if (target.exists) {
            out += texts::kPreviewExistsMark;
        }
        for (std::size_t i = 0; i < target.inFile.size(); ++i) {
            // The first count opens the bracket and the later ones are set off by the separator;
            // the bracket is closed below under the matching condition, that there was at least
            // one count.
            out += (i == 0 ? "  (" : texts::kSummaryListSeparator) + target.inFile[i].placeholder +
                   texts::kReportTimes + std::to_string(target.inFile[i].count);
        }
        if (!target.inFile.empty()) {
            out += ")";
        }
        out += "\n";
    }
    return out;
}

}  // namespace trovane
