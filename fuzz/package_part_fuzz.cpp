// The package engine's work on one XML part (or a formula): paragraph text, attributes, cell and
// other formulas, VML and sheet renames, each as the engine drives it. What holds whatever the
// bytes: nothing crashes; a part that passed CheckXmlPart is edited without an error while the
// value is text XML can carry, and comes out well-formed again; an edit that replaced nothing
// gives the input's bytes; a formula keeps its pieces, and a replacement in its literals (or a
// rename of its sheets) leaves every other piece (or every literal) as it was.
//
// The input: a byte choosing the pass (and, 0x80, how the part is made), then the placeholder's
// length (1 to 32) and bytes, the value's length (0 to 63) and bytes, and the rest is the part:
// its bytes as they are, or (0x80) a part built from them, each byte an element of the engine's
// vocabularies opened or closed, or a piece of the placeholder or of a formula as text, so that
// well-formed parts nest their paragraphs, runs and texts every way.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/office/placeholder_marks.h"
#include "core/text/utf8_to_utf16.h"
#include "fuzz_check.h"
#include "office/package/cell_formulas.h"
#include "office/package/formula_text.h"
#include "office/package/part_text.h"
#include "office/package/sheet_name.h"
#include "office/package/vml_text.h"
#include "office/package/xml_attribute_replacement.h"
#include "office/package/xml_chars.h"
#include "office/package/xml_check.h"
#include "office/package/xml_rewrite.h"
#include "office/package/xml_text_splice.h"
#include "office/package/xml_vocabulary.h"

using namespace trovane;

