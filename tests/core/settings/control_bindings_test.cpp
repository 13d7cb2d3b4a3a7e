/*
 * Tests ControlStateRegistry, which ties control identifiers of a window to string variables and
 * keeps their texts in one file per window key. Registering the view's controls binds four
 * variables and loads them from that file; writing saves the given lines and then reloads the
 * variables. The bindings point straight into the fixture's ViewFolders, so the tests read results
 * there.
 */
#include "core/settings/control_bindings.h"

#include <gtest/gtest.h>

#include "core/error/error.h"
#include "core/files/file_io.h"
#include "support/results.h"
#include "support/temp_dir.h"

namespace trovane {
namespace {

using testing::Must;

using testing::TempDir;

// Builds one stored line: identifier, class and text separated by ESC, ended by CR LF. The text
// goes in as it is, so callers write line breaks in their escaped form.
std::string Line(int id, const char* className, const std::string& text) {
    return std::to_string(id).append("\x1B").append(className).append("\x1B").append(text).append(
        "\r\n");
}

// dir comes first because registry takes its path. The registry holds pointers to the strings in
// folders, so folders is declared before it and outlives it.
struct ViewStates : ::testing::Test {
    TempDir dir;
    ViewFolders folders{"/start/template", "", "/start/置換ファイルの作成先", ""};
    ControlStateRegistry registry{dir.path()};

