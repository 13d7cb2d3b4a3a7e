#include "office/package/zip_package.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/files/file_descriptor.h"
#include "office/package/raw_deflater.h"
#include "package_texts.h"
#include "texts.h"

namespace trovane {

namespace {

// Office stores a password-protected Office Open XML document as an OLE compound file (as it
// stores the 97-2003 formats), not as a zip.
constexpr unsigned char kCompoundSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

std::string Cause(const char* what, int error) {
    return std::string(what) + " (" + SystemReason(error) + ")";
}

// "what: entry (reason)": which entry, and libzip's words when it has any.
std::string ForEntry(const char* what, std::string_view entry, const std::string& reason = {}) {
    std::string text = std::string(what) + ": " + std::string(entry);
    if (!reason.empty()) {
        text += " (" + reason + ")";
    }
    return text;
}

std::string Because(const char* what, const std::string& reason) {
    return std::string(what) + " (" + reason + ")";
}

// libzip's words for the failure, with the system's when a system call failed.
std::string Reason(zip_error_t* error) {
    return zip_error_strerror(error);
}

bool IsSystemFailure(int code) {
    return code == ZIP_ER_READ || code == ZIP_ER_SEEK || code == ZIP_ER_OPEN ||
           code == ZIP_ER_TELL || code == ZIP_ER_WRITE || code == ZIP_ER_TMPOPEN ||
           code == ZIP_ER_RENAME || code == ZIP_ER_CLOSE || code == ZIP_ER_REMOVE;
}

bool ReadAt(int fd, void* buffer, std::size_t size, off_t offset, std::size_t* got) {
    *got = 0;
    while (*got < size) {
        const ssize_t n = ::pread(fd, static_cast<char*>(buffer) + *got, size - *got,
                                  offset + static_cast<off_t>(*got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            break;
        }
        *got += static_cast<std::size_t>(n);
    }
    return true;
}

// An encrypted Office Open XML document keeps the package in a stream of this name; any other
// compound file is a 97-2003 document (or something else) under the wrong extension.
bool HoldsEncryptedPackage(int fd) {
    static constexpr char16_t kName[] = u"EncryptedPackage";
    std::string pattern;
    for (const char16_t c : std::u16string_view(kName)) {
        pattern.push_back(static_cast<char>(c & 0xFF));
        pattern.push_back(static_cast<char>(c >> 8));
    }
    std::string window;
    std::array<char, 65536> buffer;
    off_t offset = 0;
    for (;;) {
        std::size_t got = 0;
        if (!ReadAt(fd, buffer.data(), buffer.size(), offset, &got) || got == 0) {
            return false;
        }
        offset += static_cast<off_t>(got);
        // The tail of the last chunk is kept, for a name that spans two chunks.
        window.append(buffer.data(), got);
        if (window.find(pattern) != std::string::npos) {
            return true;
        }
        const std::size_t keep = pattern.size() - 1;
        if (window.size() > keep) {
            window.erase(0, window.size() - keep);
        }
    }
}

bool StartsWith(int fd, const void* signature, std::size_t size) {
    char head[8];
    std::size_t got = 0;
    return size <= sizeof head && ReadAt(fd, head, size, 0, &got) && got == size &&
           std::memcmp(head, signature, size) == 0;
}

// A name that would lead out of the package once taken as a path (as an extracting program, or a
// later step, might take it): absolute, with a drive, or with a ".." step. Backslashes count as
// separators, as Windows programs read them.
bool IsUnsafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') {
        return true;
    }
    const char first = static_cast<char>(name.front() | 0x20);
    if (name.size() >= 2 && name[1] == ':' && first >= 'a' && first <= 'z') {
        return true;
    }
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        if (name.substr(start, end - start) == "..") {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// Removes the temporary file unless it was renamed into place.
class TemporaryFile {
  public:
    explicit TemporaryFile(std::filesystem::path path) : m_path(std::move(path)) {}
    ~TemporaryFile() {
        if (!m_path.empty()) {
            ::unlink(m_path.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    void Kept() { m_path.clear(); }

  private:
    std::filesystem::path m_path;
};

// The whole of the open file, from its first byte.
bool ReadWhole(int fd, std::string& bytes) {
    std::array<char, 65536> buffer;
    off_t offset = 0;
    for (;;) {
        std::size_t got = 0;
        if (!ReadAt(fd, buffer.data(), buffer.size(), offset, &got)) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        offset += static_cast<off_t>(got);
        bytes.append(buffer.data(), got);
    }
}

bool WriteWhole(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put < 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// A changed entry's bytes, deflated already: the source tells libzip so in its stat, and libzip
// writes them as they are, as it does an entry it carries over.
struct DeflatedEntry {
    DeflatedBytes bytes;
    std::uint64_t size = 0;
    std::size_t read = 0;
    zip_error_t error;
};

zip_int64_t ReadDeflatedEntry(void* state, void* data, zip_uint64_t length,
                              zip_source_cmd_t command) {
    auto* entry = static_cast<DeflatedEntry*>(state);
    switch (command) {
        case ZIP_SOURCE_OPEN:
            entry->read = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            const std::size_t n = static_cast<std::size_t>(
                std::min<zip_uint64_t>(length, entry->bytes.deflated.size() - entry->read));
            std::memcpy(data, entry->bytes.deflated.data() + entry->read, n);
            entry->read += n;
            return static_cast<zip_int64_t>(n);
        }
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* stat = static_cast<zip_stat_t*>(data);
            zip_stat_init(stat);
            stat->size = entry->size;
            stat->comp_size = entry->bytes.deflated.size();
            stat->crc = entry->bytes.crc;
            stat->comp_method = ZIP_CM_DEFLATE;
            stat->valid |= ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&entry->error, data, length);
        case ZIP_SOURCE_FREE:
            zip_error_fini(&entry->error);
            delete entry;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ,
                                                  ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&entry->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
    }
}

// An archive in memory for libzip to rewrite: it reads the checked bytes and writes the new
// archive into a string of its own. libzip's own buffer source does not serve: when the first
// changed entry is not the archive's first, libzip 1.7 keeps the unchanged beginning by cloning
// that source, and the clone then frees memory that it does not own.
struct MemoryArchive {
    std::string_view in;
    std::size_t readAt = 0;
    std::string out;
    std::size_t writeAt = 0;
    bool committed = false;
    zip_error_t error;
};

zip_int64_t UseMemoryArchive(void* state, void* data, zip_uint64_t length,
                             zip_source_cmd_t command) {
    auto& archive = *static_cast<MemoryArchive*>(state);
    switch (command) {
        case ZIP_SOURCE_OPEN:
            archive.readAt = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            const std::size_t n = static_cast<std::size_t>(
                std::min<zip_uint64_t>(length, archive.in.size() - archive.readAt));
            std::memcpy(data, archive.in.data() + archive.readAt, n);
            archive.readAt += n;
            return static_cast<zip_int64_t>(n);
        }
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_SEEK: {
            const zip_int64_t at = zip_source_seek_compute_offset(archive.readAt, archive.in.size(),
                                                                  data, length, &archive.error);
            if (at < 0) {
                return -1;
            }
            archive.readAt = static_cast<std::size_t>(at);
            return 0;
        }
        case ZIP_SOURCE_TELL:
            return static_cast<zip_int64_t>(archive.readAt);
        case ZIP_SOURCE_STAT: {
            auto* stat = static_cast<zip_stat_t*>(data);
            zip_stat_init(stat);
            stat->size = archive.in.size();
            stat->valid |= ZIP_STAT_SIZE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_BEGIN_WRITE:
            archive.out.clear();
            archive.writeAt = 0;
            return 0;
        case ZIP_SOURCE_WRITE: {
            const auto n = static_cast<std::size_t>(length);
            if (archive.writeAt + n > archive.out.size()) {
                archive.out.resize(archive.writeAt + n);
            }
            std::memcpy(archive.out.data() + archive.writeAt, data, n);
            archive.writeAt += n;
            return static_cast<zip_int64_t>(n);
        }
        case ZIP_SOURCE_SEEK_WRITE: {
            const zip_int64_t at = zip_source_seek_compute_offset(
                archive.writeAt, archive.out.size(), data, length, &archive.error);
            if (at < 0) {
                return -1;
            }
            archive.writeAt = static_cast<std::size_t>(at);
            return 0;
        }
        case ZIP_SOURCE_TELL_WRITE:
            return static_cast<zip_int64_t>(archive.writeAt);
        case ZIP_SOURCE_COMMIT_WRITE:
            archive.committed = true;
            return 0;
        case ZIP_SOURCE_ROLLBACK_WRITE:
            archive.out.clear();
            return 0;
        case ZIP_SOURCE_REMOVE:
            // Asked for an archive left with no entries; entries are only ever replaced here.
            zip_error_set(&archive.error, ZIP_ER_INTERNAL, 0);
            return -1;
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&archive.error, data, length);
        case ZIP_SOURCE_FREE:
            return 0;  // the state is the caller's
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(
                ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_SEEK,
                ZIP_SOURCE_TELL, ZIP_SOURCE_STAT, ZIP_SOURCE_BEGIN_WRITE, ZIP_SOURCE_WRITE,
                ZIP_SOURCE_SEEK_WRITE, ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_COMMIT_WRITE,
                ZIP_SOURCE_ROLLBACK_WRITE, ZIP_SOURCE_REMOVE, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                -1);
        default:
            zip_error_set(&archive.error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
    }
}

}  // namespace

void ZipPackage::Closer::operator()(zip* archive) const {
    zip_discard(archive);
}

ZipPackage::ZipPackage(ZipPackage&& other) noexcept
    : m_path(std::move(other.m_path)),
      m_names(std::move(other.m_names)),
      m_entries(std::move(other.m_entries)),
      m_indexByName(std::move(other.m_indexByName)),
      m_archive(std::move(other.m_archive)),
      m_fd(std::exchange(other.m_fd, -1)),
      m_mode(other.m_mode) {}

ZipPackage& ZipPackage::operator=(ZipPackage&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_path = std::move(other.m_path);
        m_names = std::move(other.m_names);
        m_entries = std::move(other.m_entries);
        m_indexByName = std::move(other.m_indexByName);
        m_archive = std::move(other.m_archive);
        m_fd = std::exchange(other.m_fd, -1);
        m_mode = other.m_mode;
    }
    return *this;
}

ZipPackage::~ZipPackage() {
    m_archive.reset();
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

Result<ZipPackage> ZipPackage::Open(const std::filesystem::path& path, const ZipLimits& limits) {
    // The package owns the descriptor from here on, and so closes it on every refusal.
    // O_NONBLOCK: a named pipe would otherwise wait for a writer; it is refused below.
    ZipPackage package;
    package.m_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const int fd = package.m_fd;
    if (fd < 0) {
        return Error(path, Cause(texts::kCannotOpenFile, errno));
    }
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        return Error(path, Cause(texts::kCannotReadFile, errno));
    }
    if (S_ISDIR(info.st_mode)) {
        return Error(path, Cause(texts::kCannotReadFile, EISDIR));
    }
    if (!S_ISREG(info.st_mode)) {
        return Error(path, texts::kNotRegularFile);
    }
    if (StartsWith(fd, kCompoundSignature, sizeof kCompoundSignature)) {
        return Error(path, HoldsEncryptedPackage(fd) ? package_texts::kZipOfficeEncrypted
                                                     : package_texts::kZipCompoundFile);
    }

    // libzip reads through its own descriptor of the same open file; this one stays for WriteTo.
    const int libzipFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    FILE* file = libzipFd >= 0 ? ::fdopen(libzipFd, "rb") : nullptr;
    if (file == nullptr) {
        const int error = errno;
        if (libzipFd >= 0) {
            ::close(libzipFd);
        }
        return Error(path, Cause(texts::kCannotOpenFile, error));
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_filep_create(file, 0, -1, &error);
    if (source == nullptr) {
        std::fclose(file);
        const std::string reason = Reason(&error);
        zip_error_fini(&error);
        return Error(path, Because(texts::kCannotOpenFile, reason));
    }
    zip_t* opened = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (opened == nullptr) {
        zip_source_free(source);
        const int code = zip_error_code_zip(&error);
        const std::string reason = Reason(&error);
        zip_error_fini(&error);
        if (IsSystemFailure(code)) {
            return Error(path, Because(texts::kCannotReadFile, reason));
        }
        // A zip cut short has lost its central directory, so libzip takes it for any other file;
        // it still starts with a local header.
        if (code == ZIP_ER_NOZIP) {
            return Error(path, StartsWith(fd, "PK\3\4", 4) ? package_texts::kZipDamaged
                                                           : package_texts::kZipNotPackage);
        }
        if (code == ZIP_ER_EXISTS) {
            return Error(path, package_texts::kZipDuplicateName);
        }
        return Error(path, Because(package_texts::kZipDamaged, reason));
    }
    zip_error_fini(&error);

    package.m_archive.reset(opened);
    package.m_path = path;
    package.m_mode = info.st_mode & 07777;

    const zip_int64_t count = zip_get_num_entries(opened, 0);
    // An empty archive is a valid zip but holds no document.
    if (count <= 0) {
        return Error(path, package_texts::kZipNotPackage);
    }
    if (static_cast<std::uint64_t>(count) > limits.maxEntries) {
        return Error(path, ForEntry(package_texts::kZipTooManyEntries, std::to_string(count),
                                    texts::kTableLimits + std::to_string(limits.maxEntries)));
    }
    std::uint64_t total = 0;
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        const char* rawName = zip_get_name(opened, index, ZIP_FL_ENC_RAW);
        if (rawName == nullptr || zip_stat_index(opened, index, ZIP_FL_ENC_RAW, &stat) != 0) {
            return Error(path, Because(package_texts::kZipDamaged, zip_strerror(opened)));
        }
        std::string name = rawName;
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
            return Error(path, package_texts::kZipPasswordProtected);
        }
        if (IsUnsafeName(name)) {
            return Error(path, ForEntry(package_texts::kZipUnsafeName, name));
        }
        // Two entries of one name: which one a reader takes is anybody's guess. libzip refuses
        // them already when it checks the archive.
        if (!package.m_indexByName.emplace(name, index).second) {
            return Error(path, ForEntry(package_texts::kZipDuplicateName, name));
        }
        const bool ratioTooHigh =
            stat.size > limits.ratioFloorBytes &&
            static_cast<double>(stat.size) > limits.maxRatio * static_cast<double>(stat.comp_size);
        total += stat.size;
        if (stat.size > limits.maxEntryBytes || ratioTooHigh || total > limits.maxTotalBytes ||
            total < stat.size) {
            return Error(path, ForEntry(package_texts::kZipTooLarge, name));
        }
        package.m_names.push_back(std::move(name));
        package.m_entries.push_back(Entry{stat.size, stat.mtime});
    }
    return package;
}

bool ZipPackage::Has(std::string_view name) const {
    return m_indexByName.find(name) != m_indexByName.end();
}

Result<std::string> ZipPackage::Read(std::string_view name) const {
    const auto found = m_indexByName.find(name);
    if (found == m_indexByName.end()) {
        return Error(m_path, ForEntry(package_texts::kZipNoSuchEntry, name));
    }
    const std::uint64_t declared = m_entries[found->second].size;
    auto failure = [&](zip_error_t* error) {
        const int code = zip_error_code_zip(error);
        const std::string reason = Reason(error);
        if (code == ZIP_ER_COMPNOTSUPP) {
            return Error(m_path, ForEntry(package_texts::kZipUnsupportedMethod, name, reason));
        }
        if (IsSystemFailure(code)) {
            return Error(m_path, ForEntry(texts::kCannotReadFile, name, reason));
        }
        return Error(m_path, ForEntry(package_texts::kZipDamaged, name, reason));
    };

    zip_file_t* opened = zip_fopen_index(m_archive.get(), found->second, 0);
    if (opened == nullptr) {
        Error error = failure(zip_get_error(m_archive.get()));
        zip_error_clear(m_archive.get());
        return error;
    }
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(opened, zip_fclose);
    std::string bytes;
    // Open refused any entry declared larger than the limit, so this is bounded.
    bytes.reserve(declared);
    std::array<char, 65536> buffer;
    for (;;) {
        const zip_int64_t got = zip_fread(file.get(), buffer.data(), buffer.size());
        if (got < 0) {
            return failure(zip_file_get_error(file.get()));
        }
        if (got == 0) {
            break;
        }
        // More than declared: the entry lies about its size (libzip checks the CRC only at the
        // end, which a bomb would never let it reach).
        if (static_cast<std::uint64_t>(got) > declared - bytes.size()) {
            return Error(m_path, ForEntry(package_texts::kZipTooLarge, name));
        }
        bytes.append(buffer.data(), static_cast<std::size_t>(got));
    }
    if (bytes.size() != declared) {
        return Error(m_path, ForEntry(package_texts::kZipDamaged, name));
    }
    return bytes;
}

Result<std::string> ZipPackage::Rewritten(const std::map<std::string, std::string>& changed,
                                          const std::filesystem::path& target) const {
    for (const auto& [name, bytes] : changed) {
        // It must stay the first entry, stored, for a reader to tell the format by its bytes.
        if (name == "mimetype") {
            return Error(m_path, package_texts::kZipMimetypeFixed);
        }
        if (!Has(name)) {
            return Error(m_path, ForEntry(package_texts::kZipNoSuchEntry, name));
        }
    }

    // The archive's bytes as Open checked them (read through the descriptor it checked).
    std::string bytes;
    if (!ReadWhole(m_fd, bytes)) {
        return Error(m_path, Cause(texts::kCannotReadFile, errno));
    }
    // libzip copies the entries that are not replaced as they stand, compressed bytes and all,
    // when it closes an archive it has changed. It writes the new archive into the memory source
    // that it was opened from, so nothing is written twice.
    if (!changed.empty()) {
        const auto failure = [&](zip_error_t* error) {
            return Error(target, Because(package_texts::kZipCannotWrite, Reason(error)));
        };
        MemoryArchive memory;
        memory.in = bytes;
        zip_error_init(&memory.error);
        const struct ErrorFini {
            zip_error_t* error;
            ~ErrorFini() { zip_error_fini(error); }
        } memoryErrorFini{&memory.error};
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_function_create(UseMemoryArchive, &memory, &error);
        zip_t* archive = source == nullptr ? nullptr : zip_open_from_source(source, 0, &error);
        if (archive == nullptr) {
            if (source != nullptr) {
                zip_source_free(source);
            }
            Error failed = failure(&error);
            zip_error_fini(&error);
            return failed;
        }
        zip_error_fini(&error);
        auto fail = [&]() {
            Error failed = failure(zip_get_error(archive));
            zip_discard(archive);
            return failed;
        };
        if (zip_get_num_entries(archive, 0) != static_cast<zip_int64_t>(m_names.size())) {
            return fail();
        }
        // One per thread, kept: a new one's memory costs more than deflating a part.
        thread_local RawDeflater deflater;
        for (const auto& [name, replacement] : changed) {
            const zip_uint64_t index = m_indexByName.find(name)->second;
            Result<DeflatedBytes> deflated = deflater.Deflate(replacement);
            if (!deflated) {
                zip_discard(archive);
                return Error(target, deflated.error().Text());
            }
            auto* state = new DeflatedEntry{std::move(deflated.value()), replacement.size(), 0, {}};
            zip_error_init(&state->error);
            zip_source_t* entry = zip_source_function(archive, ReadDeflatedEntry, state);
            if (entry == nullptr) {
                zip_error_fini(&state->error);
                delete state;
                return fail();
            }
            if (zip_file_replace(archive, index, entry, 0) != 0) {
                zip_source_free(entry);
                return fail();
            }
            if (zip_file_set_mtime(archive, index, m_entries[index].mtime, 0) != 0) {
                return fail();
            }
        }
        if (zip_close(archive) != 0) {
            return fail();
        }
        if (!memory.committed) {
            return Error(target, package_texts::kZipCannotWrite);
        }
        bytes = std::move(memory.out);
    }
    return bytes;
}

Result<void> ZipPackage::WriteTo(const std::filesystem::path& target,
                                 const std::map<std::string, std::string>& changed) const {
    Result<std::string> rewritten = Rewritten(changed, target);
    if (!rewritten) {
        return rewritten.error();
    }
    const std::string& bytes = rewritten.value();
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    // Hidden, beside the target, so that the rename is within one file system.
    std::string hidden = ".";
    hidden += target.filename().string();
    hidden += ".trovane-XXXXXX";
    std::string pattern = folder / hidden;
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        return Error(target, Cause(texts::kCannotCreateFile, errno));
    }
    TemporaryFile temporary{std::filesystem::path(pattern)};
    {
        FileDescriptor file(fd);
        if (!WriteWhole(file.get(), bytes)) {
            return Error(target, Cause(texts::kCannotWriteFile, errno));
        }
        if (file.Close() != 0) {
            return Error(target, Cause(texts::kCannotWriteFile, errno));
        }
    }

    // An existing target keeps its permissions; a new one takes the package's, writable by its
    // owner so that it can be edited again.
    struct stat existing;
    const mode_t mode = ::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)
                            ? existing.st_mode & 07777
                            : m_mode | S_IWUSR;
    if (::chmod(temporary.path().c_str(), mode) != 0) {
        return Error(target, Cause(texts::kCannotWriteFile, errno));
    }
    if (::rename(temporary.path().c_str(), target.c_str()) != 0) {
        return Error(target, Cause(texts::kCannotReplaceFile, errno));
    }
    temporary.Kept();
    return {};
}

}  // namespace trovane
