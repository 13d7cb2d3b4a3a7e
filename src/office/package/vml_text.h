// Placeholders replaced in the VML of a workbook's legacy drawing (xl/drawings/vmlDrawing*.vml):
// the captions of form controls and the text boxes of comments. Excel writes this part as HTML
// more than as XML (an unclosed <br>, attributes in single quotes, no declaration), so it is not
// checked as XML and is read leniently here, never parsed as a whole.
//
// Only character data is searched: not tags and their attributes, comments, CDATA sections,
// declarations or the <![if ...]> and <![endif]> marks themselves (the text between them is
// searched). The text of x:Fmla* elements (the cell or range a control is linked to, its macro) is
// a formula, which a value must never rewrite, and is skipped too. Each stretch of character data
// between two pieces of markup is searched on its own, so a placeholder split by a tag (a <font>
// or <br> in its middle) is not found.
#pragma once

#include <string_view>

#include "office/package/xml_match.h"

namespace trovane {

// Every occurrence of placeholder in vml's character data replaced by value, left to right, the
// value never searched again. The placeholder is matched against the text as read, with the
// references &amp; &lt; &gt; &quot; &apos; and &#...; decoded (another reference, or an & on its
// own, is read as it stands), and look-alike characters matching as they do elsewhere. The value
// is written with & < > escaped. Placeholder and value are UTF-8; bytes of vml that are not UTF-8
// match nothing and are kept.
XmlSplice ReplaceInVmlText(std::string_view vml, std::string_view placeholder,
                           std::string_view value);

}  // namespace trovane
