// The zip layer of the package engine: what it refuses to open, what it reads, and that a written
// package differs from its source only in the entries that were changed.
#include "office/package/zip_package.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "package_texts.h"
#include "support/results.h"
#include "support/temp_dir.h"

namespace trovane {
namespace {

using testing::Must;
using testing::TempDir;

// The constructor makes everything after the bytes optional, so a plain entry is written as {name,
// bytes} and gets deflate and a fixed time. Encryption is no constructor argument: a test sets
// that field afterwards.
struct FixtureEntry {
    FixtureEntry(std::string name, std::string bytes, bool stored = false,
                 std::time_t mtime = 1'600'000'000, std::string comment = {},
                 std::string extra = {})
        : name(std::move(name)),
          bytes(std::move(bytes)),
          stored(stored),
          mtime(mtime),
          comment(std::move(comment)),
          extra(std::move(extra)) {}

    std::string name;
    std::string bytes;
    bool stored;
    // Zip headers hold times in steps of two seconds, so the fixtures use even values; an odd one
    // would not read back equal.
    std::time_t mtime;
    std::string comment;
    std::string extra;  // an extra field of id 0xCAFE, local and central, when not empty
    bool encrypted = false;
};

// Entries land in the archive in vector order, which the tests rely on when they address them by
// index. Any libzip failure throws std::runtime_error after the archive handle has been released.
void WriteZip(const std::filesystem::path& path, const std::vector<FixtureEntry>& entries,
              const std::string& archiveComment = {}) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr) {
        throw std::runtime_error("zip_open failed");
    }
    // The message is copied into a string before the discard because zip_strerror returns memory
    // that belongs to the archive.
    auto check = [&](bool ok) {
        if (!ok) {
            const std::string reason = zip_strerror(archive);
            zip_discard(archive);
            throw std::runtime_error(reason);
        }
    };
    for (const FixtureEntry& entry : entries) {
        // The last argument 0 leaves the buffer with the caller. libzip does not copy it and reads
        // it only in zip_close, so the entries must stay alive and unchanged until then.
        zip_source_t* source =
            zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        check(source != nullptr);
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, 0);
        // zip_file_add takes over the source only when it succeeds. On failure it has to be freed
        // here, before check discards the archive and throws.
        if (index < 0) {
            zip_source_free(source);
        }
        check(index >= 0);
        const auto i = static_cast<zip_uint64_t>(index);
        check(zip_set_file_compression(archive, i, entry.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                       0) == 0);
        check(zip_file_set_mtime(archive, i, entry.mtime, 0) == 0);
        if (!entry.comment.empty()) {
            check(zip_file_set_comment(archive, i, entry.comment.data(),
                                       static_cast<zip_uint16_t>(entry.comment.size()), 0) == 0);
        }
        if (!entry.extra.empty()) {
            // The field goes into both headers, so a comparison of the local header and one of the
            // central record each cover it.
            check(zip_file_extra_field_set(archive, i, 0xCAFE, ZIP_EXTRA_FIELD_NEW,
                                           reinterpret_cast<const zip_uint8_t*>(entry.extra.data()),
                                           static_cast<zip_uint16_t>(entry.extra.size()),
                                           ZIP_FL_LOCAL | ZIP_FL_CENTRAL) == 0);
        }
        if (entry.encrypted) {
            check(zip_file_set_encryption(archive, i, ZIP_EM_AES_256, "secret") == 0);
        }
    }
    if (!archiveComment.empty()) {
        check(zip_set_archive_comment(archive, archiveComment.data(),
                                      static_cast<zip_uint16_t>(archiveComment.size())) == 0);
    }
    // The compressing and writing happen here, so most errors in the data show up only now. A
    // failed zip_close leaves the archive open, which is why check can still ask for the reason
    // and discard it.
    check(zip_close(archive) == 0);
}

// A file that cannot be opened gives an empty string, not an error.
std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any earlier content. The stream is a temporary, so it is flushed and closed by the end
// of the statement and the file can be opened right after.
void Put(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Reads a little-endian number of up to four bytes, starting from its last byte: 34 12 with width
// 2 gives 0x12, then 0x1234. The cast to unsigned char keeps bytes above 0x7F from being
// sign-extended, and at() throws when the field lies outside the string.
std::uint32_t Le(const std::string& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
    }
    return value;
}

