#include "office/package/stored_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "support/results.h"
#include "support/temp_dir.h"

namespace trovane {
namespace {

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StoredFilesTest, AFileGivenBackServesTheNextOfItsExtensionWithOnlyTheNewBytes) {
    testing::TempDir dir;
    const auto pool = std::make_shared<StoredFiles>(dir.path());
    std::filesystem::path first;
    {
        const StoredFile docx = pool->Take(".docx");
        first = docx.Path();
        testing::Must(docx.Write(std::string(5000, 'x')));
        // Held meanwhile: another file of the same extension gets a work file of its own.
        EXPECT_NE(pool->Take(".docx").Path(), first);
    }
    const StoredFile again = pool->Take(".docx");
    EXPECT_EQ(again.Path(), first);
    testing::Must(again.Write("short"));
    EXPECT_EQ(Bytes(first), "short");
    EXPECT_EQ(pool->Take(".xlsx").Path().extension(), ".xlsx");
}

TEST(StoredFilesTest, AWriteThatCannotBeMadeNamesTheWorkFile) {
    testing::TempDir dir;
    // The work folder is a regular file: nothing can be made in it, whoever runs the test.
    const std::filesystem::path notFolder = dir.path() / "file";
    std::ofstream(notFolder) << "x";
    const auto pool = std::make_shared<StoredFiles>(notFolder);
    const StoredFile stored = pool->Take(".txt");
    const Result<void> written = stored.Write("abc");
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().Text().find(stored.Path().string()), std::string::npos);
}

}  // namespace
}  // namespace trovane
