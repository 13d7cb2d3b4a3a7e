/*
 * Tests reading and changing entries of an INI-style profile. SetProfileString and
 * FindProfileString work on text in memory, ReadProfileString and WriteProfileString on a file,
 * and the struct functions turn bytes into a hex value and back. Section and key names match
 * without regard to case, and a change must leave all other lines as they were.
 */
#include "core/settings/profile_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/error/error.h"
#include "core/files/file_io.h"
#include "support/results.h"
#include "support/temp_dir.h"

namespace trovane {
namespace {

using testing::Must;

using testing::TempDir;

TEST(ProfileFileTest, SettingAValueKeepsEveryOtherLine) {
    // A replaced entry is rewritten whole, with the caller's spelling of the key and without the
    // old spaces, but keeps its own line end. Added lines end in CR LF, and a last line without an
    // end gets one first. A key in another section, or in a second section of the same name, is
    // not touched.
    const struct {
        const char* what;
        const char* before;
        const char* after;
    } cases[] = {
        {"new file", "", "[WindowPlacement]\r\nCMainFrame=V\r\n"},
        {"value replaced in place, other line ends kept",
         "; note\n[WindowPlacement]\nCAboutDlg=A\ncmainframe = old \nCColumnEdit=C\n",
         "; note\n[WindowPlacement]\nCAboutDlg=A\nCMainFrame=V\nCColumnEdit=C\n"},
        {"section names ignore case", "[windowplacement]\r\nCMainFrame=old\r\n",
         "[windowplacement]\r\nCMainFrame=V\r\n"},
        {"key added after the section's last entry, before the blank line",
         "[WindowPlacement]\r\nCAboutDlg=A\r\n\r\n[Other]\r\nCMainFrame=X\r\n",
         "[WindowPlacement]\r\nCAboutDlg=A\r\nCMainFrame=V\r\n\r\n[Other]\r\nCMainFrame=X\r\n"},
        {"key added to an empty section", "[WindowPlacement]",
         "[WindowPlacement]\r\nCMainFrame=V\r\n"},
        {"section added after a last line without a line end", "[Other]\r\nCMainFrame=X",
         "[Other]\r\nCMainFrame=X\r\n[WindowPlacement]\r\nCMainFrame=V\r\n"},
        {"only the first of two equal sections counts",
         "[WindowPlacement]\r\nA=1\r\n[WindowPlacement]\r\nCMainFrame=old\r\n",
         "[WindowPlacement]\r\nA=1\r\nCMainFrame=V\r\n[WindowPlacement]\r\nCMainFrame=old\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SetProfileString(c.before, "WindowPlacement", "CMainFrame", "V"), c.after)
            << c.what;
    }
}

TEST(ProfileFileTest, FindingAValue) {
    // Keys before the first section belong to none. Blanks and tabs around names and values are
    // ignored. "CColumnEdit=" has an empty value, while "CAboutDlg" without "=" counts as no
    // entry.
    const char* profile =
        "CMainFrame=outside\r\n"
        "[Other]\r\nCMainFrame=other\r\n"
        "[ WindowPlacement ]\r\n  CMAINFRAME  =\t2C00 \r\nCAboutDlg\r\nCColumnEdit=\r\n";
    EXPECT_EQ(FindProfileString(profile, "WindowPlacement", "CMainFrame"), "2C00");
    EXPECT_EQ(FindProfileString(profile, "WindowPlacement", "CColumnEdit"), "");
    EXPECT_EQ(FindProfileString(profile, "WindowPlacement", "CAboutDlg"), std::nullopt);
    EXPECT_EQ(FindProfileString(profile, "Missing", "CMainFrame"), std::nullopt);
}

TEST(ProfileFileTest, StructuresCarryAChecksum) {
    const std::uint8_t bytes[] = {0x00, 0x7F, 0xFF, 0x10};
    // The last two digits are the low byte of the sum: 00 + 7F + FF + 10 is 18E, so 8E. Decoding
    // refuses a wrong sum, and also a size other than the one asked for.
    EXPECT_EQ(EncodeProfileStruct(bytes), "007FFF108E");
    EXPECT_EQ(DecodeProfileStruct("007FFF108E", 4),
              std::vector<std::uint8_t>(std::begin(bytes), std::end(bytes)));
    EXPECT_EQ(DecodeProfileStruct("007FFF108E", 3), std::nullopt);
    EXPECT_EQ(DecodeProfileStruct("007FFF108F", 4), std::nullopt);
}

TEST(ProfileFileTest, AFileThatCannotBeReadIsNeverOverwritten) {
    TempDir dir;
    // A link to itself cannot be opened, but a rename would replace it: the write must not go on,
    // or the entries of whatever the file should have held would be lost.
    const std::filesystem::path file = dir / "windowpos.ini";
    std::filesystem::create_symlink(file, file);
    // Reading gives nullopt, just as for an absent entry, so that answer alone cannot tell the
    // writer that it may start a new file.
    EXPECT_EQ(ReadProfileString(file, "S", "K"), std::nullopt);
    EXPECT_FALSE(WriteProfileString(file, "S", "K", "V").ok());
    EXPECT_TRUE(std::filesystem::is_symlink(file));
}

}  // namespace
}  // namespace trovane
