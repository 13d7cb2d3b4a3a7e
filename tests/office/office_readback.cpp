/*
 * Loads stored workbooks and documents through UNO and turns them into plain strings that a test
 * can compare. ReadWorkbook and ReadDocument hold the file open in a ReadOnlyFile while they walk
 * it, and it is closed when they return. Cell texts, bodies, headers, frames and shapes go through
 * Marked, so formatting shows up as tags in the text. The OneLine functions work on the finished
 * content alone, without UNO, and join it into one line for a compact comparison.
 */
#include "office_readback.h"

#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/CellContentType.hpp>
#include <com/sun/star/table/CellRangeAddress.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextFramesSupplier.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include <algorithm>
#include <stdexcept>

#include "office/libreoffice/office_profile.h"
#include "office/libreoffice/replacer/excel_automation.h"
#include "office/libreoffice/replacer/shape_replacement.h"
#include "office/libreoffice/uno_session.h"
#include "office/libreoffice/uno_strings.h"

namespace trovane::testing {

namespace {

namespace stdfs = std::filesystem;
using namespace libreoffice;
using css::beans::PropertyValue;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

// Text with bold and italic runs marked, fields in braces; paragraphs separated by '\n'.
std::string Marked(const Reference<css::text::XText>& text) {
    // Walks the paragraphs and, in each, the portions, which are stretches of text with the same
    // format. A tag is written only where the format changes: bold "a", bold "b" and plain "c"
    // give "<b>ab</b>c".
    std::string marked;
    const Reference<css::container::XEnumeration> paragraphs =
        Reference<css::container::XEnumerationAccess>(text, UNO_QUERY_THROW)->createEnumeration();
    // A flag, since an empty result does not mean that no paragraph was seen: an empty paragraph
    // followed by "a" must give "\na".
    bool firstParagraph = true;
    while (paragraphs->hasMoreElements()) {
        const Reference<css::container::XEnumerationAccess> paragraph(paragraphs->nextElement(),
                                                                      UNO_QUERY);
        if (!paragraph.is()) {
            continue;  // a table in a Writer body
        }
        if (!firstParagraph) {
            marked.append("\n");
        }
        firstParagraph = false;
        // The tag now open. It starts empty in each paragraph, so bold over two paragraphs is
        // closed before the line break and opened again after it.
        std::string open;
        const Reference<css::container::XEnumeration> portions = paragraph->createEnumeration();
        while (portions->hasMoreElements()) {
            const Reference<css::text::XTextRange> portion(portions->nextElement(),
                                                           UNO_QUERY_THROW);
            const Reference<css::beans::XPropertySet> properties(portion, UNO_QUERY_THROW);
            rtl::OUString type = "Text";
            properties->getPropertyValue("TextPortionType") >>= type;
            // A field's own format is not looked at and an open tag stays open around it: a page
            // number between two bold portions gives "<b>a{1}b</b>".
            if (type == "TextField") {
                marked.append("{").append(ToUtf8(portion->getString())).append("}");
                continue;
            }
            // Other portions, such as bookmarks, carry no text of their own.
            if (type != "Text") {
                continue;
            }
            // 100 is the normal weight; it stays when the property holds no value.
            float weight = 100;
            properties->getPropertyValue("CharWeight") >>= weight;
            css::awt::FontSlant slant = css::awt::FontSlant_NONE;
            properties->getPropertyValue("CharPosture") >>= slant;
            // Bold goes before italic, so text that is both is marked "b" only.
            const std::string tag = weight > 100                          ? "b"
                                    : slant == css::awt::FontSlant_ITALIC ? "i"
                                                                          : "";
            const std::string piece = ToUtf8(portion->getString());
            // Skipped before the tags are compared, so an empty plain portion between two bold
            // ones does not split them into two pairs.
            if (piece.empty()) {
                continue;
            }
            if (tag != open) {
                // The old tag is closed before the new one opens, so tags never nest: bold then
                // italic gives "<b>x</b><i>y</i>".
                if (!open.empty()) {
                    marked.append("</").append(open).append(">");
                }
                if (!tag.empty()) {
                    marked.append("<").append(tag).append(">");
                }
                open = tag;
            }
            marked.append(piece);
        }
        // A paragraph that ends in bold or italic has no further change of format to close its
        // tag.
        if (!open.empty()) {
            marked.append("</").append(open).append(">");
        }
    }
    return marked;
}

// Text frames of a Writer document lie on its draw page as well. ReadDocument reads them by name,
// so Shapes leaves them out and they are not listed twice.
bool IsFrame(const Reference<css::uno::XInterface>& shape) {
    return Reference<css::lang::XServiceInfo>(shape, UNO_QUERY_THROW)
        ->supportsService("com.sun.star.text.TextFrame");
}

// The owner is a sheet or a whole text document, whichever DrawPageOf is to take the page from.
// The shapes keep the order of that page.
std::vector<ShapeContent> Shapes(const Reference<css::uno::XInterface>& owner) {
    std::vector<ShapeContent> shapes;
    const Reference<css::container::XIndexAccess> page = DrawPageOf(owner);
    for (sal_Int32 i = 0; i < page->getCount(); ++i) {
        const Reference<css::uno::XInterface> shape(page->getByIndex(i), UNO_QUERY_THROW);
        if (IsFrame(shape)) {
            continue;
        }
        ShapeContent content;
        content.name = ToUtf8(Reference<css::container::XNamed>(shape, UNO_QUERY_THROW)->getName());
        // A shape without a text interface, unlike one without a name, is no error: it is listed
        // with an empty text.
        if (Reference<css::text::XText> text(shape, UNO_QUERY); text.is()) {
            content.text = Marked(text);
        }
        shapes.push_back(content);
    }
    return shapes;
}

// With the header or footer switched off the property holds no text, which leaves the reference
// empty and gives an empty string.
std::string HeaderText(const Reference<css::beans::XPropertySet>& style, const char* name) {
    Reference<css::text::XText> text;
    style->getPropertyValue(rtl::OUString::createFromAscii(name)) >>= text;
    return text.is() ? Marked(text) : std::string();
}

}  // namespace

// Builds the argument list that UNO calls take for loading and storing. The names must be plain
// ASCII, because createFromAscii converts them.
Sequence<PropertyValue> Properties(const std::vector<std::pair<const char*, Any>>& values) {
    Sequence<PropertyValue> sequence(static_cast<sal_Int32>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        sequence.getArray()[i].Name = rtl::OUString::createFromAscii(values[i].first);
        sequence.getArray()[i].Value = values[i].second;
    }
    return sequence;
}

ReadOnlyFile::ReadOnlyFile(UnoSession& uno, const stdfs::path& path) {
    // "_blank" loads into a new frame, so documents already open stay as they are, and "Hidden"
    // keeps it from showing a window. The path is made absolute because a file URL has no working
    // directory to start from.
    m_component = uno.desktop->loadComponentFromURL(
        Utf8ToOUString(FileUrl(stdfs::absolute(path))), "_blank", 0,
        Properties({{"Hidden", Any(true)}, {"ReadOnly", Any(true)}}));
    // A failed load can come back as an empty reference instead of an exception. Throwing here
    // means that the destructor does not run, so it has no empty component to close.
    if (!m_component.is()) {
        throw std::runtime_error("cannot load " + path.string());
    }
}

ReadOnlyFile::~ReadOnlyFile() {
    // With true, whoever objects to the close takes over the duty to close the document later.
    Reference<css::util::XCloseable>(m_component, UNO_QUERY_THROW)->close(true);
}

std::string ReadOnlyFile::Filter() const {
    // The load arguments name the filter that LibreOffice used to read the file, so a test can
    // tell the format that was really stored, whatever the file's extension. Without the entry the
    // result is empty.
    for (const PropertyValue& argument :
         Reference<css::frame::XModel>(m_component, UNO_QUERY_THROW)->getArgs()) {
        if (argument.Name == "FilterName") {
            rtl::OUString filter;
            argument.Value >>= filter;
            return ToUtf8(filter);
        }
    }
    return {};
}

WorkbookContent ReadWorkbook(UnoSession& uno, const stdfs::path& path) {
    // Declared first, so that the document is closed only after the references taken from it below
    // are gone.
    ReadOnlyFile loaded(uno, path);
    WorkbookContent workbook;
    workbook.filter = loaded.Filter();
    const Reference<css::container::XIndexAccess> sheets(
        Reference<css::sheet::XSpreadsheetDocument>(*loaded, UNO_QUERY_THROW)->getSheets(),
        UNO_QUERY_THROW);
    for (sal_Int32 i = 0; i < sheets->getCount(); ++i) {
        const Reference<css::sheet::XSpreadsheet> sheet(sheets->getByIndex(i), UNO_QUERY_THROW);
        SheetContent content;
        content.name = ToUtf8(Reference<css::container::XNamed>(sheet, UNO_QUERY_THROW)->getName());
        // Asks for the filled cells only, so the whole grid need not be walked. Numbers formatted
        // as dates or times have a flag of their own, DATETIME, and are not asked for.
        const auto ranges =
            Reference<css::sheet::XCellRangesQuery>(sheet, UNO_QUERY_THROW)
                ->queryContentCells(css::sheet::CellFlags::VALUE | css::sheet::CellFlags::STRING |
                                    css::sheet::CellFlags::FORMULA);
        for (const css::table::CellRangeAddress& a : ranges->getRangeAddresses()) {
            // Start and end both belong to the range, so a single cell has equal ones and is read
            // once.
            for (sal_Int32 row = a.StartRow; row <= a.EndRow; ++row) {
                for (sal_Int32 column = a.StartColumn; column <= a.EndColumn; ++column) {
                    const auto cell = sheet->getCellByPosition(column, row);
                    std::string text;
                    switch (cell->getType()) {
                        case css::table::CellContentType_TEXT:
                            text = Marked(Reference<css::text::XText>(cell, UNO_QUERY_THROW));
                            break;
                        case css::table::CellContentType_EMPTY:
                            // Goes on to the next column, past the assignment below, so an empty
                            // cell gets no entry in the map.
                            continue;
                        default:
                            // A formula comes back as its source with the "=", not as its result,
                            // and a number as its digits. The number 1234 and the text "1234"
                            // therefore read alike.
                            text = ToUtf8(cell->getFormula());
                    }
                    // UNO counts columns and rows from 0: column 1, row 4 is B5.
                    content.cells[CellName(column, row)] = text;
                }
            }
        }
        content.shapes = Shapes(sheet);
        workbook.sheets.push_back(content);
    }
    return workbook;
}

DocumentContent ReadDocument(UnoSession& uno, const stdfs::path& path) {
    ReadOnlyFile loaded(uno, path);
    DocumentContent document;
    document.filter = loaded.Filter();
    const Reference<css::text::XTextDocument> text(*loaded, UNO_QUERY_THROW);
    document.body = Marked(text->getText());

    // The header and footer belong to a page style, and the one read is that of the body's first
    // paragraph, so styles that begin further on are not looked at. "Standard" stays if the
    // paragraph gives no name.
    rtl::OUString pageStyle = "Standard";
    const Reference<css::container::XEnumeration> paragraphs =
        Reference<css::container::XEnumerationAccess>(text->getText(), UNO_QUERY_THROW)
            ->createEnumeration();
    Reference<css::beans::XPropertySet>(paragraphs->nextElement(), UNO_QUERY_THROW)
        ->getPropertyValue("PageStyleName") >>= pageStyle;
    Reference<css::container::XNameAccess> pageStyles;
    Reference<css::style::XStyleFamiliesSupplier>(*loaded, UNO_QUERY_THROW)
        ->getStyleFamilies()
        ->getByName("PageStyles") >>= pageStyles;
    const Reference<css::beans::XPropertySet> style(pageStyles->getByName(pageStyle),
                                                    UNO_QUERY_THROW);
    document.header = HeaderText(style, "HeaderText");
    document.firstHeader = HeaderText(style, "HeaderTextFirst");
    document.footer = HeaderText(style, "FooterText");

    const Reference<css::container::XNameAccess> frames =
        Reference<css::text::XTextFramesSupplier>(*loaded, UNO_QUERY_THROW)->getTextFrames();
    // Frames are kept by name and not by position, so a test can look one up wherever it is
    // anchored.
    for (const rtl::OUString& name : frames->getElementNames()) {
        document.frames[ToUtf8(name)] =
            Marked(Reference<css::text::XText>(frames->getByName(name), UNO_QUERY_THROW));
    }
    document.shapes = Shapes(*loaded);
    return document;
}

namespace {

// Paragraphs joined by " / ", empty ones left out.
std::string Flat(const std::string& text) {
    // For "a\n\nb" the pieces are "a", an empty one that is dropped, and "b", which gives "a / b".
    // The separator depends on what was written so far, so leading empty paragraphs leave none
    // behind.
    std::string flat;
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (end > from) {
            flat.append(flat.empty() ? "" : " / ").append(text, from, end - from);
        }
        // Steps over the line break; after the last paragraph this passes the size and ends the
        // loop.
        from = end + 1;
    }
    return flat;
}

// Row, then column, of an A1 name.
std::pair<int, std::string> RowMajor(const std::string& cell) {
    // The name must have a digit and at most eight letters before it. "B10" gives 10 and "B" with
    // seven spaces in front. The padding puts Z before AA, which plain text order would not, and
    // the row as a number puts A2 before A10.
    const std::size_t digits = cell.find_first_of("0123456789");
    return {std::stoi(cell.substr(digits)), std::string(8 - digits, ' ') + cell.substr(0, digits)};
}

// The separator goes in only once the line has content, so it never stands at the start.
void Append(std::string& line, const std::string& piece) {
    line.append(line.empty() ? "" : " | ").append(piece);
}

// Shared by both OneLine functions. A shape without text still shows its name.
void AppendShapes(std::string& line, const std::vector<ShapeContent>& shapes) {
    for (const ShapeContent& shape : shapes) {
        Append(line, "[" + shape.name + "] " + Flat(shape.text));
    }
}

}  // namespace

