// Profile files ("name.ini"): a value set in any profile text is found there again, the values of
// other keys stay as they were, and structures come back from their hexadecimal form.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/settings/profile_file.h"
#include "fuzz_check.h"

using namespace trovane;

namespace {

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

bool HasOuterBlanks(std::string_view text) {
    return !text.empty() && (IsBlank(text.front()) || IsBlank(text.back()));
}

bool SameName(std::string_view a, std::string_view b) {
    auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch; };
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// Names and values the file can hold at all: one line each, no blanks around them (they are
// trimmed), no '=' in a key and no ']' in a section name (they end it), no key that reads as a
// section line, no value ending in the CR of a CR LF.
bool Storable(std::string_view section, std::string_view key, std::string_view value) {
    const bool lines = section.find('\n') == section.npos && key.find('\n') == key.npos &&
                       value.find('\n') == value.npos;
    const bool blanks = !HasOuterBlanks(section) && !HasOuterBlanks(key) && !HasOuterBlanks(value);
    const bool keyStops = key.find('=') == key.npos && section.find(']') == section.npos;
    const bool keyLine = key.empty() || key.front() != '[';
    const bool valueEnd = value.empty() || value.back() != '\r';
    return lines && blanks && keyStops && keyLine && valueEnd;
}

// A value that decodes is what the encoder writes for its bytes, but in upper case.
void DecodedValueIsEncoded(std::string_view value) {
    const std::size_t size = value.size() >= 2 ? value.size() / 2 - 1 : 0;
    if (const auto decoded = DecodeProfileStruct(value, size)) {
        std::string upper(value);
        for (char& ch : upper) {
            ch = ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
        }
        FUZZ_CHECK(EncodeProfileStruct(*decoded) == upper);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string section = input.ConsumeRandomLengthString(32);
    const std::string key = input.ConsumeRandomLengthString(32);
    const std::string value = input.ConsumeRandomLengthString(64);
    const std::string otherSection = input.ConsumeRandomLengthString(32);
    const std::string otherKey = input.ConsumeRandomLengthString(32);
    const std::string profile = input.ConsumeRemainingBytesAsString();

    // Reading never fails on any text.
    const std::optional<std::string> before = FindProfileString(profile, otherSection, otherKey);

    const std::string changed = SetProfileString(profile, section, key, value);
    if (Storable(section, key, value)) {
        FUZZ_CHECK(FindProfileString(changed, section, key) == value);
        if (!(SameName(section, otherSection) && SameName(key, otherKey))) {
            FUZZ_CHECK(FindProfileString(changed, otherSection, otherKey) == before);
        }
        // Setting the same value again changes nothing more.
        FUZZ_CHECK(SetProfileString(changed, section, key, value) == changed);
    }

    const std::vector<std::uint8_t> bytes(profile.begin(), profile.end());
    FUZZ_CHECK(DecodeProfileStruct(EncodeProfileStruct(bytes), bytes.size()) == bytes);
    DecodedValueIsEncoded(value);
    DecodedValueIsEncoded(profile);
    return 0;
}
