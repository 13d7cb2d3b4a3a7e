/*
 * Tests WriteFileAtomically and ReadWholeFile against real files in a temporary directory. Most
 * tests write a file, replace it and read it back, then look at what a replacement must not
 * disturb: permissions, links and neighbouring entries. The failure tests check that the error
 * names the requested path and that the directory holds what it held before.
 */
#include "core/files/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <fstream>

#include "core/error/error.h"
#include "support/results.h"
#include "support/temp_dir.h"
#include "texts.h"

namespace trovane {
namespace {

namespace fs = std::filesystem;
using testing::Must;
using testing::TempDir;

// Counts the direct entries, not those of subfolders; a default-constructed directory_iterator is
// the end. A leftover temporary raises the count by one.
std::size_t CountEntries(const fs::path& dir) {
    return std::distance(fs::directory_iterator(dir), fs::directory_iterator());
}

TEST(FileIoTest, WritesAndReadsBackBinaryBytes) {
    TempDir dir;
    // The explicit length keeps the zero byte: built from the literal alone, the string would stop
    // after "a".
    const std::string bytes("a\0b\r\n\xFF", 6);
    Must(WriteFileAtomically(dir / "f.bin", bytes));
    EXPECT_EQ(Must(ReadWholeFile(dir / "f.bin")), bytes);
    // Empty content is valid both ways: it replaces the six bytes, and reading it gives an empty
    // string, not a failure.
    Must(WriteFileAtomically(dir / "f.bin", ""));
    EXPECT_EQ(Must(ReadWholeFile(dir / "f.bin")), "");
    EXPECT_EQ(CountEntries(dir.path()), 1u);  // no temporary file is left behind
}

TEST(FileIoTest, ReplacingKeepsThePermissionsOfTheOldFile) {
    TempDir dir;
    const fs::path file = dir / "f.txt";
    Must(WriteFileAtomically(file, "old"));
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    Must(WriteFileAtomically(file, "new"));
    struct stat info;
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits of st_mode and keeps the permission, set-id and sticky
    // bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(Must(ReadWholeFile(file)), "new");
}

TEST(FileIoTest, ReplacingThroughALinkReplacesTheFileItLeadsTo) {
    TempDir dir;
    Must(WriteFileAtomically(dir / "real.txt", "old"));
    fs::create_symlink(dir / "real.txt", dir / "link.txt");
    Must(WriteFileAtomically(dir / "link.txt", "new"));
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    EXPECT_EQ(Must(ReadWholeFile(dir / "real.txt")), "new");
}

TEST(FileIoTest, FailuresNameTheFileAndLeaveEverythingAsItWas) {
    TempDir dir;
    Must(WriteFileAtomically(dir / "plain", "content"));
    // A regular file stands where the parent folder should be, so no temporary can be created
    // beside the target either.
    const fs::path underFile = dir / "plain" / "out.csv";
    const Result<void> underPlain = WriteFileAtomically(underFile, "x");
    ASSERT_FALSE(underPlain.ok()) << "writing under a regular file succeeded";
    EXPECT_EQ(underPlain.error().path(), underFile);
    EXPECT_NE(underPlain.error().Text().find(underFile.string()), std::string::npos);
    // A folder in the target's place cannot be replaced: it stays, and no temporary is left.
    fs::create_directory(dir / "folder");
    EXPECT_FALSE(WriteFileAtomically(dir / "folder", "x").ok());
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    // The two entries are "plain" and "folder".
    EXPECT_EQ(CountEntries(dir.path()), 2u);
    EXPECT_EQ(Must(ReadWholeFile(dir / "plain")), "content");

    EXPECT_FALSE(ReadWholeFile(dir / "missing").ok());
    EXPECT_FALSE(ReadWholeFile(dir / "folder").ok());
}

// A named pipe would block the reader for ever, and a device that never ends would fill the
// memory: both are refused at once.
TEST(FileIoTest, OnlyARegularFileIsRead) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe.csv").c_str(), 0600), 0);
    // A link is judged by what it leads to: the name and the link itself look harmless, but the
    // device behind it has no end.
    fs::create_symlink("/dev/zero", dir / "zero.csv");
    for (const char* name : {"pipe.csv", "zero.csv"}) {
        SCOPED_TRACE(name);
        const Result<std::string> read = ReadWholeFile(dir / name);
        ASSERT_FALSE(read.ok()) << "read";
        EXPECT_EQ(read.error().path(), dir / name);
        EXPECT_EQ(read.error().cause(), texts::kNotRegularFile);
    }
}

}  // namespace
}  // namespace trovane
