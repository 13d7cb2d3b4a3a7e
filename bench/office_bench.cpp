// A batch run of 20 rows over a template with one workbook and one document, three pairs each
// (40 files through one LibreOffice), against
//   (a) the same files each processed by a LibreOffice started for that file with a new profile,
//       as a tool that starts the office suite for every file pays it (timed on a few files of
//       each kind and scaled to all 40), and
//   (b) the same files only opened and stored by one LibreOffice already running, nothing
//       replaced: the floor that any run through LibreOffice stands on.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "core/batch/batch_run.h"
#include "core/files/file_system.h"
#include "core/text/cp932_conversion.h"
#include "office/libreoffice/libreoffice_engine.h"
#include "office/libreoffice/libreoffice_engine_factory.h"
#include "scratch_folder.h"
#include "support/results.h"
#include "support/sjis.h"
#include "support/tables.h"

namespace {

using namespace trovane;
using libreoffice::LibreOfficeEngine;
using libreoffice::LibreOfficeOptions;
namespace stdfs = std::filesystem;

constexpr int kRows = 20;
constexpr int kSamplesPerKind = 2;  // files of each kind timed with an office started for each
constexpr int kRounds = 5;          // of the run and of the floor: the fastest of them counts
const char* const kWorkbook = "作業記録_$#$#文書番号$#$#.xls";
const char* const kDocument = "報告書_$#$#文書番号$#$#.doc";

// Both names hold the row's own value, so that every row writes files of its own.
void MakeTemplate(const stdfs::path& folder) {
    const stdfs::path examples = TROVANE_EXAMPLE_TEMPLATE;
    stdfs::create_directories(folder);
    stdfs::copy_file(examples / "作業記録_$#$#文書番号$#$#.xls", folder / kWorkbook);
    stdfs::copy_file(examples / "$#$#工程番号$#$#" / "報告書_$#$#工程$#$#.doc", folder / kDocument);
}

std::string Number(int row) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", row);
    return text;
}

std::vector<std::pair<std::string, std::string>> Pairs(int row) {
    return {{"$#$#文書番号$#$#", Number(row)},
            {"$#$#工程$#$#", "SI" + std::to_string(row)},
            {"$#$#工程番号$#$#", "1234-" + std::to_string(row)}};
}

GridTable MakeTable() {
    std::vector<std::string> titles;
    for (std::size_t pair = 0; pair < Pairs(1).size(); ++pair) {
        titles.push_back("値");
        titles.push_back("置換");
    }
    testing::TextRows rows;
    for (int row = 1; row <= kRows; ++row) {
        std::vector<std::string> cells;
        for (const auto& [placeholder, value] : Pairs(row)) {
            cells.push_back(value);
            cells.push_back(placeholder);
        }
        rows.push_back(cells);
    }
    return testing::PairTable(rows, titles);
}

// The run's files, as the run names them, fresh from the template.
std::vector<std::pair<stdfs::path, OfficeFileKind>> CopyFiles(const stdfs::path& templateFolder,
                                                              const stdfs::path& folder, int rows) {
    stdfs::remove_all(folder);
    stdfs::create_directories(folder);
    std::vector<std::pair<stdfs::path, OfficeFileKind>> files;
    for (int row = 1; row <= rows; ++row) {
        const stdfs::path book = folder / ("作業記録_" + Number(row) + ".xls");
        const stdfs::path letter = folder / ("報告書_" + Number(row) + ".doc");
        stdfs::copy_file(templateFolder / kWorkbook, book);
        stdfs::copy_file(templateFolder / kDocument, letter);
        files.emplace_back(book, OfficeFileKind::kWorkbook);
        files.emplace_back(letter, OfficeFileKind::kDocument);
    }
    return files;
}

// An engine that notes LibreOffice's peak memory when the run ends it.
class MeasuredEngine : public OfficeEngine {
  public:
    MeasuredEngine(const LibreOfficeOptions& options, std::size_t& peak)
        : m_engine(options), m_peak(peak) {}
    ~MeasuredEngine() override { m_peak = std::max(m_peak, m_engine.PeakResidentBytes()); }

    Result<std::unique_ptr<OfficeFile>> Open(OfficeFileKind kind, const stdfs::path& source,
                                             const stdfs::path& target) override {
        return m_engine.Open(kind, source, target);
    }
    bool IsLost() const override { return m_engine.IsLost(); }

  private:
    LibreOfficeEngine m_engine;
    std::size_t& m_peak;
};

class MeasuredFactory : public OfficeEngineFactory {
  public:
    explicit MeasuredFactory(LibreOfficeOptions options) : m_options(std::move(options)) {}
    std::unique_ptr<OfficeEngine> Start() override {
        return std::make_unique<MeasuredEngine>(m_options, peak);
    }
    std::size_t peak = 0;