namespace {

enum class Pass {
    kWordParagraphs,
    kDrawingParagraphs,
    kStringParagraphs,
    kOpenDocumentParagraphs,
    kPropertyParagraphs,
    kWorkbookAppParagraphs,
    kOpenDocumentMetaParagraphs,
    kPageHeaderParagraphs,
    kCommentParagraphs,
    kShapeNames,
    kWorkbookSheetNames,
    kOpenDocumentNames,
    kCellFormulaLiterals,
    kElementFormulaLiterals,
    kOpenDocumentFormulaLiterals,
    kVml,
    kOoxmlSheetRename,
    kOpenDocumentSheetRename,
    kFormulaText,
    kCount,
};

constexpr std::string_view kChart = "http://schemas.openxmlformats.org/drawingml/2006/chart";

// A sheet's page headers and footers as the engine reads them: each one a paragraph of its own.
const TextVocabulary& PageHeaderVocabulary() {
    static const TextVocabulary vocabulary = [] {
        std::vector<XmlName> elements;
        for (const std::string_view local :
             {"oddHeader", "oddFooter", "evenHeader", "evenFooter", "firstHeader", "firstFooter"}) {
            elements.push_back({xml_ns::kSheet, local});
        }
        return PlainElementVocabulary(std::move(elements));
    }();
    return vocabulary;
}

// Legacy cell comments: a comment's text is a paragraph that holds rich text runs.
const TextVocabulary& CommentVocabulary() {
    static const TextVocabulary vocabulary = [] {
        TextVocabulary v = SpreadsheetStringsVocabulary();
        v.paragraphs.push_back({xml_ns::kSheet, "text"});
        return v;
    }();
    return vocabulary;
}

const TextVocabulary& VocabularyOf(Pass pass) {
    switch (pass) {
        case Pass::kWordParagraphs:
            return WordprocessingVocabulary();
        case Pass::kDrawingParagraphs:
            return DrawingVocabulary();
        case Pass::kStringParagraphs:
            return SpreadsheetStringsVocabulary();
        case Pass::kOpenDocumentParagraphs:
            return OpenDocumentVocabulary();
        case Pass::kPropertyParagraphs:
            return OfficePropertiesVocabulary();
        case Pass::kWorkbookAppParagraphs:
            return WorkbookAppPropertiesVocabulary();
        case Pass::kOpenDocumentMetaParagraphs:
            return OpenDocumentMetaVocabulary();
        case Pass::kCommentParagraphs:
            return CommentVocabulary();
        default:
            break;
    }
    return PageHeaderVocabulary();
}

const std::vector<XmlAttributeTarget>& AttributesOf(Pass pass) {
    switch (pass) {
        case Pass::kShapeNames:
            return OoxmlShapeNameAttributes();
        case Pass::kWorkbookSheetNames:
            return WorkbookSheetNameAttributes();
        default:
            break;
    }
    return OpenDocumentNameAttributes();
}

// Every element of SpreadsheetML and charts whose text is a formula.
const std::vector<XmlName>& OoxmlFormulaElements() {
    static const std::vector<XmlName> names = [] {
        std::vector<XmlName> all;
        for (const std::string_view uri : {xml_ns::kSheet, xml_ns::kSheetStrict}) {
            for (const std::string_view local :
                 {"f", "formula", "formula1", "formula2", "definedName"}) {
                all.push_back({uri, local});
            }
        }
        all.push_back({kChart, "f"});
        return all;
    }();
    return names;
}

const std::vector<XmlAttributeTarget>& OpenDocumentFormulaAttributes() {
    static const std::vector<XmlAttributeTarget> targets = {
        {{xml_ns::kOdfTable, "table-cell"}, {xml_ns::kOdfTable, "formula"}},
        {{xml_ns::kOdfTable, "named-expression"}, {xml_ns::kOdfTable, "expression"}},
        {{xml_ns::kOdfTable, "content-validation"}, {xml_ns::kOdfTable, "condition"}},
    };
    return targets;
}

const std::vector<XmlAttributeTarget>& OpenDocumentAddressAttributes() {
    static const std::vector<XmlAttributeTarget> targets = {
        {{xml_ns::kOdfTable, "named-range"}, {xml_ns::kOdfTable, "cell-range-address"}},
        {{xml_ns::kOdfTable, "table"}, {xml_ns::kOdfTable, "print-ranges"}},
        {{xml_ns::kOdfDraw, "object"}, {xml_ns::kOdfDraw, "notify-on-update-of-ranges"}},
    };
    return targets;
}

std::string Joined(const std::vector<FormulaPiece>& pieces) {
    std::string joined;
    for (const FormulaPiece& piece : pieces) {
        joined += piece.text;
    }
    return joined;
}

std::vector<std::string_view> Literals(const std::vector<FormulaPiece>& pieces) {
    std::vector<std::string_view> literals;
    for (const FormulaPiece& piece : pieces) {
        if (piece.kind == FormulaPieceKind::kLiteral) {
            literals.push_back(piece.text);
        }
    }
    return literals;
}

// A replacement in the literals: what is not a literal stays piece for piece, and every literal
// stays one (the value's quotes are doubled).
void CheckLiteralEdit(std::string_view formula, FormulaDialect dialect,
                      std::string_view placeholder, std::string_view value) {
    const std::optional<std::vector<FormulaPiece>> before = SplitFormula(formula, dialect);
    const FormulaEdit edit = ReplaceInFormulaLiterals(formula, dialect, placeholder, value);
    if (edit.count == 0) {
        FUZZ_CHECK(edit.formula == formula);
        return;
    }
    FUZZ_CHECK(before.has_value());
    const std::optional<std::vector<FormulaPiece>> after = SplitFormula(edit.formula, dialect);
    FUZZ_CHECK(after.has_value());
    FUZZ_CHECK(after->size() == before->size());
    for (std::size_t i = 0; i < before->size(); ++i) {
        FUZZ_CHECK((*after)[i].kind == (*before)[i].kind);
        if ((*before)[i].kind != FormulaPieceKind::kLiteral) {
            FUZZ_CHECK((*after)[i].text == (*before)[i].text);
        }
    }
}

// A rename of a sheet leaves the literals, and a formula that splits still splits when the new
// name is one the suite takes.
void CheckRename(std::string_view formula, FormulaDialect dialect, std::string_view oldName,
                 std::string_view newName) {
    const std::optional<std::vector<FormulaPiece>> before = SplitFormula(formula, dialect);
    const FormulaEdit edit = RenameSheetInFormula(formula, dialect, oldName, newName);
    if (edit.count == 0) {
        FUZZ_CHECK(edit.formula == formula);
        return;
    }
    FUZZ_CHECK(before.has_value());
    if (!CheckSheetName(newName, dialect)) {
        return;
    }
    const std::optional<std::vector<FormulaPiece>> after = SplitFormula(edit.formula, dialect);
    FUZZ_CHECK(after.has_value());
    FUZZ_CHECK(Literals(*after) == Literals(*before));
}

void CheckFormulaText(std::string_view formula, std::string_view placeholder,
                      std::string_view value) {
    for (const FormulaDialect dialect : {FormulaDialect::kOoxml, FormulaDialect::kOpenFormula}) {
        if (const std::optional<std::vector<FormulaPiece>> pieces =
                SplitFormula(formula, dialect)) {
            FUZZ_CHECK(Joined(*pieces) == formula);
        }
        CheckLiteralEdit(formula, dialect, placeholder, value);
        CheckRename(formula, dialect, placeholder, value);
        (void)CheckSheetName(value, dialect);
    }
    const FormulaEdit addresses = RenameSheetInCellRangeAddress(formula, placeholder, value);
    if (addresses.count == 0) {
        FUZZ_CHECK(addresses.formula == formula);
    }
    FUZZ_CHECK(SameSheetName(placeholder, placeholder));
    FUZZ_CHECK(SameSheetName(placeholder, value) == SameSheetName(value, placeholder));
}

// What every edit of a part promises: nothing replaced gives the input's bytes; a checked part
// with a value XML can carry is edited without an error, and comes out well-formed.
struct PartCheck {
    std::string_view xml;
    bool checked;
    bool valueWritable;

