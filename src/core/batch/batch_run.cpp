#include "core/batch/batch_run.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/batch/batch_folders.h"
#include "core/batch/name_replacement.h"
#include "core/batch/office_handoff.h"
#include "core/batch/replace_pair.h"
#include "core/batch/target_kind.h"
#include "core/batch/target_path.h"
#include "core/batch/template_walk.h"
#include "core/files/confined_folder.h"
#include "core/files/file_system.h"
#include "core/files/folder_lock.h"
#include "core/text/cp932_conversion.h"
#include "texts.h"

namespace trovane {

namespace {

// Rows 1 to row count - 2: neither the title row nor the trailing empty row is a data row.
int DataRowCount(const GridTable& table) {
    return std::max(0, table.RowCount() - 2);
}

// How often the walk tells how far it has come.
constexpr std::size_t kWalkProgressEvery = 1000;

// A run that ends before it writes anything.
BatchSummary Refused(const GridTable& table, std::string message, std::string detail) {
    BatchSummary refused;
    refused.rowCount = DataRowCount(table);
    refused.failure = BatchFailure{std::move(message), std::move(detail)};
    return refused;
}

std::string RowText(int row, const char* message) {
    return Error::Because(std::to_string(row).append(texts::kRowNumber), message).Text();
}

// What really failed when a write failed: the name, the file system or the folder it needs, where
// the system's reason tells; else what was being done.
const char* WriteFailure(const fs::FsResult& result, const char* doing) {
    switch (result.error().code()) {
        case ENAMETOOLONG:
            return texts::kNameTooLong;
        case EROFS:
            return texts::kReadOnlyFileSystem;
        case ENOENT:
        case ENOTDIR:
            return texts::kFolderMissingForName;
        case ELOOP:
            return texts::kLinkInOutput;
        case EXDEV:
            return texts::kTargetOutsideOutput;
        default:
            return doing;
    }
}

// The relative path as a path below the output folder: without the separators it may begin with.
std::string_view Below(std::string_view relative) {
    const std::size_t start = relative.find_first_not_of('/');
    return start == std::string_view::npos ? std::string_view() : relative.substr(start);
}

// The entry's own name, the last of its relative path: a folder's name is counted with the folder,
// not again with each entry below it.
std::string_view OwnName(std::string_view relative) {
    const std::size_t slash = relative.rfind('/');
    return slash == std::string_view::npos ? relative : relative.substr(slash + 1);
}

// "target: reason", also when the failing path was the template file.
std::string Detail(const std::string& target, const fs::FsResult& result) {
    if (result.error().path() == target) {
        return result.error().Text();
    }
    return Error::Because(target, result.error().Text()).Text();
}

class Run {
  public:
    Run(const GridTable& table, const std::string& templateFolder, const std::string& outputFolder,
        std::filesystem::path outputReal, fs::ConfinedFolder& output, OfficeEngines engines,
        BatchProgress& progress)
        : m_table(table),
          m_templateFolder(templateFolder),
          m_paths(templateFolder, outputFolder),
          m_suite(engines.suite),
          m_package(engines.package),
          m_packageGiven(engines.package != nullptr),
          m_progress(progress),
          m_outputReal(std::move(outputReal)),
          m_output(output) {
        m_summary.rowCount = DataRowCount(table);
    }

    BatchSummary Rows() {
        if (m_summary.rowCount > 0 && !Walk()) {
            return std::move(m_summary);
        }
        for (int row = 1; row <= m_summary.rowCount; ++row) {
            m_progress.RowStarted(row, m_summary.rowCount);
            if (!Row(row)) {
                break;
            }
            ++m_summary.rowsDone;
        }
        return std::move(m_summary);
    }

  private:
    // The template tree, walked once for all rows: no row can change it. False when the run was
    // stopped during the walk, which a link to a large tree can make long.
    bool Walk() {
        std::vector<BatchProblem> problems;
        CollectTemplateEntries(m_templateFolder, m_entries, problems, &m_outputReal,
                               [this](std::size_t listed) {
                                   if (listed % kWalkProgressEvery == 0) {
                                       m_progress.TemplateListed(listed);
                                   }
                                   return !m_progress.CancelRequested();
                               });
        for (BatchProblem& problem : problems) {
            Report(std::move(problem));
        }
        if (m_progress.CancelRequested()) {
            m_summary.cancelled = true;
            return false;
        }
        m_progress.TemplateWalked(m_entries.size());
        return true;
    }

