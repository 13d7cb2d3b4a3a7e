// The check an XML part passes before the package engine edits it: libxml2 reads it as well-formed
// UTF-8, without the network and without loading or substituting anything. A document type
// declaration is refused outright, before libxml2 reads a byte, since it is the only way to
// declare entities (external ones included) that an edit by bytes could not follow.
#pragma once

#include <string_view>

#include "core/error/error.h"

namespace trovane {

// Success, or an Error with the cause in Japanese and libxml2's words (with the line) as the
// reason.
Result<void> CheckXmlPart(std::string_view xml);

}  // namespace trovane
