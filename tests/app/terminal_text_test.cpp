/*
 * Runs a table of texts through TerminalText, so that no control character in a name or message
 * can act on the terminal.
 */
#include "app/terminal_text.h"

#include <gtest/gtest.h>

namespace trovane {
namespace {

TEST(TerminalTextTest, ControlCharactersAreShownEscapedAndEverythingElseStays) {
    struct Case {
        const char* what;
        std::string text;
        bool keepLineBreaks;
        std::string shown;
    };
    // The C1 literal is split because \x would take the following 2 as another hex digit; the NUL
    // case passes its length because the string would otherwise end at the NUL.
    const Case cases[] = {
        {"a forged progress line", "a\n[1/1] b.txt", false, "a\\n[1/1] b.txt"},
        {"an escape sequence", "x\x1B[2Jy\r\tz\x7F", false, "x\\x1b[2Jy\\r\\tz\\x7f"},
        {"a C1 control in UTF-8",
         "a\xC2\x9B"
         "2J",
         false, "a\\u009b2J"},
        {"Japanese and a backslash stay", "報告書_¥\\.doc", false, "報告書_¥\\.doc"},
        {"a message of two lines", "例外検出: x\n理由\x1B", true, "例外検出: x\n理由\\x1b"},
        {"a NUL", std::string("a\0b", 3), false, "a\\x00b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TerminalText(c.text, c.keepLineBreaks), c.shown);
    }
}

}  // namespace
}  // namespace trovane
