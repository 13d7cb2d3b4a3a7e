// The template tree of the batch benchmarks: 20 folders whose names hold the placeholder
// "$#$#番号$#$#" (so that every row writes its own tree), each with 9 subfolders, and 10 files of
// 1 KiB in each of the 200 folders: 2,000 files, with the table of rows that fill them.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/files/file_io.h"
#include "support/tables.h"

namespace trovane::bench {

inline constexpr int kTopFolders = 20;
inline constexpr int kSubFolders = 9;
inline constexpr int kFilesPerFolder = 10;

inline void MakeFileTree(const std::filesystem::path& root) {
    const std::string text(1024, 'x');
    auto fill = [&](const std::filesystem::path& folder) {
        std::filesystem::create_directory(folder);
        for (int f = 0; f < kFilesPerFolder; ++f) {
            if (!WriteFileAtomically(folder / ("file_" + std::to_string(f) + ".txt"), text)) {
                std::fprintf(stderr, "cannot write the template in %s\n", folder.c_str());
                std::exit(1);
            }
        }
    };
    std::filesystem::create_directory(root);
    for (int t = 0; t < kTopFolders; ++t) {
        const std::filesystem::path top = root / ("p_$#$#番号$#$#_" + std::to_string(10 + t));
        fill(top);
        for (int s = 0; s < kSubFolders; ++s) {
            fill(top / ("s_" + std::to_string(s)));
        }
    }
}

// rows data rows, each giving "$#$#番号$#$#" a value of its own.
inline GridTable FileTreeTable(int rows) {
    testing::TextRows cells;
    for (int r = 1; r <= rows; ++r) {
        cells.push_back({"値" + std::to_string(r), "$#$#番号$#$#", ""});
    }
    return testing::PairTable(cells, {"番号", "番号[置換]", ""});
}

}  // namespace trovane::bench
