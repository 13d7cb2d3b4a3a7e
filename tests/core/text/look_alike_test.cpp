#include "core/text/look_alike.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/text/cp932_conversion.h"

namespace trovane {
namespace {

// The pairs are exactly the characters that CP932 does not give back as themselves: each folds to
// what comes back, and every other character CP932 holds folds to itself.
TEST(LookAlikeTest, ArePreciselyWhatCp932GivesBackAsAnotherCharacter) {
    using Pair = std::pair<char16_t, char16_t>;
    std::vector<Pair> changed;  // in the order of the characters, as the list has them
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        const Result<std::string> bytes =
            cp932::FromUtf16(std::u16string(1, static_cast<char16_t>(c)));
        if (!bytes) {
            EXPECT_FALSE(IsLookAlike(c)) << std::hex << static_cast<unsigned>(c);
            continue;
        }
        const std::u16string back = cp932::ToUtf16(bytes.value()).value();
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(FoldLookAlike(c), back[0]) << std::hex << static_cast<unsigned>(c);
        if (back[0] != c) {
            changed.emplace_back(static_cast<char16_t>(c), back[0]);
        }
    }
    std::vector<Pair> listed;
    for (const LookAlike& pair : kLookAlikes) {
        listed.emplace_back(pair.written, pair.readBack);
        EXPECT_TRUE(IsLookAlike(pair.written));
        EXPECT_TRUE(IsLookAlike(pair.readBack));
    }
    EXPECT_EQ(listed, changed);
}

TEST(LookAlikeTest, FoldingKeepsEveryOtherCharacterAndTheLength) {
    EXPECT_EQ(FoldLookAlikes(u"〜～¥\\‾~ー-－−"), u"～～\\\\~~ー-－－");
    EXPECT_TRUE(HasLookAlike(u"期間～"));
    EXPECT_TRUE(HasLookAlike(u"C:\\"));
    EXPECT_FALSE(HasLookAlike(u"$#$#番号$#$# ー-‐"));
}

}  // namespace
}  // namespace trovane
