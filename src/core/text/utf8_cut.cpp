#include "core/text/utf8_cut.h"

namespace trovane {

namespace {

bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Length of the sequence its lead byte announces (1 for a byte that leads nothing).
std::size_t AnnouncedLength(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    if (byte >= 0xF0 && byte <= 0xF4) {
        return 4;
    }
    if (byte >= 0xE0) {
        return byte <= 0xEF ? 3 : 1;
    }
    return byte >= 0xC2 && byte <= 0xDF ? 2 : 1;
}

// Length of the character that starts at text[pos]: the announced length when that many
// continuation bytes follow, else 1.
std::size_t CharacterLength(std::string_view text, std::size_t pos) {
    const std::size_t announced = AnnouncedLength(text[pos]);
    if (pos + announced > text.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < announced; ++i) {
        if (!IsContinuation(text[pos + i])) {
            return 1;
        }
    }
    return announced;
}

}  // namespace

std::string_view CutUtf8ToBytes(std::string_view text, std::size_t maxBytes) {
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = end + CharacterLength(text, end);
        if (next > maxBytes) {
            break;
        }
        end = next;
    }
    return text.substr(0, end);
}

std::string_view CutUtf8ToCharacters(std::string_view text, std::size_t maxCharacters) {
    std::size_t end = 0;
    for (std::size_t count = 0; count < maxCharacters && end < text.size(); ++count) {
        end += CharacterLength(text, end);
    }
    return text.substr(0, end);
}

}  // namespace trovane
