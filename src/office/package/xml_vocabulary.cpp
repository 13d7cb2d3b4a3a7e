/*
 * Builds the tables that tell the paragraph text replacement which elements of an XML part are
 * paragraphs, runs, texts and marks, and how breaks and spaces are written back. The functions
 * without parameters fill a function-local static in a lambda on their first call, which C++ makes
 * safe across threads, and then hand out a reference to that one constant object.
 * PlainElementVocabulary returns a fresh value instead, and the property vocabularies are built on
 * it. Fields a builder doesn't set keep the defaults of TextVocabulary, so an absent line there is
 * a choice too.
 */
#include "office/package/xml_vocabulary.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace trovane {

namespace {

using Uris = std::initializer_list<std::string_view>;

// Every local name in every namespace of uris: transitional and strict OOXML use the same names.
std::vector<XmlName> Names(Uris uris, std::initializer_list<std::string_view> locals) {
    std::vector<XmlName> names;
    for (const std::string_view uri : uris) {
        for (const std::string_view local : locals) {
            names.push_back({uri, local});
        }
    }
    return names;
}

// The count attribute is left empty, so each of these marks stands for exactly one character; a
// mark with a count has to be written out by hand.
std::vector<TextMark> Marks(Uris uris,
                            std::initializer_list<std::pair<std::string_view, char32_t>> marks) {
    std::vector<TextMark> out;
    for (const std::string_view uri : uris) {
        for (const auto& [local, character] : marks) {
            out.push_back({{uri, local}, character, {}});
        }
    }
    return out;
}

// The two must be different vectors: insert may not take its range from the vector it grows.
void Append(std::vector<XmlName>& to, const std::vector<XmlName>& names) {
    to.insert(to.end(), names.begin(), names.end());
}

constexpr Uris kWord = {xml_ns::kWord, xml_ns::kWordStrict};
constexpr Uris kDrawing = {xml_ns::kDrawing, xml_ns::kDrawingStrict};
constexpr Uris kSheet = {xml_ns::kSheet, xml_ns::kSheetStrict};
constexpr Uris kOdfText = {xml_ns::kOdfText};

}  // namespace

const TextVocabulary& WordprocessingVocabulary() {
    static const TextVocabulary vocabulary = [] {
        TextVocabulary v;
        v.paragraphs = Names(kWord, {"p"});
        v.runs = Names(kWord, {"r"});
        v.runProperties = Names(kWord, {"rPr"});
        v.texts = Names(kWord, {"t"});
        // w:pPr holds tab stops named w:tab; w:rt is the ruby text above its base; text moved
        // away shows at its new place.
        v.skipped = Names(kWord, {"instrText", "delText", "delInstrText", "pPr", "rt", "moveFrom"});
        // With two namespaces and three pairs this gives six marks. Both br and cr read as "\n".
        v.marks = Marks(kWord, {{"tab", U'\t'}, {"br", U'\n'}, {"cr", U'\n'}});
        v.lineBreaks = LineBreakWriting::kInTextElement;
        v.spaces = SpaceWriting::kPreserveAttribute;
        return v;
    }();
    return vocabulary;
}

const TextVocabulary& DrawingVocabulary() {
    static const TextVocabulary vocabulary = [] {
        TextVocabulary v;
        v.paragraphs = Names(kDrawing, {"p"});
        // A field (fld) carries its own rPr and t just as r does, so it counts as a run.
        v.runs = Names(kDrawing, {"r", "fld"});
        v.runProperties = Names(kDrawing, {"rPr"});
        v.texts = Names(kDrawing, {"t"});
        v.marks = Marks(kDrawing, {{"br", U'\n'}});
        v.lineBreaks = LineBreakWriting::kSplitRun;
        return v;
    }();
    return vocabulary;
}

