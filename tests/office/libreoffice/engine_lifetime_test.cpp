/*
 * Checks that an engine's process group, profile folder and pipe files vanish with it, whether it
 * is told to quit or its program is killed. The first test runs two engines in this process and
 * quits one. The second spawns a helper program, reads group, profile and pipes from the one line
 * it prints, kills it, and polls until these are gone or time runs out.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

#include "office_test_support.h"

extern char** environ;

namespace trovane::testing {
namespace {

namespace stdfs = std::filesystem;
using libreoffice::LibreOfficeEngine;

// True while at least one process of the group exists. The group must be above 0, as kill with 0
// addresses the caller's own group.
bool GroupRuns(pid_t group) {
    return ::kill(-group, 0) == 0;
}

// Does not follow links, so a dangling link still counts as left behind, and a missing path gives
// false without an exception.
bool Exists(const stdfs::path& path) {
    std::error_code error;
    return stdfs::exists(stdfs::symlink_status(path, error));
}

TEST(EngineLifetimeTest, EachEngineHasItsOwnProfileAndPipeAndLeavesNothingBehind) {
    LibreOfficeEngine first(TestOptions());
    LibreOfficeEngine second(TestOptions());
    EXPECT_NE(first.ProfileFolder(), second.ProfileFolder());
    EXPECT_NE(first.PipeFiles(), second.PipeFiles());
    EXPECT_NE(first.ProcessGroup(), second.ProcessGroup());

    const pid_t group = first.ProcessGroup();
    const stdfs::path profile = first.ProfileFolder();
    const std::vector<stdfs::path> pipes = first.PipeFiles();
    EXPECT_TRUE(GroupRuns(group));
    EXPECT_TRUE(Exists(profile / "user"));
    // Both pipes of a running soffice: the one we connect through, and its own one.
    EXPECT_TRUE(Exists(pipes.at(0)) && Exists(pipes.at(1))) << pipes.at(0) << " " << pipes.at(1);
    // 10u << 20 is 10485760 bytes, or 10 MiB, a low bound which shows that a real process was
    // measured.
    EXPECT_GT(first.PeakResidentBytes(), 10u << 20);

    first.QuitApplication();
    EXPECT_FALSE(GroupRuns(group));
    EXPECT_FALSE(Exists(profile));
    for (const stdfs::path& pipe : pipes) {
        EXPECT_FALSE(Exists(pipe)) << pipe;
    }
    // Quitting the first engine must not touch the second.
    EXPECT_TRUE(GroupRuns(second.ProcessGroup()));
}

// Killed, this program cannot end its engine itself: the guard process does.
TEST(EngineLifetimeTest, WhenTheProgramIsKilledItsLibreOfficeEndsAndLeavesNothingBehind) {
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The helper's standard output becomes the write end of the pipe.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char program[] = TROVANE_ENGINE_HOLDER;
    char* argv[] = {program, nullptr};
    pid_t holder = 0;
    ASSERT_EQ(::posix_spawn(&holder, program, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);

    std::string line;
    char c = 0;
    // Ends at the newline, or at end of file if the helper dies early. The latter works only
    // because this process has closed its own copy of the write end.
    while (::read(out[0], &c, 1) == 1 && c != '\n') {
        line.push_back(c);
    }
    ::close(out[0]);
    std::istringstream words(line);
    pid_t group = 0;
    std::string profile;
    // Words are split at blanks, so the printed paths must not contain any.
    words >> group >> profile;
    std::vector<stdfs::path> leftovers = {profile};
    for (std::string pipe; words >> pipe;) {
        leftovers.push_back(pipe);
    }
    ASSERT_GT(group, 0) << line;
    ASSERT_TRUE(GroupRuns(group));

    ASSERT_EQ(::kill(holder, SIGKILL), 0);
    ASSERT_EQ(::waitpid(holder, nullptr, 0), holder);
    auto anythingLeft = [&] {
        bool left = GroupRuns(group);
        for (const stdfs::path& path : leftovers) {
            left = left || Exists(path);
        }
        return left;
    };
    // The cleanup is done by another process after the helper's death, so it is polled for up to
    // 20 seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (anythingLeft() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Checked one by one, so that a failure names what was left.
    EXPECT_FALSE(GroupRuns(group));
    for (const stdfs::path& path : leftovers) {
        EXPECT_FALSE(Exists(path)) << path;
    }
}

}  // namespace
}  // namespace trovane::testing
