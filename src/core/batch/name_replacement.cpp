#include "core/batch/name_replacement.h"

#include <string_view>
#include <utility>

#include "core/text/cp932_conversion.h"
#include "core/text/look_alike.h"

namespace trovane {

namespace {

constexpr char32_t kBroken = 0xFFFFFFFF;  // a byte that starts no well-formed UTF-8 character

// One character of a name: its bytes, and what it is (kBroken for a byte of an ill-formed
// sequence, which a file name may hold and which then stands for itself alone).
struct Utf8Char {
    std::size_t length;
    char32_t code;
};

Utf8Char DecodeAt(std::string_view text, std::size_t pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        return {1, lead};
    }
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || pos + length > text.size()) {
        return {1, kBroken};
    }
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            return {1, kBroken};
        }
        code = (code << 6) | (byte(pos + i) & 0x3F);
    }
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return {1, kBroken};
    }
    return {length, code};
}

bool HoldsLookAlike(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Char c = DecodeAt(text, pos);
        if (IsLookAlike(c.code)) {
            return true;
        }
        pos += c.length;
    }
    return false;
}

// The length in bytes of the placeholder's occurrence at pos, or 0: character by character, two
// look-alikes count as one (their UTF-8 lengths may differ), every other character by its bytes.
std::size_t LookAlikeMatchAt(std::string_view name, std::size_t pos, std::string_view placeholder) {
    std::size_t at = pos;
    for (std::size_t from = 0; from < placeholder.size();) {
        if (at >= name.size()) {
            return 0;
        }
        const Utf8Char wanted = DecodeAt(placeholder, from);
        const Utf8Char found = DecodeAt(name, at);
        const bool same = wanted.length == found.length &&
                          name.compare(at, found.length, placeholder, from, wanted.length) == 0;
        if (!same && (found.code == kBroken || !IsLookAlike(found.code) ||
                      FoldLookAlike(found.code) != FoldLookAlike(wanted.code))) {
            return 0;
        }
        from += wanted.length;
        at += found.length;
    }
    return at - pos;
}

// A placeholder without look-alikes matches byte for byte. Returns how many occurrences there were.
int ReplaceBytes(std::string& name, const ReplacePair& pair) {
    std::size_t pos = name.find(pair.placeholder);
    if (pos == std::string::npos) {
        return 0;
    }
    std::string replaced;
    std::size_t from = 0;
    int count = 0;
    for (; pos != std::string::npos; pos = name.find(pair.placeholder, from)) {
        replaced.append(name, from, pos - from).append(pair.value);
        from = pos + pair.placeholder.size();
        ++count;
    }
    replaced.append(name, from);
    name = std::move(replaced);
    return count;
}

// Tried at every character of the name, left to right; the value replaces the bytes that
// matched, as they were. Returns how many occurrences there were.
int ReplaceLookAlikes(std::string& name, const ReplacePair& pair) {
    std::string replaced;
    std::size_t pos = 0;
    int count = 0;
    while (pos < name.size()) {
        if (const std::size_t length = LookAlikeMatchAt(name, pos, pair.placeholder); length > 0) {
            replaced.append(pair.value);
            pos += length;
            ++count;
        } else {
            const std::size_t next = pos + DecodeAt(name, pos).length;
            replaced.append(name, pos, next - pos);
            pos = next;
        }
    }
    name = std::move(replaced);
    return count;
}

}  // namespace

Result<std::vector<ReplacePair>> NamePairs(const std::vector<ReplacePair>& pairs) {
    std::vector<ReplacePair> converted;
    converted.reserve(pairs.size());
    for (const ReplacePair& pair : pairs) {
        if (!ChangesText(pair)) {
            continue;
        }
        Result<std::string> placeholder = cp932::ToUtf8(pair.placeholder);
        if (!placeholder) {
            return placeholder.error();
        }
        Result<std::string> value = cp932::ToUtf8(pair.value);
        if (!value) {
            return value.error();
        }
        converted.push_back({std::move(placeholder).value(), std::move(value).value()});
    }
    return converted;
}

std::string ReplaceInName(std::string name, const std::vector<ReplacePair>& namePairs,
                          std::vector<int>* counts) {
    for (std::size_t i = 0; i < namePairs.size(); ++i) {
        const ReplacePair& pair = namePairs[i];
        const int count = HoldsLookAlike(pair.placeholder) ? ReplaceLookAlikes(name, pair)
                                                           : ReplaceBytes(name, pair);
        if (counts != nullptr) {
            (*counts)[i] += count;
        }
    }
    return name;
}

}  // namespace trovane
