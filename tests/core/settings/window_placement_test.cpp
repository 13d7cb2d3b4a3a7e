/*
 * Checks how a window's placement becomes one line of text in windowpos.ini and is read back. Some
 * tests encode and decode strings directly, while others write and read through a temporary
 * folder, keyed by window name. ExamplePlacement and kExampleValue hold the same placement in both
 * forms, so a test can start from either side. Reading yields an optional, empty when there is no
 * usable value.
 */
#include "core/settings/window_placement.h"

#include <gtest/gtest.h>

#include "core/error/error.h"
#include "core/files/file_io.h"
#include "support/results.h"
#include "support/temp_dir.h"

namespace trovane {
namespace {

using testing::Must;

using testing::TempDir;

// A main frame in its normal state at left 10, top 20, right 810, bottom 620.
constexpr char kExampleValue[] =
    "2C0000000000000001000000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF0A000000140000002A0300006C020000D6";

// Sets only the normal rectangle. The rest of kExampleValue comes from the defaults: length 44
// (2C), flags 0, showCmd 1 and -1 in the other two positions, so changing a default breaks the
// stored text.
WindowPlacement ExamplePlacement() {
    WindowPlacement placement;
    placement.normalPosition = {10, 20, 810, 620};
    return placement;
}

TEST(WindowPlacementTest, TheWorkedExampleIsStoredByteForByte) {
    TempDir dir;
    Must(WriteWindowPlacement(dir.path(), "CMainFrame", ExamplePlacement()));
    EXPECT_EQ(Must(ReadWholeFile(dir / "windowpos.ini")),
              std::string("[WindowPlacement]\r\nCMainFrame=").append(kExampleValue).append("\r\n"));
    EXPECT_EQ(ReadWindowPlacement(dir.path(), "CMainFrame"), ExamplePlacement());
}

TEST(WindowPlacementTest, EveryFieldSurvivesTheRoundTrip) {
    WindowPlacement placement;
    placement.flags = 2;
    placement.showCmd = kShowMaximized;
    placement.minPosition = {-32000, -32000};
    placement.maxPosition = {0, 7};
    placement.normalPosition = {-1920, -5, 100, 2000};
    EXPECT_EQ(DecodePlacement(EncodePlacement(placement)), placement);
    // 44 bytes at two digits each make 88, and the checksum adds two.
    EXPECT_EQ(EncodePlacement(placement).size(), 90u);
}

TEST(WindowPlacementTest, DamagedValuesAreNotApplied) {
    std::string lowerCase = kExampleValue;
    for (char& ch : lowerCase) {
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    EXPECT_EQ(DecodePlacement(lowerCase), ExamplePlacement());

    // A record that claims another size, with a checksum that matches it.
    WindowPlacement otherLength = ExamplePlacement();
    otherLength.length = 40;
    // The 44 bytes add up to 4310, or 0x10D6, whose low byte D6 ends the example; D7 is off by one
    // with the record intact.
    const std::string wrongChecksum = std::string(kExampleValue).substr(0, 88) + "D7";
    // A leading 00 leaves the byte sum unchanged, so "one byte more" can be refused only for its
    // size.
    const struct {
        const char* what;
        std::string value;
    } cases[] = {
        {"empty", ""},
        {"checksum wrong", wrongChecksum},
        {"one byte short", std::string(kExampleValue).substr(2)},
        {"one byte more", std::string("00") + kExampleValue},
        {"not hexadecimal", std::string(kExampleValue).replace(10, 1, "G")},
        {"length field not 44", EncodePlacement(otherLength)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodePlacement(c.value), std::nullopt) << c.what;
    }
}

TEST(WindowPlacementTest, EachWindowKeepsItsOwnKey) {
    TempDir dir;
    WindowPlacement about;
    about.normalPosition = {1, 2, 3, 4};
    Must(WriteWindowPlacement(dir.path(), "CMainFrame", ExamplePlacement()));
    Must(WriteWindowPlacement(dir.path(), "CAboutDlg", about));
    WindowPlacement moved = ExamplePlacement();
    moved.normalPosition = {0, 0, 800, 600};
    // Writing a key again must replace its value and leave the other window's line alone.
    Must(WriteWindowPlacement(dir.path(), "CMainFrame", moved));
    EXPECT_EQ(ReadWindowPlacement(dir.path(), "CMainFrame"), moved);
    EXPECT_EQ(ReadWindowPlacement(dir.path(), "CAboutDlg"), about);
    EXPECT_EQ(ReadWindowPlacement(dir.path(), "CColumnEdit"), std::nullopt);
}

TEST(WindowPlacementTest, AFolderGoneDuringTheRunIsMadeAgain) {
    TempDir dir;
    Must(WriteWindowPlacement(dir / "setting", "CMainFrame", ExamplePlacement()));
    EXPECT_EQ(ReadWindowPlacement(dir / "setting", "CMainFrame"), ExamplePlacement());

    // A plain file stands where the folder should be: reading finds nothing, and writing reports
    // an error.
    Must(WriteFileAtomically(dir / "file", ""));
    EXPECT_EQ(ReadWindowPlacement(dir / "file", "CMainFrame"), std::nullopt);
    EXPECT_FALSE(WriteWindowPlacement(dir / "file", "CMainFrame", ExamplePlacement()).ok());
}

}  // namespace
}  // namespace trovane
