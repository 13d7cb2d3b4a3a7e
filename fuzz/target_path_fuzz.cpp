// Where template entries go. An entry (the template folder, '/', the names below it) joins the
// output folder as the output folder, '/', the same names, whether or not the template folder
// ends in '/'. A relative path stays inside the output folder exactly when walking its names,
// "." staying and ".." going up, never climbs above the output folder; ending on the output
// folder itself counts only when allowed.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/batch/target_path.h"
#include "fuzz_check.h"

using namespace trovane;

namespace {

enum class Where { kOutside, kSelf, kInside };

Where Walk(std::string_view relative) {
    int depth = 0;
    std::size_t pos = 0;
    while (pos <= relative.size()) {
        std::size_t end = relative.find('/', pos);
        if (end == std::string_view::npos) {
            end = relative.size();
        }
        const std::string_view name = relative.substr(pos, end - pos);
        if (name == "..") {
            if (depth == 0) {
                return Where::kOutside;
            }
            --depth;
        } else if (!name.empty() && name != ".") {
            ++depth;
        }
        pos = end + 1;
    }
    return depth == 0 ? Where::kSelf : Where::kInside;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string templateFolder = input.ConsumeRandomLengthString(64);
    const std::string outputFolder = input.ConsumeRandomLengthString(64);
    const std::string names = input.ConsumeRemainingBytesAsString();

    const TargetPath target(templateFolder, outputFolder);
    const std::string relative = target.Relative(templateFolder + "/" + names);
    FUZZ_CHECK(target.Join(relative) == outputFolder + "/" + names);

    for (std::string_view path : {std::string_view(names), std::string_view(relative)}) {
        const Where where = Walk(path);
        FUZZ_CHECK(TargetPath::StaysInside(path, false) == (where == Where::kInside));
        FUZZ_CHECK(TargetPath::StaysInside(path, true) == (where != Where::kOutside));
    }
    return 0;
}