    std::filesystem::path StateFile() const { return dir / "CKestrelView.txt"; }
};

TEST_F(ViewStates, WithoutAStateFileTheDefaultsStay) {
    registry.RegisterViewControls(folders);
    EXPECT_EQ(folders.templateFolder, "/start/template");
    EXPECT_EQ(folders.outputFolder, "/start/置換ファイルの作成先");
    ASSERT_NE(registry.Bindings(kViewStateKey), nullptr);
    EXPECT_EQ(registry.Bindings(kViewStateKey)->size(), 4u);
    const ControlBinding* binding = registry.FindBinding(kViewStateKey, kTemplateFolderId);
    ASSERT_NE(binding, nullptr);
    // The binding holds the variable's own address, not a copy, which is how loading reaches the
    // caller's field.
    EXPECT_EQ(binding->variable, &folders.templateFolder);
    EXPECT_EQ(binding->textLimit, 260);
}

TEST_F(ViewStates, OnlyEditLinesOfBoundControlsReachTheVariables) {
    // 66540 is 65536 + 1004, so its low 16 bits name control 1004; standing later, it overrides
    // the earlier line. The class "EDIT" matches in any case, while 1006 is bound but is skipped
    // as a Button.
    Must(WriteFileAtomically(
        StateFile(), Line(1009, "Button", "0") + Line(1004, "Edit", "/data/テンプレート") +
                         Line(1005, "EDIT", "spare\x01\x02two") +
                         Line(1006, "Button", "/not/a/field") + Line(1010, "Edit", "unbound") +
                         Line(66540, "Edit", "/low/bits/of/1004")));
    registry.RegisterViewControls(folders);
    EXPECT_EQ(folders.templateFolder, "/low/bits/of/1004");
    EXPECT_EQ(folders.spare1, "spare\r\ntwo");
    EXPECT_EQ(folders.outputFolder, "/start/置換ファイルの作成先");
    // Looking up the unbound 1010 (and 1009) bound nothing new.
    EXPECT_EQ(registry.Bindings(kViewStateKey)->size(), 4u);
    EXPECT_EQ(registry.FindBinding(kViewStateKey, 1010), nullptr);
}

// The limit of 260 counts characters, not bytes: of "/" and 300 three-byte characters, "/" and 259
// remain, 778 bytes in all.
TEST_F(ViewStates, ATextLongerThanItsLimitIsCutAtACharacterBoundary) {
    std::string longPath = "/";
    for (int i = 0; i < 300; ++i) {
        longPath += "フ";
    }
    Must(WriteFileAtomically(StateFile(), Line(1004, "Edit", longPath)));
    registry.RegisterViewControls(folders);
    std::string expected = "/";
    for (int i = 0; i < 259; ++i) {
        expected += "フ";
    }
    EXPECT_EQ(folders.templateFolder, expected);
}

TEST_F(ViewStates, WritingKeepsTheFieldsAndReloadsTheVariables) {
    registry.RegisterViewControls(folders);
    // The Static line is left out of the file. 1010 has no binding but is stored and read back all
    // the same.
    const std::vector<ControlStateLine> lines = {
        {1009, "Button", "0"},      {1004, "Edit", "/typed/by/hand"},
        {65535, "Static", "label"}, {1006, "Edit", "a\r\nb"},
        {1010, "Edit", ""},
    };
    EXPECT_TRUE(Must(registry.WriteControlStates(kViewStateKey, lines)));
    // The literal is split before "b" because that letter is a hex digit and would be read as part
    // of \x02.
    EXPECT_EQ(Must(ReadWholeFile(StateFile())), Line(1009, "Button", "0") +
                                                    Line(1004, "Edit", "/typed/by/hand") +
                                                    Line(1006, "Edit",
                                                         "a\x01\x02"
                                                         "b") +
                                                    Line(1010, "Edit", ""));
    EXPECT_EQ(folders.templateFolder, "/typed/by/hand");
    EXPECT_EQ(folders.outputFolder, "a\r\nb");
    const std::vector<ControlStateLine> kept = {lines[0], lines[1], lines[3], lines[4]};
    EXPECT_EQ(registry.ReadControlStates(kViewStateKey), kept);
}

TEST_F(ViewStates, AnUnregisteredKeyNeitherWritesNorEmptiesItsFile) {
    Must(WriteFileAtomically(dir / "CAboutDlg.txt", Line(1, "Edit", "kept")));
    // Must passes here: an unregistered key is answered with false, not with an error.
    EXPECT_FALSE(Must(registry.WriteControlStates("CAboutDlg", {{2, "Edit", "new"}})));
    EXPECT_EQ(Must(ReadWholeFile(dir / "CAboutDlg.txt")), Line(1, "Edit", "kept"));
    EXPECT_EQ(registry.Bindings("CAboutDlg"), nullptr);
}

TEST_F(ViewStates, AFailedWriteIsReportedAndChangesNoVariable) {
    Must(WriteFileAtomically(dir / "file", ""));
    // The registry's folder is a regular file, so no state file can be created below it.
    // Registering still works and leaves the defaults.
    ControlStateRegistry unwritable(dir / "file");
    unwritable.RegisterViewControls(folders);
    EXPECT_FALSE(unwritable.WriteControlStates(kViewStateKey, {{1004, "Edit", "/x"}}).ok());
    EXPECT_EQ(folders.templateFolder, "/start/template");
}

TEST_F(ViewStates, FreeingForgetsEveryWindow) {
    std::string other;
    registry.RegisterViewControls(folders);
    // Registering the same control again replaces its binding, so the limit goes from 0 to 30.
    registry.RegisterControl("CColumnEdit", 1000, &other, 0);
    registry.RegisterControl("CColumnEdit", 1000, &other, 30);
    EXPECT_EQ(registry.FindBinding("CColumnEdit", 1000)->textLimit, 30);
    registry.FreeControlRegistrations();
    EXPECT_EQ(registry.Bindings(kViewStateKey), nullptr);
    EXPECT_EQ(registry.Bindings("CColumnEdit"), nullptr);
    Must(WriteFileAtomically(StateFile(), Line(1004, "Edit", "/after/free")));
    // The file now holds a text for 1004, but with the bindings gone there is no variable to load
    // it into.
    registry.LoadControlVariables(kViewStateKey);
    EXPECT_EQ(folders.templateFolder, "/start/template");
}

}  // namespace
}  // namespace trovane