    void Succeeded(const std::string& out, int count) const {
        FUZZ_CHECK(count >= 0);
        if (count == 0) {
            FUZZ_CHECK(out == xml);
        }
        if (checked && out != xml) {
            FUZZ_CHECK(CheckXmlPart(out));
        }
    }

    template <class T>
    void Check(const Result<T>& result) const {
        if (!result) {
            FUZZ_CHECK(!checked || !valueWritable);
            return;
        }
        Succeeded(result.value().xml, result.value().count);
    }
};

TextRewriter LiteralRewriter(FormulaDialect dialect, std::string_view placeholder,
                             std::string_view value) {
    return [=](std::string_view formula) {
        FormulaEdit edit = ReplaceInFormulaLiterals(formula, dialect, placeholder, value);
        return TextRewrite{std::move(edit.formula), edit.count};
    };
}

TextRewriter RenameRewriter(FormulaDialect dialect, std::string_view oldName,
                            std::string_view newName) {
    return [=](std::string_view formula) {
        FormulaEdit edit = RenameSheetInFormula(formula, dialect, oldName, newName);
        return TextRewrite{std::move(edit.formula), edit.count};
    };
}

// ---- Parts built from the bytes.

// An element as a built part writes it; "{}" in its attributes is a text taken from the next byte.
struct BuiltElement {
    std::string_view name;
    std::string_view attributes;
};

constexpr BuiltElement kBuiltElements[64] = {
    // WordprocessingML
    {"w:p", ""},
    {"w:r", ""},
    {"w:rPr", ""},
    {"w:t", ""},
    {"w:t", " xml:space=\"preserve\""},
    {"w:tab", ""},
    {"w:br", ""},
    {"w:cr", ""},
    {"w:instrText", ""},
    {"w:delText", ""},
    {"w:pPr", ""},
    {"w:rt", ""},
    {"w:ruby", ""},
    {"w:hyperlink", ""},
    {"w:txbxContent", ""},
    {"w:b", ""},
    // DrawingML and shape names
    {"a:p", ""},
    {"a:r", ""},
    {"a:fld", " id=\"{1}\""},
    {"a:rPr", " lang=\"ja-JP\""},
    {"a:t", ""},
    {"a:br", ""},
    {"a:endParaRPr", ""},
    {"p:cNvPr", " id=\"2\" name=\"{}\""},
    {"wp:docPr", " id=\"1\" descr=\"{}\""},
    // SpreadsheetML, in the default namespace
    {"si", ""},
    {"r", ""},
    {"rPr", ""},
    {"t", ""},
    {"t", " xml:space=\"preserve\""},
    {"rPh", " sb=\"0\" eb=\"1\""},
    {"is", ""},
    {"c", " r=\"A1\""},
    {"c", " r=\"B2\" t=\"str\""},
    {"f", ""},
    {"f", " t=\"shared\" ref=\"A1:B2\" si=\"0\""},
    {"f", " t=\"array\" ref=\"A1:B2\""},
    {"v", ""},
    {"formula1", ""},
    {"definedName", " name=\"n\""},
    {"sheet", " name=\"{}\" sheetId=\"1\""},
    {"text", ""},
    {"oddHeader", ""},
    // OpenDocument
    {"text:p", ""},
    {"text:h", ""},
    {"text:span", " text:style-name=\"T1\""},
    {"text:a", " xlink:href=\"#a\""},
    {"text:s", ""},
    {"text:s", " text:c=\"3\""},
    {"text:tab", ""},
    {"text:line-break", ""},
    {"text:note", ""},
    {"text:note-citation", ""},
    {"text:note-body", ""},
    {"text:ruby-text", ""},
    {"table:table", " table:name=\"{}\""},
    {"table:table-cell", " table:formula=\"of:={}\""},
    {"draw:frame", " draw:name=\"{}\""},
    {"table:named-range", " table:cell-range-address=\"{}\""},
    // Document properties, and an element of no vocabulary
    {"dc:title", ""},
    {"cp:keywords", ""},
    {"vt:lpstr", ""},
    {"o:x", ""},
    {"o:x", " o:a=\"{}\""},
};

constexpr std::string_view kBuiltRoot =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<o:root xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\" "
    "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
    "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
    "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
    "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
    "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
    "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\" "
    "xmlns:o=\"urn:trovane:other\">";

// A piece of text for a built part: as it reads (escaped when written), or markup already.
struct Fragment {
    std::string text;
    bool markup = false;
};

// Pieces of the placeholder cut at each of its first characters, the placeholder and the value
// whole, and what text and formulas hold around them.
std::vector<Fragment> FragmentsOf(std::string_view placeholder, std::string_view value) {
    std::vector<std::size_t> cuts{0};
    for (std::size_t i = 1; i < placeholder.size(); ++i) {
        if ((static_cast<unsigned char>(placeholder[i]) & 0xC0) != 0x80) {
            cuts.push_back(i);
        }
    }
    cuts.push_back(placeholder.size());
    std::vector<Fragment> fragments;
    for (std::size_t k = 0; k < 8; ++k) {
        const std::size_t cut = cuts[std::min(k, cuts.size() - 1)];
        fragments.push_back({std::string(placeholder.substr(0, cut))});
        fragments.push_back({std::string(placeholder.substr(cut))});
    }
    fragments.push_back({std::string(placeholder)});
    fragments.push_back({std::string(value)});
    for (const std::string_view text :
         {" ", "  ", "\t", "\n", "\r\n",   "\"", "'",     "x",    "工", "!",  "[",
          "]", ":",  ".",  "$",  "Sheet1", "A1", "#REF!", "of:=", "〜", "～", "_x0041_"}) {
        fragments.push_back({std::string(text)});
    }
    for (const std::string_view markup : {"&amp;", "&lt;", "&#x20;", "&#9;", "&#x5DE5;"}) {
        fragments.push_back({std::string(markup), true});
    }
    return fragments;
}

void AppendFragment(std::string& out, const Fragment& fragment, bool attribute) {
    if (fragment.markup) {
        out += fragment.text;
        return;
    }
    for (const char c : fragment.text) {
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '"' && attribute) {
            out += "&quot;";
        } else {
            out += c;
        }
    }
}

