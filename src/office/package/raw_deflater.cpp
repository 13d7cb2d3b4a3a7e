#include "office/package/raw_deflater.h"

#include <zlib.h>

#include <limits>

#include "package_texts.h"

namespace trovane {

struct RawDeflater::Stream {
    z_stream z{};
    bool ready = false;
};

RawDeflater::RawDeflater() : m_stream(std::make_unique<Stream>()) {
    // Negative window bits: no zlib header or trailer, as in a zip entry.
    m_stream->ready = deflateInit2(&m_stream->z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8,
                                   Z_DEFAULT_STRATEGY) == Z_OK;
}

RawDeflater::~RawDeflater() {
    if (m_stream->ready) {
        deflateEnd(&m_stream->z);
    }
}

Result<DeflatedBytes> RawDeflater::Deflate(std::string_view bytes) {
    z_stream& z = m_stream->z;
    // A part is held to far less than 4 GiB when it is read (zip_limits.h), so one call does.
    if (!m_stream->ready || bytes.size() > std::numeric_limits<uInt>::max() / 2 ||
        deflateReset(&z) != Z_OK) {
        return Error(package_texts::kZipCannotWrite);
    }
    DeflatedBytes out;
    out.crc = static_cast<std::uint32_t>(crc32_z(
        crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
    // deflateBound is enough for the whole input finished in one call.
    out.deflated.resize(deflateBound(&z, static_cast<uLong>(bytes.size())));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.deflated.data());
    z.avail_out = static_cast<uInt>(out.deflated.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) {
        return Error(package_texts::kZipCannotWrite);
    }
    out.deflated.resize(out.deflated.size() - z.avail_out);
    return out;
}

}  // namespace trovane
