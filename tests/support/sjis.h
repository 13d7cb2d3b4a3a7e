// CP932 bytes from a UTF-8 literal, so that tests can be written in readable Japanese; and, through
// readable_text.h, CP932 shown as UTF-8 where a comparison fails.
#pragma once

#include <string>
#include <string_view>

#include "core/text/cp932_conversion.h"
#include "support/readable_text.h"

namespace trovane::testing {

inline std::string Sjis(std::string_view utf8) {
    return cp932::FromUtf8(utf8);
}

}  // namespace trovane::testing