    // False when the run ends within this row.
    bool Row(int row) {
        const std::vector<ReplacePair> pairs = CollectReplacePairs(m_table, row);
        // Converted once for the row: UTF-8 for the names, UTF-16 for the office suite.
        const Result<std::vector<ReplacePair>> names = NamePairs(pairs);
        if (!names) {
            return Fail(RowText(row, texts::kCannotConvertPairs), names.error().Text());
        }
        const Result<std::vector<OfficePair>> office = OfficePairs(pairs);
        if (!office) {
            return Fail(RowText(row, texts::kCannotConvertPairs), office.error().Text());
        }
        const std::vector<ReplacePair>& namePairs = names.value();
        const std::vector<OfficePair>& officePairs = office.value();
        CountSlots(namePairs);
        std::vector<int> inName(namePairs.size());
        for (const TemplateEntry& entry : m_entries) {
            if (m_progress.CancelRequested()) {
                m_summary.cancelled = true;
                return false;
            }
            const auto began = std::chrono::steady_clock::now();
            const std::string templateRelative = m_paths.Relative(entry.path);
            std::string relative = ReplaceInName(templateRelative, namePairs);
            std::string target = m_paths.Join(relative);
            TargetRecord record;
            record.row = row;
            record.source = std::string(Below(templateRelative));
            record.target = std::string(Below(relative));
            record.kind = KindOfTarget(entry.path, entry.isFolder);
            std::fill(inName.begin(), inName.end(), 0);
            ReplaceInName(std::string(OwnName(templateRelative)), namePairs, &inName);
            m_record = &record;
            const bool done =
                TargetPath::StaysInside(relative, entry.isFolder)
                    ? (entry.isFolder ? Folder(relative, target)
                                      : File(entry.path, relative, target, officePairs))
                    : Fail(RowText(row, texts::kTargetOutsideOutput), target);
            m_record = nullptr;
            if (done) {
                AddCounts(inName, &PlaceholderCount::inNames);
                m_progress.EntryDone(row, m_summary.rowCount,
                                     record.target.empty() ? "." : record.target);
            } else if (m_summary.failure) {
                record.problems.push_back(m_summary.failure->detail.empty()
                                              ? m_summary.failure->message
                                              : m_summary.failure->message + ": " +
                                                    m_summary.failure->detail);
            }
            AddToRecord(record, namePairs, inName);
            record.seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            m_progress.TargetDone(record);
            if (!done) {
                return false;
            }
        }
        return true;
    }

    // The record's counts: the name's, then the file's, which File left in m_fileCounts.
    void AddToRecord(TargetRecord& record, const std::vector<ReplacePair>& namePairs,
                     const std::vector<int>& inName) {
        std::size_t office = 0;
        for (std::size_t i = 0; i < namePairs.size(); ++i) {
            if (!ChangesText(namePairs[i])) {
                continue;
            }
            // OfficePairs keeps the pairs that change text, in the same order.
            const std::int64_t inFile = office < m_fileCounts.size() ? m_fileCounts[office] : 0;
            ++office;
            const std::int64_t count = inName[i] + inFile;
            if (count > 0) {
                record.replaced.push_back({namePairs[i].placeholder, count});
            }
        }
        m_fileCounts.clear();
    }

    // Every write goes through the output folder as the run opened it: a link below it, there
    // before the run or put in place of a folder meanwhile, is never followed.
    bool Folder(const std::string& relative, const std::string& target) {
        bool created = false;
        if (fs::FsResult result = m_output.CreateFolder(relative, target, &created); !result.ok()) {
            return Fail(WriteFailure(result, texts::kCannotCreateFolder), Detail(target, result));
        }
        m_summary.foldersCreated += created ? 1 : 0;
        return true;
    }

    // The engine a file goes to by its extension; none for a file copied as it is.
    OfficeSession* SessionFor(const std::string& target) {
        const std::optional<OfficeFormat> format = OfficeFormatOf(target);
        if (!format) {
            return nullptr;
        }
        if (NeedsSuite(*format)) {
            return &m_suite;
        }
        return m_packageGiven ? &m_package : nullptr;
    }

    bool File(const std::string& source, const std::string& relative, const std::string& target,
              const std::vector<OfficePair>& pairs) {
        OfficeHandOff handOff;
        if (OfficeSession* session = SessionFor(target)) {
            // Known before the office work, which a target that cannot be written would waste.
            if (fs::FsResult checked = m_output.CheckTarget(relative, target); !checked.ok()) {
                return Fail(WriteFailure(checked, texts::kCannotCopyFile), Detail(target, checked));
            }
            // A workbook or document reaches its target only once it is replaced, or as the
            // template has it when nothing in it was replaced or after a reported problem.
            handOff = ProcessOfficeCopy(source, target, pairs, *session,
                                        [&](const std::filesystem::path& stored) {
                                            return m_output.CopyFile(stored, relative, target);
                                        });
            if (handOff.outcome == OfficeOutcome::kNotPlaced) {
                return Fail(WriteFailure(handOff.placed, texts::kCannotCopyFile),
                            Detail(target, handOff.placed));
            }
            if (handOff.outcome == OfficeOutcome::kReplaced) {
                ++m_summary.filesCopied;
            } else if (!Copy(source, relative, target)) {
                return false;
            }
        } else if (!Copy(source, relative, target)) {
            return false;
        }
        switch (handOff.outcome) {
            case OfficeOutcome::kSuiteMissing:
                return Fail(texts::kOfficeNotFound, handOff.cause);
            case OfficeOutcome::kLostTooOften:
                return Fail(texts::kOfficeLostTooOften,
                            Error::Because(target, handOff.cause).Text());
            case OfficeOutcome::kFileFailed:
                Report(BatchProblem{target, handOff.cause});
                break;
            default:
                break;
        }
        // "例外検出: what\nwhy": what was not replaced on the first line, the reason on the second.
        for (const OfficeProblem& problem : handOff.problems) {
            Report(BatchProblem{target, Error::Because(texts::kExceptionDetected,
                                                       problem.text + "\n" + problem.reason)
                                            .Text()});
        }
        if (handOff.outcome == OfficeOutcome::kReplaced) {
            m_fileCounts.assign(handOff.replaced.begin(), handOff.replaced.end());
            switch (handOff.kind) {
                case OfficeFileKind::kWorkbook:
                    ++m_summary.workbooks;
                    break;
                case OfficeFileKind::kDocument:
                    ++m_summary.documents;
                    break;
                case OfficeFileKind::kPresentation:
                    ++m_summary.presentations;
                    break;
                case OfficeFileKind::kText:
                    ++m_summary.textFiles;
                    break;
            }
            AddCounts(handOff.replaced, &PlaceholderCount::inFiles);
        }
        return true;
    }

