// Deflates the parts that the package engine changed, in the raw form a zip entry holds. One
// compressor serves many parts: starting one costs far more than deflating the few kilobytes of a
// typical part.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/error/error.h"

namespace trovane {

struct DeflatedBytes {
    std::string deflated;
    std::uint32_t crc = 0;  // of the uncompressed bytes, as the entry records it
};

class RawDeflater {
  public:
    RawDeflater();
    RawDeflater(const RawDeflater&) = delete;
    RawDeflater& operator=(const RawDeflater&) = delete;
    ~RawDeflater();

    Result<DeflatedBytes> Deflate(std::string_view bytes);

  private:
    struct Stream;
    std::unique_ptr<Stream> m_stream;
};

}  // namespace trovane
