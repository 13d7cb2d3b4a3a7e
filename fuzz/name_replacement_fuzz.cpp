// Placeholders in file and folder names. How a placeholder matches is not fixed here (characters
// that look alike may match each other); what holds whatever the matching: pairs convert from
// CP932 to well-formed UTF-8 or are refused, nothing crashes or hangs, no pairs change nothing,
// and a well-formed name stays well formed.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/batch/name_replacement.h"
#include "core/batch/replace_pair.h"
#include "core/text/cp932_conversion.h"
#include "fuzz_check.h"

using namespace trovane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    std::vector<ReplacePair> pairs(input.ConsumeIntegralInRange(0, 6));
    for (ReplacePair& pair : pairs) {
        pair.placeholder = input.ConsumeRandomLengthString(24);
        pair.value = input.ConsumeRandomLengthString(48);
    }
    const std::string name = input.ConsumeRemainingBytesAsString();

    const Result<std::vector<ReplacePair>> converted = NamePairs(pairs);
    if (!converted) {
        return 0;
    }
    const std::vector<ReplacePair>& namePairs = converted.value();
    FUZZ_CHECK(namePairs.size() <= pairs.size());
    for (const ReplacePair& pair : namePairs) {
        FUZZ_CHECK(!pair.placeholder.empty());
        FUZZ_CHECK(fuzz::IsValidUtf8(pair.placeholder) && fuzz::IsValidUtf8(pair.value));
    }

    const std::string replaced = ReplaceInName(name, namePairs);
    if (namePairs.empty()) {
        FUZZ_CHECK(replaced == name);
    }
    if (fuzz::IsValidUtf8(name)) {
        FUZZ_CHECK(fuzz::IsValidUtf8(replaced));
    }
    return 0;
}
