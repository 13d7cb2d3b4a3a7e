// windowpos.ini as the program reads it: the profile text, the main frame's value in it, and the
// 44-byte record that value decodes to. A value that decodes is encoded again as the same
// digits (in upper case), and every record survives bytes -> fields -> bytes.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/settings/profile_file.h"
#include "core/settings/window_placement.h"
#include "fuzz_check.h"

using namespace trovane;

namespace {

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    for (char& ch : upper) {
        if (ch >= 'a' && ch <= 'z') {
            ch = static_cast<char>(ch - 'a' + 'A');
        }
    }
    return upper;
}

void ValueRoundTrips(std::string_view value) {
    const std::optional<WindowPlacement> placement = DecodePlacement(value);
    if (!placement) {
        return;
    }
    FUZZ_CHECK(placement->length == kPlacementSize);
    const std::string encoded = EncodePlacement(*placement);
    FUZZ_CHECK(encoded == UpperCase(value));
    FUZZ_CHECK(DecodePlacement(encoded) == placement);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::AsText(data, size);

    // The whole input as the file, and as the value alone.
    if (const std::optional<std::string> value =
            FindProfileString(bytes, kPlacementSection, "CMainFrame")) {
        ValueRoundTrips(*value);
    }
    ValueRoundTrips(bytes);

    if (size >= kPlacementSize) {
        std::array<std::uint8_t, kPlacementSize> record{};
        std::copy_n(data, kPlacementSize, record.begin());
        const WindowPlacement placement = PlacementFromBytes(record);
        FUZZ_CHECK(PlacementToBytes(placement) == record);
        if (placement.length == kPlacementSize) {
            FUZZ_CHECK(DecodePlacement(EncodePlacement(placement)) == placement);
        } else {
            FUZZ_CHECK(!DecodePlacement(EncodePlacement(placement)));
        }
    }
    return 0;
}
