// The archive reader under any sequence of reads: it never reads past the end, its offset only
// moves forward by what it took, and the values it read, written again and read back by the
// same sequence, come back equal from an archive no longer than the bytes they were read from
// (the writer always takes the shortest string prefix).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/document/archive.h"
#include "fuzz_check.h"

using namespace trovane;

namespace {

using Value = std::variant<std::int32_t, std::uint8_t, std::string>;

enum class Read { kInt32, kByte, kString };

Value ReadOne(ArchiveReader& reader, Read read) {
    switch (read) {
        case Read::kInt32:
            return reader.ReadInt32();
        case Read::kByte:
            return reader.ReadByte();
        case Read::kString:
            break;
    }
    return reader.ReadString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte says how many of the following bytes choose the reads; the rest is the
    // archive.
    if (size == 0) {
        return 0;
    }
    const std::size_t nReads = std::min<std::size_t>(data[0], size - 1);
    std::vector<Read> reads;
    for (std::size_t i = 0; i < nReads; ++i) {
        reads.push_back(static_cast<Read>(data[1 + i] % 3));
    }
    const std::string_view bytes = fuzz::AsText(data + 1 + nReads, size - 1 - nReads);

    ArchiveReader reader(bytes);
    std::vector<Value> values;
    for (Read read : reads) {
        const std::size_t before = reader.Offset();
        try {
            values.push_back(ReadOne(reader, read));
        } catch (const ArchiveError& e) {
            FUZZ_CHECK(e.offset() <= bytes.size());
            FUZZ_CHECK(reader.Offset() <= bytes.size());
            break;
        }
        const std::size_t taken = reader.Offset() - before;
        FUZZ_CHECK(reader.Offset() + reader.Remaining() == bytes.size());
        if (read == Read::kInt32) {
            FUZZ_CHECK(taken == 4);
        } else if (read == Read::kByte) {
            FUZZ_CHECK(taken == 1);
        } else {
            FUZZ_CHECK(taken > std::get<std::string>(values.back()).size());
        }
    }

    ArchiveWriter writer;
    for (const Value& value : values) {
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            writer.WriteInt32(*number);
        } else if (const auto* byte = std::get_if<std::uint8_t>(&value)) {
            writer.WriteByte(*byte);
        } else {
            writer.WriteString(std::get<std::string>(value));
        }
    }
    FUZZ_CHECK(writer.Bytes().size() <= reader.Offset());
    ArchiveReader again(writer.Bytes());
    try {
        for (std::size_t i = 0; i < values.size(); ++i) {
            FUZZ_CHECK(ReadOne(again, reads[i]) == values[i]);
        }
    } catch (const ArchiveError& e) {
        FUZZ_UNEXPECTED(e);
    }
    FUZZ_CHECK(again.Remaining() == 0);
    return 0;
}
