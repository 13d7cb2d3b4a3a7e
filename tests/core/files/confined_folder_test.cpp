/*
 * Tests writes through a ConfinedFolder, which is opened on one directory and takes targets as
 * text relative to it, plus a separate path for its errors to report. The fixture makes that
 * directory, a neighbour outside it and a small source file, so each test starts with an open
 * folder. Outcomes are judged from the disk, by Tree and ReadText, as well as from the returned
 * FsResult.
 */
#include "core/files/confined_folder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "support/file_tree.h"
#include "support/temp_dir.h"

namespace trovane::fs {
namespace {

namespace stdfs = std::filesystem;

using testing::ReadText;
using testing::Tree;
using testing::WriteText;

class ConfinedFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        stdfs::create_directory(out);
        stdfs::create_directory(dir / "elsewhere");
        WriteText(dir / "source", "new");
        ASSERT_TRUE(folder.Open(out).ok());
    }

    // The order matters: out is built from dir, and destruction runs backwards, so folder goes
    // before the temporary directory it was opened in.
    testing::TempDir dir;
    stdfs::path out = dir / "out";
    ConfinedFolder folder;
};

TEST_F(ConfinedFolderTest, CopiesAndFoldersLandBelowTheFolder) {
    // A folder already there is a success too; created tells the two apart. Leading slashes count
    // from the confined folder, so "/sub" and "sub" are one place and "/" is out itself.
    bool created = false;
    ASSERT_TRUE(folder.CreateFolder("/sub", out / "sub", &created).ok());
    EXPECT_TRUE(created);
    ASSERT_TRUE(folder.CreateFolder("sub", out / "sub", &created).ok());
    EXPECT_FALSE(created);
    EXPECT_TRUE(folder.CreateFolder("/", out, &created).ok());
    WriteText(out / "sub" / "a.txt", "an older, longer copy that must be replaced whole");
    ASSERT_TRUE(folder.CopyFile(dir / "source", "//sub//a.txt", out / "sub" / "a.txt").ok());
    EXPECT_EQ(ReadText(out / "sub" / "a.txt"), "new");
    EXPECT_EQ(Tree(out), (std::set<std::string>{"sub", "sub/a.txt"}));
}

// The copy goes through a temporary beside the target, whose name is longer: a target name at the
// system's limit still takes the copy, and nothing else is left.
TEST_F(ConfinedFolderTest, ACopyReplacesAlsoATargetWithTheLongestName) {
    // The character takes three bytes in UTF-8, so the loop ends at 85 of them, exactly 255 bytes;
    // the "x" added below makes 256.
    std::string name;
    while (name.size() + 3 <= 255) {
        name.append("名");
    }
    WriteText(out / name, "old");
    EXPECT_TRUE(folder.CheckTarget(name, out / name).ok());
    EXPECT_EQ(folder.CheckTarget(name + "x", out / name).error().code(), ENAMETOOLONG);
    EXPECT_EQ(folder.CheckTarget("none/a", out / name).error().code(), ENOENT);

    ASSERT_TRUE(folder.CopyFile(dir / "source", name, out / name).ok());

    EXPECT_EQ(ReadText(out / name), "new");
    EXPECT_EQ(Tree(out), (std::set<std::string>{name}));
}

// Whatever a link below the folder leads to, no write goes through it; a link at a file's place
// is itself replaced.
TEST_F(ConfinedFolderTest, NoWriteFollowsALinkOrLeavesTheFolder) {
    stdfs::create_directory(out / "inner");
    stdfs::create_directory_symlink(dir / "elsewhere", out / "away");
    stdfs::create_directory_symlink(out / "inner", out / "near");
    struct Case {
        const char* what;
        std::function<FsResult()> call;
        int error;
    };
    // ELOOP answers a link met as a folder, even "near", which leads back inside. EXDEV answers
    // "..", even in "inner/..", which would resolve to the folder itself.
    const Case cases[] = {
        {"copy through a link", [&] { return folder.CopyFile(dir / "source", "away/a", out); },
         ELOOP},
        {"copy through a link that stays inside",
         [&] { return folder.CopyFile(dir / "source", "near/a", out); }, ELOOP},
        {"folder through a link", [&] { return folder.CreateFolder("away/sub", out); }, ELOOP},
        {"folder where a link is", [&] { return folder.CreateFolder("away", out); }, ELOOP},
        {"copy through ..", [&] { return folder.CopyFile(dir / "source", "inner/../../a", out); },
         EXDEV},
        {"folder named ..", [&] { return folder.CreateFolder("inner/..", out); }, EXDEV},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FsResult result = c.call();
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().code(), c.error);
        // The error names the path passed as the last argument, not the relative name that was
        // refused.
        EXPECT_EQ(result.error().path(), out);
    }
    EXPECT_TRUE(stdfs::is_empty(dir / "elsewhere"));
    EXPECT_TRUE(stdfs::is_empty(out / "inner"));

    WriteText(dir / "elsewhere" / "kept", "kept");
    stdfs::create_symlink(dir / "elsewhere" / "kept", out / "file-link");
    ASSERT_TRUE(folder.CopyFile(dir / "source", "file-link", out / "file-link").ok());
    EXPECT_FALSE(stdfs::is_symlink(out / "file-link"));
    EXPECT_EQ(ReadText(out / "file-link"), "new");
    EXPECT_EQ(ReadText(dir / "elsewhere" / "kept"), "kept");
}

// A process killed while it copies (here by the file size limit, whose signal ends it as a kill
// would, without a chance to clean up) leaves no temporary behind: its guard removes it.
TEST_F(ConfinedFolderTest, AProcessKilledWhileItCopiesLeavesNoTemporary) {
    // Four times the 64 KiB limit set below, and written before the fork, so the limit strikes the
    // child's copy and not this preparation.
    WriteText(dir / "big", std::string(256 * 1024, 'x'));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // SIGXFSZ dumps core by default; a zero limit prevents the core file.
        const struct rlimit noCore = {0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        const struct rlimit small = {64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &small);
        // Should the copy return after all, _exit ends the child without the destructors and exit
        // handlers inherited from the test process, and the WIFSIGNALED check fails.
        ConfinedFolder own;
        if (own.Open(out).ok()) {
            static_cast<void>(own.CopyFile(dir / "big", "big", out / "big"));  // it dies in here
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);

    // The temporary may outlast the child briefly, so waitpid is not enough. The loop polls every
    // 10 ms and gives up after ten seconds, when the Tree check shows what was left.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!stdfs::is_empty(out) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(Tree(out), std::set<std::string>{});
}

}  // namespace
}  // namespace trovane::fs
