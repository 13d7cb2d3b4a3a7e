/*
 * Tests the plain file operations CopyFile, CreateFolder, IsFolder and ListFolder on a temporary
 * directory. Successful calls are checked by their effect on the disk. Failing calls run through
 * one table, which checks the path, the errno value and the message text that the error carries.
 */
#include "core/files/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>

#include "support/file_tree.h"
#include "support/temp_dir.h"

namespace trovane::fs {
namespace {

namespace stdfs = std::filesystem;

using testing::ReadText;
using testing::WriteText;

TEST(FileSystemTest, CopyKeepsTimeAndPermissionsAndIsWritableByItsOwner) {
    testing::TempDir dir;
    stdfs::path source = dir / "template.xls";
    stdfs::path target = dir / "copy.xls";
    WriteText(source, "template bytes");
    // Longer than the source, so bytes left from the old target would show in the comparison
    // below.
    WriteText(target, "an older, longer copy that must be replaced whole");
    // Three days back, so a target that merely got the time of the copy cannot match by chance.
    stdfs::last_write_time(source, stdfs::file_time_type::clock::now() - std::chrono::hours(72));
    stdfs::permissions(
        source, stdfs::perms::owner_read | stdfs::perms::group_read | stdfs::perms::others_read);

    ASSERT_TRUE(CopyFile(source, target).ok());

    EXPECT_EQ(ReadText(target), "template bytes");
    EXPECT_EQ(stdfs::last_write_time(target), stdfs::last_write_time(source));
    // The read-only source (0444) gives a target of 0644: the owner's write bit is added, the
    // other bits are taken over.
    EXPECT_EQ(stdfs::status(target).permissions(),
              stdfs::perms::owner_read | stdfs::perms::owner_write | stdfs::perms::group_read |
                  stdfs::perms::others_read);
}

TEST(FileSystemTest, HarmlessCasesSucceed) {
    testing::TempDir dir;
    stdfs::create_directory(dir / "there");
    // Starts at the opposite of the expected answer, so the false below must come from
    // CreateFolder itself; the second call then has to turn it back to true.
    bool created = true;
    EXPECT_TRUE(CreateFolder(dir / "there", &created).ok());
    EXPECT_FALSE(created);
    EXPECT_TRUE(CreateFolder(dir / "new", &created).ok());
    EXPECT_TRUE(created);
    EXPECT_TRUE(IsFolder(dir / "new"));
}

// Every failure names the path it failed on and keeps the system's reason. Writes are made to
// fail through a parent that is a regular file, which stops root as well.
TEST(FileSystemTest, FailuresNameThePathAndTheReason) {
    testing::TempDir dir;
    WriteText(dir / "file", "x");
    stdfs::create_directory(dir / "folder");
    WriteText(dir / "folder" / "inside", "x");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);

    struct Case {
        const char* what;
        std::function<FsResult()> call;
        stdfs::path failedPath;
        int error;
    };
    // A failed copy names the side at fault: the target when its parent is a file, the source when
    // it is missing, a folder or a pipe. The pipe must be refused without waiting, since opening
    // one for reading normally blocks until a writer comes.
    const Case cases[] = {
        {"folder below a file", [&] { return CreateFolder(dir / "file" / "sub"); },
         dir / "file" / "sub", ENOTDIR},
        {"folder where a file is", [&] { return CreateFolder(dir / "file"); }, dir / "file",
         EEXIST},
        {"copy below a file", [&] { return CopyFile(dir / "file", dir / "file" / "copy"); },
         dir / "file" / "copy", ENOTDIR},
        {"copy of nothing", [&] { return CopyFile(dir / "missing", dir / "copy"); },
         dir / "missing", ENOENT},
        {"copy of a folder", [&] { return CopyFile(dir / "folder", dir / "copy"); }, dir / "folder",
         EISDIR},
        {"copy of a named pipe", [&] { return CopyFile(dir / "pipe", dir / "copy"); }, dir / "pipe",
         ENOTSUP},
        {"listing a file",
         [&] {
             // ListFolder returns names instead of an FsResult, so its error is passed on in one
             // to fit the table.
             const Result<std::vector<std::string>> names = ListFolder(dir / "file");
             return names ? FsResult() : FsResult(names.error());
         },
         dir / "file", ENOTDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FsResult result = c.call();
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().path(), c.failedPath);
        EXPECT_EQ(result.error().code(), c.error);
        // The message is the path, a colon and a space, then the system's text for the code.
        EXPECT_EQ(result.error().Text(), c.failedPath.string() + ": " + std::strerror(c.error));
    }
    EXPECT_TRUE(stdfs::exists(dir / "folder" / "inside"));
    // Three cases above aim at this name, and none may leave even an empty file there.
    EXPECT_FALSE(stdfs::exists(dir / "copy"));
}

}  // namespace
}  // namespace trovane::fs
