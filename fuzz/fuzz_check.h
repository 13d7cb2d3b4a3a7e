// What the fuzz targets share: a check that ends the run with a message (libFuzzer then keeps the
// input as a crash), and small helpers for the bytes and texts the targets compare.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

namespace trovane::fuzz {

[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
    std::abort();
}

// An exception where the property says there is none: its message tells more than terminate.
[[noreturn]] inline void FailWith(const std::exception& e, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: unexpected exception: %s\n", file, line, e.what());
    std::abort();
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Well-formed UTF-8 as the standard has it: no overlong forms, no surrogates, nothing above
// U+10FFFF.
inline bool IsValidUtf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto lead = static_cast<unsigned char>(text[pos]);
        if (lead < 0x80) {
            ++pos;
            continue;
        }
        std::size_t length;
        char32_t code;
        char32_t least;
        if (lead >= 0xC0 && lead <= 0xDF) {
            length = 2, code = lead & 0x1F, least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, code = lead & 0x0F, least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF7) {
            length = 4, code = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (pos + length > text.size()) {
            return false;
        }
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[pos + i]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        pos += length;
    }
    return true;
}

}  // namespace trovane::fuzz

#define FUZZ_CHECK(condition) \
    ((condition) ? void(0) : ::trovane::fuzz::Fail(#condition, __FILE__, __LINE__))
#define FUZZ_UNEXPECTED(exception) ::trovane::fuzz::FailWith(exception, __FILE__, __LINE__)
