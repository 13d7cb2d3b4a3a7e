// A zip package (Office Open XML or OpenDocument) open for reading, and written out again with
// some entries replaced and every other entry carried over byte for byte: the same compressed
// bytes, method, order, times, extra fields and comments, so that parts the engine does not edit
// (images, macros, embedded objects, signatures of other parts) cannot be damaged by it. libzip
// writes each local header anew from the entry's central record, so an entry whose CRC and sizes
// followed its data (a data descriptor) has them in its header instead, with the flags to match.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/error/error.h"
#include "office/package/zip_limits.h"

struct zip;

namespace trovane {

// Not thread-safe: one archive handle serves every Read.
class ZipPackage {
  public:
    // Opens the file read-only and checks it whole before any entry is read: it must be a zip
    // archive, undamaged, not encrypted, within limits, and its entry names must be relative paths
    // that stay inside the package. The file stays open, so that what was checked is what Read
    // and WriteTo use even if the path is replaced meanwhile.
    static Result<ZipPackage> Open(const std::filesystem::path& path, const ZipLimits& limits = {});

    ZipPackage(ZipPackage&&) noexcept;
    ZipPackage& operator=(ZipPackage&&) noexcept;
    ~ZipPackage();

    const std::filesystem::path& Path() const { return m_path; }

    // The entry names in archive order, as stored (no guess at their encoding).
    const std::vector<std::string>& EntryNames() const { return m_names; }
    bool Has(std::string_view name) const;

    // The entry's uncompressed bytes. The size it declares is not trusted: reading stops once past
    // it (Open held it to the limit), and a size or CRC that does not match what was read is an
    // error.
    Result<std::string> Read(std::string_view name) const;

    // The package's bytes with each entry of changed holding its new bytes (deflated, with its
    // old modification time), every other entry as it was; the names in changed are as for
    // WriteTo. Errors name target, the file the bytes are for.
    Result<std::string> Rewritten(const std::map<std::string, std::string>& changed,
                                  const std::filesystem::path& target) const;

    // Writes the package to target with each entry of changed holding its new bytes (deflated,
    // with its old modification time), every other entry as it was. The names in changed must be
    // entries of the package, and "mimetype" (which an OpenDocument package keeps first and
    // stored) is never one of them. target may be this package's own file. Written beside
    // target and renamed over it: on failure target is left as it was and nothing is left behind.
    Result<void> WriteTo(const std::filesystem::path& target,
                         const std::map<std::string, std::string>& changed) const;

  private:
    struct Entry {
        std::uint64_t size = 0;
        std::time_t mtime = 0;
    };
    struct Closer {
        void operator()(zip* archive) const;
    };

    ZipPackage() = default;

    std::filesystem::path m_path;
    std::vector<std::string> m_names;
    std::vector<Entry> m_entries;
    std::map<std::string, std::uint64_t, std::less<>> m_indexByName;
    std::unique_ptr<zip, Closer> m_archive;
    // The checked file, for WriteTo's copy (libzip holds its own descriptor of the same file).
    int m_fd = -1;
    mode_t m_mode = 0644;
};

}  // namespace trovane
