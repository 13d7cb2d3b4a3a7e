// The report of a batch run: one line for every folder and file that a row made (row, source,
// target, kind, what was replaced how often, problems, time taken), then the placeholders that
// were never found. Written as CSV (UTF-8 with its byte-order mark, so that Excel reads it) or as
// JSON, by the file's extension.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/batch/batch_progress.h"
#include "core/batch/batch_summary.h"
#include "core/batch/target_record.h"
#include "core/error/error.h"

namespace trovane {

enum class ReportFormat { kCsv, kJson };

// .csv or .json, in any case; nothing for another extension.
std::optional<ReportFormat> ReportFormatOf(const std::filesystem::path& path);

// Passes everything on to the caller's progress and keeps each target's record.
class RunRecorder : public BatchProgress {
  public:
    explicit RunRecorder(BatchProgress& inner) : m_inner(inner) {}

    void TemplateListed(std::size_t entries) override { m_inner.TemplateListed(entries); }
    void TemplateWalked(std::size_t entries) override { m_inner.TemplateWalked(entries); }
    void RowStarted(int row, int rowCount) override { m_inner.RowStarted(row, rowCount); }
    void EntryDone(int row, int rowCount, const std::string& target) override {
        m_inner.EntryDone(row, rowCount, target);
    }
    void TargetDone(const TargetRecord& record) override {
        m_records.push_back(record);
        m_inner.TargetDone(record);
    }
    bool CancelRequested() override { return m_inner.CancelRequested(); }

    const std::vector<TargetRecord>& Records() const { return m_records; }

  private:
    BatchProgress& m_inner;
    std::vector<TargetRecord> m_records;
};

std::string FormatRunReport(const std::vector<TargetRecord>& records, const BatchSummary& summary,
                            ReportFormat format);

// Written whole or not at all; an error names the file and the cause.
Result<void> WriteRunReport(const std::filesystem::path& path,
                            const std::vector<TargetRecord>& records, const BatchSummary& summary,
                            ReportFormat format);

}  // namespace trovane
