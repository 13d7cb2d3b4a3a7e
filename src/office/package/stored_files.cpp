#include "office/package/stored_files.h"

#include <fcntl.h>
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
    FileDescriptor file(
        ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (file.get() < 0) {
        return Error::System(m_path, errno);
    }
    while (!bytes.empty()) {
        const ssize_t put = ::write(file.get(), bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put < 0) {
            return Error::System(m_path, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    if (file.Close() != 0) {
        return Error::System(m_path, errno);
    }
    return {};
}

StoredFiles::StoredFiles(std::filesystem::path folder) : m_folder(std::move(folder)) {}

StoredFile StoredFiles::Take(const std::filesystem::path& extension) {
    std::vector<std::filesystem::path>& free = m_free[extension.string()];
    if (free.empty()) {
        return StoredFile(shared_from_this(),
                          m_folder / (std::to_string(++m_named) + extension.string()));
    }
    std::filesystem::path path = std::move(free.back());
    free.pop_back();
    return StoredFile(shared_from_this(), std::move(path));
}

void StoredFiles::Give(std::filesystem::path path) {
    const std::string extension = path.extension().string();
    m_free[extension].push_back(std::move(path));
}

}  // namespace trovane
