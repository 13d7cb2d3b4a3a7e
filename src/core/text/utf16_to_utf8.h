// UTF-16 (as the office engines take texts) to UTF-8 (as XML and names hold them).
#pragma once

#include <string>
#include <string_view>

#include "core/error/error.h"

namespace trovane {

// The UTF-8 of a well-formed UTF-16 text. A surrogate that is not one of a pair is an Error whose
// offset is its unit index.
Result<std::string> Utf16ToUtf8(std::u16string_view text);

}  // namespace trovane
