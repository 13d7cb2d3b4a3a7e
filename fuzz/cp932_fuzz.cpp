// The CP932 byte helpers on any bytes. Character boundaries are found by walking from the start
// (a lead byte and the byte after it make one character, a lead byte at the end stands alone).
// ReplaceAll takes exactly the occurrences a left-to-right scan over whole characters finds: each
// starts and ends on a boundary, so that no double-byte character is split, also when the needle
// ends in a lone lead byte or begins with a byte that can be a second byte.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/text/cp932.h"
#include "fuzz_check.h"

using namespace trovane;

namespace {

std::vector<bool> Boundaries(std::string_view text) {
    std::vector<bool> boundary(text.size() + 1, false);
    for (std::size_t pos = 0; pos < text.size(); pos += cp932::CharLength(text, pos)) {
        boundary[pos] = true;
    }
    boundary[text.size()] = true;
    return boundary;
}

// Where ReplaceAll replaced, read back from its result: replacing with one byte that the text
// does not hold leaves that byte exactly where each occurrence was. Nothing when the text holds
// every byte value.
std::optional<std::vector<std::size_t>> ReplacedAt(const std::string& text,
                                                   std::string_view needle) {
    std::array<bool, 256> used{};
    for (char ch : text) {
        used[static_cast<unsigned char>(ch)] = true;
    }
    std::size_t unused = 0;
    while (unused < used.size() && used[unused]) {
        ++unused;
    }
    if (unused == used.size()) {
        return std::nullopt;
    }
    const char marker = static_cast<char>(unused);
    std::string marked = text;
    const int count = cp932::ReplaceAll(marked, needle, std::string_view(&marker, 1));
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < marked.size(); ++i) {
        if (marked[i] == marker) {
            at.push_back(i + at.size() * (needle.size() - 1));
        }
    }
    FUZZ_CHECK(static_cast<std::size_t>(count) == at.size());
    return at;
}

void CheckReplaceAll(const std::string& text, const std::string& needle,
                     const std::string& replacement) {
    std::string replaced = text;
    const int count = cp932::ReplaceAll(replaced, needle, replacement);
    if (needle.empty()) {
        FUZZ_CHECK(count == 0 && replaced == text);
        return;
    }
    const std::optional<std::vector<std::size_t>> at = ReplacedAt(text, needle);
    if (!at) {
        return;
    }
    FUZZ_CHECK(static_cast<std::size_t>(count) == at->size());

    const std::vector<bool> boundary = Boundaries(text);
    std::vector<bool> covered(text.size(), false);
    std::string expected;
    std::size_t copied = 0;
    for (std::size_t pos : *at) {
        FUZZ_CHECK(pos >= copied && pos + needle.size() <= text.size());
        FUZZ_CHECK(text.compare(pos, needle.size(), needle) == 0);
        FUZZ_CHECK(boundary[pos] && boundary[pos + needle.size()]);
        expected.append(text, copied, pos - copied).append(replacement);
        copied = pos + needle.size();
        std::fill(covered.begin() + pos, covered.begin() + copied, true);
    }
    expected.append(text, copied);
    FUZZ_CHECK(replaced == expected);
    // None left out: outside the replaced ones, no occurrence of whole characters remains (one
    // there would have been found first).
    for (std::size_t pos = 0; pos + needle.size() <= text.size(); ++pos) {
        if (!covered[pos] && boundary[pos] && boundary[pos + needle.size()]) {
            FUZZ_CHECK(text.compare(pos, needle.size(), needle) != 0);
        }
    }
}

void CheckTruncate(std::string_view text, std::size_t maxBytes) {
    const std::string_view kept = cp932::TruncateAtCharBoundary(text, maxBytes);
    FUZZ_CHECK(kept.data() == text.data() && kept.size() <= text.size());
    FUZZ_CHECK(kept.size() <= maxBytes || kept.size() == text.size());
    const std::vector<bool> boundary = Boundaries(text);
    FUZZ_CHECK(boundary[kept.size()]);
    // The longest such prefix: the next character would not fit.
    if (kept.size() < text.size()) {
        FUZZ_CHECK(kept.size() + cp932::CharLength(text, kept.size()) > maxBytes);
    }
}

void CheckEndsWithSingleByte(std::string_view text, char ch) {
    const bool ends = cp932::EndsWithSingleByte(text, ch);
    if (text.empty()) {
        FUZZ_CHECK(!ends);
        return;
    }
    // The last byte is a character of its own exactly when cutting it off keeps the rest whole.
    const bool lastStandsAlone =
        cp932::TruncateAtCharBoundary(text, text.size() - 1).size() == text.size() - 1;
    FUZZ_CHECK(ends == (lastStandsAlone && text.back() == ch));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    std::string needle = input.ConsumeRandomLengthString(16);
    const std::string replacement = input.ConsumeRandomLengthString(16);
    const std::uint8_t shape = input.ConsumeIntegral<std::uint8_t>();
    // Needles that end in a lone lead byte, and ones that begin with a byte that is also a
    // second byte ('\\' of 表), are where splitting would happen.
    if (shape & 1) {
        needle.push_back(static_cast<char>(0x81 + (shape >> 1) % 0x1F));
    }
    if (shape & 2) {
        needle.insert(needle.begin(), '\\');
    }
    const std::string text = input.ConsumeRemainingBytesAsString();

    CheckReplaceAll(text, needle, replacement);
    CheckTruncate(text, shape);
    CheckTruncate(text, text.size() / 2);
    CheckEndsWithSingleByte(text, '\\');
    if (!text.empty()) {
        CheckEndsWithSingleByte(text, text.back());
    }
    return 0;
}
