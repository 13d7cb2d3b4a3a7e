/*
 * Treats a list of strings as one text for searching, while each string keeps its place in the
 * list. ReplaceInPieces finds the occurrences in the joined text and then walks the pieces with a
 * position counted in that text.
 */
#include "office/libreoffice/replacer/piece_text.h"

#include "office/libreoffice/replacer/literal_text.h"

namespace trovane::libreoffice {

std::u16string JoinedPieces(const std::vector<std::u16string>& pieces) {
    std::u16string joined;
    for (const std::u16string& piece : pieces) {
        joined.append(piece);
    }
    return joined;
}

int ReplaceInPieces(std::vector<std::u16string>& pieces, std::u16string_view needle,
                    std::u16string_view value) {
    const std::vector<std::size_t> found = FindOccurrences(JoinedPieces(pieces), needle);
    if (found.empty()) {
        return 0;
    }
    auto next = found.begin();  // the first occurrence that does not end before the position
    std::size_t position = 0;   // in the joined text
    for (std::u16string& piece : pieces) {
        std::u16string replaced;
        for (char16_t c : piece) {
            // One step is enough, as occurrences do not overlap and needle is not empty here.
            // Pieces "xa" and "by" with needle "ab" and value "V" give "xV" and "y".
            if (next != found.end() && position >= *next + needle.size()) {
                ++next;
            }
            if (next == found.end() || position < *next) {
                replaced.push_back(c);
            } else if (position == *next) {
                replaced.append(value);
            }
            ++position;
        }
        piece = std::move(replaced);
    }
    return static_cast<int>(found.size());
}

}  // namespace trovane::libreoffice
