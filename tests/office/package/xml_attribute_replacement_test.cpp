// Placeholders replaced in the names of shapes, sheets and OpenDocument tables and frames.
#include "office/package/xml_attribute_replacement.h"

#include <gtest/gtest.h>

#include <string>

#include "office/package/xml_check.h"
#include "package_texts.h"

namespace trovane {
namespace {

// Holds no character that XML escapes, so it can stand raw in the fixtures and be compared as it
// is with decoded names.
constexpr char kPlaceholder[] = "$#$#工程$#$#";

TEST(XmlAttributeReplacementTest, ReplacesInTheNamedAttributesOnly) {
    struct Case {
        const char* name;
        const std::vector<XmlAttributeTarget>& targets;
        std::string in;
        std::string out;
        int count;
        const char* value;
    };
    // The first case carries the marker five times and expects 3: once in name and twice in descr
    // of p:cNvPr. The attribute hidden and the element p:other are no targets, so they keep
    // theirs. The value's line feed must come out as a character reference, since a parser turns a
    // raw one in an attribute into a space. Both kinds of quote are escaped, which suits either
    // delimiter: name stands in double quotes, descr in single ones.
    const Case cases[] = {
        {"a slide's shape: name and description, references kept, the value escaped",
         OoxmlShapeNameAttributes(),
         "<p:sld xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\">"
         "<p:cNvPr id=\"4\" name=\"図 &amp; $#$#工程$#$#\" descr='$#$#工程$#$#&#10;$#$#工程$#$#' "
         "hidden=\"$#$#工程$#$#\"/><p:other name=\"$#$#工程$#$#\"/></p:sld>",
         "<p:sld xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\">"
         "<p:cNvPr id=\"4\" name=\"図 &amp; &quot;A&quot; &amp; &lt;B&gt;&apos;&#10;\" "
         "descr='&quot;A&quot; &amp; &lt;B&gt;&apos;&#10;&#10;&quot;A&quot; &amp; "
         "&lt;B&gt;&apos;&#10;' hidden=\"$#$#工程$#$#\"/><p:other name=\"$#$#工程$#$#\"/></p:sld>",
         3, "\"A\" & <B>'\n"},
        {"Word's drawing under another prefix", OoxmlShapeNameAttributes(),
         "<w:document xmlns:d=\"http://schemas.openxmlformats.org/drawingml/2006/"
         "wordprocessingDrawing\"><d:docPr id=\"1\" name=\"$#$#工程$#$#\" title=\"\"/>"
         "</w:document>",
         "<w:document xmlns:d=\"http://schemas.openxmlformats.org/drawingml/2006/"
         "wordprocessingDrawing\"><d:docPr id=\"1\" name=\"第1工区\" title=\"\"/></w:document>",
         1, "第1工区"},
        {"OpenDocument table and frame names, other prefixes", OpenDocumentNameAttributes(),
         "<office:body xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
         "xmlns:tb=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
         "xmlns:dr=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\"><tb:table "
         "tb:name=\"$#$#工程$#$#表\" tb:style-name=\"$#$#工程$#$#\"><dr:frame "
         "dr:name=\"$#$#工程$#$#\"/></tb:table></office:body>",
         "<office:body xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
         "xmlns:tb=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
         "xmlns:dr=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\"><tb:table "
         "tb:name=\"第1工区表\" tb:style-name=\"$#$#工程$#$#\"><dr:frame dr:name=\"第1工区\"/>"
         "</tb:table></office:body>",
         2, "第1工区"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A malformed fixture ends the whole test here, because ASSERT returns from the test body,
        // so a mistake in a case is not blamed on the replacement.
        ASSERT_TRUE(CheckXmlPart(c.in).ok());
        const Result<XmlAttributeSplice> spliced =
            ReplaceInAttributes(c.in, c.targets, kPlaceholder, c.value);
        ASSERT_TRUE(spliced.ok()) << spliced.error().Text();
        EXPECT_EQ(spliced.value().xml, c.out);
        EXPECT_EQ(spliced.value().count, c.count);
        // Byte equality alone would accept an expected text that is itself malformed; checking the
        // result again rules that out.
        EXPECT_TRUE(CheckXmlPart(spliced.value().xml).ok());
    }
}

// The splice lists the name before and after for the sheets it renamed, in document order: here
// sheets 1 and 3. Sheet 2 has no marker and gets no entry. The definedName and the formula in it
// keep their markers, because only sheet names are targets.
TEST(XmlAttributeReplacementTest, ReportsEverySheetRenamed) {
    const std::string workbook =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
        "<sheet name=\"$#$#工程$#$#一覧\" sheetId=\"1\" r:id=\"rId1\"/>"
        "<sheet name=\"R&amp;D\" sheetId=\"2\" r:id=\"rId2\"/>"
        "<sheet name=\"$#$#工程$#$#\" sheetId=\"3\" r:id=\"rId3\"/></sheets>"
        "<definedNames><definedName name=\"$#$#工程$#$#\">'$#$#工程$#$#'!$A$1</definedName>"
        "</definedNames></workbook>";
    const XmlAttributeSplice spliced =
        ReplaceInAttributes(workbook, WorkbookSheetNameAttributes(), kPlaceholder, "A&B").value();
    EXPECT_EQ(spliced.count, 2);
    ASSERT_EQ(spliced.changes.size(), 2u);
    EXPECT_EQ(spliced.changes[0].before, "$#$#工程$#$#一覧");
    // Names in changes are decoded text: the plain ampersand here is written escaped in the xml
    // expected below.
    EXPECT_EQ(spliced.changes[0].after, "A&B一覧");
    EXPECT_EQ(spliced.changes[1].before, "$#$#工程$#$#");
    EXPECT_EQ(spliced.changes[1].after, "A&B");
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
        "<sheet name=\"A&amp;B一覧\" sheetId=\"1\" r:id=\"rId1\"/>"
        "<sheet name=\"R&amp;D\" sheetId=\"2\" r:id=\"rId2\"/>"
        "<sheet name=\"A&amp;B\" sheetId=\"3\" r:id=\"rId3\"/></sheets>"
        "<definedNames><definedName name=\"$#$#工程$#$#\">'$#$#工程$#$#'!$A$1</definedName>"
        "</definedNames></workbook>";
    EXPECT_EQ(spliced.xml, expected);

    // Escape is a control character outside the range of XML 1.0, and a numeric reference to it is
    // not allowed either, so no escaping can carry this value and the call fails.
    const Result<XmlAttributeSplice> control =
        ReplaceInAttributes(workbook, WorkbookSheetNameAttributes(), kPlaceholder, "\x1B");
    ASSERT_FALSE(control.ok());
    EXPECT_EQ(control.error().cause(), package_texts::kXmlValueNotWritable);
    // The same value passes when the marker does not occur, since it is refused only where it
    // would have to be written.
    EXPECT_TRUE(ReplaceInAttributes(workbook, WorkbookSheetNameAttributes(), "他", "\x1B").ok());
}

}  // namespace
}  // namespace trovane
