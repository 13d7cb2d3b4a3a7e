// A batch run that writes five copies of a tree of small files, against `cp -r` of the same tree
// five times on the same disk: the run's own work (walk, name replacement, progress) should cost
// little next to the copying that any tool must do.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_timing.h"
#include "core/batch/batch_run.h"
#include "core/files/file_io.h"
#include "scratch_folder.h"
#include "support/tables.h"

namespace {

using namespace trovane;
namespace stdfs = std::filesystem;

constexpr int kTopFolders = 20;
constexpr int kSubFolders = 9;
constexpr int kFilesPerFolder = 10;  // in each of the 200 folders: 2,000 files
constexpr int kDataRows = 5;

// The top-level folder names hold the placeholder, so that every row writes its own tree.
void MakeTemplate(const stdfs::path& root) {
    const std::string text(1024, 'x');
    auto fill = [&](const stdfs::path& folder) {
        stdfs::create_directory(folder);
        for (int f = 0; f < kFilesPerFolder; ++f) {
            if (!WriteFileAtomically(folder / ("file_" + std::to_string(f) + ".txt"), text)) {
                std::fprintf(stderr, "cannot write the template in %s\n", folder.c_str());
                std::exit(1);
            }
        }
    };
    stdfs::create_directory(root);
    for (int t = 0; t < kTopFolders; ++t) {
        const stdfs::path top = root / ("p_$#$#番号$#$#_" + std::to_string(10 + t));
        fill(top);
        for (int s = 0; s < kSubFolders; ++s) {
            fill(top / ("s_" + std::to_string(s)));
        }
    }
}

GridTable MakeTable() {
    testing::TextRows rows;
    for (int r = 1; r <= kDataRows; ++r) {
        rows.push_back({"値" + std::to_string(r), "$#$#番号$#$#", ""});
    }
    return testing::PairTable(rows, {"番号", "番号[置換]", ""});
}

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
    MakeTemplate(templateFolder);
    const GridTable table = MakeTable();

    BatchProgress quiet;
    BatchSummary summary;
    const double run = bench::SecondsPerRound(
        [&] { EmptyFolder(output); },
        [&] {
            summary = RunBatch(table, templateFolder.string(), output.string(), nullptr, quiet);
        });
    const int expectedFiles = kDataRows * kTopFolders * (1 + kSubFolders) * kFilesPerFolder;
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
                kTopFolders * (1 + kSubFolders), expectedFiles / kDataRows, kDataRows);
    return 0;
}
