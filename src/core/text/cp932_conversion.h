// Strict conversion between CP932 bytes and Unicode (UTF-8, UTF-16) through iconv.
//
// A byte sequence that is not CP932, or a character that CP932 cannot hold, is an error: nothing is
// ever replaced by '?' or dropped. CP932 -> Unicode -> CP932 is not byte-exact for some codes (the
// NEC row 13 duplicates and the NEC-selected IBM extensions come back as other bytes), so text that
// nobody changed must keep its original bytes rather than be converted back.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace trovane::cp932 {

class ConversionError : public std::runtime_error {
  public:
    ConversionError(const std::string& cause, std::size_t offset);

    // Offset of the first input unit (byte, or UTF-16 code unit) that could not be converted.
    std::size_t offset() const { return m_offset; }

  private:
    std::size_t m_offset;
};

std::string ToUtf8(std::string_view cp932);
std::string FromUtf8(std::string_view utf8);
std::u16string ToUtf16(std::string_view cp932);
std::string FromUtf16(std::u16string_view utf16);

}  // namespace trovane::cp932
