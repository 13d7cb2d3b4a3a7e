// The document file's binary archive: little-endian int32 and bytes, and length-prefixed strings.
//
// String prefixes, by text length n in bytes: n < 255 is one byte n; n < 65534 is 0xFF and n as
// a 16-bit value; larger is 0xFF, the 16-bit value 0xFFFF and n as a 32-bit value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace trovane {

class ArchiveWriter {
  public:
    void WriteInt32(std::int32_t value);
    void WriteByte(std::uint8_t value);
    void WriteString(std::string_view text);

    const std::string& Bytes() const { return m_bytes; }
    std::string TakeBytes() { return std::move(m_bytes); }
    void Reserve(std::size_t bytes) { m_bytes.reserve(bytes); }

  private:
    void WriteUint16(std::uint16_t value);
    void WriteUint32(std::uint32_t value);

    std::string m_bytes;
};

// A damaged archive: what was wrong, and where.
class ArchiveError : public std::runtime_error {
  public:
    ArchiveError(const std::string& cause, std::size_t offset);
    std::size_t offset() const { return m_offset; }

  private:
    std::size_t m_offset;
};

// Reads from bytes that stay alive as long as the reader. Every read that would run past the end
// throws ArchiveError, as does the string prefix 0xFF 0xFFFE, which no writer produces.
class ArchiveReader {
  public:
    explicit ArchiveReader(std::string_view bytes) : m_bytes(bytes) {}

    std::int32_t ReadInt32();
    std::uint8_t ReadByte();
    std::string ReadString();

    std::size_t Offset() const { return m_pos; }
    std::size_t Remaining() const { return m_bytes.size() - m_pos; }

  private:
    const char* Take(std::size_t count);
    std::uint16_t ReadUint16();
    std::uint32_t ReadUint32();

    std::string_view m_bytes;
    std::size_t m_pos = 0;
};

}  // namespace trovane
