/*
 * Tests the text format of control states, without touching any file. FormatControlStates turns
 * lines into bytes, ParseControlStates turns bytes back into lines, and IsStateLineWritten decides
 * which controls get a line. The two directions agree for ordinary lines, but the reader also
 * accepts input the writer would not produce, and the two cut class names at different lengths.
 */
#include "core/settings/control_state_file.h"

#include <gtest/gtest.h>

namespace trovane {
namespace {

TEST(ControlStateFileTest, LinesAreWrittenWithTheirSeparatorsAndEscapes) {
    const std::vector<ControlStateLine> lines = {
        {1009, "Button", "0"},
        {1004, "Edit", "/home/user/テンプレート"},
        {1005, "Edit", "line 1\r\nline 2"},
        {1006, "Ed\r\nit", "x"},  // a class name never breaks its line either
    };
    // ESC stands between the fields; within a field CR becomes \x01 and LF \x02. The literals are
    // split after \x1B because a following "B", "E" or digit would be taken into the hex escape.
    EXPECT_EQ(FormatControlStates(lines),
              "1009\x1B"
              "Button\x1B"
              "0\r\n"
              "1004\x1B"
              "Edit\x1B"
              "/home/user/テンプレート\r\n"
              "1005\x1B"
              "Edit\x1B"
              "line 1\x01\x02line 2\r\n"
              "1006\x1B"
              "Ed\x01\x02it\x1B"
              "x\r\n");
    EXPECT_EQ(ParseControlStates(FormatControlStates(lines)), lines);
}

TEST(ControlStateFileTest, ReadingFollowsTheByteRules) {
    // A raw CR vanishes but an escaped one survives, so raw ones must be dropped before \x01 is
    // decoded. Each escape is decoded alone, in either order. Missing fields come out empty, and a
    // missing number as 0; a number too large for an int becomes 2147483647.
    const struct {
        const char* what;
        std::string bytes;
        std::vector<ControlStateLine> lines;
    } cases[] = {
        {"LF alone ends a line",
         "7\x1B"
         "Edit\x1B"
         "a\n",
         {{7, "Edit", "a"}}},
        {"a CR is dropped wherever it stands",
         "7\r\x1B"
         "Ed\rit\x1B"
         "a\rb\r\n",
         {{7, "Edit", "ab"}}},
        {"escapes become CR and LF in any field",
         "7\x1B"
         "E\x01\x1B"
         "a\x02\x01\n",
         {{7, "E\r", "a\n\r"}}},
        {"a third ESC is dropped and the text goes on",
         "7\x1B"
         "Edit\x1B"
         "a\x1B"
         "b\x1B\n",
         {{7, "Edit", "ab"}}},
        {"a last line without a line end is not taken",
         "1\x1B"
         "Edit\x1B"
         "a\n2\x1B"
         "Edit\x1B"
         "b",
         {{1, "Edit", "a"}}},
        {"short and empty lines", "\n5\n", {{0, "", ""}, {5, "", ""}}},
        {"identifiers are read as decimal numbers",
         " -12x\x1B\x1B\nabc\x1B\x1B\n99999999999\x1B\x1B\n",
         {{-12, "", ""}, {0, "", ""}, {2147483647, "", ""}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseControlStates(c.bytes), c.lines) << c.what;
    }
}

TEST(ControlStateFileTest, OverlongFieldsAreCutAtACharacterBoundary) {
    // "あ" is three bytes: 20,479 bytes end one byte into a character, which is left out whole.
    std::string text;
    // 6,826 characters make 20,478 bytes; the three added below carry the text past the limit.
    for (int i = 0; i < 6826; ++i) {
        text += "あ";
    }
    text += "あいう";
    // The "é" takes bytes 783 and 784; the cut falls within it, so 782 bytes remain.
    const std::string className = std::string(782, 'C') + "é" + "tail";
    const std::vector<ControlStateLine> lines = ParseControlStates(
        std::string("1\x1B").append(className).append("\x1B").append(text).append("\n"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text.size(), 20478u);
    EXPECT_EQ(lines[0].text, text.substr(0, 20478));
    EXPECT_EQ(lines[0].className, std::string(782, 'C'));

    // The writer keeps at most 255 bytes of a class name and 20,479 of a text.
    const std::string written = FormatControlStates({{1, std::string(300, 'K'), text}});
    EXPECT_EQ(written, std::string("1\x1B")
                           .append(255, 'K')
                           .append("\x1B")
                           .append(text.substr(0, 20478))
                           .append("\r\n"));
}

TEST(ControlStateFileTest, ControlsThatGetNoLine) {
    // Neither the identifier nor the text decides alone: 1010 is dropped as an Edit with "spin1"
    // but kept as a Button, and "Spin1" is kept on a button or combo box. The text must match
    // whole, so "Spin10" stays, while its case does not matter.
    const struct {
        ControlStateLine line;
        bool written;
    } cases[] = {
        {{65535, "Static", "templateの保存先"}, false},
        {{65533, "Static", ""}, false},
        {{-1, "Static", ""}, false},
        {{1010, "msctls_updown32", "SPIN1"}, false},
        {{1010, "Edit", "spin1"}, false},
        {{1010, "Button", "0"}, true},
        {{1011, "button", "Spin1"}, true},
        {{1012, "COMBOBOX", "Spin1"}, true},
        {{1013, "Edit", "Spin10"}, true},
        {{0, "SysHeader32", ""}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsStateLineWritten(c.line), c.written) << c.line.id << " " << c.line.className;
    }
}

}  // namespace
}  // namespace trovane
