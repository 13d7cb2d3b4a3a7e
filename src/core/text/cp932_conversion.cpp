#include "core/text/cp932_conversion.h"

#include <iconv.h>
#include <bit>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "texts.h"

namespace trovane::cp932 {

namespace {

constexpr const char* kUtf16Native =
    std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// One iconv descriptor for one direction, opened once per thread and reset before each use.
class Converter {
  public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {
        if (m_cd == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " +
                                     to);
        }
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    struct Failure {
        std::size_t offset;  // bytes of input converted before the failure
        int error;           // EILSEQ, or EINVAL for a sequence cut off at the end
    };

    // Converts the whole input, or stops at the first failure and reports it.
    std::string Convert(std::string_view input, Failure& failure) const {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        std::string output(input.size() * 2 + 16, '\0');
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        std::size_t produced = 0;
        failure.error = 0;
        while (inLeft > 0) {
            char* out = output.data() + produced;
            std::size_t outLeft = output.size() - produced;
            std::size_t rc = iconv(m_cd, &in, &inLeft, &out, &outLeft);
            produced = output.size() - outLeft;
            if (rc != static_cast<std::size_t>(-1)) {
                break;
            }
            if (errno == E2BIG) {
                output.resize(output.size() * 2);
                continue;
            }
            failure = {input.size() - inLeft, errno};
            break;
        }
        output.resize(produced);
        return output;
    }

  private:
    iconv_t m_cd;
};

// glibc reports both malformed input and a character that the target lacks as EILSEQ; these
// tell the two apart at the offset where iconv stopped.
bool Utf8CharIsWellFormed(std::string_view text, std::size_t pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    std::size_t length = lead < 0x80                    ? 1
                         : lead >= 0xC2 && lead <= 0xDF ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    if (length == 0 || pos + length > text.size()) {
        return false;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            return false;
        }
    }
    if (length < 3) {
        return true;
    }
    unsigned char second = byte(pos + 1);
    // Overlong forms, surrogates and code points above U+10FFFF.
    return !((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
             (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F));
}

bool Utf16CharIsWellFormed(std::u16string_view text, std::size_t pos) {
    char16_t first = text[pos];
    if (first >= 0xDC00 && first <= 0xDFFF) {
        return false;
    }
    if (first >= 0xD800 && first <= 0xDBFF) {
        return pos + 1 < text.size() && text[pos + 1] >= 0xDC00 && text[pos + 1] <= 0xDFFF;
    }
    return true;
}

// glibc's iconv drops the Unicode tag characters (U+E0000-U+E007F) without an error; CP932 holds
// none of them. Both take text that iconv has just converted, so well-formed.
std::size_t FindTagCharacter(std::string_view utf8) {
    for (std::size_t pos = utf8.find("\xF3\xA0"); pos != std::string_view::npos;
         pos = utf8.find("\xF3\xA0", pos + 1)) {
        if (pos + 2 < utf8.size() && (utf8[pos + 2] == '\x80' || utf8[pos + 2] == '\x81')) {
            return pos;
        }
    }
    return std::string_view::npos;
}

std::size_t FindTagCharacter(std::u16string_view utf16) {
    for (std::size_t pos = utf16.find(u'\xDB40'); pos != std::u16string_view::npos;
         pos = utf16.find(u'\xDB40', pos + 1)) {
        if (pos + 1 < utf16.size() && utf16[pos + 1] <= 0xDC7F) {
            return pos;
        }
    }
    return std::u16string_view::npos;
}

std::string_view AsBytes(std::u16string_view text) {
    return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)};
}

// The failure at offset, its position given in words (counted from 1).
Error ConversionFailure(const char* cause, std::size_t offset) {
    return Error::At(
        std::string(cause) + " (" + texts::kAtPosition + " " + std::to_string(offset + 1) + ")",
        offset);
}

// Every CP932 byte sequence that iconv refuses is malformed: each valid code has a Unicode form.
Result<std::string> FromCp932(const Converter& converter, std::string_view cp932) {
    Converter::Failure failure{0, 0};
    std::string result = converter.Convert(cp932, failure);
    if (failure.error != 0) {
        return ConversionFailure(texts::kInvalidCp932, failure.offset);
    }
    return result;
}

}  // namespace

Result<std::string> ToUtf8(std::string_view cp932) {
    thread_local Converter converter("UTF-8", "CP932");
    return FromCp932(converter, cp932);
}

Result<std::u16string> ToUtf16(std::string_view cp932) {
    thread_local Converter converter(kUtf16Native, "CP932");
    Result<std::string> bytes = FromCp932(converter, cp932);
    if (!bytes) {
        return bytes.error();
    }
    std::u16string result(bytes.value().size() / sizeof(char16_t), u'\0');
    std::memcpy(result.data(), bytes.value().data(), result.size() * sizeof(char16_t));
    return result;
}

Result<std::string> FromUtf8(std::string_view utf8) {
    thread_local Converter converter("CP932", "UTF-8");
    Converter::Failure failure{0, 0};
    std::string result = converter.Convert(utf8, failure);
    if (failure.error != 0) {
        bool unmappable = failure.error == EILSEQ && Utf8CharIsWellFormed(utf8, failure.offset);
        return ConversionFailure(unmappable ? texts::kNotInCp932 : texts::kInvalidUtf8,
                                 failure.offset);
    }
    if (std::size_t tag = FindTagCharacter(utf8); tag != std::string_view::npos) {
        return ConversionFailure(texts::kNotInCp932, tag);
    }
    return result;
}

Result<std::string> FromUtf16(std::u16string_view utf16) {
    thread_local Converter converter("CP932", kUtf16Native);
    Converter::Failure failure{0, 0};
    std::string result = converter.Convert(AsBytes(utf16), failure);
    if (failure.error != 0) {
        std::size_t unit = failure.offset / sizeof(char16_t);
        bool unmappable = failure.error == EILSEQ && Utf16CharIsWellFormed(utf16, unit);
        return ConversionFailure(unmappable ? texts::kNotInCp932 : texts::kInvalidUtf16, unit);
    }
    if (std::size_t tag = FindTagCharacter(utf16); tag != std::u16string_view::npos) {
        return ConversionFailure(texts::kNotInCp932, tag);
    }
    return result;
}

}  // namespace trovane::cp932
