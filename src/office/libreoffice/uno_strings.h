// Text between the program and UNO: OUString holds UTF-16 code units, as std::u16string does
// (outside LibreOffice's own code the SDK declares them as 16-bit integers, not char16_t).
#pragma once

#include <com/sun/star/uno/Exception.hpp>
#include <cppuhelper/exc_hlp.hxx>
#include <rtl/ustring.hxx>

#include <string>
#include <string_view>

namespace trovane::libreoffice {

inline rtl::OUString ToOUString(std::u16string_view text) {
    return rtl::OUString(reinterpret_cast<const sal_Unicode*>(text.data()),
                         static_cast<sal_Int32>(text.size()));
}

inline rtl::OUString Utf8ToOUString(std::string_view text) {
    return rtl::OStringToOUString(rtl::OString(text.data(), static_cast<sal_Int32>(text.size())),
                                  RTL_TEXTENCODING_UTF8);
}

inline std::u16string ToU16(const rtl::OUString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.getStr()),
                          static_cast<std::size_t>(text.getLength()));
}

inline std::string ToUtf8(const rtl::OUString& text) {
    const rtl::OString utf8 = rtl::OUStringToOString(text, RTL_TEXTENCODING_UTF8);
    return std::string(utf8.getStr(), static_cast<std::size_t>(utf8.getLength()));
}

// The text of the UNO exception being handled: its message, or its type when it has none.
inline std::string CaughtExceptionText(const css::uno::Exception& e) {
    if (!e.Message.isEmpty()) {
        return ToUtf8(e.Message);
    }
    return ToUtf8(cppu::getCaughtException().getValueTypeName());
}

// "what「name」", for the user: where a replacement was refused.
inline std::string NamedText(const char* what, std::u16string_view name) {
    return std::string(what).append("「").append(ToUtf8(ToOUString(name))).append("」");
}

}  // namespace trovane::libreoffice
