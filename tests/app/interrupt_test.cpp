// Ctrl+C reaching the real program while it writes progress lines into a pipe that nobody reads:
// the pipe's capacity holds the program back, so it is still early in the run when the signal
// comes, without any timing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "core/files/file_io.h"
#include "support/results.h"
#include "support/sjis.h"
#include "support/temp_dir.h"
#include "texts.h"

extern char** environ;

namespace trovane {
namespace {

using testing::Must;

using testing::Sjis;
using testing::TempDir;
namespace stdfs = std::filesystem;

constexpr int kFiles = 1500;
constexpr std::size_t kNameLength = 150;

// Reads into text until the first entry's line has arrived whole (or the pipe closes); false when
// reading fails. Lines on the walk of the template may come before it.
bool ReadFirstEntryLine(int fd, std::string& text) {
    char buffer[4096];
    const auto complete = [&] {
        const std::size_t entry = text.find("[1/1] ");
        return entry != std::string::npos && text.find('\n', entry) != std::string::npos;
    };
    while (!complete()) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            return got == 0;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

bool ReadToEnd(int fd, std::string& text) {
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) {
            return true;
        }
        if (got < 0 && errno != EINTR) {
            return false;
        }
        if (got > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        }
    }
}

TEST(InterruptTest, CtrlCStopsTheRunBetweenEntries) {
    TempDir dir;
    stdfs::create_directory(dir / "template");
    for (int i = 0; i < kFiles; ++i) {
        std::string name = std::to_string(10000 + i);
        name.append(kNameLength - name.size() - 4, 'x').append(".txt");
        Must(WriteFileAtomically(dir / "template" / name, "x"));
    }
    stdfs::create_directory(dir / "output");
    Must(WriteFileAtomically(dir / "table.csv", Sjis("番号,番号[置換]\r\n1,$#$#番号$#$#\r\n")));

    int pipeFds[2];
    ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
    ::fcntl(pipeFds[0], F_SETPIPE_SZ, 65536);
    const int capacity = ::fcntl(pipeFds[0], F_GETPIPE_SZ);
    ASSERT_GT(capacity, 0);
    // "[1/1] name\n" for every file: the run must fill the pipe several times over.
    ASSERT_GT(static_cast<long>(kFiles * (kNameLength + 7)), 3L * capacity + 4096);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    const std::string stdoutPath = (dir / "stdout.txt").string();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child must see SIGINT whatever the test runner blocks or ignores.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t interrupt;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &interrupt);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<std::string> args = {TROVANE_EXECUTABLE, "batch", (dir / "table.csv").string(),
                                     (dir / "template").string(), (dir / "output").string()};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned =
        ::posix_spawn(&child, TROVANE_EXECUTABLE, &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        FAIL() << TROVANE_EXECUTABLE << ": " << std::strerror(spawned);
    }

    // The watch is installed before the first entry, so its line means Ctrl+C is caught.
    std::string progress;
    const bool firstLine = ReadFirstEntryLine(pipeFds[0], progress);
    ::kill(child, SIGINT);
    const bool drained = ReadToEnd(pipeFds[0], progress);
    ::close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(firstLine);
    ASSERT_TRUE(drained);

    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string summary = Must(ReadWholeFile(stdoutPath));
    EXPECT_NE(summary.find(texts::kSummaryCancelled), std::string::npos) << summary;

    int copied = 0;
    for ([[maybe_unused]] const auto& entry : stdfs::directory_iterator(dir / "output")) {
        ++copied;
    }
    EXPECT_GT(copied, 0);
    EXPECT_LT(copied, kFiles);
    // Every entry written was reported, and nothing after the stop was.
    int lines = 0;
    for (std::size_t pos = 0; (pos = progress.find("[1/1] ", pos)) != std::string::npos; ++pos) {
        ++lines;
    }
    EXPECT_EQ(lines, copied);
}

}  // namespace
}  // namespace trovane
