// The preview against the run it previews, on the same template in the same process:
//   preview_vs_run: the 2,000-file tree of batch_bench over 5 rows, every text file looked into
//     by the package engine once, against the run that writes the 10,000 copies;
//   preview_vs_run_office: the example's workbooks, documents and text files over 10 rows,
//     against the run, both with LibreOffice and the package engine as the program has them.
// A preview opens each template file once for all rows, where the run opens it once per row.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_timing.h"
#include "core/batch/batch_preview.h"
#include "core/batch/batch_run.h"
#include "file_tree.h"
#include "office/libreoffice/libreoffice_engine_factory.h"
#include "office/package/package_engine.h"
#include "office/package/time_zone.h"
#include "scratch_folder.h"
#include "support/tables.h"

namespace {

using namespace trovane;
namespace stdfs = std::filesystem;

constexpr int kTreeRows = 5;
constexpr int kOfficeRows = 10;
constexpr int kRounds = 3;

GridTable OfficeTable() {
    testing::TextRows rows;
    for (int r = 1; r <= kOfficeRows; ++r) {
        char number[16];
        std::snprintf(number, sizeof number, "%04d", r);
        rows.push_back({number, "$#$#文書番号$#$#", "SI" + std::to_string(r), "$#$#工程$#$#",
                        "1234-" + std::to_string(r), "$#$#工程番号$#$#"});
    }
    return testing::PairTable(rows, {"文書番号", "文書番号[置換]", "工程名", "工程名[置換]",
                                     "工程番号", "工程番号[置換]"});
}

// The preview and the run, each the fastest of its rounds, on a fresh output folder.
bool Measure(const GridTable& table, const stdfs::path& templateFolder, const stdfs::path& output,
             OfficeEngines engines, double& preview, double& run) {
    BatchProgress quiet;
    BatchPreview shown;
    preview = bench::SecondsPerRound(
        [&] {
            stdfs::remove_all(output);
            stdfs::create_directory(output);
        },
        [&] {
            shown = PreviewBatch(table, templateFolder.string(), output.string(), engines, quiet);
        },
        kRounds);
    BatchSummary summary;
    run = bench::SecondsPerRound(
        [&] {
            stdfs::remove_all(output);
            stdfs::create_directory(output);
        },
        [&] {
            summary = RunBatch(table, templateFolder.string(), output.string(), engines, quiet);
        },
        kRounds);
    if (shown.failure || !summary.Succeeded() ||
        shown.targets.size() != static_cast<std::size_t>(summary.rowsDone) * shown.entriesPerRow) {
        std::fprintf(stderr, "preview or run failed: %s\n", FormatBatchSummary(summary).c_str());
        return false;
    }
    return true;
}

}  // namespace

int main() {
    NameTimeZoneOnce();
    const bench::ScratchFolder scratch;
    const stdfs::path& dir = scratch.path();

    bench::MakeFileTree(dir / "tree");
    PackageEngineFactory package;
    double preview = 0;
    double run = 0;
    if (!Measure(bench::FileTreeTable(kTreeRows), dir / "tree", dir / "out",
                 OfficeEngines(nullptr, &package), preview, run)) {
        return 1;
    }
    bench::PrintRatio("preview_vs_run", preview, run, 0.2);
    std::printf("info preview_vs_run: %d folders, %d text files of 1 KiB, %d rows\n",
                bench::kTopFolders * (1 + bench::kSubFolders),
                bench::kTopFolders * (1 + bench::kSubFolders) * bench::kFilesPerFolder, kTreeRows);

    LibreOfficeEngineFactory office;
    if (!Measure(OfficeTable(), TROVANE_EXAMPLE_TEMPLATE, dir / "out",
                 OfficeEngines(&office, &package), preview, run)) {
        return 1;
    }
    bench::PrintRatio("preview_vs_run_office", preview, run, 0.5);
    std::printf("info preview_vs_run_office: the example template, %d rows\n", kOfficeRows);
    return 0;
}
