// Small files and folder trees for tests that work on real folders.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace trovane::testing {

// Writes the bytes as they are, making the missing folders above the file.
inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every path below the folder, relative to it.
inline std::set<std::string> Tree(const std::filesystem::path& folder) {
    std::set<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        paths.insert(std::filesystem::relative(entry.path(), folder).string());
    }
    return paths;
}

}  // namespace trovane::testing
