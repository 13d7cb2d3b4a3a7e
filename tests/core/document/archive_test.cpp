/*
 * Pins the byte form that ArchiveWriter produces and ArchiveReader takes back: integers, single
 * bytes, and strings behind a length prefix that grows with the length. The reader moves forward
 * through the bytes and throws ArchiveError when a value would run past their end.
 */
#include "core/document/archive.h"

#include <gtest/gtest.h>

#include "texts.h"

namespace trovane {
namespace {

TEST(ArchiveTest, StringPrefixBoundaries) {
    struct Case {
        std::size_t length;
        std::string prefix;
    };
    // One byte holds a length up to 254. From 255 on, FF leads a two-byte length, and from 65534
    // on, FF FF FF leads a four-byte one: 70000 is 0x11170, stored as 70 11 01 00. In the two-byte
    // form 65534 would read FF FE FF, the prefix that the reader refuses below.
    const Case cases[] = {
        {0, std::string("\x00", 1)},
        {1, "\x01"},
        {254, "\xFE"},
        {255, std::string("\xFF\xFF\x00", 3)},
        {256, std::string("\xFF\x00\x01", 3)},
        {65533, "\xFF\xFD\xFF"},
        {65534, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
        {65535, std::string("\xFF\xFF\xFF\xFF\xFF\x00\x00", 7)},
        {70000, std::string("\xFF\xFF\xFF\x70\x11\x01\x00", 7)},
    };
    for (const Case& c : cases) {
        const std::string text(c.length, 'x');
        ArchiveWriter writer;
        writer.WriteString(text);
        EXPECT_EQ(writer.Bytes(), c.prefix + text) << c.length;
        ArchiveReader reader(writer.Bytes());
        EXPECT_EQ(reader.ReadString(), text) << c.length;
        EXPECT_EQ(reader.Remaining(), 0u);
    }
}

TEST(ArchiveTest, IntegersAreLittleEndian) {
    ArchiveWriter writer;
    writer.WriteInt32(400);
    writer.WriteInt32(-2);
    writer.WriteByte(0x80);
    // 400 is 0x190, so 90 comes first. The length 9 is given because the literal contains zero
    // bytes.
    EXPECT_EQ(writer.Bytes(), std::string("\x90\x01\x00\x00\xFE\xFF\xFF\xFF\x80", 9));
    ArchiveReader reader(writer.Bytes());
    EXPECT_EQ(reader.ReadInt32(), 400);
    EXPECT_EQ(reader.ReadInt32(), -2);
    EXPECT_EQ(reader.ReadByte(), 0x80);
}

TEST(ArchiveTest, DamagedBytesAreRefused) {
    struct Case {
        std::string bytes;
        const char* cause;
    };
    // A claimed length must be held against the bytes that remain before it is used, or seven
    // bytes could ask for 4 GiB.
    const Case cases[] = {
        {"", texts::kDocumentEndsEarly},
        {"\x03"
         "ab",
         texts::kDocumentEndsEarly},
        {"\xFF\x10", texts::kDocumentEndsEarly},
        {"\xFF\xFF\xFF\x00\x00\x01\x00", texts::kDocumentEndsEarly},
        {"\xFF\xFF\xFF\xFF\xFF\xFF\xFF", texts::kDocumentEndsEarly},  // 4 GiB claimed
        {"\xFF\xFE\xFF\x01"
         "a",
         texts::kDocumentBadStringLength},
    };
    for (const Case& c : cases) {
        ArchiveReader reader(c.bytes);
        try {
            reader.ReadString();
            ADD_FAILURE() << "accepted " << c.bytes.size() << " bytes";
        } catch (const ArchiveError& e) {
            EXPECT_NE(std::string(e.what()).find(c.cause), std::string::npos) << e.what();
        }
    }
    ArchiveReader reader(std::string("\x01\x02\x03", 3));
    EXPECT_THROW(reader.ReadInt32(), ArchiveError);
}

}  // namespace
}  // namespace trovane
