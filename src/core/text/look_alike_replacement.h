// Replacing a placeholder in UTF-8 text as names and formulas have it replaced: two look-alike
// characters (look_alike.h) match each other, though their UTF-8 lengths may differ, and every
// other character matches by its bytes.
#pragma once

#include <string>
#include <string_view>

namespace trovane {

// Every occurrence replaced by value, left to right without overlap, the value never searched
// again; how many there were. A match begins only where a character begins. An empty placeholder
// is found nowhere.
int ReplaceMatchingLookAlikes(std::string& text, std::string_view placeholder,
                              std::string_view value);

}  // namespace trovane
