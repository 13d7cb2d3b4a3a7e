// Characters that look alike and that CP932 keeps as one: each is written to CP932 as the bytes
// of its partner, which is what CP932 reads back. Text typed on Linux or made on a Mac holds the
// first form, text read from CP932 the second, so a placeholder written with either matches text
// written with either.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace trovane {

struct LookAlike {
    char16_t written;   // as typed, such as 〜 U+301C WAVE DASH
    char16_t readBack;  // what CP932 gives back for it, such as ～ U+FF5E FULLWIDTH TILDE
};

// Every character that does not come back from CP932 as itself, with what comes back.
inline constexpr std::array<LookAlike, 9> kLookAlikes = {{
    {u'\u00A2', u'\uFFE0'},  // ¢ ￠
    {u'\u00A3', u'\uFFE1'},  // £ ￡
    {u'\u00A5', u'\u005C'},  // ¥ backslash
    {u'\u00AC', u'\uFFE2'},  // ¬ ￢
    {u'\u2014', u'\u2015'},  // — ―
    {u'\u2016', u'\u2225'},  // ‖ ∥
    {u'\u203E', u'\u007E'},  // ‾ ~
    {u'\u2212', u'\uFF0D'},  // − －
    {u'\u301C', u'\uFF5E'},  // 〜 ～
}};

// True when c is one of the characters above, in either form.
bool IsLookAlike(char32_t c);

// The form CP932 reads back for c: equal for two characters that count as one. Every other
// character stays as it is.
char32_t FoldLookAlike(char32_t c);

bool HasLookAlike(std::u16string_view text);

// Every character folded; the length stays, since both forms are one UTF-16 unit.
std::u16string FoldLookAlikes(std::u16string_view text);

}  // namespace trovane
