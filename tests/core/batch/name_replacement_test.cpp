/*
 * Turns the cells of a table row into placeholder and value pairs and applies them to file names,
 * checking each step. CollectReplacePairs takes the pairs of one row, NamePairs converts them from
 * CP932 to UTF-8 and may fail, and ReplaceInName applies them in order to a UTF-8 name, adding to
 * counts if it is given them. The first cases go through NamePairs; the look-alike and count cases
 * hand UTF-8 pairs straight to ReplaceInName.
 */
#include "core/batch/name_replacement.h"

#include <gtest/gtest.h>

#include "core/text/cp932_conversion.h"
#include "support/sjis.h"

namespace trovane {
namespace {

using testing::Sjis;

TEST(NameReplacementTest, CollectsPairsInColumnOrderWithoutEmptyPlaceholders) {
    // Columns are read two by two, the value first and its placeholder after it. In row 1 "a" goes
    // with "$A$", "b" has an empty placeholder and drops out, and the fifth column has no partner.
    GridTable table = GridTable::FromRows(5, {{"v0", "p0", "v1", "p1", "title"},
                                              {"a", "$A$", "b", "", "unpaired"},
                                              {"", "", "", "", ""}});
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
    // In "chain", A.txt becomes B.txt and then C.txt. The other way round, the B to C pair finds
    // nothing in A.txt before the A to B pair makes it B.txt. Searching on after the inserted
    // value is also what lets "A" to "AA" come to an end.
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
            // Only the pairs are turned into CP932 here, as NamePairs expects; the name stays
            // UTF-8 from start to end.
            cp932.push_back({Sjis(pair.placeholder), Sjis(pair.value)});
        }
        EXPECT_EQ(ReplaceInName(c.name, NamePairs(cp932).value()), c.expected);
    }
}

// Text typed on Linux or made on a Mac has 〜 (U+301C) where text from CP932 has ～ (U+FF5E), and
// so on: either matches either, though their UTF-8 lengths may differ.
TEST(NameReplacementTest, ACharacterMatchesTheLookAlikeThatCp932KeepsAsTheSame) {
    struct Form {
        const char* written;
        const char* readBack;
    };
    // Lengths differ within a couple: "¥" has two bytes and "\" one, "‾" has three and "~" one. A
    // match must therefore move on by the bytes it used in the name, not by the placeholder's
    // length.
    const Form forms[] = {{"¢", "￠"}, {"£", "￡"}, {"¥", "\\"}, {"¬", "￢"}, {"—", "―"},
                          {"‖", "∥"},  {"‾", "~"},  {"−", "－"}, {"〜", "～"}};
    for (const Form& form : forms) {
        SCOPED_TRACE(form.written);
        // The characters on both sides show that a match ends on the right byte; a wrong length
        // would leave part of "番" behind or eat into "号".
        const std::string written = std::string("積") + form.written + "番";
        const std::string readBack = std::string("積") + form.readBack + "番";
        EXPECT_EQ(ReplaceInName("見" + written + "号.xls", {{readBack, "値"}}), "見値号.xls");
        EXPECT_EQ(ReplaceInName("見" + readBack + "号.xls", {{written, "値"}}), "見値号.xls");
    }
}

TEST(NameReplacementTest, WithLookAlikesTheRulesStayTheSame) {
    struct Case {
        const char* what;
        std::vector<ReplacePair> pairs;  // UTF-8, as NamePairs gives them
        std::string name;
        std::string expected;
    };
    // In "〜～〜" the first two characters match "～～" and the third keeps its own form. In the last
    // case a lone 0xE3 stands before a whole 〜, whose own first byte is also 0xE3, so the search
    // must pick up again one byte later; the final 0xE3 0x80 is a cut-off 〜 and must not match.
    const Case cases[] = {
        {"every occurrence, in either form",
         {{"$#$#期間～$#$#", "4月"}},
         "$#$#期間〜$#$#_$#$#期間～$#$#.doc",
         "4月_4月.doc"},
        {"the value as it is held", {{"～", "〜‖¥"}}, "a〜b", "a〜‖¥b"},
        {"left to right without overlap", {{"～～", "x"}}, "〜～〜", "x〜"},
        {"the value is not searched again", {{"～", "〜〜"}}, "〜", "〜〜"},
        {"each pair to the result of the one before", {{"～", "〜"}, {"〜", "x"}}, "～", "x"},
        {"the other characters exactly, case included", {{"A～B", "x"}}, "a〜b A〜B", "a〜b x"},
        {"no other dash", {{"a－b", "x"}}, "a-b a‐b aーb a−b", "a-b a‐b aーb x"},
        {"a name's broken bytes stand for themselves",
         {{"～", "x"}},
         "\xE3〜\xFF \xE3\x80",
         "\xE3x\xFF \xE3\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReplaceInName(c.name, c.pairs), c.expected);
    }
}

// The counts are what the summary of a run adds up: what each pair itself replaced, in either
// form of a look-alike.
TEST(NameReplacementTest, CountsTheOccurrencesEachPairReplaced) {
    struct Case {
        const char* what;
        std::vector<ReplacePair> pairs;  // UTF-8, as NamePairs gives them
        std::string name;
        std::vector<int> counts;
    };
    // Counts follow the text as each pair meets it: in "AB.txt" the first pair replaces one A,
    // giving "BB.txt", so the second pair counts two.
    const Case cases[] = {
        {"every occurrence", {{"[A]", "1"}, {"[B]", "2"}}, "[A]_[A].xls", {2, 0}},
        {"what the pair before put in", {{"A", "B"}, {"B", "C"}}, "AB.txt", {1, 2}},
        {"never the value it put in", {{"A", "AA"}}, "A", {1}},
        {"without overlap", {{"aa", "b"}}, "aaaa", {2}},
        {"either form of a look-alike",
         {{"$#$#期間～$#$#", "4月"}},
         "$#$#期間〜$#$#_$#$#期間～$#$#.doc",
         {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> counts(c.pairs.size(), 0);
        ReplaceInName(c.name, c.pairs, &counts);
        EXPECT_EQ(counts, c.counts);
        // They are added to what the counts held.
        ReplaceInName(c.name, c.pairs, &counts);
        for (std::size_t i = 0; i < counts.size(); ++i) {
            EXPECT_EQ(counts[i], 2 * c.counts[i]);
        }
    }
}

// A table's 0x81 0x60 reads back as ～; the template's names, typed on Linux, hold 〜.
TEST(NameReplacementTest, APlaceholderFromCp932MatchesTheFormThatIsTyped) {
    // The value is split into two literals because a hex escape takes in all the hex digits after
    // it: "\x602" would be read as one escape.
    const std::vector<ReplacePair> pairs = NamePairs({{"$#$#\x8A\xFA\x8A\xD4\x81\x60$#$#",
                                                       "1\x81\x60"
                                                       "2"}})
                                               .value();  // $#$#期間～$#$#
    EXPECT_EQ(ReplaceInName("$#$#期間〜$#$#.xls", pairs), "1～2.xls");
}

TEST(NameReplacementTest, ABrokenTextIsRefusedNotGuessed) {
    // 0x81 opens a two-byte character and nothing follows it, so the conversion fails as a whole.
    // In the second call both sides are equal, which drops the pair before that conversion.
    EXPECT_FALSE(NamePairs({{"$A$", "\x81"}}).ok());
    // A pair that is never applied is never converted.
    EXPECT_TRUE(NamePairs({{"\x81", "\x81"}}).value().empty());
}

}  // namespace
}  // namespace trovane