// The counterpart of Le. It overwrites in place and never lengthens the string, so offsets found
// earlier stay valid: 0x0102 with width 4 becomes 02 01 00 00.
void PutLe(std::string& bytes, std::size_t at, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) {
        bytes.at(at + i) = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// One entry as the file holds it, read without libzip: where its two headers are, the local header
// with the compressed data after it, and the central record without the local header's offset
// (which moves whenever an entry before it changes size).
struct RawEntry {
    std::string name;
    std::size_t localAt = 0;
    std::size_t centralAt = 0;
    std::string local;
    std::string central;
};

// Finds the end record, takes the entry count and the directory's offset from it, and walks the
// central records one after the other. It knows only the 16 and 32 bit fields, so the archive must
// not need ZIP64, and the archive comment must not contain the end record's signature.
std::vector<RawEntry> RawEntries(const std::string& bytes) {
    // The search runs from the back because the end record is the last structure in the file,
    // followed only by its own comment.
    const std::size_t end = bytes.rfind(std::string("PK\5\6", 4));
    if (end == std::string::npos) {
        throw std::runtime_error("no end of central directory");
    }
    const std::uint32_t count = Le(bytes, end + 10, 2);
    std::size_t at = Le(bytes, end + 16, 4);
    std::vector<RawEntry> entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (bytes.compare(at, 4, "PK\1\2") != 0) {
            throw std::runtime_error("bad central header");
        }
        RawEntry entry;
        entry.centralAt = at;
        // The size comes from the central record because a local header holds zero there when a
        // data descriptor follows the data. That lets this function read the output of
        // WithDataDescriptors too.
        const std::uint32_t compressed = Le(bytes, at + 20, 4);
        const std::uint32_t nameLength = Le(bytes, at + 28, 2);
        // A central record is 46 fixed bytes, then the name, the extra fields and the comment,
        // whose lengths stand at 28, 30 and 32. A wrong sum would make the next signature check
        // fail.
        const std::size_t centralLength =
            46 + nameLength + Le(bytes, at + 30, 2) + Le(bytes, at + 32, 2);
        entry.localAt = Le(bytes, at + 42, 4);
        entry.name = bytes.substr(at + 46, nameLength);
        entry.central = bytes.substr(at, centralLength);
        // The copy's offset field is blanked, so records compare equal even when their entries
        // have moved. The offset itself is kept in localAt.
        PutLe(entry.central, 42, 0, 4);
        const std::size_t local = entry.localAt;
        // The lengths are read again from the local header, since its extra fields may differ in
        // size from the central ones. A data descriptor after the compressed data is not included.
        const std::size_t localLength = 30 + Le(bytes, local + 26, 2) + Le(bytes, local + 28, 2);
        entry.local = bytes.substr(local, localLength + compressed);
        entries.push_back(std::move(entry));
        at += centralLength;
    }
    return entries;
}

// The archive is discarded before the result is checked, so the handle is released on both paths.
// Only the numeric fields may be used afterwards: the name in the struct points into the discarded
// archive.
zip_stat_t StatOf(const std::filesystem::path& path, zip_uint64_t index) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (archive == nullptr) {
        throw std::runtime_error("zip_open failed");
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    const int rc = zip_stat_index(archive, index, 0, &stat);
    zip_discard(archive);
    if (rc != 0) {
        throw std::runtime_error("zip_stat_index failed");
    }
    return stat;
}

std::string Repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

