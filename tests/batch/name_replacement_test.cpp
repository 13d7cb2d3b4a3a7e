/*
 * Follows placeholder pairs from a table row into a file name: CollectReplacePairs reads them from
 * the grid, NamePairs converts them from CP932 to UTF-8 and drops those that change nothing, and
 * ReplaceInName applies the rest to a UTF-8 name.
 */
#include "batch/name_replacement.h"

#include <gtest/gtest.h>

#include "common/cp932_conversion.h"
#include "support/sjis.h"

namespace trovane {
namespace {

using testing::Sjis;

TEST(NameReplacementTest, CollectsPairsInColumnOrderWithoutEmptyPlaceholders) {
    GridTable table = GridTable::FromRows(5, {{"v0", "p0", "v1", "p1", "title"},
                                              {"a", "$A$", "b", "", "unpaired"},
                                              {"", "", "", "", ""}});
    // The table has the value left of its placeholder; the pair holds them the other way round.
    // Row 1 yields only $A$ with a, since b has an empty placeholder and the fifth column has no
    // partner.
    EXPECT_EQ(CollectReplacePairs(table, 1), (std::vector<ReplacePair>{{"$A$", "a"}}));
    EXPECT_TRUE(CollectReplacePairs(table, 2).empty());
}

TEST(NameReplacementTest, AppliesPairsInOrderEachToTheResultOfTheOneBefore) {
    struct Case {
        const char* what;
        std::vector<ReplacePair> pairs;  // CP932 texts, given here in UTF-8
        const char* name;
        const char* expected;
    };
    // In the first chain A.txt becomes B.txt, then C.txt; reversed, B finds nothing at first, so
    // the result stays B.txt.
    const Case cases[] = {
        {"chain", {{"A", "B"}, {"B", "C"}}, "A.txt", "C.txt"},
        {"chain the other way", {{"B", "C"}, {"A", "B"}}, "A.txt", "B.txt"},
        {"every occurrence",
         {{"$#$#番号$#$#", "1234-1"}},
         "$#$#番号$#$#_見積_$#$#番号$#$#.xls",
         "1234-1_見積_1234-1.xls"},
        {"left to right without overlap", {{"aa", "b"}}, "aaa", "ba"},
        {"the value is not searched again", {{"A", "AA"}}, "A", "AA"},
        {"an empty value deletes", {{"[x]", ""}}, "a[x].doc", "a.doc"},
        {"a pair that changes nothing is skipped", {{"A", "A"}, {"A", "B"}}, "A", "B"},
        {"case matters", {{"a", "b"}}, "A.txt", "A.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ReplacePair> cp932;
        for (const ReplacePair& pair : c.pairs) {
            cp932.push_back({Sjis(pair.placeholder), Sjis(pair.value)});
        }
        EXPECT_EQ(ReplaceInName(c.name, NamePairs(cp932)), c.expected);
    }
}

TEST(NameReplacementTest, ABrokenTextIsRefusedNotGuessed) {
    // 0x81 is a CP932 lead byte, incomplete without a second byte.
    EXPECT_THROW(NamePairs({{"$A$", "\x81"}}), cp932::ConversionError);
    // A pair that is never applied is never converted.
    EXPECT_TRUE(NamePairs({{"\x81", "\x81"}}).empty());
}

}  // namespace
}  // namespace trovane
