// Finding a placeholder in the characters of an XML text, and putting edits into a part's bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace trovane {

// Where placeholder starts in text, left to right and without overlap; each occurrence is as long
// as placeholder. Two look-alike characters (core/text/look_alike.h) match each other, as they do
// in names and in the documents the office suite replaces in. An empty placeholder is found
// nowhere.
std::vector<std::size_t> FindPlaceholder(std::u32string_view text, std::u32string_view placeholder);

// Bytes put in place of [begin, end) of a part; begin == end inserts.
struct XmlEdit {
    std::size_t begin;
    std::size_t end;
    std::string bytes;
};

// xml with the edits made; they must not overlap (an insertion may sit where another edit begins
// or ends, and goes before an edit that begins there).
std::string ApplyXmlEdits(std::string_view xml, std::vector<XmlEdit> edits);

// A part's bytes after replacing, and how many occurrences were replaced.
struct XmlSplice {
    std::string xml;  // the input's bytes when nothing was replaced
    int count = 0;
};

}  // namespace trovane