    // Where the row's pairs are counted in the summary: NamePairs and OfficePairs keep the same
    // pairs in the same order, so one slot serves both. A placeholder gets its slot when a row
    // first gives it.
    void CountSlots(const std::vector<ReplacePair>& namePairs) {
        m_slots.clear();
        for (const ReplacePair& pair : namePairs) {
            auto [known, added] =
                m_slotOf.try_emplace(pair.placeholder, m_summary.replacements.size());
            if (added) {
                m_summary.replacements.push_back({pair.placeholder});
            }
            m_slots.push_back(known->second);
        }
    }

    void AddCounts(const std::vector<int>& counts, std::int64_t PlaceholderCount::*where) {
        for (std::size_t i = 0; i < counts.size() && i < m_slots.size(); ++i) {
            m_summary.replacements[m_slots[i]].*where += counts[i];
        }
    }

    // The target holds either what it held before or the whole copy, also when the disk is full.
    bool Copy(const std::string& source, const std::string& relative, const std::string& target) {
        if (fs::FsResult result = m_output.CopyFile(source, relative, target); !result.ok()) {
            return Fail(WriteFailure(result, texts::kCannotCopyFile), Detail(target, result));
        }
        ++m_summary.filesCopied;
        return true;
    }

    bool Fail(std::string message, std::string detail) {
        m_summary.failure = BatchFailure{std::move(message), std::move(detail)};
        return false;
    }

    // The walk runs once per row; a problem it meets every time is listed once.
    void Report(BatchProblem problem) {
        if (m_record != nullptr) {
            m_record->problems.push_back(problem.cause);
        }
        auto& listed = m_summary.problems;
        if (std::find(listed.begin(), listed.end(), problem) == listed.end()) {
            listed.push_back(std::move(problem));
        }
    }

    const GridTable& m_table;
    const std::string& m_templateFolder;
    TargetPath m_paths;
    OfficeSession m_suite;
    OfficeSession m_package;
    bool m_packageGiven;
    BatchProgress& m_progress;
    std::filesystem::path m_outputReal;
    fs::ConfinedFolder& m_output;
    std::vector<TemplateEntry> m_entries;
    std::unordered_map<std::string, std::size_t> m_slotOf;  // placeholder to summary slot
    std::vector<std::size_t> m_slots;                       // for each pair of the current row
    TargetRecord* m_record = nullptr;                       // the record of the entry being made
    std::vector<std::int64_t> m_fileCounts;  // for each office pair: replaced inside the file
    BatchSummary m_summary;
};

}  // namespace

BatchSummary RunBatch(const GridTable& table, const std::string& templateFolder,
                      const std::string& outputFolder, OfficeEngines engines,
                      BatchProgress& progress) {
    const Result<CheckedBatchFolders> folders = CheckBatchFolders(templateFolder, outputFolder);
    if (!folders) {
        return Refused(table, folders.error().Text(), {});
    }
    return RunBatch(table, folders.value(), engines, progress);
}

BatchSummary RunBatch(const GridTable& table, const CheckedBatchFolders& folders,
                      OfficeEngines engines, BatchProgress& progress) {
    // Held until the run ends; the lock goes with the process also when it is killed.
    const fs::FolderLock lock(folders.outputReal);
    if (lock.Busy()) {
        return Refused(table, texts::kOutputFolderBusy, folders.outputFolder);
    }
    fs::ConfinedFolder output;
    if (fs::FsResult opened = output.Open(folders.outputReal); !opened.ok()) {
        return Refused(table, texts::kCannotOpenOutputFolder, opened.error().Text());
    }
    return Run(table, folders.templateFolder, folders.outputFolder, folders.outputReal, output,
               engines, progress)
        .Rows();
}

}  // namespace trovane
