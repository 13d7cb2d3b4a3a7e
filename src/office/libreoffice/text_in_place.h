// Replacing a placeholder inside a text of a cell or a drawing shape occurrence by occurrence, each
// through a text cursor over just that occurrence, so that the text around it keeps its formatting
// (setting the whole text at once would give all of it one format) and the value takes the format
// of the placeholder's first character.
#pragma once

#include <com/sun/star/text/XText.hpp>

#include <string_view>

namespace trovane::libreoffice {

// Returns how many occurrences were replaced. A placeholder never matches across a field (a
// hyperlink in a cell, a page number), which is one character to the cursor. Throws
// css::uno::Exception when LibreOffice refuses, or when the text changed under the cursor.
int ReplaceInText(const css::uno::Reference<css::text::XText>& text, std::u16string_view needle,
                  std::u16string_view value);

}  // namespace trovane::libreoffice
