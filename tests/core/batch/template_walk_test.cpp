/*
 * Runs CollectTemplateEntries() over folder trees built on disk and compares the whole list with
 * the expected one. Walk() starts each time from an empty list, while the missing-folder test
 * calls the function directly to watch an entry that was there before. Problems are gathered
 * beside the list and need not end the walk, so the tests look at both.
 */
#include "core/batch/template_walk.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"
#include "texts.h"

namespace trovane {
namespace {

namespace stdfs = std::filesystem;

// The stream is a temporary, so the file is written and closed before the next statement runs.
void Touch(const stdfs::path& path) {
    std::ofstream(path) << "x";
}

std::vector<TemplateEntry> Walk(const std::string& folder, std::vector<BatchProblem>& problems,
                                int expectedResult = 1) {
    std::vector<TemplateEntry> list;
    // A wrong result is recorded without stopping, so the caller still gets the list to compare.
    // The walk returns 1 even when it met problems, as with the links below.
    EXPECT_EQ(CollectTemplateEntries(folder, list, problems), expectedResult);
    return list;
}

TEST(TemplateWalkTest, ListsEachFolderBeforeItsContentsInByteOrder) {
    testing::TempDir dir;
    const std::string root = dir.path().string() + "/tpl";
    stdfs::create_directories(root + "/b_folder/inner");
    stdfs::create_directory(root + "/empty");
    Touch(root + "/b_folder/z.xls");
    Touch(root + "/b_folder/inner/deep.doc");
    Touch(root + "/a.doc");
    Touch(root + "/.hidden");
    Touch(root + "/工程.txt");

    std::vector<BatchProblem> problems;
    std::vector<TemplateEntry> list = Walk(root, problems);

    // Names compare by their bytes: '.' is 0x2E, 'a' is 0x61 and 工 begins with 0xE5 in UTF-8, so
    // the hidden file leads and the Japanese name comes last.
    const std::vector<TemplateEntry> expected = {
        {root + "/.hidden", false},
        {root + "/a.doc", false},
        {root + "/b_folder", true},
        {root + "/b_folder/inner", true},
        {root + "/b_folder/inner/deep.doc", false},
        {root + "/b_folder/z.xls", false},
        {root + "/empty", true},
        {root + "/工程.txt", false},
    };
    EXPECT_EQ(list, expected);
    EXPECT_TRUE(problems.empty());
}

TEST(TemplateWalkTest, AFolderGivenWithASeparatorGivesDoubledSeparatorsAtTheTopOnly) {
    testing::TempDir dir;
    const std::string root = dir.path().string() + "/tpl/";
    stdfs::create_directories(root + "sub");
    Touch(root + "sub/b.xls");

    std::vector<BatchProblem> problems;
    // root already ends in a separator and the walk adds its own. The TargetPath tests cut entries
    // of this very form, such as /tpl//sub/b.xls.
    const std::vector<TemplateEntry> expected = {
        {root + "/sub", true},
        {root + "/sub/b.xls", false},
    };
    EXPECT_EQ(Walk(root, problems), expected);
}

TEST(TemplateWalkTest, EmptyAndMissingFolders) {
    testing::TempDir dir;
    std::vector<BatchProblem> problems;
    EXPECT_TRUE(Walk(dir.path().string(), problems).empty());
    EXPECT_TRUE(problems.empty());

    // Nothing already in the list is touched; the failure is reported, not hidden.
    std::vector<TemplateEntry> list = {{"kept", false}};
    const std::string missing = dir.path().string() + "/missing";
    // A folder that cannot be listed gives 0, whereas the empty one above gives 1 and no problem.
    EXPECT_EQ(CollectTemplateEntries(missing, list, problems), 0);
    EXPECT_EQ(list, (std::vector<TemplateEntry>{{"kept", false}}));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].path, missing);
    EXPECT_NE(problems[0].cause.find(texts::kWalkCannotList), std::string::npos);
}

TEST(TemplateWalkTest, LinksAreFollowedExceptBackIntoTheCurrentPath) {
    testing::TempDir dir;
    const std::string root = dir.path().string() + "/tpl";
    const std::string shared = dir.path().string() + "/shared";
    stdfs::create_directories(root + "/sub");
    stdfs::create_directory(shared);
    Touch(shared + "/common.doc");
    stdfs::create_directory_symlink(shared, root + "/linked");
    // loop leads to a folder the walk is still inside, so following it would never end; linked
    // leads elsewhere and is entered like a plain folder.
    stdfs::create_directory_symlink(root, root + "/sub/loop");
    stdfs::create_symlink(dir.path() / "nowhere", root + "/dangling");

    std::vector<BatchProblem> problems;
    const std::vector<TemplateEntry> expected = {
        {root + "/linked", true},
        {root + "/linked/common.doc", false},
        {root + "/sub", true},
    };
    EXPECT_EQ(Walk(root, problems), expected);

    ASSERT_EQ(problems.size(), 2u);
    // Problems come in walk order, and dangling sorts before sub.
    EXPECT_EQ(problems[0].path, root + "/dangling");
    EXPECT_NE(problems[0].cause.find(texts::kWalkCannotQuery), std::string::npos);
    EXPECT_EQ(problems[1], (BatchProblem{root + "/sub/loop", texts::kWalkLinkCycle}));
}

}  // namespace
}  // namespace trovane