  private:
    LibreOfficeOptions m_options;
};

void Process(OfficeEngine& engine, const stdfs::path& path, OfficeFileKind kind, int row,
             bool replace) {
    std::unique_ptr<OfficeFile> file = testing::Must(engine.Open(kind, path, path));
    if (replace) {
        for (const auto& [placeholder, value] : Pairs(row)) {
            testing::Must(
                file->ReplaceText(testing::Must(cp932::ToUtf16(testing::Sjis(placeholder))),
                                  testing::Must(cp932::ToUtf16(testing::Sjis(value)))));
        }
    }
    const stdfs::path stored = testing::Must(file->StoreAndClose());
    if (const fs::FsResult copied = fs::CopyFile(stored, path); !copied.ok()) {
        throw std::runtime_error(copied.error().Text());
    }
}

// Seconds per file with an office started for each file and ended after it.
double SecondsPerFreshFile(const LibreOfficeOptions& options, const stdfs::path& templateFolder,
                           const stdfs::path& folder) {
    const auto files = CopyFiles(templateFolder, folder, kSamplesPerKind);
    double total = 0;
    int row = 0;
    // No structured binding here: clang before 16 cannot capture one in a lambda.
    for (const auto& file : files) {
        ++row;
        total += bench::SecondsPerCall(
            [&] {
                LibreOfficeEngine engine(options);
                Process(engine, file.first, file.second, (row + 1) / 2, true);
            },
            1, 1);
    }
    return total / static_cast<double>(files.size());
}

}  // namespace

int main() {
    try {
        const bench::ScratchFolder scratch;
        const stdfs::path templateFolder = scratch.path() / "template";
        const stdfs::path output = scratch.path() / "output";
        MakeTemplate(templateFolder);
        const GridTable table = MakeTable();
        const LibreOfficeOptions options = libreoffice::OptionsFromEnvironment();
        const int files = 2 * kRows;

        MeasuredFactory factory(options);
        BatchProgress quiet;
        BatchSummary summary;
        const double run = bench::SecondsPerRound(
            [&] {
                stdfs::remove_all(output);
                stdfs::create_directories(output);
            },
            [&] {
                summary =
                    RunBatch(table, templateFolder.string(), output.string(), &factory, quiet);
            },
            kRounds);
        if (!summary.Succeeded() || summary.workbooks != kRows || summary.documents != kRows) {
            std::fprintf(stderr, "batch run: %s\n", FormatBatchSummary(summary).c_str());
            if (summary.failure) {
                std::fprintf(stderr, "%s: %s\n", summary.failure->message.c_str(),
                             summary.failure->detail.c_str());
            }
            return 1;
        }

        double floor = 0;
        {
            LibreOfficeEngine warm(options);
            std::vector<std::pair<stdfs::path, OfficeFileKind>> copies;
            floor = bench::SecondsPerRound(
                [&] { copies = CopyFiles(templateFolder, scratch.path() / "floor", kRows); },
                [&] {
                    for (const auto& [path, kind] : copies) {
                        Process(warm, path, kind, 0, false);
                    }
                },
                kRounds);
        }

        // What every run pays once, whatever its size.
        double start = 1e9;
        double quit = 1e9;
        for (int round = 0; round < 3; ++round) {
            const auto begin = std::chrono::steady_clock::now();
            LibreOfficeEngine engine(options);
            const auto started = std::chrono::steady_clock::now();
            engine.QuitApplication();
            const auto ended = std::chrono::steady_clock::now();
            start = std::min(start, std::chrono::duration<double>(started - begin).count());
            quit = std::min(quit, std::chrono::duration<double>(ended - started).count());
        }

        LibreOfficeOptions fresh = options;
        fresh.seedProfile = false;
        const double perFile = SecondsPerFreshFile(fresh, templateFolder, scratch.path() / "fresh");
        const double perFileSeeded =
            SecondsPerFreshFile(options, templateFolder, scratch.path() / "seeded");

        bench::PrintRatio("office_vs_per_file", run, perFile * files, 0.15);
        bench::PrintRatio("office_vs_floor", run, floor, 1.3);
        std::printf("info office_files: %d rows, %d files (%d workbooks, %d documents), 3 pairs\n",
                    kRows, files, kRows, kRows);
        std::printf(
            "info office_per_file: %.3f s a file with a new profile, %.3f s with ours seeded\n",
            perFile, perFileSeeded);
        std::printf("info office_start: %.3f s to start LibreOffice, %.3f s to end it\n", start,
                    quit);
        std::printf(
            "info office_memory: peak resident %.1f MiB (LibreOffice, all of its processes)\n",
            static_cast<double>(factory.peak) / (1024.0 * 1024.0));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "office_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