// A small OpenDocument-like package: the mimetype first and stored, a stored image, deflated XML,
// an entry with a comment and an extra field, and a name in Shift-JIS without the UTF-8 flag.
std::vector<FixtureEntry> OdfEntries() {
    // The explicit length is needed because the literal contains zero bytes; without it the string
    // would end after the first eight characters.
    std::string image("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    for (int i = 0; i < 300; ++i) {
        // Keeps the low byte of i * 37. As 37 is odd, all 256 byte values occur before the
        // sequence repeats, zero and values above 0x7F among them.
        image.push_back(static_cast<char>(i * 37));
    }
    // Tests address these by position: 0 is the mimetype, 1 content.xml, 3 the manifest and 4
    // styles.xml. The sizes matter too: content.xml is 50 times 37 bytes, 1850 in all, and the six
    // entries together hold 3209, which the limit cases count on.
    return {
        {"mimetype", "application/vnd.oasis.opendocument.text", true, 1'600'000'000},
        {"content.xml", Repeated("<text:p>$#$#工程番号$#$#</text:p>", 50), false, 1'600'003'600},
        {"Pictures/image.png", image, true, 1'600'007'200},
        {"META-INF/manifest.xml", Repeated("<manifest:file-entry/>", 20), false, 1'600'010'800,
         "the manifest", "extra bytes"},
        {"styles.xml", Repeated("<style:style/>", 40), true, 1'600'014'400},
        {"\x95\x5c.xml", "<a/>", false, 1'600'018'000},
    };
}

// Keeps the order, so that comparing with EntryNames checks the sequence as well as the set of
// names.
std::vector<std::string> NamesOf(const std::vector<FixtureEntry>& entries) {
    std::vector<std::string> names;
    for (const FixtureEntry& entry : entries) {
        names.push_back(entry.name);
    }
    return names;
}

TEST(ZipPackageTest, ReadsEveryEntryInArchiveOrder) {
    TempDir dir;
    const std::vector<FixtureEntry> entries = OdfEntries();
    WriteZip(dir / "a.odt", entries);

    const ZipPackage package = Must(ZipPackage::Open(dir / "a.odt"));
    // Names as stored: the Shift-JIS name is not turned into CP437 guesses.
    EXPECT_EQ(package.EntryNames(), NamesOf(entries));
    for (const FixtureEntry& entry : entries) {
        EXPECT_TRUE(package.Has(entry.name)) << entry.name;
        EXPECT_EQ(Must(package.Read(entry.name)), entry.bytes) << entry.name;
    }
    // The start of an existing name is not enough: "content" must not find "content.xml".
    EXPECT_FALSE(package.Has("content"));
    const Result<std::string> missing = package.Read("word/document.xml");
    ASSERT_FALSE(missing.ok());
    // The error carries the path of the archive, not the name of the entry that was asked for.
    EXPECT_EQ(missing.error().path(), dir / "a.odt");
    EXPECT_TRUE(missing.error().cause().starts_with(package_texts::kZipNoSuchEntry));
}

// Works on two levels. Reading through ZipPackage shows that the contents are right, and comparing
// the raw headers and compressed data shows that untouched entries were copied and not packed
// again, which reading alone would not reveal.
TEST(ZipPackageTest, WriteToCarriesOverEveryEntryButTheChangedOneByteForByte) {
    TempDir dir;
    const std::vector<FixtureEntry> entries = OdfEntries();
    WriteZip(dir / "a.odt", entries, "archive comment");
    const ZipPackage package = Must(ZipPackage::Open(dir / "a.odt"));
    // styles.xml was stored: the new bytes are deflated all the same.
    const std::string changed = Repeated("<style:style style:name=\"A-123\"/>", 40);
    Must(package.WriteTo(dir / "out.odt", {{"styles.xml", changed}}));

    const ZipPackage written = Must(ZipPackage::Open(dir / "out.odt"));
    EXPECT_EQ(written.EntryNames(), NamesOf(entries));
    for (const FixtureEntry& entry : entries) {
        EXPECT_EQ(Must(written.Read(entry.name)),
                  entry.name == "styles.xml" ? changed : entry.bytes)
            << entry.name;
    }

    const std::string source = Bytes(dir / "a.odt");
    const std::string output = Bytes(dir / "out.odt");
    const std::vector<RawEntry> before = RawEntries(source);
    const std::vector<RawEntry> after = RawEntries(output);
    // An assertion, because the loop below indexes both vectors by the same position.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].name, before[i].name);
        if (before[i].name == "styles.xml") {
            continue;
        }
        // Header, compressed bytes, method, time, extra fields and comment all in these.
        EXPECT_EQ(after[i].local, before[i].local) << before[i].name;
        EXPECT_EQ(after[i].central, before[i].central) << before[i].name;
    }
    // Index 4 is styles.xml, as the names were found in their old order above. The entry changes
    // from stored to deflated but keeps the modification time it had in the source.
    const zip_stat_t changedStat = StatOf(dir / "out.odt", 4);
    EXPECT_EQ(changedStat.comp_method, ZIP_CM_DEFLATE);
    EXPECT_EQ(changedStat.mtime, entries[4].mtime);
    EXPECT_LT(changedStat.comp_size, changed.size());

    // A reader tells an OpenDocument file by "mimetype" stored at the very start.
    EXPECT_EQ(output.substr(30, 8), "mimetype");
    // The content starts at 38 because the local header takes 30 bytes and the name "mimetype" 8.
    // This holds only when the header has no extra field, which would push the content back.
    EXPECT_EQ(output.substr(38, entries[0].bytes.size()), entries[0].bytes);
    EXPECT_EQ(StatOf(dir / "out.odt", 0).comp_method, ZIP_CM_STORE);
    // The archive comment is the last field of the end record, so it has to be the very end of the
    // file.
    EXPECT_TRUE(output.ends_with("archive comment"));

    // With nothing changed the package is copied whole.
    Must(package.WriteTo(dir / "same.odt", {}));
    // Compares whole files, so even the directory and the end record must be the same.
    EXPECT_EQ(Bytes(dir / "same.odt"), source);
}

// The package as most writers (Office, LibreOffice, Java) lay it out: each entry's CRC and sizes
// in a data descriptor after its data, and zero in its local header.
std::string WithDataDescriptors(const std::string& bytes) {
    // Entries and directory records are collected apart, since the directory can only follow the
    // last entry, while each record needs the offset its entry gets on the way.
    std::string out;
    std::string central;
    for (const RawEntry& entry : RawEntries(bytes)) {
        std::string local = entry.local;
        // Twelve bytes from offset 14 are the CRC, the compressed size and the uncompressed size.
        // They are saved before the header is blanked, as the descriptor repeats them in the same
        // order.
        const std::string crcAndSizes = local.substr(14, 12);
        // Bit 3 of the flags, value 8, announces a data descriptor. The flags stand at offset 6 in
        // the local header and at 8 in the central record, and both have to say the same.
        PutLe(local, 6, Le(local, 6, 2) | 8, 2);
        local.replace(14, 12, 12, '\0');
        std::string record = entry.central;
        PutLe(record, 8, Le(record, 8, 2) | 8, 2);
        // out.size() is where this entry is about to start, so this must come before out grows.
        // RawEntries left the field as zero.
        PutLe(record, 42, static_cast<std::uint32_t>(out.size()), 4);
        // Each descriptor adds 16 bytes, a signature and the twelve saved ones, so every later
        // entry moves back by 16 for each one before it.
        out += local + std::string("PK\7\x08", 4) + crcAndSizes;
        central += record;
    }
    // The end record is kept with its entry count and comment. Only the directory's size at 12 and
    // its offset at 16 are set: with six entries the offset grows by 96.
    std::string end = bytes.substr(bytes.rfind(std::string("PK\5\6", 4)));
    PutLe(end, 12, static_cast<std::uint32_t>(central.size()), 4);
    PutLe(end, 16, static_cast<std::uint32_t>(out.size()), 4);
    return out + central + end;
}

TEST(ZipPackageTest, DataDescriptorsAreReadAndTheirEntriesCarriedOver) {
    TempDir dir;
    const std::vector<FixtureEntry> entries = OdfEntries();
    WriteZip(dir / "plain.odt", entries);
    // The fixture is written plainly first and then converted, so the contents to expect are still
    // those of the entries list.
    Put(dir / "a.odt", WithDataDescriptors(Bytes(dir / "plain.odt")));
    const ZipPackage package = Must(ZipPackage::Open(dir / "a.odt"));
    for (const FixtureEntry& entry : entries) {
        EXPECT_EQ(Must(package.Read(entry.name)), entry.bytes) << entry.name;
    }
    Must(package.WriteTo(dir / "out.odt", {{"content.xml", "<new/>"}}));

    const ZipPackage written = Must(ZipPackage::Open(dir / "out.odt"));
    EXPECT_EQ(Must(written.Read("content.xml")), "<new/>");
    // The manifest is the entry with a comment and an extra field, and it comes after the changed
    // one, so its data has moved in the output.
    EXPECT_EQ(Must(written.Read("META-INF/manifest.xml")), entries[3].bytes);
    // libzip moves the CRC and sizes into the local header and drops the descriptor (so the
    // flags change); the compressed bytes and everything the central record says stay.
    const std::vector<RawEntry> before = RawEntries(Bytes(dir / "a.odt"));
    const std::vector<RawEntry> after = RawEntries(Bytes(dir / "out.odt"));
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i].name == "content.xml") {
            continue;
        }
        // Skips the local header by its own name and extra lengths and leaves only the compressed
        // bytes, because the headers themselves are expected to differ here.
        auto data = [](const RawEntry& entry) {
            return entry.local.substr(30 + Le(entry.local, 26, 2) + Le(entry.local, 28, 2));
        };
        // Takes the record by value, so blanking the two flag bytes leaves the stored one alone.
        // All other fields of the record still take part in the comparison.
        auto withoutFlags = [](std::string record) { return record.replace(8, 2, 2, '\0'); };
        EXPECT_EQ(data(after[i]), data(before[i])) << before[i].name;
        EXPECT_EQ(withoutFlags(after[i].central), withoutFlags(before[i].central))
            << before[i].name;
    }
}

// A workbook laid out as Excel writes one, with data descriptors: only a part near the end
// changes, and the unchanged beginning is most of the archive, which libzip then keeps as it is
// while it writes.
TEST(ZipPackageTest, WriteToWithOnlyALatePartChangedKeepsEveryOtherEntry) {
    TempDir dir;
    // Bytes that do not compress, so that the unchanged beginning is most of the archive.
    std::string printer;
    // A fixed recurrence that wraps at 32 bits, so every run gives the same bytes. The top byte of
    // x is used: x starts at 1 and gives 0x00, the next x is 0x41C67EA6 and gives 0x41.
    for (std::uint32_t x = 1; printer.size() < 4500; x = x * 1103515245 + 12345) {
        printer.push_back(static_cast<char>(x >> 24));
    }
    // The changed part, xl/workbook.xml, is the tenth of fourteen. The two printer parts of 4500
    // bytes stand before it and make up most of the file, and four small parts follow it that have
    // to move.
    std::vector<FixtureEntry> entries = {
        {"_rels/.rels", Repeated("<Relationship/>", 40)},
        {"[Content_Types].xml", Repeated("<Override/>", 130)},
        {"docProps/app.xml", Repeated("<Application/>", 20)},
        {"docProps/core.xml", Repeated("<dc:creator/>", 38)},
        {"xl/_rels/workbook.xml.rels", Repeated("<Relationship/>", 55)},
        {"xl/printerSettings/printerSettings1.bin", printer},
        {"xl/printerSettings/printerSettings2.bin", printer},
        {"xl/styles.xml", Repeated("<xf/>", 190)},
        {"xl/theme/theme1.xml", Repeated("<a:srgbClr val=\"1F497D\"/>", 280)},
        {"xl/workbook.xml", Repeated("<sheet name=\"Sheet 2\"/>", 22)},
        {"xl/worksheets/_rels/sheet1.xml.rels", Repeated("<Relationship/>", 40)},
        {"xl/worksheets/_rels/sheet2.xml.rels", Repeated("<Relationship/>", 40)},
        {"xl/worksheets/sheet1.xml", Repeated("<c r=\"A1\"/>", 80)},
        {"xl/worksheets/sheet2.xml", Repeated("<c r=\"B1\"/>", 80)},
    };
    WriteZip(dir / "book.xlsx", entries);
    // The file is read and converted completely before Put truncates it, so source and destination
    // may be the same path.
    Put(dir / "book.xlsx", WithDataDescriptors(Bytes(dir / "book.xlsx")));
    const std::string changed = Repeated("<sheet name=\"工程 2\"/>", 22);
    {
        // The inner scope closes the source package before the output is opened, so the checks
        // below depend on the written file alone.
        const ZipPackage package = Must(ZipPackage::Open(dir / "book.xlsx"));
        Must(package.WriteTo(dir / "out.xlsx", {{"xl/workbook.xml", changed}}));
    }
    const ZipPackage written = Must(ZipPackage::Open(dir / "out.xlsx"));
    for (const FixtureEntry& entry : entries) {
        EXPECT_EQ(Must(written.Read(entry.name)),
                  entry.name == "xl/workbook.xml" ? changed : entry.bytes)
            << entry.name;
    }
}

// The target is the very file the package was opened from. The new content must appear under the
// path, while the object opened earlier goes on giving the old bytes, so the old data must not be
// overwritten in place.
TEST(ZipPackageTest, WriteToItsOwnFileReplacesItWhileTheOpenPackageReadsTheOldOne) {
    TempDir dir;
    WriteZip(dir / "a.odt", OdfEntries());
    const ZipPackage package = Must(ZipPackage::Open(dir / "a.odt"));
    Must(package.WriteTo(dir / "a.odt", {{"styles.xml", "<new/>"}}));

    EXPECT_EQ(Must(Must(ZipPackage::Open(dir / "a.odt")).Read("styles.xml")), "<new/>");
    EXPECT_EQ(Must(package.Read("styles.xml")), OdfEntries()[4].bytes);
    // One directory entry means that the write left no temporary file beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(ZipPackageTest, WrittenFileKeepsTheTargetsPermissionsOrTakesTheSources) {
    TempDir dir;
    WriteZip(dir / "a.odt", OdfEntries());
    // The source is read-only, so a plain copy of its mode would give a new file its owner cannot
    // write.
    std::filesystem::permissions(dir / "a.odt", std::filesystem::perms(0444));
    Put(dir / "existing.odt", "old");
    std::filesystem::permissions(dir / "existing.odt", std::filesystem::perms(0640));
    const ZipPackage package = Must(ZipPackage::Open(dir / "a.odt"));

    // The first target does not exist yet and the second does, which are the two ways the mode is
    // chosen.
    for (const char* target : {"new.odt", "existing.odt"}) {
        Must(package.WriteTo(dir / target, {{"styles.xml", "<new/>"}}));
    }
    // Converted to int so that the mode compares with the octal literals below.
    auto mode = [&](const char* name) {
        return static_cast<int>(std::filesystem::status(dir / name).permissions());
    };
    // The source's 0444 with the owner's write bit added gives 0644.
    EXPECT_EQ(mode("new.odt"), 0644);  // writable by its owner, to be edited again
    // An existing target keeps its own mode, and the source's 0444 plays no part.
    EXPECT_EQ(mode("existing.odt"), 0640);
}

// Writes the file a case opens.
using Build = std::function<void(const std::filesystem::path&)>;

// Writes a valid archive, then lets the caller alter it in memory. The offsets in the raw entries
// were taken before the patch, so a patch must keep the length; it must also change the bytes, as
// the strings in the raw entries are only copies.
void WithPatch(const std::filesystem::path& path, const std::vector<FixtureEntry>& entries,
               const std::function<void(std::string&, const std::vector<RawEntry>&)>& patch) {
    WriteZip(path, entries);
    std::string bytes = Bytes(path);
    const std::vector<RawEntry> raw = RawEntries(bytes);
    patch(bytes, raw);
    Put(path, bytes);
}

// Each case builds one file, opens it under its limits and names the beginning of the expected
// cause. An empty limits field stands for the defaults of ZipLimits.
TEST(ZipPackageTest, OpenRefusesWhatIsNoIntactUnencryptedPackageWithinLimits) {
    struct Case {
        const char* what;
        Build build;
        ZipLimits limits;
        const char* cause;
    };
    const std::vector<FixtureEntry> odf = OdfEntries();
    // The fixture has six entries, one more than allowed here.
    ZipLimits fewEntries;
    fewEntries.maxEntries = 5;
    // Only content.xml, with 1850 bytes, is over 1000; the next largest entry has 560.
    ZipLimits smallEntries;
    smallEntries.maxEntryBytes = 1000;
    // No single entry reaches 2000 bytes, so only the sum of 3209 can be the reason for refusal.
    ZipLimits smallTotal;
    smallTotal.maxTotalBytes = 2000;
    std::string compound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    compound.resize(1536, '\0');
    // The two compound files differ only in the name added at the end, so that name alone must
    // decide between the two causes.
    std::string encryptedOoxml = compound;
    for (const char c : std::string("EncryptedPackage")) {
        encryptedOoxml.push_back(c);
        // A zero byte after every letter makes the name UTF-16 little-endian: "E" becomes 45 00,
        // and the sixteen letters take 32 bytes.
        encryptedOoxml.push_back('\0');
    }
    std::vector<Case> cases = {
        {"text", [](auto& p) { Put(p, "名前,値\n"); }, {}, package_texts::kZipNotPackage},
        {"empty file", [](auto& p) { Put(p, ""); }, {}, package_texts::kZipNotPackage},
        {"archive without entries",
         [](auto& p) { Put(p, std::string("PK\5\6", 4) + std::string(18, '\0')); },
         {},
         package_texts::kZipNotPackage},
        {"cut short",
         [&](auto& p) {
             // The first half still begins like a zip file but has lost the end record, so the
             // expected cause is damage and not "no package".
             WriteZip(p, odf);
             const std::string bytes = Bytes(p);
             Put(p, bytes.substr(0, bytes.size() / 2));
         },
         {},
         package_texts::kZipDamaged},
        {"local header names another entry",
         [&](auto& p) {
             WithPatch(p, odf, [](std::string& bytes, const std::vector<RawEntry>& raw) {
                 // The name starts 30 bytes into the local header. The central record still says
                 // "styles.xml", so the two headers contradict each other.
                 bytes[raw[4].localAt + 30] = 'x';  // "styles.xml" becomes "xtyles.xml"
             });
         },
         {},
         package_texts::kZipDamaged},
        {"encrypted Office document",
         [&](auto& p) { Put(p, encryptedOoxml); },
         {},
         package_texts::kZipOfficeEncrypted},
        {"Office 97-2003 file",
         [&](auto& p) { Put(p, compound); },
         {},
         package_texts::kZipCompoundFile},
        {"too many entries", [&](auto& p) { WriteZip(p, odf); }, fewEntries,
         package_texts::kZipTooManyEntries},
        {"2 MiB of zeros (ratio over 200)",
         [](auto& p) {
             // Deflate packs a run of zeros to roughly a thousandth of its size, far beyond the
             // ratio of 200 in the case's label.
             WriteZip(p, {{"content.xml", std::string(2 << 20, '\0')}});
         },
         {},
         package_texts::kZipTooLarge},
        {"entry over the limit", [&](auto& p) { WriteZip(p, odf); }, smallEntries,
         package_texts::kZipTooLarge},
        {"total over the limit", [&](auto& p) { WriteZip(p, odf); }, smallTotal,
         package_texts::kZipTooLarge},
        {"two entries of one name",
         [](auto& p) {
             // libzip refuses to add a second entry under a name already in use, so two names of
             // equal length are written and one is renamed afterwards.
             WithPatch(p, {{"a.xml", "1"}, {"b.xml", "2"}},
                       [](std::string& bytes, const std::vector<RawEntry>& raw) {
                           // Both headers are renamed, at 30 in the local and 46 in the central
                           // one. Changing just one would make this the case of contradicting
                           // headers above.
                           bytes[raw[1].localAt + 30] = 'a';
                           bytes[raw[1].centralAt + 46] = 'a';
                       });
         },
         {},
         package_texts::kZipDuplicateName},
    };
    // The second argument 1 asks about encrypting, not decrypting, since the test has to write
    // such an entry itself.
    if (zip_encryption_method_supported(ZIP_EM_AES_256, 1)) {
        cases.push_back({"AES-encrypted entry",
                         [&](auto& p) {
                             // Works on a copy, so the list shared by the other cases stays
                             // unencrypted. One encrypted entry among six must be enough for a
                             // refusal.
                             std::vector<FixtureEntry> entries = odf;
                             entries[1].encrypted = true;
                             WriteZip(p, entries);
                         },
                         {},
                         package_texts::kZipPasswordProtected});
    } else {
        std::cout << "libzip cannot write AES: the encrypted entry is not tried\n";
    }

    for (const Case& c : cases) {
        TempDir dir;
        c.build(dir / "a.docx");
        const Result<ZipPackage> opened = ZipPackage::Open(dir / "a.docx", c.limits);
        // Asserts, because without a failure there is no error to look into below.
        ASSERT_FALSE(opened.ok()) << c.what;
        EXPECT_EQ(opened.error().path(), dir / "a.docx") << c.what;
        EXPECT_TRUE(opened.error().cause().starts_with(c.cause))
            << c.what << ": " << opened.error().cause();
    }
}

// The name is judged when the package is opened, before anything is read from the entry.
TEST(ZipPackageTest, NamesThatLeadOutOfThePackageAreRefused) {
    struct Case {
        const char* name;
        bool refused;
    };
    // A ".." counts only as a whole segment between separators, so "a..b.xml", "..rels" and "..."
    // pass, while "word/.." is refused although it would not leave the package. Backslashes
    // separate as slashes do, except as the second byte of a Shift-JIS character.
    const Case cases[] = {
        {"../evil.xml", true}, {"word/../../evil.xml", true},
        {"word/..", true},     {"/etc/passwd", true},
        {"\\evil.xml", true},  {"C:/evil.xml", true},
        {"c:evil.xml", true},  {"word\\..\\..\\evil", true},
        {"..", true},          {"word/a..b.xml", false},
        {"..rels", false},     {"word/.../x", false},
        {"Pictures/", false},  {"\x95\x5c.xml", false},  // 表.xml: 0x5C is a trail byte
    };
    for (const Case& c : cases) {
        TempDir dir;
        // The name under test is the second entry, so looking at the first one alone would not be
        // enough.
        WriteZip(dir / "a.docx", {{"[Content_Types].xml", "<Types/>"}, {c.name, "x"}});
        const Result<ZipPackage> opened = ZipPackage::Open(dir / "a.docx");
        EXPECT_EQ(!opened.ok(), c.refused) << c.name;
        if (!opened.ok()) {
            // Compares the whole cause, not just its beginning: the text, a colon with a space,
            // and the name exactly as stored.
            EXPECT_EQ(opened.error().cause(),
                      std::string(package_texts::kZipUnsafeName) + ": " + c.name);
        }
    }
}

// These packages must open, since their headers agree with each other. The contradiction lies
// between the headers and the data and shows only when the entry is read.
TEST(ZipPackageTest, ReadRefusesAnEntryWhoseBytesDoNotMatchItsHeaders) {
    struct Case {
        const char* what;
        bool stored;  // so that a changed byte fails nothing but the CRC
        std::function<void(std::string&, const RawEntry&)> patch;
        const char* cause;
    };
    // Sizes and CRC sit at the same offsets in both headers, 14 and 16 bytes in.
    auto inBoth = [](std::string& bytes, const RawEntry& entry, std::size_t field,
                     std::uint32_t value) {
        // The field counts from the CRC: 0 is the CRC, 4 the compressed size and 8 the
        // uncompressed size. With 8 the writes go to 22 in the local header and 24 in the central
        // record, and both get the same value so that they still match.
        PutLe(bytes, entry.localAt + 14 + field, value, 4);
        PutLe(bytes, entry.centralAt + 16 + field, value, 4);
    };
    const Case cases[] = {
        {"a stored byte changed", true,
         [](std::string& bytes, const RawEntry& entry) {
             // The data begins after the 30 fixed bytes, the name and the extra fields of the
             // local header.
             const std::size_t data = entry.localAt + 30 + Le(bytes, entry.localAt + 26, 2) +
                                      Le(bytes, entry.localAt + 28, 2);
             // Flips the lowest bit of the eleventh data byte. In a stored entry the length stays
             // right and nothing has to be inflated.
             bytes[data + 10] ^= 1;
         },
         package_texts::kZipDamaged},
        {"size declared smaller", false,
         [&](std::string& bytes, const RawEntry& entry) { inBoth(bytes, entry, 8, 100); },
         package_texts::kZipTooLarge},
        {"size declared larger", false,
         [&](std::string& bytes, const RawEntry& entry) { inBoth(bytes, entry, 8, 100000); },
         package_texts::kZipDamaged},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // The text is really 3100 bytes, 100 times 31. A declared 100 is passed while reading,
        // which counts as too large, and a declared 100000 is never reached, which counts as
        // damage.
        const std::string text = Repeated("<w:t>$#$#工程番号$#$#</w:t>", 100);
        WithPatch(
            dir / "a.docx", {{"word/document.xml", text, c.stored}},
            [&](std::string& bytes, const std::vector<RawEntry>& raw) { c.patch(bytes, raw[0]); });
        const ZipPackage package = Must(ZipPackage::Open(dir / "a.docx"));
        const Result<std::string> read = package.Read("word/document.xml");
        ASSERT_FALSE(read.ok()) << c.what;
        EXPECT_TRUE(read.error().cause().starts_with(c.cause))
            << c.what << ": " << read.error().cause();
    }
}

// Everything in the folder, file by file, to see that a failed write left it as it was.
std::map<std::string, std::optional<std::string>> Snapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::optional<std::string>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Keys are relative paths. A folder maps to nullopt and so differs from an empty file, and
        // anything added, removed or rewritten makes two snapshots unequal.
        files[entry.path().lexically_relative(folder).string()] =
            entry.is_regular_file() ? std::optional(Bytes(entry.path())) : std::nullopt;
    }
    return files;
}

