// Placeholders in Excel's legacy drawing, read as the HTML-like text it is: what is searched, what
// is left alone, and how references and the value are written.
#include "office/package/vml_text.h"

#include <gtest/gtest.h>

#include <string>

namespace trovane {
namespace {

// Rows of the table share this placeholder and vary the markup around it. It mixes ASCII signs
// with two kanji, which lets one row write parts of it as decimal and hexadecimal references:
// &#36; is $, and &#x5DE5; is 工.
constexpr std::string_view kPlaceholder = "$#$#工程$#$#";

struct VmlCase {
    const char* what;
    std::string vml;
    std::string_view value;
    std::string expected;
    int count;
};

TEST(VmlTextTest, OnlyCharacterDataIsReplaced) {
    // A ">" inside a quoted attribute does not end the tag, so the placeholder after it in title
    // still belongs to the markup. The empty FmlaMacro element must not start a stretch to be left
    // alone, or the caption behind it would be missed. In the row with references, &amp; and
    // &nbsp; keep their spelling although the text is matched decoded. The last row expects a
    // count of 1, as the search goes on behind the inserted value.
    const VmlCase cases[] = {
        {"a button caption with an unclosed <br>",
         "<v:textbox><div><font face=\"ＭＳ Ｐゴシック\">$#$#工程$#$#<br>2行目 "
         "$#$#工程$#$#</font></div></v:textbox>",
         "A-1",
         "<v:textbox><div><font face=\"ＭＳ Ｐゴシック\">A-1<br>2行目 A-1</font></div></v:textbox>",
         2},
        {"attributes, comments, CDATA and declarations are markup",
         "<v:shape alt='$#$#工程$#$#' title=\"a>$#$#工程$#$#\"><!-- $#$#工程$#$# -->"
         "<![CDATA[$#$#工程$#$#]]><!DOCTYPE $#$#工程$#$#></v:shape>",
         "X",
         "<v:shape alt='$#$#工程$#$#' title=\"a>$#$#工程$#$#\"><!-- $#$#工程$#$# -->"
         "<![CDATA[$#$#工程$#$#]]><!DOCTYPE $#$#工程$#$#></v:shape>",
         0},
        {"conditional marks are markup, the text between them is not",
         "<![if !vml]>$#$#工程$#$#<![endif]>", "X", "<![if !vml]>X<![endif]>", 1},
        {"a placeholder split by a tag is not found", "<div>$#$#工<font>程$#$#</font></div>", "X",
         "<div>$#$#工<font>程$#$#</font></div>", 0},
        {"references are matched decoded and the value is escaped",
         "<div>&#36;#$#&#x5DE5;程$#$&#35; &amp; $#$#工程$#$#&nbsp;</div>", "<a & b>",
         "<div>&lt;a &amp; b&gt; &amp; &lt;a &amp; b&gt;&nbsp;</div>", 2},
        {"a formula a control is linked to stays",
         "<x:ClientData><x:FmlaLink>'$#$#工程$#$#'!$A$1</x:FmlaLink><x:FmlaMacro/>"
         "<x:Caption>$#$#工程$#$#</x:Caption></x:ClientData>",
         "X",
         "<x:ClientData><x:FmlaLink>'$#$#工程$#$#'!$A$1</x:FmlaLink><x:FmlaMacro/>"
         "<x:Caption>X</x:Caption></x:ClientData>",
         1},
        {"a '<' that starts no tag is text, and bytes that are not UTF-8 stay",
         "<div>1 < 2 \xFF$#$#工程$#$#\x80</div>", "X", "<div>1 < 2 \xFFX\x80</div>", 1},
        {"a quote never closed leaves the rest as it was", "$#$#工程$#$#<v:shape a='x>$#$#工程$#$#",
         "X", "X<v:shape a='x>$#$#工程$#$#", 1},
        {"the value is not searched again", "<p>$#$#工程$#$#</p>", "$#$#工程$#$#$#$#工程$#$#",
         "<p>$#$#工程$#$#$#$#工程$#$#</p>", 1},
    };
    for (const VmlCase& c : cases) {
        // Names the row in the failures of both expectations below.
        SCOPED_TRACE(c.what);
        const XmlSplice splice = ReplaceInVmlText(c.vml, kPlaceholder, c.value);
        EXPECT_EQ(splice.xml, c.expected);
        EXPECT_EQ(splice.count, c.count);
    }
}

TEST(VmlTextTest, AnEmptyPlaceholderIsFoundNowhere) {
    // An empty text would match at every position, so it has to count as absent and leave the
    // drawing as it was.
    const XmlSplice splice = ReplaceInVmlText("<p>text</p>", "", "X");
    EXPECT_EQ(splice.xml, "<p>text</p>");
    EXPECT_EQ(splice.count, 0);
}

}  // namespace
}  // namespace trovane
