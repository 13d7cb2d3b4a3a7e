// A batch run of 20 rows over a template with one .docx and one .xlsx, three pairs each (40
// files), through the package engine, against
//   (a) the same 40 files opened, replaced and stored by one LibreOffice already running, as the
//       suite would do them (package_vs_libreoffice): our LibreOffice engine stores only the
//       binary formats, so it gets the example's .xls and .doc, from which the .xlsx and .docx
//       were made and which hold the same texts, and
//   (b) the same run with no engine, every file only copied (package_vs_copy).
// The package engine runs in this process: its peak memory is the process's peak resident size.
#include <sys/resource.h>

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
#include "office/package/package_engine.h"
#include "office/package/time_zone.h"
#include "scratch_folder.h"
#include "support/results.h"
#include "support/sjis.h"
#include "support/tables.h"

namespace {

using namespace trovane;
namespace stdfs = std::filesystem;

constexpr int kRows = 20;
constexpr int kRounds = 5;
const char* const kWorkbook = "集計_$#$#文書番号$#$#.xlsx";
const char* const kDocument = "報告書_$#$#文書番号$#$#.docx";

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

void MakeTemplate(const stdfs::path& folder) {
    const stdfs::path examples = TROVANE_EXAMPLE_TEMPLATE;
    stdfs::create_directories(folder);
    stdfs::copy_file(examples / "集計_$#$#文書番号$#$#.xlsx", folder / kWorkbook);
    stdfs::copy_file(examples / "$#$#工程番号$#$#" / "報告書_$#$#工程$#$#.docx",
                     folder / kDocument);
}

const char* const kSuiteWorkbook = "集計_$#$#文書番号$#$#.xls";
const char* const kSuiteDocument = "報告書_$#$#文書番号$#$#.doc";

// The suite's files, outside the run's template.
void MakeSuiteTemplate(const stdfs::path& folder) {
    const stdfs::path examples = TROVANE_EXAMPLE_TEMPLATE;
    stdfs::create_directories(folder);
    stdfs::copy_file(examples / "作業記録_$#$#文書番号$#$#.xls", folder / kSuiteWorkbook);
    stdfs::copy_file(examples / "$#$#工程番号$#$#" / "報告書_$#$#工程$#$#.doc",
                     folder / kSuiteDocument);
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

// The run's files, as the run names them, fresh from the template, with the row of each.
std::vector<std::pair<stdfs::path, int>> CopyFiles(const stdfs::path& templateFolder,
                                                   const stdfs::path& folder) {
    stdfs::remove_all(folder);
    stdfs::create_directories(folder);
    std::vector<std::pair<stdfs::path, int>> files;
    for (int row = 1; row <= kRows; ++row) {
        const stdfs::path book = folder / ("集計_" + Number(row) + ".xls");
        const stdfs::path letter = folder / ("報告書_" + Number(row) + ".doc");
        stdfs::copy_file(templateFolder / kSuiteWorkbook, book);
        stdfs::copy_file(templateFolder / kSuiteDocument, letter);
        files.emplace_back(book, row);
        files.emplace_back(letter, row);
    }
    return files;
}

void Process(OfficeEngine& engine, const stdfs::path& path, int row) {
    const OfficeFileKind kind =
        path.extension() == ".xls" ? OfficeFileKind::kWorkbook : OfficeFileKind::kDocument;
    std::unique_ptr<OfficeFile> file = testing::Must(engine.Open(kind, path, path));
    for (const auto& [placeholder, value] : Pairs(row)) {
        testing::Must(file->ReplaceText(testing::Must(cp932::ToUtf16(testing::Sjis(placeholder))),
                                        testing::Must(cp932::ToUtf16(testing::Sjis(value)))));
    }
    const stdfs::path stored = testing::Must(file->StoreAndClose());
    if (const fs::FsResult copied = fs::CopyFile(stored, path); !copied.ok()) {
        throw std::runtime_error(copied.error().Text());
    }
}

double PeakResidentMiB() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

BatchSummary Run(const GridTable& table, const stdfs::path& templateFolder,
                 const stdfs::path& output, OfficeEngines engines, double& seconds) {
    BatchProgress quiet;
    BatchSummary summary;
    seconds = bench::SecondsPerRound(
        [&] {
            stdfs::remove_all(output);
            stdfs::create_directories(output);
        },
        [&] {
            summary = RunBatch(table, templateFolder.string(), output.string(), engines, quiet);
        },
        kRounds);
    return summary;
}

}  // namespace

int main() {
    // As the program does at its start.
    NameTimeZoneOnce();
    try {
        const bench::ScratchFolder scratch;
        const stdfs::path templateFolder = scratch.path() / "template";
        const stdfs::path output = scratch.path() / "output";
        MakeTemplate(templateFolder);
        const GridTable table = MakeTable();

        PackageEngineFactory package;
        double packageRun = 0;
        const BatchSummary summary =
            Run(table, templateFolder, output, OfficeEngines(nullptr, &package), packageRun);
        if (!summary.Succeeded() || summary.workbooks != kRows || summary.documents != kRows) {
            std::fprintf(stderr, "package run: %s\n", FormatBatchSummary(summary).c_str());
            return 1;
        }
        const double peak = PeakResidentMiB();

        double copyRun = 0;
        Run(table, templateFolder, output, OfficeEngines(), copyRun);

        const stdfs::path suiteTemplate = scratch.path() / "suite-template";
        MakeSuiteTemplate(suiteTemplate);
        double suite = 0;
        {
            libreoffice::LibreOfficeEngine engine(libreoffice::OptionsFromEnvironment());
            std::vector<std::pair<stdfs::path, int>> copies;
            suite = bench::SecondsPerRound(
                [&] { copies = CopyFiles(suiteTemplate, scratch.path() / "suite"); },
                [&] {
                    for (const auto& [path, row] : copies) {
                        Process(engine, path, row);
                    }
                },
                kRounds);
        }

        bench::PrintRatio("package_vs_libreoffice", packageRun, suite, 0.05);
        bench::PrintRatio("package_vs_copy", packageRun, copyRun, 3);
        std::printf("info package_files: %d rows, %d files (%d .xlsx, %d .docx), 3 pairs\n", kRows,
                    2 * kRows, kRows, kRows);
        std::printf(
            "info package_memory: peak resident %.1f MiB (this process, the engine in it)\n", peak);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "package_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
