/*
 * Recycles files in one folder instead of deleting them. Take hands out a path inside a
 * StoredFile, whose destructor gives it back to the free list for its extension. The shared
 * pointer keeps the pool alive while such a file exists. A reused path can still hold its former
 * content until Write has run.
 */
#include "office/package/stored_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "core/files/file_descriptor.h"

namespace trovane {

StoredFile::StoredFile(std::shared_ptr<StoredFiles> pool, std::filesystem::path path)
    : m_pool(std::move(pool)), m_path(std::move(path)) {}

StoredFile::~StoredFile() {
    if (m_pool) {
        m_pool->Give(std::move(m_path));
    }
}

Result<void> StoredFile::Write(std::string_view bytes) const {
    // Written over the old bytes and cut to the new length after: cheaper than emptying the file
    // first, which gives its blocks back only to take them again.
    FileDescriptor file(::open(m_path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    struct stat before;
    // The old size must be read before writing, since the writes may grow the file.
    if (file.get() < 0 || ::fstat(file.get(), &before) != 0) {
        return Error::System(m_path, errno);
    }
    // Saved now because the loop shrinks bytes to nothing.
    const auto size = static_cast<off_t>(bytes.size());
    while (!bytes.empty()) {
        const ssize_t put = ::write(file.get(), bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put < 0) {
            return Error::System(m_path, errno);
        }
        // A write may take only part of the bytes: if 6 of 10 go out, the next round sends the
        // other 4.
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    // Going from 100 bytes to 40 needs the cut, or 60 old bytes would trail the new ones. Close is
    // checked because a write error may surface only there.
    if ((before.st_size > size && ::ftruncate(file.get(), size) != 0) || file.Close() != 0) {
        return Error::System(m_path, errno);
    }
    return {};
}

StoredFiles::StoredFiles(std::filesystem::path folder) : m_folder(std::move(folder)) {}

StoredFile StoredFiles::Take(const std::filesystem::path& extension) {
    std::vector<std::filesystem::path>& free = m_free[extension.string()];
    if (free.empty()) {
        // One counter serves every extension, so a number is not handed out twice.
        return StoredFile(shared_from_this(),
                          m_folder / (std::to_string(++m_named) + extension.string()));
    }
    std::filesystem::path path = std::move(free.back());
    free.pop_back();
    return StoredFile(shared_from_this(), std::move(path));
}

void StoredFiles::Give(std::filesystem::path path) {
    // The key comes from the path itself: 3.xml returns to the .xml list, where Take looks for it.
    const std::string extension = path.extension().string();
    m_free[extension].push_back(std::move(path));
}

}  // namespace trovane