// A well-formed part (but for what the placeholder and value bring) made of the bytes: below
// 0x40 an element opened, then one that closes at once, then the innermost one closed, a text, a
// comment, a CDATA section or a processing instruction, and the placeholder whole.
std::string BuiltPart(std::string_view bytes, std::string_view placeholder,
                      std::string_view value) {
    const std::vector<Fragment> fragments = FragmentsOf(placeholder, value);
    std::string xml(kBuiltRoot);
    std::vector<std::string_view> open;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const auto next = [&] {
            return i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[++i]) : 0;
        };
        if (b < 0x80) {
            const BuiltElement& element = kBuiltElements[b % 64];
            xml += '<';
            xml += element.name;
            const std::size_t slot = element.attributes.find("{}");
            if (slot == std::string_view::npos) {
                xml += element.attributes;
            } else {
                xml += element.attributes.substr(0, slot);
                AppendFragment(xml, fragments[next() % fragments.size()], true);
                xml += element.attributes.substr(slot + 2);
            }
            if (b < 0x40) {
                xml += '>';
                open.push_back(element.name);
            } else {
                xml += "/>";
            }
        } else if (b < 0xA0) {
            if (!open.empty()) {
                xml += "</" + std::string(open.back()) + '>';
                open.pop_back();
            }
        } else if (b < 0xE0) {
            AppendFragment(xml, fragments[(b - 0xA0) % fragments.size()], false);
        } else if (b == 0xE0) {
            xml += "<!-- c -->";
        } else if (b == 0xE1) {
            std::string text = fragments[next() % fragments.size()].text;
            if (text.find("]]>") == std::string::npos) {
                xml += "<![CDATA[" + text + "]]>";
            }
        } else if (b == 0xE2) {
            xml += "<?pi x?>";
        } else {
            AppendFragment(xml, {std::string(placeholder)}, false);
        }
    }
    while (!open.empty()) {
        xml += "</" + std::string(open.back()) + '>';
        open.pop_back();
    }
    return xml + "</o:root>";
}

}  // namespace

