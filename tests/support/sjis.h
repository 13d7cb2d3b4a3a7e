// CP932 bytes from a UTF-8 literal, so that tests can be written in readable Japanese; and, through
// readable_text.h, CP932 shown as UTF-8 where a comparison fails.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/text/cp932_conversion.h"
#include "support/readable_text.h"

namespace trovane::testing {

// A text CP932 cannot hold is a mistake in the test: it throws with the error's text.
inline std::string Sjis(std::string_view utf8) {
    Result<std::string> bytes = cp932::FromUtf8(utf8);
    if (!bytes) {
        throw std::runtime_error(bytes.error().Text());
    }
    return std::move(bytes).value();
}

}  // namespace trovane::testing
