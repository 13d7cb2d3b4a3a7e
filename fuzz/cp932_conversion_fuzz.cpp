// Conversion between CP932 and Unicode on any bytes, read as CP932, as UTF-8 and as UTF-16.
// Nothing crashes; what converts is well formed; CP932 -> Unicode -> CP932 -> Unicode gives the
// same Unicode, through UTF-8 and UTF-16 alike; and Unicode that converts to CP932 comes back as
// the same Unicode, but for the few characters iconv's CP932 table maps one way only (see
// kOneWay): they come back as the CP932 character they were taken for.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/text/cp932_conversion.h"
#include "fuzz_check.h"

using namespace trovane;

namespace {

// glibc takes these for the CP932 character that looks like them (¥ for '\', 〜 for ～, − for
// －, …), and that character reads back as itself.
struct OneWay {
    char32_t from;
    char32_t to;
};
constexpr OneWay kOneWay[] = {
    {0x00A2, 0xFFE0}, {0x00A3, 0xFFE1}, {0x00A5, 0x005C}, {0x00AC, 0xFFE2}, {0x2014, 0x2015},
    {0x2016, 0x2225}, {0x203E, 0x007E}, {0x2212, 0xFF0D}, {0x301C, 0xFF5E},
};

char32_t ReadBack(char32_t code) {
    for (const OneWay& oneWay : kOneWay) {
        if (oneWay.from == code) {
            return oneWay.to;
        }
    }
    return code;
}

// Both take well-formed text.
std::vector<char32_t> CodePoints(std::string_view utf8) {
    std::vector<char32_t> codes;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[pos]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            code = (code << 6) | (static_cast<unsigned char>(utf8[pos + i]) & 0x3F);
        }
        codes.push_back(code);
        pos += length;
    }
    return codes;
}

std::vector<char32_t> CodePoints(std::u16string_view utf16) {
    std::vector<char32_t> codes;
    for (std::size_t pos = 0; pos < utf16.size(); ++pos) {
        char32_t code = utf16[pos];
        if (code >= 0xD800 && code <= 0xDBFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (utf16[++pos] - 0xDC00);
        }
        codes.push_back(code);
    }
    return codes;
}

bool IsValidUtf16(std::u16string_view text) {
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (text[pos] >= 0xDC00 && text[pos] <= 0xDFFF) {
            return false;
        }
        if (text[pos] >= 0xD800 && text[pos] <= 0xDBFF) {
            if (pos + 1 == text.size() || text[pos + 1] < 0xDC00 || text[pos + 1] > 0xDFFF) {
                return false;
            }
            ++pos;
        }
    }
    return true;
}

std::vector<char32_t> ReadBack(std::vector<char32_t> codes) {
    for (char32_t& code : codes) {
        code = ReadBack(code);
    }
    return codes;
}

// The value of a conversion that must succeed; a failure is a finding.
template <class T>
T Converted(Result<T> result) {
    if (!result) {
        FUZZ_CHECK(!"a conversion that must succeed failed");
    }
    return std::move(result).value();
}

void FromCp932(std::string_view cp932) {
    const Result<std::string> utf8 = cp932::ToUtf8(cp932);
    if (!utf8) {
        FUZZ_CHECK(utf8.error().offset() < cp932.size());
        const Result<std::u16string> utf16 = cp932::ToUtf16(cp932);
        FUZZ_CHECK(!utf16.ok());  // UTF-16 takes nothing that UTF-8 refuses
        FUZZ_CHECK(utf16.error().offset() == utf8.error().offset());
        return;
    }
    FUZZ_CHECK(fuzz::IsValidUtf8(utf8.value()));
    const std::string back = Converted(cp932::FromUtf8(utf8.value()));
    // Every character keeps its width: the codes that come back as others are of the same size.
    FUZZ_CHECK(back.size() == cp932.size());
    FUZZ_CHECK(Converted(cp932::ToUtf8(back)) == utf8.value());

    const std::u16string utf16 = Converted(cp932::ToUtf16(cp932));
    FUZZ_CHECK(IsValidUtf16(utf16));
    FUZZ_CHECK(CodePoints(utf16) == CodePoints(utf8.value()));
    FUZZ_CHECK(Converted(cp932::FromUtf16(utf16)) == back);
}

void FromUnicode(std::string_view utf8) {
    const Result<std::string> cp932 = cp932::FromUtf8(utf8);
    if (!cp932) {
        FUZZ_CHECK(cp932.error().offset() < utf8.size());
        return;
    }
    FUZZ_CHECK(fuzz::IsValidUtf8(utf8));
    FUZZ_CHECK(CodePoints(Converted(cp932::ToUtf8(cp932.value()))) == ReadBack(CodePoints(utf8)));
}

void FromUnicode(std::u16string_view utf16) {
    const Result<std::string> cp932 = cp932::FromUtf16(utf16);
    if (!cp932) {
        FUZZ_CHECK(cp932.error().offset() < utf16.size());
        return;
    }
    FUZZ_CHECK(IsValidUtf16(utf16));
    FUZZ_CHECK(CodePoints(Converted(cp932::ToUtf16(cp932.value()))) == ReadBack(CodePoints(utf16)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::AsText(data, size);
    FromCp932(bytes);
    FromUnicode(bytes);
    std::u16string utf16(size / 2, u'\0');
    std::memcpy(utf16.data(), data, utf16.size() * sizeof(char16_t));
    FromUnicode(utf16);
    return 0;
}
