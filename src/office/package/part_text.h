// The text of an XML part as a preview searches it for the texts between the placeholders'
// marks: its character data in order, a paragraph's runs joined as the replacement joins them,
// each paragraph and each attribute value on a line of its own. Meant for finding candidates,
// which ReplaceText then confirms: it does not tell shown text from field codes.
#pragma once

#include <string>
#include <string_view>

namespace trovane {

// What could be read: a part that is not well-formed (legacy VML) gives the text up to the fault.
std::u16string PartText(std::string_view xml);

}  // namespace trovane
