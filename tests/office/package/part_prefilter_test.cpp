// The quick look before a part is read: it may let a part through for nothing, never keep one
// out that holds the placeholder.
#include "office/package/part_prefilter.h"

#include <gtest/gtest.h>

namespace trovane {
namespace {

TEST(PartPrefilterTest, OnlyAPartLackingACharacterOfThePlaceholderIsLeftOut) {
    struct Case {
        const char* what;
        const char* xml;
        const char* placeholder;
        bool may;
    };
    const Case cases[] = {
        {"split over runs", "<r><t>$#$#</t></r><r><t>工程</t></r><r><t>$#$#</t></r>",
         "$#$#工程$#$#", true},
        {"a character missing", "<t>$#$#工$#$#</t>", "$#$#工程$#$#", false},
        {"written as a reference", "<t>&#x5DE5;程$#</t>", "工程$#", true},
        {"an escaped ampersand", "<t>A&amp;B</t>", "A&B", true},
        {"a look-alike", "<t>A～B</t>", "A〜B", true},
        {"a space as a mark", "<p>A<s/>B</p>", "A B", true},
        {"nothing at all", "<t>x</t>", "$#$#番号$#$#", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MayHoldPlaceholder(c.xml, c.placeholder), c.may) << c.what;
    }
}

}  // namespace
}  // namespace trovane
