// Control-state files ("KEY.txt"). Whatever lines the reader takes from any bytes, written and
// read again, come back the same, but for the class name, which the writer cuts to 255 bytes
// where the reader keeps up to 783 (a file from elsewhere may hold longer ones). The identifier
// is read as the C library's strtol reads a decimal number, held to the range of int.
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/settings/control_state_file.h"
#include "core/text/utf8_cut.h"
#include "fuzz_check.h"

using namespace trovane;

namespace {

int StrtolNumber(std::string_view text) {
    // strtol stops at a NUL as ParseStateNumber stops at any byte that is not a digit.
    const std::string copy(text);
    const long long value = std::strtoll(copy.c_str(), nullptr, 10);
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::AsText(data, size);

    FUZZ_CHECK(ParseStateNumber(bytes) == StrtolNumber(bytes));

    const std::vector<ControlStateLine> lines = ParseControlStates(bytes);
    std::vector<ControlStateLine> expected = lines;
    for (ControlStateLine& line : expected) {
        FUZZ_CHECK(line.className.size() <= kMaxReadClassBytes);
        FUZZ_CHECK(line.text.size() <= kMaxReadTextBytes);
        line.className = std::string(CutUtf8ToBytes(line.className, kMaxClassNameBytes));
    }
    const std::string written = FormatControlStates(lines);
    FUZZ_CHECK(ParseControlStates(written) == expected);
    FUZZ_CHECK(FormatControlStates(expected) == written);

    // Every line of the file but the last is taken.
    std::size_t lineEnds = 0;
    for (char ch : bytes) {
        lineEnds += ch == '\n';
    }
    FUZZ_CHECK(lines.size() == lineEnds);
    return 0;
}
