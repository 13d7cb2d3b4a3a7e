// Placeholders replaced in the paragraphs of XML parts, as Word, PowerPoint, Excel and LibreOffice
// write them: the exact bytes that come out, and libxml2 reading them back.
#include "office/package/xml_text_splice.h"

#include <gtest/gtest.h>

#include <string>

#include "office/package/xml_check.h"
#include "package_texts.h"

namespace trovane {
namespace {

// Ten characters, which the cases cut at different places. None of them needs escaping in XML, so
// the marker stands raw in text and attributes alike.
constexpr char kPlaceholder[] = "$#$#工程$#$#";
// Has no space at either end and no line break, so cases that use it expect neither an xml:space
// attribute nor an extra element.
constexpr char kValue[] = "第1工区";

// Names are matched by namespace, so a new case that uses another prefix needs it declared here.
// The text ends inside w:body; a case therefore supplies whole block elements such as w:p, and
// kWordTail closes the rest.
const std::string kWordHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<w:document xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:v=\"urn:schemas-microsoft-com:vml\" "
    "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\" "
    "mc:Ignorable=\"w14 wp14\"><w:body>";
// Follows the case's last paragraph. Expect compares it too, so a splice that touched anything
// behind the paragraphs would fail.
const std::string kWordTail =
    "<w:sectPr w:rsidR=\"00C51A8E\"><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr>"
    "</w:body></w:document>";

// Ends after a:lstStyle inside p:txBody, so a case supplies a:p elements.
const std::string kSlideHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<p:sld xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\"><p:cSld><p:spTree>"
    "<p:sp><p:nvSpPr><p:cNvPr id=\"2\" name=\"タイトル 1\"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr>"
    "<p:spPr/><p:txBody><a:bodyPr/><a:lstStyle/>";
const std::string kSlideTail = "</p:txBody></p:sp></p:spTree></p:cSld></p:sld>";

// Uses the default namespace, while kSheetHead binds the same one to the prefix x, so the strings
// vocabulary is tried with both spellings.
const std::string kStringsHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"2\" "
    "uniqueCount=\"2\">";
const std::string kStringsTail = "</sst>";

// Stops inside a row: the case supplies the whole cell, with the inline string in it.
const std::string kSheetHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<x:sheetData><x:row r=\"1\">";
const std::string kSheetTail = "</x:row></x:sheetData></x:worksheet>";

// Ends inside office:text, so a case supplies text:p elements. The draw and svg prefixes serve the
// frames that stand inside a paragraph.
const std::string kOdfHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<office:document-content "
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
    "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
    "office:version=\"1.3\"><office:body><office:text>";
const std::string kOdfTail = "</office:text></office:body></office:document-content>";

// One replacement to try. The members head and tail are references, so the strings they name must
// live as long as the case; they are constants of the file or locals declared before the table. A
// case that ends at count is run with kValue and kPlaceholder.
struct Case {
    const char* name;
    const TextVocabulary& vocabulary;
    const std::string& head;
    const std::string& tail;
    std::string in;
    std::string out;  // what the part's body must become, byte for byte
    // Counts matches, not changed texts: a marker split over three runs is 1.
    int count;
    const char* value = kValue;
    const char* placeholder = kPlaceholder;
};

// Wraps the case in its head and tail, replaces, and demands the exact bytes, the count and a
// result that can be parsed again. A failed ASSERT returns from Expect only, so the loop that
// called it goes on with the next case.
void Expect(const Case& c) {
    SCOPED_TRACE(c.name);
    const std::string in = c.head + c.in + c.tail;
    ASSERT_TRUE(CheckXmlPart(in).ok()) << "the fixture itself";
    const Result<XmlSplice> spliced = ReplaceInParagraphs(in, c.vocabulary, c.placeholder, c.value);
    ASSERT_TRUE(spliced.ok()) << spliced.error().Text();
    // Comparing the whole part, not just the case's own text, also shows that the declaration and
    // the line end after it come through unchanged.
    EXPECT_EQ(spliced.value().xml, c.head + c.out + c.tail);
    EXPECT_EQ(spliced.value().count, c.count);
    const Result<void> readable = CheckXmlPart(spliced.value().xml);
    // The message is evaluated only when the expectation fails, so error() is not called on a good
    // result.
    EXPECT_TRUE(readable.ok()) << readable.error().Text();
}

// A match split over runs is resolved in the run where it begins: the value goes there, later runs
// left with nothing but properties are removed, and elements between the runs stay. In the first
// case the ten characters are cut into 5, 2 and 3. The value joins 工事名： in the first run, the bold
// run and the one after it go, and both w:proofErr marks remain. Text behind the match, such as まで
// in the third case, stays in its own run with that run's formatting.
TEST(XmlTextSpliceTest, WordprocessingMl) {
    // This vocabulary reads w:t as text, but not w:instrText or w:delText, and it leaves the
    // w:instr attribute alone. The hyperlink case therefore holds six markers, one of them split,
    // and expects a count of 3.
    const TextVocabulary& word = WordprocessingVocabulary();
    // A run that also holds something like w:lastRenderedPageBreak keeps an empty w:t instead of
    // going. A w:tab or the end of a paragraph breaks a match, but a text box does not: the outer
    // halves join around it, which makes 3 with the paragraphs in Choice and Fallback. A line
    // break in the value becomes a w:br between two w:t, and a space at the end of a piece calls
    // for xml:space, without which Word may drop it. Searching goes on behind the value written,
    // so a value holding the marker gives 2 matches, not an endless series.
    const Case cases[] = {
        {"split over three runs by proofing marks, the middle one bold", word, kWordHead, kWordTail,
         "<w:p w:rsidR=\"00C51A8E\" w:rsidRDefault=\"00C51A8E\"><w:r><w:rPr><w:rFonts "
         "w:hint=\"eastAsia\"/></w:rPr><w:t>工事名：$#$#工</w:t></w:r><w:proofErr "
         "w:type=\"spellStart\"/><w:r w:rsidRPr=\"00D0\"><w:rPr><w:rFonts w:hint=\"eastAsia\"/>"
         "<w:b/><w:bCs/></w:rPr><w:t>程$</w:t></w:r><w:proofErr w:type=\"spellEnd\"/><w:r><w:rPr>"
         "<w:rFonts w:hint=\"eastAsia\"/></w:rPr><w:t>#$#</w:t></w:r><w:r><w:rPr><w:rFonts "
         "w:hint=\"eastAsia\"/></w:rPr><w:t>（予定）</w:t></w:r></w:p>",
         "<w:p w:rsidR=\"00C51A8E\" w:rsidRDefault=\"00C51A8E\"><w:r><w:rPr><w:rFonts "
         "w:hint=\"eastAsia\"/></w:rPr><w:t>工事名：第1工区</w:t></w:r><w:proofErr "
         "w:type=\"spellStart\"/><w:proofErr w:type=\"spellEnd\"/><w:r><w:rPr><w:rFonts "
         "w:hint=\"eastAsia\"/></w:rPr><w:t>（予定）</w:t></w:r></w:p>",
         1},
        {"split by a bookmark and revision ids; a run with more in it keeps an empty text", word,
         kWordHead, kWordTail,
         "<w:p w:rsidR=\"001\" w:rsidRDefault=\"002\" w:rsidP=\"003\"><w:pPr><w:jc "
         "w:val=\"center\"/></w:pPr><w:r w:rsidR=\"004\"><w:t xml:space=\"preserve\">場所 $#$#"
         "</w:t></w:r><w:bookmarkStart w:id=\"0\" w:name=\"_GoBack\"/><w:r w:rsidR=\"005\"><w:t>"
         "工程</w:t></w:r><w:bookmarkEnd w:id=\"0\"/><w:r w:rsidR=\"006\" w:rsidRPr=\"007\">"
         "<w:lastRenderedPageBreak/><w:t>$#$#</w:t></w:r><w:r><w:t>まで</w:t></w:r></w:p>",
         "<w:p w:rsidR=\"001\" w:rsidRDefault=\"002\" w:rsidP=\"003\"><w:pPr><w:jc "
         "w:val=\"center\"/></w:pPr><w:r w:rsidR=\"004\"><w:t xml:space=\"preserve\">場所 第1工区"
         "</w:t></w:r><w:bookmarkStart w:id=\"0\" w:name=\"_GoBack\"/><w:bookmarkEnd w:id=\"0\"/>"
         "<w:r w:rsidR=\"006\" w:rsidRPr=\"007\"><w:lastRenderedPageBreak/><w:t></w:t></w:r><w:r>"
         "<w:t>まで</w:t></w:r></w:p>",
         1},
        {"two in one paragraph, one of them split", word, kWordHead, kWordTail,
         "<w:p><w:r><w:t>$#$#工程$#$#から$#$#工</w:t></w:r><w:r><w:rPr><w:i/></w:rPr><w:t>"
         "程$#$#まで</w:t></w:r></w:p>",
         "<w:p><w:r><w:t>第1工区から第1工区</w:t></w:r><w:r><w:rPr><w:i/></w:rPr><w:t>まで</w:t>"
         "</w:r></w:p>",
         2},
        {"a hyperlink's runs and fields' results, never field codes or deleted text", word,
         kWordHead, kWordTail,
         "<w:p><w:hyperlink r:id=\"rId4\" w:history=\"1\"><w:r><w:rPr><w:rStyle w:val=\"a3\"/>"
         "</w:rPr><w:t>$#$#工</w:t></w:r><w:r><w:rPr><w:rStyle w:val=\"a3\"/></w:rPr><w:t>程$#$#"
         "</w:t></w:r></w:hyperlink><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r>"
         "<w:instrText xml:space=\"preserve\"> DOCPROPERTY $#$#工程$#$# </w:instrText></w:r><w:r>"
         "<w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>$#$#工程$#$#</w:t></w:r><w:r>"
         "<w:fldChar w:fldCharType=\"end\"/></w:r><w:del w:id=\"1\" w:author=\"a\" "
         "w:date=\"2024-01-01T00:00:00Z\"><w:r><w:delText>$#$#工程$#$#</w:delText></w:r></w:del>"
         "<w:fldSimple w:instr=\" TITLE $#$#工程$#$# \"><w:r><w:t>$#$#工程$#$#</w:t></w:r>"
         "</w:fldSimple></w:p>",
         "<w:p><w:hyperlink r:id=\"rId4\" w:history=\"1\"><w:r><w:rPr><w:rStyle w:val=\"a3\"/>"
         "</w:rPr><w:t>第1工区</w:t></w:r></w:hyperlink><w:r><w:fldChar "
         "w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\"> DOCPROPERTY "
         "$#$#工程$#$# </w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r>"
         "<w:t>第1工区</w:t></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r><w:del w:id=\"1\" "
         "w:author=\"a\" w:date=\"2024-01-01T00:00:00Z\"><w:r><w:delText>$#$#工程$#$#</w:delText>"
         "</w:r></w:del><w:fldSimple w:instr=\" TITLE $#$#工程$#$# \"><w:r><w:t>第1工区</w:t>"
         "</w:r></w:fldSimple></w:p>",
         3},
        {"never across paragraphs, nor across a tab", word, kWordHead, kWordTail,
         "<w:p><w:r><w:t>$#$#工</w:t></w:r></w:p><w:p><w:r><w:t>程$#$#</w:t></w:r></w:p>"
         "<w:p><w:r><w:t>$#$#工</w:t><w:tab/><w:t>程$#$#</w:t></w:r></w:p>",
         "<w:p><w:r><w:t>$#$#工</w:t></w:r></w:p><w:p><w:r><w:t>程$#$#</w:t></w:r></w:p>"
         "<w:p><w:r><w:t>$#$#工</w:t><w:tab/><w:t>程$#$#</w:t></w:r></w:p>",
         0},
        {"text boxes' paragraphs inside a run are their own, in both alternatives", word, kWordHead,
         kWordTail,
         "<w:p><w:r><w:t>$#$#工</w:t></w:r><w:r><mc:AlternateContent><mc:Choice "
         "Requires=\"wps\"><w:drawing><wp:anchor><wp:docPr id=\"1\" name=\"テキスト ボックス 1\"/>"
         "<a:graphic><a:graphicData "
         "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:wsp>"
         "<wps:txbx><w:txbxContent><w:p><w:r><w:t>$#$#工</w:t></w:r><w:r><w:rPr><w:b/></w:rPr>"
         "<w:t>程$#$#</w:t></w:r></w:p></w:txbxContent></wps:txbx></wps:wsp></a:graphicData>"
         "</a:graphic></wp:anchor></w:drawing></mc:Choice><mc:Fallback><w:pict><v:shape>"
         "<v:textbox><w:txbxContent><w:p><w:r><w:t>$#$#工程$#$#</w:t></w:r></w:p>"
         "</w:txbxContent></v:textbox></v:shape></w:pict></mc:Fallback></mc:AlternateContent>"
         "</w:r><w:r><w:t>程$#$#</w:t></w:r></w:p>",
         "<w:p><w:r><w:t>第1工区</w:t></w:r><w:r><mc:AlternateContent><mc:Choice "
         "Requires=\"wps\"><w:drawing><wp:anchor><wp:docPr id=\"1\" name=\"テキスト ボックス 1\"/>"
         "<a:graphic><a:graphicData "
         "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:wsp>"
         "<wps:txbx><w:txbxContent><w:p><w:r><w:t>第1工区</w:t></w:r></w:p></w:txbxContent>"
         "</wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:anchor></w:drawing></mc:Choice>"
         "<mc:Fallback><w:pict><v:shape><v:textbox><w:txbxContent><w:p><w:r><w:t>第1工区</w:t>"
         "</w:r></w:p></w:txbxContent></v:textbox></v:shape></w:pict></mc:Fallback>"
         "</mc:AlternateContent></w:r></w:p>",
         3},
        {"a value with markup characters, spaces at its ends and a line break", word, kWordHead,
         kWordTail, "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>$#$#工程$#$#</w:t></w:r></w:p>",
         "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\"> A&amp;B &lt;c&gt;</w:t>"
         "<w:br/><w:t xml:space=\"preserve\">2行目 </w:t></w:r></w:p>",
         1, " A&B <c>\r\n2行目 "},
        {"a value holding the placeholder is not searched again", word, kWordHead, kWordTail,
         "<w:p><w:r><w:t>$#$#工程$#$#$#$#工程$#$#</w:t></w:r></w:p>",
         "<w:p><w:r><w:t>&lt;$#$#工程$#$#&gt;&lt;$#$#工程$#$#&gt;</w:t></w:r></w:p>", 2,
         "<$#$#工程$#$#>"},
        {"a reference is one character; untouched references keep their bytes", word, kWordHead,
         kWordTail,
         "<w:p><w:r><w:t>&lt;&#x41;&gt; $#$#R&amp;</w:t></w:r><w:r><w:t>D&#36;#$#</w:t></w:r>"
         "</w:p>",
         "<w:p><w:r><w:t>&lt;&#x41;&gt; 研究</w:t></w:r></w:p>", 1, "研究", "$#$#R&D$#$#"},
        {"an empty value leaves the first run, with its formatting, for the empty paragraph", word,
         kWordHead, kWordTail,
         "<w:p><w:pPr><w:rPr><w:sz w:val=\"28\"/></w:rPr></w:pPr><w:r><w:rPr><w:sz "
         "w:val=\"28\"/></w:rPr><w:t>$#$#工</w:t></w:r><w:r><w:rPr><w:sz w:val=\"28\"/><w:b/>"
         "</w:rPr><w:t>程$#$#</w:t></w:r></w:p>",
         "<w:p><w:pPr><w:rPr><w:sz w:val=\"28\"/></w:rPr></w:pPr><w:r><w:rPr><w:sz "
         "w:val=\"28\"/></w:rPr><w:t></w:t></w:r></w:p>",
         1, ""},
        {"look-alike characters match each other", word, kWordHead, kWordTail,
         "<w:p><w:r><w:t>1～3$#$#工程$#$#</w:t></w:r></w:p>",
         "<w:p><w:r><w:t>第1工区</w:t></w:r></w:p>", 1, kValue, "1〜3$#$#工程$#$#"},
    };
    for (const Case& c : cases) {
        Expect(c);
    }
}

// What counts is the namespace a prefix is bound to. In the first case ns0, the default namespace
// and s, which is bound to the strict namespace, are replaced, while the familiar prefix w is
// bound to urn:other and its text is left: 3 of 4 markers.
TEST(XmlTextSpliceTest, NamesCountByTheirNamespaceNotTheirPrefix) {
    // Only the declaration, because each case brings a root of its own in order to choose the
    // prefixes.
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // An empty tail for cases that close their own root; Case refers to it by reference.
    const std::string none;
    // Elements added for a value take the prefix used in the part, so x:br and t:s come out here
    // where other tests see a:br and text:s. The run of the DrawingML case has no properties, so
    // its break has none either. Two spaces at the start of the OpenDocument paragraph become one
    // t:s with a count of 2, and the span emptied by the match goes while the one with 後 stays.
    const Case cases[] = {
        {"WordprocessingML under other prefixes, the default namespace and strict",
         WordprocessingVocabulary(), head, none,
         "<ns0:document xmlns:ns0=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
         "<ns0:body><ns0:p><ns0:r><ns0:t>$#$#工</ns0:t></ns0:r><ns0:r><ns0:t>程$#$#</ns0:t>"
         "</ns0:r></ns0:p><p "
         "xmlns=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
         "<r><t>$#$#工程$#$#</t></r></p><s:p xmlns:s=\"http://purl.oclc.org/ooxml/wordprocessingml/"
         "main\"><s:r><s:t>$#$#工程$#$#</s:t></s:r></s:p><w:p xmlns:w=\"urn:other\"><w:r><w:t>"
         "$#$#工程$#$#</w:t></w:r></w:p></ns0:body></ns0:document>",
         "<ns0:document xmlns:ns0=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
         "<ns0:body><ns0:p><ns0:r><ns0:t xml:space=\"preserve\"> 第1工区</ns0:t></ns0:r></ns0:p>"
         "<p xmlns=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><r>"
         "<t xml:space=\"preserve\"> 第1工区</t></r></p><s:p xmlns:s=\"http://purl.oclc.org/ooxml/"
         "wordprocessingml/main\"><s:r><s:t xml:space=\"preserve\"> 第1工区</s:t></s:r></s:p>"
         "<w:p xmlns:w=\"urn:other\"><w:r><w:t>$#$#工程$#$#</w:t></w:r></w:p></ns0:body>"
         "</ns0:document>",
         3, " 第1工区"},
        {"DrawingML under another prefix, runs without properties", DrawingVocabulary(), head, none,
         "<x:p xmlns:x=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><x:r><x:t>$#$#工"
         "</x:t></x:r><x:r><x:t>程$#$#</x:t></x:r></x:p>",
         "<x:p xmlns:x=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><x:r><x:t>a"
         "</x:t></x:r><x:br/><x:r><x:t>b</x:t></x:r></x:p>",
         1, "a\nb"},
        {"OpenDocument under another prefix", OpenDocumentVocabulary(), head, none,
         "<t:p xmlns:t=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\">$#$#工<t:span "
         "t:style-name=\"T1\">程$#$#</t:span><t:span t:style-name=\"T2\">後</t:span></t:p>",
         "<t:p xmlns:t=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><t:s t:c=\"2\"/>x"
         "<t:span t:style-name=\"T2\">後</t:span></t:p>",
         1, "  x"},
    };
    for (const Case& c : cases) {
        Expect(c);
    }
}

// An a:br cannot stand inside a:r, so a line break in the value closes the run, adds the break and
// opens a new run for the rest. The a:rPr is copied to both, which keeps language and formatting
// the same on the second line. In the first case one run thus turns into run, break and run, and
// the old second run follows with です and its own bold properties.
TEST(XmlTextSpliceTest, DrawingMl) {
    const TextVocabulary& drawing = DrawingVocabulary();
    // When the value ends in a line feed, nothing is left for a run after the break and none is
    // written; in a:fld the break goes behind the closed field, with the field's properties. The
    // a:br already in the next paragraph separates the two halves of a marker, so they do not
    // match and the count is 2. In the last case a:t lies in a:extLst, where closing the run would
    // break the nesting, so the line feed stays in the text.
    const Case cases[] = {
        {"split runs; a line break splits the first run, with its properties on the break", drawing,
         kSlideHead, kSlideTail,
         "<a:p><a:r><a:rPr lang=\"ja-JP\" altLang=\"en-US\" dirty=\"0\"/><a:t>$#$#工</a:t></a:r>"
         "<a:r><a:rPr lang=\"ja-JP\" altLang=\"en-US\" b=\"1\" dirty=\"0\"/><a:t>程$#$#です</a:t>"
         "</a:r><a:endParaRPr lang=\"ja-JP\" altLang=\"en-US\" dirty=\"0\"/></a:p>",
         "<a:p><a:r><a:rPr lang=\"ja-JP\" altLang=\"en-US\" dirty=\"0\"/><a:t>1行目</a:t></a:r>"
         "<a:br><a:rPr lang=\"ja-JP\" altLang=\"en-US\" dirty=\"0\"/></a:br><a:r><a:rPr "
         "lang=\"ja-JP\" altLang=\"en-US\" dirty=\"0\"/><a:t>2行目</a:t></a:r><a:r><a:rPr "
         "lang=\"ja-JP\" altLang=\"en-US\" b=\"1\" dirty=\"0\"/><a:t>です</a:t></a:r>"
         "<a:endParaRPr lang=\"ja-JP\" altLang=\"en-US\" dirty=\"0\"/></a:p>",
         1, "1行目\n2行目"},
        {"a value ending in a break leaves no empty run; a field's text; never across a:br",
         drawing, kSlideHead, kSlideTail,
         "<a:p><a:r><a:rPr lang=\"ja-JP\"><a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill>"
         "</a:rPr><a:t>前$#$#工程$#$#</a:t></a:r><a:br><a:rPr lang=\"ja-JP\"/></a:br><a:fld "
         "id=\"{B6F15528-21DE-4FAA-801E-634DDDAF4B2B}\" type=\"slidenum\"><a:rPr lang=\"ja-JP\"/>"
         "<a:t>$#$#工程$#$#</a:t></a:fld></a:p><a:p><a:r><a:rPr lang=\"ja-JP\"/><a:t>$#$#工</a:t>"
         "</a:r><a:br><a:rPr lang=\"ja-JP\"/></a:br><a:r><a:rPr lang=\"ja-JP\"/><a:t>程$#$#</a:t>"
         "</a:r></a:p>",
         "<a:p><a:r><a:rPr lang=\"ja-JP\"><a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill>"
         "</a:rPr><a:t>前A</a:t></a:r><a:br><a:rPr lang=\"ja-JP\"><a:solidFill><a:srgbClr "
         "val=\"FF0000\"/></a:solidFill></a:rPr></a:br><a:br><a:rPr lang=\"ja-JP\"/></a:br>"
         "<a:fld id=\"{B6F15528-21DE-4FAA-801E-634DDDAF4B2B}\" type=\"slidenum\"><a:rPr "
         "lang=\"ja-JP\"/><a:t>A</a:t></a:fld><a:br><a:rPr lang=\"ja-JP\"/></a:br></a:p><a:p>"
         "<a:r><a:rPr lang=\"ja-JP\"/><a:t>$#$#工</a:t></a:r><a:br><a:rPr lang=\"ja-JP\"/></a:br>"
         "<a:r><a:rPr lang=\"ja-JP\"/><a:t>程$#$#</a:t></a:r></a:p>",
         2, "A\n"},
        {"a text that is no child of its run cannot split it: the break stays a character", drawing,
         kSlideHead, kSlideTail,
         "<a:p><a:r><a:rPr lang=\"ja-JP\"/><a:extLst><a:t>$#$#工程$#$#<!-- c -->後</a:t>"
         "</a:extLst></a:r></a:p>",
         "<a:p><a:r><a:rPr lang=\"ja-JP\"/><a:extLst><a:t>1行目\n2行目<!-- c -->後</a:t>"
         "</a:extLst></a:r></a:p>",
         1, "1行目\n2行目"},
    };
    for (const Case& c : cases) {
        Expect(c);
    }
}

// Each si or x:is is searched as one paragraph, but text under rPh is a reading and not searched,
// so the second si of the first case keeps its marker. When the base text changes, its rPh goes,
// because sb and eb count characters of that text: 4 to 6 covered 工程 in the old ten characters,
// while 第1工区 has only four. The phoneticPr element carries no such offsets and stays.
TEST(XmlTextSpliceTest, SpreadsheetStrings) {
    const TextVocabulary& strings = SpreadsheetStringsVocabulary();
    // Shared by both runs of the rich text case, so the b element alone tells the first run's
    // properties from the second's.
    const std::string font =
        "<sz val=\"11\"/><color theme=\"1\"/><rFont val=\"游ゴシック\"/><family val=\"3\"/>"
        "<charset val=\"128\"/><scheme val=\"minor\"/>";
    // A line end stays a character in spreadsheet text, so carriage return and line feed become
    // one line feed inside t and no element is added. Excel would read _x0041_ in the value as the
    // letter A; writing its first underscore as _x005F_ keeps the sequence literal. In the last
    // case the rPh is cut out of the run's properties, and the emptied run stays with its b
    // element and an empty t.
    const Case cases[] = {
        {"rich text split over two runs; the changed string's phonetic runs go", strings,
         kStringsHead, kStringsTail,
         "<si><r><rPr><b/>" + font + "</rPr><t>$#$#工</t></r><r><rPr>" + font +
             "</rPr><t>程$#$#</t></r><rPh sb=\"4\" eb=\"6\"><t>コウテイ</t></rPh><phoneticPr "
             "fontId=\"1\"/></si><si><t>工程</t><rPh sb=\"0\" eb=\"2\"><t>$#$#工程$#$#</t></rPh>"
             "<phoneticPr fontId=\"1\"/></si>",
         "<si><r><rPr><b/>" + font +
             "</rPr><t>第1工区</t></r><phoneticPr fontId=\"1\"/></si><si><t>工程</t><rPh "
             "sb=\"0\" eb=\"2\"><t>$#$#工程$#$#</t></rPh><phoneticPr fontId=\"1\"/></si>",
         1},
        {"spaces kept, line ends as characters, _xHHHH_ taken literally", strings, kStringsHead,
         kStringsTail, "<si><t>$#$#工程$#$#</t></si>",
         "<si><t xml:space=\"preserve\"> a\nb_x005F_x0041_</t></si>", 1, " a\r\nb_x0041_"},
        {"an inline string", strings, kSheetHead, kSheetTail,
         "<x:c r=\"A1\" t=\"inlineStr\"><x:is><x:t>$#$#工程$#$#</x:t></x:is></x:c>",
         "<x:c r=\"A1\" t=\"inlineStr\"><x:is><x:t>第1工区</x:t></x:is></x:c>", 1},
        {"a phonetic run in a run's properties keeps the emptied run, and goes alone", strings,
         kStringsHead, kStringsTail,
         "<si><r><rPr><b/><rPh sb=\"0\" eb=\"1\"><t>コウ</t></rPh></rPr><t>$#$#工程$#$#</t></r>"
         "<r><t>後</t></r></si>",
         "<si><r><rPr><b/></rPr><t></t></r><r><t>後</t></r></si>", 1, ""},
    };
    for (const Case& c : cases) {
        Expect(c);
    }
}

// Text lies directly in text:p as well as in spans, so a match may start outside a span and run
// through it. OpenDocument collapses a series of spaces, hence text:s: the two before A become one
// with a count of 2, and of the two before B the first is written plain and the second as text:s.
// The span that held 工程 is left empty and goes.
TEST(XmlTextSpliceTest, OpenDocument) {
    const TextVocabulary& odf = OpenDocumentVocabulary();
    // One text:s stands for several characters and can be matched in part: a marker with a leading
    // space takes one of three, so the count attribute drops to 2. The halves of the outer
    // paragraph join across the footnote, and the paragraphs in the note and in the text box are
    // matched on their own, which makes 3. In the last case the innermost span goes, the link
    // stays though empty, and the outer span stays because it still holds the link.
    const Case cases[] = {
        {"split over a span, spaces written as text:s", odf, kOdfHead, kOdfTail,
         "<text:p text:style-name=\"P1\">場所<text:s/>$#$#<text:span text:style-name=\"T1\">工程"
         "</text:span>$#$#<text:s text:c=\"2\"/>以上</text:p>",
         "<text:p text:style-name=\"P1\">場所<text:s/><text:s text:c=\"2\"/>A <text:s/>B"
         "<text:s text:c=\"2\"/>以上</text:p>",
         1, "  A  B"},
        {"a space of the placeholder matches one of text:s, a tab does not", odf, kOdfHead,
         kOdfTail,
         "<text:p>前<text:s text:c=\"3\"/>$#$#工程$#$#</text:p><text:p>前<text:tab/>$#$#工程$#$#"
         "</text:p>",
         "<text:p>前<text:s text:c=\"2\"/>X</text:p><text:p>前<text:tab/>$#$#工程$#$#</text:p>", 1,
         "X", " $#$#工程$#$#"},
        {"notes' bodies and text boxes hold paragraphs of their own; tab and break in a value", odf,
         kOdfHead, kOdfTail,
         "<text:p text:style-name=\"Standard\">$#$#工<text:note text:id=\"ftn1\" "
         "text:note-class=\"footnote\"><text:note-citation>1</text:note-citation><text:note-body>"
         "<text:p text:style-name=\"Footnote\">注: $#$#工程$#$#</text:p></text:note-body>"
         "</text:note>程$#$#<draw:frame draw:name=\"枠1\" text:anchor-type=\"as-char\" "
         "svg:width=\"2cm\"><draw:text-box><text:p>$#$#工程$#$#</text:p></draw:text-box>"
         "</draw:frame></text:p>",
         "<text:p text:style-name=\"Standard\">a<text:tab/>b<text:line-break/>c<text:note "
         "text:id=\"ftn1\" text:note-class=\"footnote\"><text:note-citation>1</text:note-citation>"
         "<text:note-body><text:p text:style-name=\"Footnote\">注: a<text:tab/>b<text:line-break/>c"
         "</text:p></text:note-body></text:note><draw:frame draw:name=\"枠1\" "
         "text:anchor-type=\"as-char\" svg:width=\"2cm\"><draw:text-box><text:p>a<text:tab/>b"
         "<text:line-break/>c</text:p></draw:text-box></draw:frame></text:p>",
         3, "a\tb\nc"},
        {"a span in a link in a span, emptied: the outer span stays with what it holds", odf,
         kOdfHead, kOdfTail,
         "<text:p text:style-name=\"P1\">前<text:span text:style-name=\"T1\">$#$#工<text:a>"
         "<text:span text:style-name=\"T2\">程$#$#</text:span></text:a></text:span>後</text:p>",
         "<text:p text:style-name=\"P1\">前<text:span text:style-name=\"T1\"><text:a></text:a>"
         "</text:span>後</text:p>",
         1, ""},
    };
    for (const Case& c : cases) {
        Expect(c);
    }
}

// There are no runs to split here, so a line feed in the value stays a character and no element is
// added. The vocabulary decides which elements are searched: dc:title, cp:keywords, Company,
// vt:lpstr and vt:lpwstr are, cp:revision is not.
TEST(XmlTextSpliceTest, DocumentPropertiesAreAParagraphEach) {
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
    const std::string none;
    const TextVocabulary& properties = OfficePropertiesVocabulary();
    // Attributes keep their bytes, so the name of c:property and meta:name still hold the marker:
    // the second case has four markers and expects 3, the last has three and expects 2. The second
    // case nests the custom properties in the extended ones, which tries both namespaces in one
    // text.
    const Case cases[] = {
        {"core properties", properties, head, none,
         "<cp:coreProperties "
         "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
         "xmlns:dcterms=\"http://purl.org/dc/terms/\">"
         "<dc:title>$#$#工程$#$#報告</dc:title><cp:keywords>$#$#工程$#$#</cp:keywords>"
         "<cp:revision>$#$#工程$#$#</cp:revision></cp:coreProperties>",
         "<cp:coreProperties "
         "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
         "xmlns:dcterms=\"http://purl.org/dc/terms/\">"
         "<dc:title>A&amp;\nB報告</dc:title><cp:keywords>A&amp;\nB</cp:keywords>"
         "<cp:revision>$#$#工程$#$#</cp:revision></cp:coreProperties>",
         2, "A&\nB"},
        {"extended and custom properties", properties, head, none,
         "<Properties "
         "xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
         "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">"
         "<Company>$#$#工程$#$#</Company><TitlesOfParts><vt:vector size=\"1\" "
         "baseType=\"lpstr\"><vt:lpstr>$#$#工程$#$#</vt:lpstr></vt:vector></TitlesOfParts>"
         "<c:Properties "
         "xmlns:c=\"http://schemas.openxmlformats.org/officeDocument/2006/custom-properties\">"
         "<c:property fmtid=\"{D5CDD505-2E9C-101B-9397-08002B2CF9AE}\" pid=\"2\" "
         "name=\"$#$#工程$#$#\"><vt:lpwstr>$#$#工程$#$#</vt:lpwstr></c:property></c:Properties>"
         "</Properties>",
         "<Properties "
         "xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
         "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">"
         "<Company>第1工区</Company><TitlesOfParts><vt:vector size=\"1\" "
         "baseType=\"lpstr\"><vt:lpstr>第1工区</vt:lpstr></vt:vector></TitlesOfParts>"
         "<c:Properties "
         "xmlns:c=\"http://schemas.openxmlformats.org/officeDocument/2006/custom-properties\">"
         "<c:property fmtid=\"{D5CDD505-2E9C-101B-9397-08002B2CF9AE}\" pid=\"2\" "
         "name=\"$#$#工程$#$#\"><vt:lpwstr>第1工区</vt:lpwstr></c:property></c:Properties>"
         "</Properties>",
         3},
        {"OpenDocument meta.xml", OpenDocumentMetaVocabulary(), head, none,
         "<office:document-meta "
         "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
         "xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\" "
         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><office:meta><dc:title>$#$#工程$#$#"
         "</dc:title><meta:user-defined meta:name=\"$#$#工程$#$#\">$#$#工程$#$#</meta:user-defined>"
         "</office:meta></office:document-meta>",
         "<office:document-meta "
         "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
         "xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\" "
         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><office:meta><dc:title>第1工区"
         "</dc:title><meta:user-defined meta:name=\"$#$#工程$#$#\">第1工区</meta:user-defined>"
         "</office:meta></office:document-meta>",
         2},
    };
    for (const Case& c : cases) {
        Expect(c);
    }
}

// The parts go straight to ReplaceInParagraphs, without the check that Expect makes first, so the
// refusals must come from the call itself.
TEST(XmlTextSpliceTest, RefusalsAndValuesXmlCannotCarry) {
    const TextVocabulary& word = WordprocessingVocabulary();
    // Taking the head from its first w: tag drops the XML declaration, which is allowed only at
    // the very start of a part and could not follow the DOCTYPE. The marker stands only in the
    // entity's text, so w:t would show it only to a parser that expands entities.
    const std::string doctype = "<!DOCTYPE w:document [<!ENTITY e \"$#$#工程$#$#\">]>" +
                                kWordHead.substr(kWordHead.find("<w:")) +
                                "<w:p><w:r><w:t>&e;</w:t></w:r></w:p>" + kWordTail;
    const Result<XmlSplice> refused = ReplaceInParagraphs(doctype, word, kPlaceholder, kValue);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().cause(), package_texts::kXmlDoctype);

    const std::string part =
        kWordHead + "<w:p><w:r><w:t>$#$#工程$#$#</w:t></w:r></w:p>" + kWordTail;
    // Character 1 cannot stand in XML 1.0, not even as a reference, so the call fails instead of
    // returning a part that no parser would accept.
    const Result<XmlSplice> control = ReplaceInParagraphs(part, word, kPlaceholder, "a\x01");
    ASSERT_FALSE(control.ok());
    EXPECT_EQ(control.error().cause(), package_texts::kXmlValueNotWritable);
    // Where the placeholder is not, the value is never written, and nothing is wrong.
    const Result<XmlSplice> elsewhere = ReplaceInParagraphs(part, word, "$#$#他$#$#", "a\x01");
    ASSERT_TRUE(elsewhere.ok());
    // Without a match the part comes back byte for byte.
    EXPECT_EQ(elsewhere.value().xml, part);
    EXPECT_EQ(elsewhere.value().count, 0);
    // An empty placeholder is no error and matches nowhere, although an empty string could be said
    // to occur at every position.
    const Result<XmlSplice> empty = ReplaceInParagraphs(part, word, "", kValue);
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty.value().count, 0);
}

}  // namespace
}  // namespace trovane
