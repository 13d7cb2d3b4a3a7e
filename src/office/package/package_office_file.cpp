#include "office/package/package_office_file.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "core/text/utf16_to_utf8.h"
#include "office/package/cell_formulas.h"
#include "office/package/formula_text.h"
#include "office/package/part_prefilter.h"
#include "office/package/part_text.h"
#include "office/package/sheet_name.h"
#include "office/package/vml_text.h"
#include "office/package/xml_attribute_replacement.h"
#include "office/package/xml_check.h"
#include "office/package/xml_lexer.h"
#include "office/package/xml_namespaces.h"
#include "office/package/xml_rewrite.h"
#include "office/package/xml_text_splice.h"
#include "office/package/xml_vocabulary.h"
#include "package_texts.h"

namespace trovane {

namespace {

// The elements of SpreadsheetML with the given local names, in the transitional and strict
// namespaces.
std::vector<XmlName> SheetElements(std::initializer_list<std::string_view> locals) {
    std::vector<XmlName> names;
    for (const std::string_view uri : {xml_ns::kSheet, xml_ns::kSheetStrict}) {
        for (const std::string_view local : locals) {
            names.push_back({uri, local});
        }
    }
    return names;
}

// Every formula a sheet holds: cells, data validation and conditional formats.
const std::vector<XmlName>& WorksheetFormulaElements() {
    static const std::vector<XmlName> names =
        SheetElements({"f", "formula", "formula1", "formula2"});
    return names;
}

// The formulas of data validation and conditional formats, which cache no result.
const std::vector<XmlName>& RuleFormulaElements() {
    static const std::vector<XmlName> names = SheetElements({"formula", "formula1", "formula2"});
    return names;
}

const std::vector<XmlName>& DefinedNameElements() {
    static const std::vector<XmlName> names = SheetElements({"definedName"});
    return names;
}

constexpr std::string_view kChart = "http://schemas.openxmlformats.org/drawingml/2006/chart";
constexpr std::string_view kThreaded =
    "http://schemas.microsoft.com/office/spreadsheetml/2018/threadedcomments";

const std::vector<XmlName>& ChartFormulaElements() {
    static const std::vector<XmlName> names = {{kChart, "f"}};
    return names;
}

// The page headers and footers of a sheet, written in Excel's own code (&P, &D...) which a value
// is simply put into.
const TextVocabulary& PageHeaderVocabulary() {
    static const TextVocabulary vocabulary = PlainElementVocabulary(SheetElements(
        {"oddHeader", "oddFooter", "evenHeader", "evenFooter", "firstHeader", "firstFooter"}));
    return vocabulary;
}

// Legacy cell comments: each comment's text is a rich string, as a shared string is.
const TextVocabulary& CommentVocabulary() {
    static const TextVocabulary vocabulary = [] {
        TextVocabulary v = SpreadsheetStringsVocabulary();
        for (const XmlName& name : SheetElements({"text"})) {
            v.paragraphs.push_back(name);
        }
        return v;
    }();
    return vocabulary;
}

const TextVocabulary& ThreadedCommentVocabulary() {
    static const TextVocabulary vocabulary = PlainElementVocabulary({{kThreaded, "text"}});
    return vocabulary;
}

// The names of OpenDocument's drawing objects; sheet names are renamed on their own.
const std::vector<XmlAttributeTarget>& OpenDocumentDrawingNames() {
    static const std::vector<XmlAttributeTarget> targets = [] {
        std::vector<XmlAttributeTarget> all = OpenDocumentNameAttributes();
        std::erase_if(all, [](const XmlAttributeTarget& target) {
            return target.element == XmlName{xml_ns::kOdfTable, "table"};
        });
        return all;
    }();
    return targets;
}

const std::vector<XmlAttributeTarget>& OpenDocumentSheetNames() {
    static const std::vector<XmlAttributeTarget> targets = {
        {{xml_ns::kOdfTable, "table"}, {xml_ns::kOdfTable, "name"}}};
    return targets;
}

const std::vector<XmlAttributeTarget>& OpenDocumentFormulas() {
    static const std::vector<XmlAttributeTarget> targets = {
        {{xml_ns::kOdfTable, "table-cell"}, {xml_ns::kOdfTable, "formula"}},
        {{xml_ns::kOdfTable, "covered-table-cell"}, {xml_ns::kOdfTable, "formula"}},
        {{xml_ns::kOdfTable, "named-expression"}, {xml_ns::kOdfTable, "expression"}},
        {{xml_ns::kOdfTable, "content-validation"}, {xml_ns::kOdfTable, "condition"}},
    };
    return targets;
}

// OpenDocument's addresses without brackets: named ranges, print ranges, charts' data.
const std::vector<XmlAttributeTarget>& OpenDocumentAddresses() {
    static const std::vector<XmlAttributeTarget> targets = {
        {{xml_ns::kOdfTable, "named-range"}, {xml_ns::kOdfTable, "cell-range-address"}},
        {{xml_ns::kOdfTable, "named-range"}, {xml_ns::kOdfTable, "base-cell-address"}},
        {{xml_ns::kOdfTable, "named-expression"}, {xml_ns::kOdfTable, "base-cell-address"}},
        {{xml_ns::kOdfTable, "table"}, {xml_ns::kOdfTable, "print-ranges"}},
        {{xml_ns::kOdfTable, "database-range"}, {xml_ns::kOdfTable, "target-range-address"}},
        {{xml_ns::kOdfDraw, "object"}, {xml_ns::kOdfDraw, "notify-on-update-of-ranges"}},
    };
    return targets;
}

// The error without the path: it names the hidden copy, not the file the user knows.
Error WithoutPath(const Error& error) {
    return error.reason().empty() ? Error(error.cause())
                                  : Error::Because(error.cause(), error.reason());
}

bool IsOpenDocument(OfficeFormat format) {
    return format == OfficeFormat::kOpenDocumentText ||
           format == OfficeFormat::kOpenDocumentSpreadsheet ||
           format == OfficeFormat::kOpenDocumentPresentation;
}

}  // namespace

Result<std::unique_ptr<PackageOfficeFile>> PackageOfficeFile::Open(
    const std::filesystem::path& source, OfficeFormat format, StoredFile stored) {
    Result<ZipPackage> zip = ZipPackage::Open(source);
    if (!zip) {
        return WithoutPath(zip.error());
    }
    std::vector<Part> parts;
    for (const PackagePart& part : EditableParts(format, zip.value().EntryNames())) {
        Result<std::string> xml = zip.value().Read(part.name);
        if (!xml) {
            return WithoutPath(xml.error());
        }
        parts.push_back({part.name, part.kind, std::move(xml.value())});
    }
    const bool isPackage = IsOpenDocument(format) ? zip.value().Has("content.xml")
                                                  : zip.value().Has("[Content_Types].xml");
    if (!isPackage) {
        return Error(package_texts::kNotThisFormat);
    }
    auto file = std::unique_ptr<PackageOfficeFile>(
        new PackageOfficeFile(std::move(zip.value()), format, std::move(parts), std::move(stored)));
    file->m_signed = std::any_of(file->m_zip.EntryNames().begin(), file->m_zip.EntryNames().end(),
                                 [](const std::string& name) { return IsSignaturePart(name); });
    return file;
}

PackageOfficeFile::PackageOfficeFile(ZipPackage zip, OfficeFormat format, std::vector<Part> parts,
                                     StoredFile stored)
    : m_zip(std::move(zip)),
      m_format(format),
      m_parts(std::move(parts)),
      m_stored(std::move(stored)) {}

PackageOfficeFile::~PackageOfficeFile() = default;

Result<ReplaceOutcome> PackageOfficeFile::ReplaceText(std::u16string_view placeholder16,
                                                      std::u16string_view value16) {
    const Result<std::string> placeholder = Utf16ToUtf8(placeholder16);
    const Result<std::string> value = Utf16ToUtf8(value16);
    if (!placeholder || !value) {
        return Error(package_texts::kPairNotUnicode);
    }
    ReplaceOutcome outcome;
    Result<int> replaced = ReplaceInParts(placeholder.value(), value.value(), outcome.problems);
    if (!replaced) {
        return replaced.error();
    }
    outcome.replaced = replaced.value();
    if (outcome.replaced > 0 && m_signed && !m_signatureReported) {
        m_signatureReported = true;
        outcome.problems.push_back({placeholder.value(), package_texts::kSignatureBroken});
    }
    return outcome;
}

Result<int> PackageOfficeFile::ReplaceInParts(const std::string& placeholder,
                                              const std::string& value,
                                              std::vector<OfficeProblem>& problems) {
    int count = 0;
    for (Part& part : m_parts) {
        Result<int> replaced = ReplaceInPart(part, placeholder, value);
        if (!replaced) {
            return Error::Because(replaced.error().Text(), part.name);
        }
        count += replaced.value();
    }
    Result<int> renamed = RenameSheets(placeholder, value, problems);
    if (!renamed) {
        return renamed.error();
    }
    return count + renamed.value();
}

Result<void> PackageOfficeFile::Set(Part& part, std::string xml) {
    if (xml == part.xml) {
        return {};
    }
    // A part is checked before its first change: one that is left alone is carried over as it is,
    // and the edits keep a checked part well-formed. Excel's VML is often not well-formed XML,
    // and is read leniently.
    if (!part.changed && part.kind != PartKind::kVmlDrawing) {
        if (Result<void> checked = CheckXmlPart(part.xml); !checked) {
            return Error::Because(package_texts::kPartNotReadable,
                                  part.name + ": " + checked.error().Text());
        }
    }
    part.xml = std::move(xml);
    part.changed = true;
    return {};
}

Result<int> PackageOfficeFile::ReplaceInPart(Part& part, const std::string& placeholder,
                                             const std::string& value) {
    if (!MayHoldPlaceholder(part.xml, placeholder)) {
        return 0;
    }
    int count = 0;
    const auto paragraphs = [&](const TextVocabulary& vocabulary) -> Result<void> {
        Result<XmlSplice> splice = ReplaceInParagraphs(part.xml, vocabulary, placeholder, value);
        if (!splice) {
            return splice.error();
        }
        count += splice.value().count;
        return Set(part, std::move(splice.value().xml));
    };
    const auto attributes = [&](const std::vector<XmlAttributeTarget>& targets) -> Result<void> {
        Result<XmlAttributeSplice> splice =
            ReplaceInAttributes(part.xml, targets, placeholder, value);
        if (!splice) {
            return splice.error();
        }
        count += splice.value().count;
        return Set(part, std::move(splice.value().xml));
    };
    // String literals only: a value can never rewrite a formula.
    bool literalChanged = false;
    const auto literals = [&](FormulaDialect dialect) {
        return [&, dialect](std::string_view formula) {
            FormulaEdit edit = ReplaceInFormulaLiterals(formula, dialect, placeholder, value);
            // A value equal to what it replaces leaves the formula, and its result, as they were.
            literalChanged = literalChanged || edit.formula != formula;
            return TextRewrite{std::move(edit.formula), edit.count};
        };
    };
    const auto rewritten = [&](Result<XmlSplice> splice) -> Result<void> {
        if (!splice) {
            return splice.error();
        }
        count += splice.value().count;
        return Set(part, std::move(splice.value().xml));
    };

    Result<void> done;
    switch (part.kind) {
        case PartKind::kWordText:
            done = paragraphs(WordprocessingVocabulary());
            if (done) {
                done = attributes(OoxmlShapeNameAttributes());
            }
            break;
        case PartKind::kDrawingText:
        case PartKind::kChart:
            done = paragraphs(DrawingVocabulary());
            if (done) {
                done = attributes(OoxmlShapeNameAttributes());
            }
            break;
        case PartKind::kSharedStrings:
            done = paragraphs(SpreadsheetStringsVocabulary());
            break;
        case PartKind::kWorksheet:
            done = paragraphs(SpreadsheetStringsVocabulary());
            if (done) {
                done = paragraphs(PageHeaderVocabulary());
            }
            if (done) {
                done = rewritten(RewriteCellFormulas(part.xml, literals(FormulaDialect::kOoxml)));
            }
            if (done) {
                done = rewritten(RewriteElementTexts(part.xml, RuleFormulaElements(),
                                                     literals(FormulaDialect::kOoxml)));
            }
            break;
        case PartKind::kWorkbook:
            done = rewritten(RewriteElementTexts(part.xml, DefinedNameElements(),
                                                 literals(FormulaDialect::kOoxml)));
            break;
        case PartKind::kSpreadsheetComments:
            done = paragraphs(CommentVocabulary());
            break;
        case PartKind::kThreadedComments:
            done = paragraphs(ThreadedCommentVocabulary());
            break;
        case PartKind::kAppProperties:
            // A workbook's titles of parts are its sheets' names: they follow the renames that
            // Excel allows, and no others.
            done = paragraphs(m_format == OfficeFormat::kSpreadsheet
                                  ? WorkbookAppPropertiesVocabulary()
                                  : OfficePropertiesVocabulary());
            break;
        case PartKind::kCoreProperties:
        case PartKind::kCustomProperties:
            done = paragraphs(OfficePropertiesVocabulary());
            break;
        case PartKind::kOpenDocument:
            done = paragraphs(OpenDocumentVocabulary());
            if (done) {
                done = attributes(OpenDocumentDrawingNames());
            }
            if (done) {
                done = rewritten(RewriteAttributes(part.xml, OpenDocumentFormulas(),
                                                   literals(FormulaDialect::kOpenFormula)));
            }
            break;
        case PartKind::kOpenDocumentMeta:
            done = paragraphs(OpenDocumentMetaVocabulary());
            break;
        case PartKind::kVmlDrawing:
            // Read leniently: Excel's VML is often not well-formed XML.
            done = rewritten(ReplaceInVmlText(part.xml, placeholder, value));
            break;
    }
    if (!done) {
        return done.error();
    }
    if (literalChanged) {
        if (Result<void> asked = AskForRecalculation(); !asked) {
            return asked.error();
        }
    }
    return count;
}

Result<int> PackageOfficeFile::RenameSheets(const std::string& placeholder,
                                            const std::string& value,
                                            std::vector<OfficeProblem>& problems) {
    const bool openDocument = m_format == OfficeFormat::kOpenDocumentSpreadsheet;
    if (m_format != OfficeFormat::kSpreadsheet && !openDocument) {
        return 0;
    }
    const std::string_view holder = openDocument ? "content.xml" : "xl/workbook.xml";
    const auto part = std::find_if(m_parts.begin(), m_parts.end(),
                                   [&](const Part& p) { return p.name == holder; });
    if (part == m_parts.end() || !MayHoldPlaceholder(part->xml, placeholder)) {
        return 0;
    }
    const FormulaDialect dialect =
        openDocument ? FormulaDialect::kOpenFormula : FormulaDialect::kOoxml;
    const std::vector<XmlAttributeTarget>& targets =
        openDocument ? OpenDocumentSheetNames() : WorkbookSheetNameAttributes();

    // The names as they stand, so that a new name is checked against the others too.
    std::vector<std::string> names;
    Result<XmlSplice> listed = RewriteAttributes(part->xml, targets, [&](std::string_view name) {
        names.emplace_back(name);
        return TextRewrite{std::string(name), 0};
    });
    if (!listed) {
        return listed.error();
    }
    std::vector<std::pair<std::string, std::string>> renames;
    Result<XmlSplice> renamed = RewriteAttributes(part->xml, targets, [&](std::string_view name) {
        std::string after(name);
        int count = 0;
        for (std::size_t at = after.find(placeholder);
             !placeholder.empty() && at != std::string::npos;
             at = after.find(placeholder, at + value.size())) {
            after.replace(at, placeholder.size(), value);
            ++count;
        }
        // A name that stays as it was is no rename: following it could still requote formulas.
        if (count == 0 || after == name) {
            return TextRewrite{std::string(name), 0};
        }
        Result<void> allowed = CheckSheetName(after, dialect);
        const bool clashes = std::any_of(names.begin(), names.end(), [&](const std::string& other) {
            return other != name && SameSheetName(other, after);
        });
        if (!allowed || clashes) {
            problems.push_back({std::string(name), allowed
                                                       ? std::string(package_texts::kSheetNameTaken)
                                                       : allowed.error().Text()});
            return TextRewrite{std::string(name), 0};
        }
        for (std::string& listedName : names) {
            if (listedName == name) {
                listedName = after;
            }
        }
        renames.emplace_back(name, after);
        return TextRewrite{after, count};
    });
    if (!renamed) {
        return renamed.error();
    }
    if (Result<void> set = Set(*part, std::move(renamed.value().xml)); !set) {
        return set.error();
    }
    for (const auto& [before, after] : renames) {
        if (Result<void> followed = FollowRename(before, after); !followed) {
            return followed.error();
        }
    }
    return renamed.value().count;
}

Result<void> PackageOfficeFile::FollowRename(const std::string& before, const std::string& after) {
    const bool openDocument = m_format == OfficeFormat::kOpenDocumentSpreadsheet;
    const FormulaDialect dialect =
        openDocument ? FormulaDialect::kOpenFormula : FormulaDialect::kOoxml;
    const TextRewriter formulas = [&](std::string_view formula) {
        FormulaEdit edit = RenameSheetInFormula(formula, dialect, before, after);
        return TextRewrite{std::move(edit.formula), 0};
    };
    for (Part& part : m_parts) {
        Result<XmlSplice> splice = XmlSplice{part.xml, 0};
        if (openDocument && part.kind == PartKind::kOpenDocument) {
            splice = RewriteAttributes(part.xml, OpenDocumentFormulas(), formulas);
            if (splice) {
                if (Result<void> set = Set(part, std::move(splice.value().xml)); !set) {
                    return set.error();
                }
                splice = RewriteAttributes(
                    part.xml, OpenDocumentAddresses(), [&](std::string_view addresses) {
                        FormulaEdit edit = RenameSheetInCellRangeAddress(addresses, before, after);
                        return TextRewrite{std::move(edit.formula), 0};
                    });
            }
        } else if (part.kind == PartKind::kWorksheet) {
            splice = RewriteElementTexts(part.xml, WorksheetFormulaElements(), formulas);
        } else if (part.kind == PartKind::kWorkbook) {
            splice = RewriteElementTexts(part.xml, DefinedNameElements(), formulas);
        } else if (part.kind == PartKind::kChart) {
            splice = RewriteElementTexts(part.xml, ChartFormulaElements(), formulas);
        } else if (part.kind == PartKind::kAppProperties) {
            // The titles of parts list the sheets by name.
            splice = RewriteElementTexts(
                part.xml,
                {{xml_ns::kDocPropsVTypes, "lpstr"}, {xml_ns::kDocPropsVTypesStrict, "lpstr"}},
                [&](std::string_view title) {
                    return TextRewrite{title == before ? after : std::string(title), 0};
                });
        } else {
            continue;
        }
        if (!splice) {
            return Error::Because(splice.error().Text(), part.name);
        }
        if (Result<void> set = Set(part, std::move(splice.value().xml)); !set) {
            return set.error();
        }
    }
    return {};
}

Result<void> PackageOfficeFile::AskForRecalculation() {
    if (m_recalculationAsked || m_format != OfficeFormat::kSpreadsheet) {
        m_recalculationAsked = true;
        return {};
    }
    m_recalculationAsked = true;
    const auto part = std::find_if(m_parts.begin(), m_parts.end(),
                                   [](const Part& p) { return p.kind == PartKind::kWorkbook; });
    if (part == m_parts.end()) {
        return {};
    }
    // calcPr/@fullCalcOnLoad, added to the element when it is there, or the element added before
    // the workbook's end (after everything it may follow) when not. The element is found by its
    // name, and its attributes as the tag has them: bytes alike may start a longer name, or stand
    // in an attribute's value.
    const std::string& xml = part->xml;
    XmlLexer lexer(xml);
    XmlNamespaces namespaces;
    for (Result<const XmlToken*> next = lexer.Next(); next && next.value() != nullptr;
         next = lexer.Next()) {
        const XmlToken& token = *next.value();
        if (token.kind == XmlTokenKind::kEndTag) {
            namespaces.Close();
        }
        if (token.kind != XmlTokenKind::kStartTag) {
            continue;
        }
        namespaces.Open(token);
        const XmlName name = namespaces.Element(token.name);
        if (token.selfClosing) {
            namespaces.Close();
        }
        if (name.local != "calcPr" ||
            (name.uri != xml_ns::kSheet && name.uri != xml_ns::kSheetStrict)) {
            continue;
        }
        if (std::any_of(token.attributes.begin(), token.attributes.end(),
                        [](const XmlAttribute& a) { return a.name == "fullCalcOnLoad"; })) {
            return {};
        }
        const std::size_t at = token.begin + 1 + token.name.size();
        return Set(*part, xml.substr(0, at) + " fullCalcOnLoad=\"1\"" + xml.substr(at));
    }
    for (const std::string_view follower :
         {"<oleSize", "<customWorkbookViews", "<pivotCaches", "<smartTagPr", "<smartTagTypes",
          "<webPublishing", "<fileRecoveryPr", "<webPublishObjects", "<extLst", "</workbook>"}) {
        const std::size_t at = xml.find(follower);
        if (at != std::string::npos) {
            return Set(*part,
                       xml.substr(0, at) + "<calcPr fullCalcOnLoad=\"1\"/>" + xml.substr(at));
        }
    }
    return {};
}

Result<std::int64_t> PackageOfficeFile::Count(std::u16string_view text16) {
    if (text16.empty()) {
        return 0;
    }
    // The first character, or the first pair of a surrogate pair, made private-use characters:
    // as long in UTF-16 (which Excel's limit on sheet names counts), and allowed wherever text is.
    std::u16string other(text16);
    other[0] = other[0] == u'\uE000' ? u'\uE001' : u'\uE000';
    if (other.size() > 1 && other[1] >= 0xDC00 && other[1] <= 0xDFFF) {
        other[1] = u'\uE002';
    }
    const Result<std::string> text = Utf16ToUtf8(text16);
    const Result<std::string> value = Utf16ToUtf8(other);
    if (!text || !value) {
        return Error(package_texts::kPairNotUnicode);
    }
    const std::vector<Part> saved = m_parts;
    const bool recalculationAsked = m_recalculationAsked;
    std::vector<OfficeProblem> refused;
    Result<int> replaced = ReplaceInParts(text.value(), value.value(), refused);
    m_parts = saved;
    m_recalculationAsked = recalculationAsked;
    if (!replaced) {
        return replaced.error();
    }
    return replaced.value();
}

Result<std::vector<std::u16string>> PackageOfficeFile::MarkedTexts(const PlaceholderMarks& marks) {
    std::vector<std::u16string> found;
    for (const Part& part : m_parts) {
        for (std::u16string& text : trovane::MarkedTexts(PartText(part.xml), marks)) {
            if (std::find(found.begin(), found.end(), text) == found.end()) {
                found.push_back(std::move(text));
            }
        }
    }
    return found;
}

Result<std::filesystem::path> PackageOfficeFile::StoreAndClose() {
    std::map<std::string, std::string> changed;
    for (Part& part : m_parts) {
        if (part.changed) {
            changed.emplace(part.name, std::move(part.xml));
        }
    }
    Result<std::string> bytes = m_zip.Rewritten(changed, m_stored.Path());
    if (!bytes) {
        return bytes.error();
    }
    if (Result<void> written = m_stored.Write(bytes.value()); !written) {
        return written.error();
    }
    return m_stored.Path();
}

}  // namespace trovane