// The first two cases fail on the file system, the last two on the request itself. In all of them
// the whole output folder must look the same before and after.
TEST(ZipPackageTest, FailedWriteLeavesTheTargetAsItWasAndNoTemporary) {
    struct Case {
        const char* what;
        std::string target;  // under the output folder
        std::map<std::string, std::string> changed;
        // Null where the failure comes from the file system; then only the error's path is
        // checked.
        const char* cause;
    };
    const Case cases[] = {
        {"parent is a regular file", "file/a.odt", {{"content.xml", "<x/>"}}, nullptr},
        {"target is a folder", "folder", {{"content.xml", "<x/>"}}, nullptr},
        {"no such entry", "a.odt", {{"word/document.xml", "<x/>"}}, package_texts::kZipNoSuchEntry},
        {"mimetype", "a.odt", {{"mimetype", "text/plain"}}, package_texts::kZipMimetypeFixed},
    };
    for (const Case& c : cases) {
        TempDir dir;
        WriteZip(dir / "source.odt", OdfEntries());
        const ZipPackage package = Must(ZipPackage::Open(dir / "source.odt"));
        const std::filesystem::path output = dir / "output";
        // Also creates the output folder itself. The source package lies outside it and so is not
        // part of the snapshot.
        std::filesystem::create_directories(output / "folder");
        Put(output / "folder" / "inside", "kept");
        Put(output / "file", "a file, not a folder");
        Put(output / "a.odt", "the old target");
        // Taken after the last Put and right before the write, so any difference found later comes
        // from WriteTo.
        const auto before = Snapshot(output);

        const Result<void> written = package.WriteTo(output / c.target, c.changed);
        ASSERT_FALSE(written.ok()) << c.what;
        if (c.cause != nullptr) {
            EXPECT_TRUE(written.error().cause().starts_with(c.cause)) << c.what;
        } else {
            // The path reported is the target's, not the source package's.
            EXPECT_EQ(written.error().path(), output / c.target) << c.what;
        }
        // Covers the old target, the file inside the folder and any temporary left behind, which
        // would show up as an extra key.
        EXPECT_EQ(Snapshot(output), before) << c.what;
    }
}

}  // namespace
}  // namespace trovane
