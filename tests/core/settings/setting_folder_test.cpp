/*
 * Tests the choice of the settings folder. GetSettingFolder tries the override, then the
 * executable's folder, then the configuration folder, and creates the one it returns. Each table
 * row blocks or omits the earlier places, and the checks look at the returned path and at the
 * disk.
 */
#include "core/settings/setting_folder.h"

#include <gtest/gtest.h>

#include "core/files/file_io.h"
#include "support/results.h"
#include "support/temp_dir.h"

namespace trovane {
namespace {

using testing::Must;

using testing::TempDir;
namespace stdfs = std::filesystem;

TEST(SettingFolderTest, TheFirstPlaceThatCanBeWrittenIsMade) {
    TempDir dir;
    stdfs::create_directory(dir / "bin");
    // Two obstacles: "file" is a regular file given as the executable's folder, and "taken" holds
    // a file under the very name the folder would need.
    Must(WriteFileAtomically(dir / "file", ""));
    stdfs::create_directories(dir / "taken");
    Must(WriteFileAtomically(dir / "taken" / "setting", ""));

    // The override is used as the folder itself; the other places get "setting" or
    // "trovane/setting" appended. The last four rows expect different configuration folders, so
    // none passes on a folder that another row made.
    const struct {
        const char* what;
        SettingFolderPlaces places;
        stdfs::path expected;
    } cases[] = {
        {"the override wins, nested folders made",
         {(dir / "over/ride").string(), dir / "bin", dir / "config"},
         dir / "over/ride"},
        {"beside the executable", {"", dir / "bin", dir / "config"}, dir / "bin" / "setting"},
        {"the executable's folder cannot hold one",
         {"", dir / "file", dir / "config"},
         dir / "config" / "trovane" / "setting"},
        {"a file named setting is in the way",
         {"", dir / "taken", dir / "config2"},
         dir / "config2" / "trovane" / "setting"},
        // Root could write there: it must not (nor below /usr/local).
        {"installed with the system",
         {"", "/usr/bin", dir / "config3"},
         dir / "config3" / "trovane" / "setting"},
        {"installed below /usr/local",
         {"", "/usr/local/bin/", dir / "config4"},
         dir / "config4" / "trovane" / "setting"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetSettingFolder(c.places), c.expected) << c.what;
        EXPECT_TRUE(stdfs::is_directory(c.expected)) << c.what;
    }
    EXPECT_FALSE(stdfs::exists("/usr/bin/setting"));
    EXPECT_FALSE(stdfs::exists("/usr/local/bin/setting"));
    // The write test leaves nothing behind.
    EXPECT_TRUE(stdfs::is_empty(dir / "bin" / "setting"));
}

}  // namespace
}  // namespace trovane
