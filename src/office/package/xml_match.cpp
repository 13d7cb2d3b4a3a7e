/*
 * Searches decoded characters for a placeholder and splices edits into a part's bytes; the search
 * returns character positions, whereas edits take byte offsets.
 */
#include "office/package/xml_match.h"

#include <algorithm>

#include "core/text/look_alike.h"

namespace trovane {

std::vector<std::size_t> FindPlaceholder(std::u32string_view text,
                                         std::u32string_view placeholder) {
    std::vector<std::size_t> found;
    // An empty placeholder would match without advancing, and the loop below would never end.
    if (placeholder.empty() || placeholder.size() > text.size()) {
        return found;
    }
    std::u32string folded(placeholder);
    for (char32_t& c : folded) {
        c = FoldLookAlike(c);
    }
    for (std::size_t at = 0; at + folded.size() <= text.size();) {
        std::size_t i = 0;
        while (i < folded.size() && FoldLookAlike(text[at + i]) == folded[i]) {
            ++i;
        }
        if (i == folded.size()) {
            found.push_back(at);
            // Resuming behind the match prevents overlap: "aa" in "aaa" is found at 0 only.
            at += folded.size();
        } else {
            ++at;
        }
    }
    return found;
}

std::string ApplyXmlEdits(std::string_view xml, std::vector<XmlEdit> edits) {
    // An insertion [5, 5) sorts before a replacement [5, 9); the stable sort keeps equal ranges in
    // the order given.
    std::stable_sort(edits.begin(), edits.end(), [](const XmlEdit& a, const XmlEdit& b) {
        return a.begin != b.begin ? a.begin < b.begin : a.end < b.end;
    });
    std::string out;
    out.reserve(xml.size() + xml.size() / 16);
    std::size_t copied = 0;
    for (const XmlEdit& edit : edits) {
        // Overlapping edits would make this unsigned difference wrap.
        out.append(xml, copied, edit.begin - copied);
        out += edit.bytes;
        copied = edit.end;
    }
    out.append(xml, copied);
    return out;
}

}  // namespace trovane
