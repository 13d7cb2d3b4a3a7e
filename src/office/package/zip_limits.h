// How much a package may unpack to before the engine takes it for a zip bomb rather than a
// document. The defaults leave room for any real document; tests lower them.
#pragma once

#include <cstdint>

namespace trovane {

struct ZipLimits {
    std::uint64_t maxEntries = 20000;
    // Uncompressed, as each entry declares it; reading stops at this many bytes whatever it says.
    std::uint64_t maxEntryBytes = std::uint64_t{512} << 20;
    std::uint64_t maxTotalBytes = std::uint64_t{2} << 30;
    // Uncompressed size over compressed size. XML compresses well (20:1 is common), so only
    // entries larger than ratioFloorBytes are held to it.
    double maxRatio = 200;
    std::uint64_t ratioFloorBytes = std::uint64_t{1} << 20;
};

}  // namespace trovane
