/*
 * Rules a part out with plain substring searches over its raw bytes. The placeholder is cut into
 * UTF-8 sequences, and each is decoded only to decide whether its bytes must appear literally. The
 * first required sequence that is absent settles the answer as false. Order and adjacency are not
 * tested, so true means only that the part needs a real look.
 */
#include "office/package/part_prefilter.h"

#include "core/text/look_alike.h"

namespace trovane {

namespace {

// The length of the UTF-8 sequence that starts with lead, or 1 for a byte that starts none.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}

// Picks the formula by the sequence's size and does not check the continuation bytes, so the
// caller must pass at least one byte. E5 A3 B2 gives 0x5000 | 0x8C0 | 0x32 = U+58F2.
char32_t Decode(std::string_view sequence) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
    switch (sequence.size()) {
        case 2:
            return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
        case 3:
            return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
        case 4:
            return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) |
                   (byte(3) & 0x3F);
        default:
            return byte(0);
    }
}

// Characters that a part may hold in another form than their own bytes.
bool WrittenOtherwise(char32_t c) {
    switch (c) {
        case U'&':
        case U'<':
        case U'>':
        case U'"':
        case U'\'':
        case U' ':
        case U'\t':
        case U'\n':
        case U'\r':
            return true;
        default:
            return IsLookAlike(c);
    }
}

}  // namespace

bool MayHoldPlaceholder(std::string_view xml, std::string_view placeholder) {
    // A numeric reference can spell any character, so a missing byte would prove nothing here.
    if (xml.find("&#") != std::string_view::npos) {
        return true;
    }
    for (std::size_t at = 0; at < placeholder.size();) {
        // The clamp keeps a sequence cut off at the placeholder's end inside the string. The
        // length is at least 1, so the loop moves on.
        const std::size_t length = std::min(
            SequenceLength(static_cast<unsigned char>(placeholder[at])), placeholder.size() - at);
        const std::string_view sequence = placeholder.substr(at, length);
        at += length;
        if (WrittenOtherwise(Decode(sequence))) {
            continue;
        }
        if (xml.find(sequence) == std::string_view::npos) {
            return false;
        }
    }
    // Also reached by an empty placeholder, or one made up only of skipped characters.
    return true;
}

}  // namespace trovane
