#include "core/text/editable_text.h"

#include <gtest/gtest.h>

#include "support/sjis.h"

namespace trovane {
namespace {

using testing::Sjis;

struct RoundTrip {
    const char* name;
    std::string bytes;
};

class EditableTextTest : public ::testing::TestWithParam<RoundTrip> {};

// Every cell comes back byte for byte when nobody changed its characters; damaged cells too.
TEST_P(EditableTextTest, BytesComeBackUnchanged) {
    const std::string& bytes = GetParam().bytes;
    EXPECT_EQ(CellBytesOf(EditableText(bytes)), bytes);
}

INSTANTIATE_TEST_SUITE_P(Cells, EditableTextTest,
                         ::testing::Values(RoundTrip{"empty", ""}, RoundTrip{"ascii", "abc 123"},
                                           RoundTrip{"japanese", Sjis("$#$#工程番号$#$#")},
                                           RoundTrip{"unassigned double byte", "a\x85\x40z"},
                                           RoundTrip{"unassigned single byte", "\xA0\xFD"},
                                           RoundTrip{"lead byte at the end", std::string("ab\x82")},
                                           RoundTrip{"bad bytes beside good",
                                                     Sjis("工") + "\x85\x40" + Sjis("程")}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 if (c == ' ') {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

TEST(EditableText, TypedTextThatCp932CannotHoldHasNoBytes) {
    EXPECT_EQ(CellBytesOf(u"工程"), Sjis("工程"));
    EXPECT_EQ(CellBytesOf(u"한"), std::nullopt);
    EXPECT_EQ(CellBytesOf(u"a\U0001F600"), std::nullopt);
    // A damaged cell does not let an unencodable character through with it.
    EXPECT_EQ(CellBytesOf(EditableText("\x85\x40") + u"한"), std::nullopt);
}

// A damaged byte stays itself only while nothing after it would make it part of another
// character; such an edit has no bytes, and the editor says why.
TEST(EditableText, ADamagedLeadByteNeverJoinsWhatIsTypedAfterIt) {
    struct Case {
        const char* name;
        std::u16string typed;
        bool holds;
    };
    const std::u16string loneLead = EditableText("\x81");
    for (const Case& c :
         {Case{"double byte after", u"\u00B4", false}, Case{"letter after", u"A", false},
          Case{"digit after, which cannot be a second byte", u"1", true},
          Case{"wave dash after", u"\u301C", false}}) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> bytes = CellBytesOf(loneLead + c.typed);
        EXPECT_EQ(bytes.has_value(), c.holds);
        EXPECT_EQ(JoinsDamagedByte(loneLead + c.typed), !c.holds);
        if (bytes) {
            EXPECT_EQ(EditableText(*bytes), loneLead + c.typed);
        }
    }
    // Typing before the damaged byte, or after the characters that follow it, is unaffected.
    const std::u16string cell = EditableText(Sjis("工") + "\x81");
    EXPECT_EQ(CellBytesOf(u"\u00B4" + cell), "\x81\x4C" + Sjis("工") + "\x81");
    // Two damaged bytes that were apart do not join each other either.
    EXPECT_FALSE(CellBytesOf(loneLead + loneLead).has_value());
    // A character that CP932 cannot hold is still that refusal, not a joined byte.
    EXPECT_FALSE(JoinsDamagedByte(loneLead + u"한"));
}

}  // namespace
}  // namespace trovane
