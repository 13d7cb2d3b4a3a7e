// Strict conversion between CP932 bytes and Unicode (UTF-8, UTF-16) through iconv.
//
// A byte sequence that is not CP932, or a character that CP932 cannot hold, is an error: nothing is
// ever replaced by '?' or dropped. CP932 -> Unicode -> CP932 is not byte-exact for some codes (the
// NEC row 13 duplicates and the NEC-selected IBM extensions come back as other bytes), so text that
// nobody changed must keep its original bytes rather than be converted back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/error/error.h"

namespace trovane::cp932 {

// Each gives the converted text, or an error at the offset of the first input unit (byte, or
// UTF-16 code unit) that could not be converted, its cause saying what was wrong and where.
Result<std::string> ToUtf8(std::string_view cp932);
Result<std::string> FromUtf8(std::string_view utf8);
Result<std::u16string> ToUtf16(std::string_view cp932);
Result<std::string> FromUtf16(std::u16string_view utf16);

}  // namespace trovane::cp932
