/*
 * Checks how a placeholder is replaced in a text that is cut into pieces, from a table of pieces
 * before and after with the expected count.
 */
#include "office/libreoffice/replacer/piece_text.h"

#include <gtest/gtest.h>

namespace trovane::libreoffice {
namespace {

using Pieces = std::vector<std::u16string>;

TEST(PieceTextTest, TheValueGoesWhereItsPlaceholderStartsAndThePlaceholderLeavesEveryPiece) {
    struct Case {
        const char* what;
        Pieces pieces;
        std::u16string value;
        Pieces expected;
        int count;
    };
    // In "across pieces" the value lands in the piece with the "[": "a [" becomes "a 1", "X"
    // becomes empty but stays in the list, and "] b" keeps " b".
    const Case cases[] = {
        {"inside one piece", {u"a [X] b"}, u"1", {u"a 1 b"}, 1},
        {"across pieces", {u"a [", u"X", u"] b"}, u"1", {u"a 1", u"", u" b"}, 1},
        {"a whole piece", {u"a ", u"[X]", u" b"}, u"1", {u"a ", u"1", u" b"}, 1},
        {"one after the other", {u"[X", u"][X]"}, u"1", {u"1", u"1"}, 2},
        {"a value that holds the placeholder", {u"[X]"}, u"[X][X]", {u"[X][X]"}, 1},
        {"an empty value", {u"a[", u"X]"}, u"", {u"a", u""}, 1},
        {"none", {u"[X", u" ]"}, u"1", {u"[X", u" ]"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // ReplaceInPieces changes its argument, and the case is const.
        Pieces pieces = c.pieces;
        EXPECT_EQ(ReplaceInPieces(pieces, u"[X]", c.value), c.count);
        EXPECT_EQ(pieces, c.expected);
    }
}

}  // namespace
}  // namespace trovane::libreoffice