// What a preview reads of a part, and of a binary file's bytes: every text found begins and ends
// with the marks, holds something between them, and is no longer than they allow.
void CheckMarkedTexts(std::string_view xml, std::string_view placeholder) {
    std::vector<PlaceholderMarks> markSets = {{u"$#$#", u"$#$#"}, {u"{{", u"}}"}};
    // And the marks of the input's own placeholder, when it has any.
    if (const Result<std::u16string> utf16 = Utf8ToUtf16(placeholder)) {
        markSets.push_back(MarksOf({utf16.value()}));
    }
    const std::u16string text = PartText(xml);
    for (const PlaceholderMarks& marks : markSets) {
        const auto check = [&](const std::vector<std::u16string>& found) {
            for (const std::u16string& marked : found) {
                FUZZ_CHECK(marked.size() > marks.start.size() + marks.end.size());
                FUZZ_CHECK(marked.size() <= marks.start.size() + kMostMarked + marks.end.size());
                FUZZ_CHECK(marked.starts_with(marks.start) && marked.ends_with(marks.end));
            }
        };
        check(MarkedTexts(text, marks));
        check(MarkedTextsInBytes(xml, marks));
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::AsText(data, size);
    if (input.size() < 3) {
        return 0;
    }
    const auto pass = static_cast<Pass>((data[0] & 0x7F) % static_cast<int>(Pass::kCount));
    const bool built = (data[0] & 0x80) != 0;
    std::size_t at = 1;
    const std::size_t placeholderSize = 1 + data[at++] % 32;
    if (at + placeholderSize >= input.size()) {
        return 0;
    }
    const std::string_view placeholder = input.substr(at, placeholderSize);
    at += placeholderSize;
    const std::size_t valueLength = data[at++] % 64;
    const std::size_t valueSize = std::min(valueLength, input.size() - at);
    const std::string_view value = input.substr(at, valueSize);
    at += valueSize;
    const std::string builtXml =
        built ? BuiltPart(input.substr(at), placeholder, value) : std::string();
    const std::string_view xml = built ? std::string_view(builtXml) : input.substr(at);

    if (pass == Pass::kFormulaText) {
        CheckFormulaText(xml, placeholder, value);
        return 0;
    }
    CheckMarkedTexts(xml, placeholder);

    const PartCheck part{xml, CheckXmlPart(xml).ok(), XmlCharsOfUtf8(value).ok()};
    switch (pass) {
        case Pass::kShapeNames:
        case Pass::kWorkbookSheetNames:
        case Pass::kOpenDocumentNames: {
            const Result<XmlAttributeSplice> splice =
                ReplaceInAttributes(xml, AttributesOf(pass), placeholder, value);
            part.Check(splice);
            if (splice) {
                FUZZ_CHECK((splice.value().count == 0) == splice.value().changes.empty());
                FUZZ_CHECK(splice.value().changes.size() <=
                           static_cast<std::size_t>(splice.value().count));
            }
            break;
        }
        case Pass::kCellFormulaLiterals:
            part.Check(RewriteCellFormulas(
                xml, LiteralRewriter(FormulaDialect::kOoxml, placeholder, value)));
            break;
        case Pass::kElementFormulaLiterals:
            part.Check(
                RewriteElementTexts(xml, OoxmlFormulaElements(),
                                    LiteralRewriter(FormulaDialect::kOoxml, placeholder, value)));
            break;
        case Pass::kOpenDocumentFormulaLiterals:
            part.Check(RewriteAttributes(
                xml, OpenDocumentFormulaAttributes(),
                LiteralRewriter(FormulaDialect::kOpenFormula, placeholder, value)));
            break;
        case Pass::kVml: {
            // Read leniently, so any bytes will do; its text is only ever character data, and
            // the value is written escaped.
            const XmlSplice splice = ReplaceInVmlText(xml, placeholder, value);
            const PartCheck vml{xml, part.checked && part.valueWritable, true};
            vml.Succeeded(splice.xml, splice.count);
            break;
        }
        case Pass::kOoxmlSheetRename:
            // The new name written into a formula is XML text, escaped as any.
            part.Check(RewriteCellFormulas(
                xml, RenameRewriter(FormulaDialect::kOoxml, placeholder, value)));
            part.Check(
                RewriteElementTexts(xml, OoxmlFormulaElements(),
                                    RenameRewriter(FormulaDialect::kOoxml, placeholder, value)));
            break;
        case Pass::kOpenDocumentSheetRename: {
            part.Check(RewriteAttributes(
                xml, OpenDocumentFormulaAttributes(),
                RenameRewriter(FormulaDialect::kOpenFormula, placeholder, value)));
            part.Check(RewriteAttributes(
                xml, OpenDocumentAddressAttributes(), [&](std::string_view addresses) {
                    FormulaEdit edit = RenameSheetInCellRangeAddress(addresses, placeholder, value);
                    return TextRewrite{std::move(edit.formula), edit.count};
                }));
            break;
        }
        default:
            part.Check(ReplaceInParagraphs(xml, VocabularyOf(pass), placeholder, value));
            break;
    }
    return 0;
}
