// The files in which the package engine stores its results, in its private work folder. A run
// places each stored file at its target and then lets go of it; the next file of the same
// extension is written over it, so that a run of thousands of files writes over a few work files
// instead of making and removing one each (making files where many were just removed is what
// costs most on a file system such as ext4).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/error/error.h"

namespace trovane {

class StoredFiles;

// One work file, held by one open file; given back when destroyed.
class StoredFile {
  public:
    StoredFile(std::shared_ptr<StoredFiles> pool, std::filesystem::path path);
    StoredFile(StoredFile&&) noexcept = default;
    StoredFile& operator=(StoredFile&&) noexcept = default;
    ~StoredFile();

    const std::filesystem::path& Path() const { return m_path; }

    // The file's bytes from now on. Written in place: nobody but the engine reads the work
    // folder, and the run places the file at its target as a whole.
    Result<void> Write(std::string_view bytes) const;

  private:
    std::shared_ptr<StoredFiles> m_pool;
    std::filesystem::path m_path;
};

// The work folder's files, free ones by extension. Not thread-safe, as the engine is not.
class StoredFiles : public std::enable_shared_from_this<StoredFiles> {
  public:
    explicit StoredFiles(std::filesystem::path folder);

    // A free file with the extension, or a new name for one (numbered, as nothing in these files
    // shows their own name).
    StoredFile Take(const std::filesystem::path& extension);
    void Give(std::filesystem::path path);

  private:
    std::filesystem::path m_folder;
    int m_named = 0;
    std::map<std::string, std::vector<std::filesystem::path>> m_free;
};

}  // namespace trovane
