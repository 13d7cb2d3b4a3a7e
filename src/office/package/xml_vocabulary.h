// What the paragraph text replacement (xml_text_splice.h) needs to know of a kind of XML part:
// which elements are paragraphs, runs and texts, which text is not shown, and how a line break
// or spaces are written. Names are matched by namespace URI, so any prefix will do.
#pragma once

#include <vector>

#include "office/package/xml_namespaces.h"

namespace trovane {

// How a line break in a value is written.
enum class LineBreakWriting {
    kCharacter,      // as "\n" in the text: cells and properties hold line ends as characters
    kInTextElement,  // the text element closed, the break mark, the text element opened again,
                     // within the same run (WordprocessingML)
    kSplitRun,       // the run split in two around the break mark, which takes a copy of the
                     // run's properties (DrawingML)
    kMark,           // the break mark where the text is (OpenDocument, whose text is anywhere)
};

// How spaces at the ends of a text, or several in a row, are kept.
enum class SpaceWriting {
    kAsIs,               // written as spaces
    kPreserveAttribute,  // xml:space="preserve" on a text element that starts or ends with one
    kSpaceMarks,         // leading and repeated spaces as the space mark, with its count
                         // (OpenDocument collapses white space in text)
};

// An element that stands for characters of the text: a tab, a line break, spaces.
struct TextMark {
    XmlName element;
    char32_t character;
    XmlName countAttribute;  // how many of the character it stands for; no local name: one
};

struct TextVocabulary {
    // Each one's text is read as one text, across runs; a paragraph inside another (a text box in
    // a drawing, a note's body) is one of its own, and its text is not part of the outer one.
    std::vector<XmlName> paragraphs;
    // The pieces of a paragraph with formatting of their own; one whose text is all replaced
    // away, holding nothing else but its properties, is removed.
    std::vector<XmlName> runs;
    std::vector<XmlName> runProperties;  // a run's properties, as its child
    // Elements whose character data (their own, not their children's) is text.
    std::vector<XmlName> texts;
    // Elements whose contents are no part of the text: field codes, deleted text, phonetic
    // guides, paragraph properties (whose tab stops are no tabs).
    std::vector<XmlName> skipped;
    // Skipped elements that tell positions in the text (phonetic runs): removed from a paragraph
    // whose text changed, since their positions would no longer fit it.
    std::vector<XmlName> droppedWhenChanged;
    std::vector<TextMark> marks;
    LineBreakWriting lineBreaks = LineBreakWriting::kCharacter;
    SpaceWriting spaces = SpaceWriting::kAsIs;
    // SpreadsheetML reads _xHHHH_ in a text as the character HHHH: a value holding such a pattern
    // has its underscore written as _x005F_.
    bool underscoreCodes = false;
};

// word/document.xml, headers, footers, footnotes, endnotes, comments (text boxes included):
// w:p, w:r, w:t; w:instrText, w:delText, ruby text, moved-away text and w:pPr are skipped;
// w:tab, w:br and w:cr count as "\t", "\n", "\n".
const TextVocabulary& WordprocessingVocabulary();
// Rich text in slides, notes, shapes, charts and diagrams: a:p, a:r and a:fld, a:t; a:br is "\n".
const TextVocabulary& DrawingVocabulary();
// Shared strings and inline strings: si / is, r, t; phonetic runs (rPh) are skipped, and removed
// from a string that changed. "\n" stays a character.
const TextVocabulary& SpreadsheetStringsVocabulary();
// content.xml and styles.xml: text:p and text:h, their character data and that of text:span,
// text:a and the fields that show document properties; text:s, text:tab and text:line-break
// count as " " (text:c of them), "\t", "\n". Note citations and ruby text are skipped; notes'
// bodies and text boxes hold paragraphs of their own.
const TextVocabulary& OpenDocumentVocabulary();
// docProps/core.xml, app.xml and custom.xml: title, subject, author, keywords, description, last
// author, category and status; company, manager, the titles of parts; the text values of custom
// properties. Each element is a paragraph of its own.
const TextVocabulary& OfficePropertiesVocabulary();
// docProps/app.xml of a workbook: company and manager; its titles of parts are sheet names.
const TextVocabulary& WorkbookAppPropertiesVocabulary();
// meta.xml of OpenDocument: title, subject, description, keywords, authors and the values of
// user-defined properties.
const TextVocabulary& OpenDocumentMetaVocabulary();

// Each of elements is a paragraph of its own whose character data is its text, written as is.
TextVocabulary PlainElementVocabulary(std::vector<XmlName> elements);

}  // namespace trovane
