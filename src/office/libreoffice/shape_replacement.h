// The names and texts of the drawing shapes on a sheet's or a document's draw page, in page order:
// each shape's name first, then its text; a group's own name, then its members.
#pragma once

#include <com/sun/star/container/XIndexAccess.hpp>

#include <string_view>
#include <vector>

#include "office/libreoffice/engine_link.h"

namespace trovane::libreoffice {

// The draw page of a sheet or a Writer document, as an index of its shapes.
css::uno::Reference<css::container::XIndexAccess> DrawPageOf(
    const css::uno::Reference<css::uno::XInterface>& owner);

// Text frames and the shapes that show a frame's text (a Writer text box) keep their text here:
// the document's own replacement reaches it, and replacing it twice would replace a value that
// holds its placeholder again. Each refused name or text becomes a problem, and the rest goes on.
void ReplaceInShapes(EngineLink& engine,
                     const css::uno::Reference<css::container::XIndexAccess>& shapes,
                     std::u16string_view needle, std::u16string_view value,
                     std::vector<OfficeProblem>& problems);

}  // namespace trovane::libreoffice
