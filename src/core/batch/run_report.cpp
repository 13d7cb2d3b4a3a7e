/*
 * Formats the records and the summary of a batch run as CSV or JSON and writes the result to a
 * file. ReportFormatOf chooses the format from the path, FormatRunReport hands over to the
 * matching formatter, and WriteRunReport stores the finished text. The two forms do not carry the
 * same data: CSV has the targets and the placeholders never found, while JSON also has the totals,
 * the failure and the run's problems.
 */
#include "core/batch/run_report.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/files/file_io.h"
#include "core/text/ascii_case.h"
#include "texts.h"

namespace trovane {

namespace {

// Three decimals, for the CSV only: 1.23456 becomes "1.235". JSON gets the number itself. snprintf
// cuts off what does not fit, so the buffer cannot overflow.
std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

// One CSV line, as the table's export writes them: a field holding ',', '"', CR or LF quoted,
// with its '"' doubled; CR LF at the end.
std::string CsvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            line += ',';
        }
        const std::string& field = fields[i];
        // A field without special characters goes out as it is. Otherwise a"b becomes "a""b", so
        // that a reader can tell a quote inside the field from the one that ends it.
        if (field.find_first_of(",\"\r\n") == std::string::npos) {
            line += field;
            continue;
        }
        line += '"';
        for (const char c : field) {
            line += c;
            if (c == '"') {
                line += '"';
            }
        }
        line += '"';
    }
    return line + "\r\n";
}

// Every line has the seven fields of the heading, in the same order; a new column has to be added
// to the heading, the records and the never-found lines alike.
std::string FormatCsvReport(const std::vector<TargetRecord>& records, const BatchSummary& summary) {
    std::vector<std::vector<std::string>> lines;
    lines.push_back({texts::kReportRow, texts::kReportSource, texts::kReportTarget,
                     texts::kReportKind, texts::kReportReplaced, texts::kReportProblems,
                     texts::kReportSeconds});
    for (const TargetRecord& record : records) {
        std::string replaced;
        for (const FoundCount& count : record.replaced) {
            if (!replaced.empty()) {
                replaced += texts::kSummaryListSeparator;
            }
            replaced += count.placeholder + texts::kReportTimes + std::to_string(count.count);
        }
        std::string problems;
        for (const std::string& problem : record.problems) {
            if (!problems.empty()) {
                // Several problems share one cell, a line for each. The line break makes CsvLine
                // quote the field, so the record still reads as one.
                problems += '\n';
            }
            problems += problem;
        }
        lines.push_back({std::to_string(record.row), record.source, record.target,
                         TargetKindText(record.kind), replaced, problems, Seconds(record.seconds)});
    }
    for (const std::string& placeholder : summary.NeverFound()) {
        // These lines belong to no row or target. The label stands in the kind column and the
        // placeholder in the replaced column, with the other five fields empty.
        lines.push_back({"", "", "", texts::kReportNeverFound, placeholder, "", ""});
    }
    // The mark has to be the very first bytes of the file, so it is put in before the heading and
    // outside any field.
    std::string csv = "\xEF\xBB\xBF";
    for (const std::vector<std::string>& line : lines) {
        csv += CsvLine(line);
    }
    return csv;
}

std::string FormatJsonReport(const std::vector<TargetRecord>& records,
                             const BatchSummary& summary) {
    nlohmann::ordered_json json;
    // This reference points into json, whose members sit in a vector and may move when a key is
    // added. All totals are therefore filled in before "targets" is created.
    nlohmann::ordered_json& counts = json["summary"];
    counts["rows"] = summary.rowCount;
    counts["rowsDone"] = summary.rowsDone;
    counts["foldersCreated"] = summary.foldersCreated;
    counts["filesCopied"] = summary.filesCopied;
    counts["workbooks"] = summary.workbooks;
    counts["documents"] = summary.documents;
    counts["presentations"] = summary.presentations;
    counts["textFiles"] = summary.textFiles;
    counts["cancelled"] = summary.cancelled;
    if (summary.failure) {
        counts["failure"] = {{"message", summary.failure->message},
                             {"detail", summary.failure->detail}};
    } else {
        // Written as null, so a script finds the key whether or not the run failed.
        counts["failure"] = nullptr;
    }
    nlohmann::ordered_json& targets = json["targets"] = nlohmann::ordered_json::array();
    for (const TargetRecord& record : records) {
        nlohmann::ordered_json replaced = nlohmann::ordered_json::array();
        for (const FoundCount& count : record.replaced) {
            replaced.push_back({{"placeholder", count.placeholder}, {"count", count.count}});
        }
        targets.push_back({{"row", record.row},
                           {"source", record.source},
                           {"target", record.target},
                           {"kind", TargetKindName(record.kind)},
                           {"replaced", replaced},
                           {"problems", record.problems},
                           {"seconds", record.seconds}});
    }
    nlohmann::ordered_json& problems = json["problems"] = nlohmann::ordered_json::array();
    for (const BatchProblem& problem : summary.problems) {
        problems.push_back({{"path", problem.path}, {"cause", problem.cause}});
    }
    // An array, empty when every placeholder was found.
    json["neverFound"] = summary.NeverFound();
    // Names that are not UTF-8 are written with the replacement character, not refused.
    return json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace

// Only the last extension counts: "report.CSV" is CSV, "report.csv.txt" is neither. A file named
// just ".csv" has no extension for std::filesystem, so it gives nothing as well.
std::optional<ReportFormat> ReportFormatOf(const std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    if (EqualsIgnoringAsciiCase(extension, ".csv")) {
        return ReportFormat::kCsv;
    }
    if (EqualsIgnoringAsciiCase(extension, ".json")) {
        return ReportFormat::kJson;
    }
    return std::nullopt;
}

std::string FormatRunReport(const std::vector<TargetRecord>& records, const BatchSummary& summary,
                            ReportFormat format) {
    // Whatever is not kCsv is written as JSON, so a further format needs its own branch here.
    return format == ReportFormat::kCsv ? FormatCsvReport(records, summary)
                                        : FormatJsonReport(records, summary);
}

// The whole report is built in memory before the file is touched, and an error from the writing
// goes to the caller unchanged.
Result<void> WriteRunReport(const std::filesystem::path& path,
                            const std::vector<TargetRecord>& records, const BatchSummary& summary,
                            ReportFormat format) {
    return WriteFileAtomically(path, FormatRunReport(records, summary, format));
}

}  // namespace trovane
