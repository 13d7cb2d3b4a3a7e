// A quick look at a part's bytes before the XML is read: a placeholder can be in a part, split
// over runs or not, only if each of its characters is somewhere in the bytes. Most parts of a
// package hold no placeholder, and most pairs are in few parts.
#pragma once

#include <string_view>

namespace trovane {

// False only when the part cannot hold the placeholder (UTF-8). Characters that XML may write in
// other ways (a reference, a tab or space mark, a look-alike) are not asked for, and a part with
// character references is always looked at.
bool MayHoldPlaceholder(std::string_view xml, std::string_view placeholder);

}  // namespace trovane
