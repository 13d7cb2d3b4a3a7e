// UTF-8 (as names hold them) to UTF-16 (as the office engines take texts).
#pragma once

#include <string>
#include <string_view>

#include "core/error/error.h"

namespace trovane {

// The UTF-16 of a well-formed UTF-8 text; an Error at the offset of the first byte that does not
// begin a well-formed character (an overlong form, a surrogate, a code beyond U+10FFFF included).
Result<std::u16string> Utf8ToUtf16(std::string_view text);

}  // namespace trovane
