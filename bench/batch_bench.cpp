// A batch run that writes five copies of a tree of small files, against `cp -r` of the same tree
// five times on the same disk: the run's own work (walk, name replacement, progress) should cost
// little next to the copying that any tool must do.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_timing.h"
#include "core/batch/batch_run.h"
#include "file_tree.h"
#include "scratch_folder.h"
#include "support/tables.h"

namespace {

using namespace trovane;
namespace stdfs = std::filesystem;

constexpr int kDataRows = 5;

void EmptyFolder(const stdfs::path& folder) {
    stdfs::remove_all(folder);
    stdfs::create_directory(folder);
}

}  // namespace

int main() {
    const bench::ScratchFolder scratch;
    const stdfs::path& dir = scratch.path();
    const stdfs::path templateFolder = dir / "template";
    const stdfs::path output = dir / "output";
    bench::MakeFileTree(templateFolder);
    const GridTable table = bench::FileTreeTable(kDataRows);

    BatchProgress quiet;
    BatchSummary summary;
    const double run = bench::SecondsPerRound(
        [&] { EmptyFolder(output); },
        [&] {
            summary = RunBatch(table, templateFolder.string(), output.string(), nullptr, quiet);
        });
    const int expectedFiles =
        kDataRows * bench::kTopFolders * (1 + bench::kSubFolders) * bench::kFilesPerFolder;
    if (!summary.Succeeded() || summary.filesCopied != expectedFiles) {
        std::fprintf(stderr, "batch run: %s\n", FormatBatchSummary(summary).c_str());
        return 1;
    }

    const std::string copies = "for i in 1 2 3 4 5; do cp -r '" + templateFolder.string() + "' '" +
                               output.string() + "'/$i || exit 1; done";
    bool copied = true;
    const double cp = bench::SecondsPerRound(
        [&] { EmptyFolder(output); }, [&] { copied = copied && std::system(copies.c_str()) == 0; });
    if (!copied) {
        std::fprintf(stderr, "cp -r failed\n");
        return 1;
    }

    bench::PrintRatio("batch_run", run, cp, 1.5);
    std::printf("info tree: %d folders, %d files of 1 KiB, %d rows\n",
                bench::kTopFolders * (1 + bench::kSubFolders), expectedFiles / kDataRows,
                kDataRows);
    return 0;
}