// Sheets follow in workbook order, each with its name, its cells row by row and its shapes: "<S> |
// A1 x | B1 y | A2 z | [shape] text".
std::string OneLine(const WorkbookContent& workbook) {
    std::string line;
    for (const SheetContent& sheet : workbook.sheets) {
        Append(line, "<" + sheet.name + ">");
        // Copied out because the cells are keyed by name, whose text order would put A10 before
        // A2.
        std::vector<std::pair<std::string, std::string>> cells(sheet.cells.begin(),
                                                               sheet.cells.end());
        std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
            return RowMajor(a.first) < RowMajor(b.first);
        });
        for (const auto& [cell, text] : cells) {
            Append(line, cell + " " + Flat(text));
        }
        AppendShapes(line, sheet.shapes);
    }
    return line;
}

// The order is fixed: header, a differing first header, body, footer, then frames and shapes.
// Those first four are left out when empty, while an empty frame still shows its name.
std::string OneLine(const DocumentContent& document) {
    std::string line;
    // Without a first page of its own, the first page shows the header of every page.
    const std::string firstHeader =
        document.firstHeader == document.header ? std::string() : document.firstHeader;
    for (const std::string& text : {document.header, firstHeader, document.body, document.footer}) {
        if (!text.empty()) {
            Append(line, Flat(text));
        }
    }
    for (const auto& [name, text] : document.frames) {
        Append(line, "[" + name + "] " + Flat(text));
    }
    AppendShapes(line, document.shapes);
    return line;
}

}  // namespace trovane::testing
