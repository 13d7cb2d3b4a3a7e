/*
 * Encodes and decodes the document's basic values. The writer builds every number from single
 * bytes, low byte first, so the layout does not depend on the machine. The reader passes every
 * access through Take, the one place that checks bounds and moves the position, so values must be
 * read in the order they were written.
 */
#include "core/document/archive.h"

#include <limits>

#include "texts.h"

namespace trovane {

void ArchiveWriter::WriteByte(std::uint8_t value) {
    m_bytes.push_back(static_cast<char>(value));
}

void ArchiveWriter::WriteUint16(std::uint16_t value) {
    WriteByte(value & 0xFF);
    WriteByte(value >> 8);
}

void ArchiveWriter::WriteUint32(std::uint32_t value) {
    WriteUint16(value & 0xFFFF);
    WriteUint16(value >> 16);
}

void ArchiveWriter::WriteInt32(std::int32_t value) {
    WriteUint32(static_cast<std::uint32_t>(value));
}

void ArchiveWriter::WriteString(std::string_view text) {
    const std::size_t n = text.size();
    if (n < 255) {
        WriteByte(static_cast<std::uint8_t>(n));
    } else if (n < 65534) {
        // A text of 300 bytes gets the prefix FF 2C 01. Length 65534 already takes the long form,
        // because its 16-bit value 0xFFFE is the one ReadString rejects.
        WriteByte(0xFF);
        WriteUint16(static_cast<std::uint16_t>(n));
    } else {
        if (n > std::numeric_limits<std::uint32_t>::max()) {
            // Thrown before any byte of this string is written; WriteDocumentFile turns it into an
            // Error.
            throw std::length_error(texts::kDocumentTableTooLarge);
        }
        WriteByte(0xFF);
        WriteUint16(0xFFFF);
        WriteUint32(static_cast<std::uint32_t>(n));
    }
    m_bytes.append(text);
}

ArchiveError::ArchiveError(const std::string& cause, std::size_t offset)
    : std::runtime_error(cause + " (" + texts::kAtPosition + " " + std::to_string(offset) + ")"),
      m_offset(offset) {}

const char* ArchiveReader::Take(std::size_t count) {
    // Compared with what remains, not by adding to m_pos, which could overflow for a huge count.
    if (count > Remaining()) {
        throw ArchiveError(texts::kDocumentEndsEarly, m_bytes.size());
    }
    const char* data = m_bytes.data() + m_pos;
    m_pos += count;
    return data;
}

std::uint8_t ArchiveReader::ReadByte() {
    return static_cast<std::uint8_t>(*Take(1));
}

std::uint16_t ArchiveReader::ReadUint16() {
    // Unsigned, so that bytes from 0x80 up are not sign-extended when combined.
    const auto* p = reinterpret_cast<const unsigned char*>(Take(2));
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t ArchiveReader::ReadUint32() {
    const auto* p = reinterpret_cast<const unsigned char*>(Take(4));
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::int32_t ArchiveReader::ReadInt32() {
    return static_cast<std::int32_t>(ReadUint32());
}

std::string ArchiveReader::ReadString() {
    // Kept so that an error points at the prefix, not behind it.
    const std::size_t start = m_pos;
    std::size_t n = ReadByte();
    if (n == 0xFF) {
        n = ReadUint16();
        if (n == 0xFFFE) {
            throw ArchiveError(texts::kDocumentBadStringLength, start);
        }
        if (n == 0xFFFF) {
            n = ReadUint32();
        }
    }
    // Take checks the length before the string allocates, so a false length costs no memory.
    const char* text = Take(n);
    return std::string(text, n);
}

}  // namespace trovane
