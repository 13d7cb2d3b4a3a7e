/*
 * Checks two ways to shorten UTF-8 text, to a number of bytes or of characters, where both keep
 * whole characters.
 */
#include "core/text/utf8_cut.h"

#include <gtest/gtest.h>

namespace trovane {
namespace {

TEST(Utf8CutTest, CutsNeverSplitACharacter) {
    const std::string text = "aé置😀b";  // 1, 2, 3, 4 and 1 bytes
    const struct {
        std::size_t limit;
        const char* bytes;
        const char* characters;
    } cases[] = {
        {0, "", ""},
        {1, "a", "a"},
        {2, "a", "aé"},
        {3, "aé", "aé置"},
        {4, "aé", "aé置😀"},
        {5, "aé", "aé置😀b"},
        {6, "aé置", "aé置😀b"},
        {9, "aé置", "aé置😀b"},
        {10, "aé置😀", "aé置😀b"},
        {11, "aé置😀b", "aé置😀b"},
    };
    // With a limit of 9, a, é and 置 take 1 + 2 + 3 = 6 bytes and the 4 of 😀 no longer fit, so the
    // byte cut stops at 6.
    for (const auto& c : cases) {
        EXPECT_EQ(CutUtf8ToBytes(text, c.limit), c.bytes) << c.limit;
        EXPECT_EQ(CutUtf8ToCharacters(text, c.limit), c.characters) << c.limit;
    }
    // Bytes that are no well-formed character count one each.
    EXPECT_EQ(CutUtf8ToCharacters("\xE3\x81"
                                  "ab",
                                  2),
              "\xE3\x81");
    EXPECT_EQ(CutUtf8ToBytes("\xFF\xFF\xFF", 2), "\xFF\xFF");
}

}  // namespace
}  // namespace trovane