const TextVocabulary& SpreadsheetStringsVocabulary() {
    static const TextVocabulary vocabulary = [] {
        TextVocabulary v;
        v.paragraphs = Names(kSheet, {"si", "is"});
        v.runs = Names(kSheet, {"r"});
        v.runProperties = Names(kSheet, {"rPr"});
        v.texts = Names(kSheet, {"t"});
        // Phonetic runs hold t elements of their own, which would be read as part of the string if
        // rPh were not skipped.
        v.skipped = Names(kSheet, {"rPh"});
        v.droppedWhenChanged = Names(kSheet, {"rPh"});
        v.spaces = SpaceWriting::kPreserveAttribute;
        // A value "_x0041_" would otherwise be read back as "A"; it is written "_x005F_x0041_" to
        // stay as typed.
        v.underscoreCodes = true;
        return v;
    }();
    return vocabulary;
}

const TextVocabulary& OpenDocumentVocabulary() {
    static const TextVocabulary vocabulary = [] {
        TextVocabulary v;
        v.paragraphs = Names(kOdfText, {"p", "h"});
        v.runs = Names(kOdfText, {"span"});
        // Paragraphs and spans are listed as texts themselves, because OpenDocument puts
        // characters directly in them, with no element like w:t between.
        v.texts = Names(kOdfText, {"p", "h", "span", "a", "meta", "meta-field", "ruby-base",
                                   // fields that show the document's properties and variables
                                   "title", "subject", "description", "keywords", "initial-creator",
                                   "creator", "author-name", "user-defined", "variable-get",
                                   "variable-set", "user-field-get", "text-input"});
        v.skipped = Names(kOdfText, {"note-citation", "ruby-text", "tracked-changes"});
        // Written out rather than through Marks because text:s has a count: one with text:c="3"
        // stands for three spaces.
        v.marks = {{{xml_ns::kOdfText, "s"}, U' ', {xml_ns::kOdfText, "c"}},
                   {{xml_ns::kOdfText, "tab"}, U'\t', {}},
                   {{xml_ns::kOdfText, "line-break"}, U'\n', {}}};
        v.lineBreaks = LineBreakWriting::kMark;
        v.spaces = SpaceWriting::kSpaceMarks;
        return v;
    }();
    return vocabulary;
}

const TextVocabulary& OfficePropertiesVocabulary() {
    static const TextVocabulary vocabulary = [] {
        // One list serves several property parts; since names match by namespace, elements that a
        // part doesn't have simply never match in it.
        std::vector<XmlName> elements =
            Names({xml_ns::kDublinCore}, {"title", "subject", "creator", "description"});
        Append(elements, Names({xml_ns::kCoreProperties},
                               {"keywords", "lastModifiedBy", "category", "contentStatus"}));
        Append(elements, Names({xml_ns::kExtendedProperties, xml_ns::kExtendedPropertiesStrict},
                               {"Company", "Manager"}));
        // The titles of parts (sheet names, slide titles) and custom properties' text values.
        Append(elements, Names({xml_ns::kDocPropsVTypes, xml_ns::kDocPropsVTypesStrict},
                               {"lpstr", "lpwstr", "bstr"}));
        return PlainElementVocabulary(std::move(elements));
    }();
    return vocabulary;
}

const TextVocabulary& WorkbookAppPropertiesVocabulary() {
    // lpstr and its kin are left out here, unlike in OfficePropertiesVocabulary, so that the sheet
    // names listed in the part stay untouched.
    static const TextVocabulary vocabulary = PlainElementVocabulary(Names(
        {xml_ns::kExtendedProperties, xml_ns::kExtendedPropertiesStrict}, {"Company", "Manager"}));
    return vocabulary;
}

const TextVocabulary& OpenDocumentMetaVocabulary() {
    static const TextVocabulary vocabulary = [] {
        std::vector<XmlName> elements =
            Names({xml_ns::kDublinCore}, {"title", "subject", "description", "creator"});
        Append(elements, Names({xml_ns::kOdfMeta}, {"keyword", "initial-creator", "user-defined"}));
        return PlainElementVocabulary(std::move(elements));
    }();
    return vocabulary;
}

TextVocabulary PlainElementVocabulary(std::vector<XmlName> elements) {
    TextVocabulary v;
    // Copied here and moved only on the next line; moving first would leave the second list empty.
    // Being both paragraph and text, an element is read without runs, and the defaults write line
    // breaks and spaces as plain characters.
    v.paragraphs = elements;
    v.texts = std::move(elements);
    return v;
}

}  // namespace trovane
