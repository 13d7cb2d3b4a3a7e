// Replacing a placeholder inside a text of a cell or a drawing shape occurrence by occurrence, each
// through a text cursor over just that occurrence, so that the text around it keeps its formatting
// (setting the whole text at once would give all of it one format) and the value takes the format
// of the placeholder's first character.
#pragma once

#include <com/sun/star/text/XText.hpp>

#include <string>
#include <string_view>

namespace trovane::libreoffice {

// current: the text's string as last read. The occurrences are found in it and checked through the
// cursor; where a field (a hyperlink in a cell, a page number), which is one character to the
// cursor, moves them, the text is read again part by part. A placeholder never matches across a
// field, and one in what a field shows is refused. Returns the text's string afterwards. replaced
// is raised by each occurrence as it goes in, also when LibreOffice then refuses a later one:
// what was replaced is in the text. Throws css::uno::Exception when LibreOffice refuses.
std::u16string ReplaceInText(const css::uno::Reference<css::text::XText>& text,
                             std::u16string_view current, std::u16string_view needle,
                             std::u16string_view value, int& replaced);

}  // namespace trovane::libreoffice
