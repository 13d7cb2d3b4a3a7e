/*
 * Checks the conversion between a cell's stored CP932 bytes and the text a user edits. The
 * parameterised test sends bytes through EditableText and back through CellBytesOf, with damaged
 * bytes among them. The plain test gives CellBytesOf typed text and expects no value as soon as
 * one character has no CP932 form.
 */
#include "table/editable_text.h"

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
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter's name, so "bad bytes beside good" becomes
                             // "bad_bytes_beside_good". The names must also stay distinct.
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
    // This character takes two UTF-16 units. The encodable "a" before it must not come back alone
    // as a partial result.
    EXPECT_EQ(CellBytesOf(u"a\U0001F600"), std::nullopt);
    // A damaged cell does not let an unencodable character through with it.
    EXPECT_EQ(CellBytesOf(EditableText("\x85\x40") + u"한"), std::nullopt);
}

}  // namespace
}  // namespace trovane
