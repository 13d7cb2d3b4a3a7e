#include "office/libreoffice/soffice_lookup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/temp_dir.h"

namespace trovane::libreoffice {
namespace {

namespace stdfs = std::filesystem;

class SofficeLookupTest : public ::testing::Test {
  protected:
    // The stream creates the file without execute permission, so the mode has to be set
    // afterwards; 0644 gives a program that exists but cannot be run.
    stdfs::path Program(const std::string& folder, mode_t mode = 0755) {
        stdfs::create_directories(dir / folder);
        const stdfs::path path = dir / folder / "soffice";
        std::ofstream(path) << "#!/bin/sh\n";
        ::chmod(path.c_str(), mode);
        return path;
    }

    testing::TempDir dir;
};

TEST_F(SofficeLookupTest, AnOverrideIsTheOnlyPlaceTried) {
    const stdfs::path program = Program("own");
    // A runnable program on PATH shows that the override wins, and below that a missing override
    // does not fall back to it.
    Program("onpath");
    const std::string path = (dir / "onpath").string();

    SofficeLookup found = FindSoffice(program.c_str(), path.c_str());
    EXPECT_EQ(found.found, program);
    EXPECT_EQ(found.tried, std::vector<std::string>{program.string()});

    const std::string missing = (dir / "none" / "soffice").string();
    SofficeLookup notFound = FindSoffice(missing.c_str(), path.c_str());
    EXPECT_FALSE(notFound.found);
    EXPECT_EQ(notFound.tried, std::vector<std::string>{missing});
}

TEST_F(SofficeLookupTest, PathIsSearchedInOrderSkippingWhatCannotBeRun) {
    Program("plain", 0644);
    const stdfs::path second = Program("second");
    // The empty and the relative entries must not appear among the tried paths, while "plain",
    // which cannot be run, and "nothing", which does not exist, must.
    const std::string path = std::string("::relative:") + (dir / "plain").string() + ":" +
                             (dir / "nothing").string() + ":" + second.parent_path().string();

    // An empty override counts as none, so PATH is searched.
    SofficeLookup found = FindSoffice("", path.c_str());
    EXPECT_EQ(found.found, second);
    EXPECT_EQ(found.tried,
              (std::vector<std::string>{(dir / "plain" / "soffice").string(),
                                        (dir / "nothing" / "soffice").string(), second.string()}));
}

TEST_F(SofficeLookupTest, WithoutOneOnPathTheUsualFoldersAreTried) {
    const std::string path = (dir / "nothing").string();
    SofficeLookup lookup = FindSoffice(nullptr, path.c_str());
    // Entry 0 is the candidate from PATH, and the usual folders follow. Whether one was found is
    // not checked, as that depends on the machine.
    ASSERT_GE(lookup.tried.size(), 2u);
    EXPECT_EQ(lookup.tried[1], "/usr/lib/libreoffice/program/soffice");
}

}  // namespace
}  // namespace trovane::libreoffice
