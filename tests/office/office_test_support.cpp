/*
 * Runs a LibreOffice engine for each test, makes workbooks and documents by loading a flat fixture
 * and storing it through another filter, and reads stored files back into plain structs that a
 * test can compare. The engine made in SetUp supplies the UNO session for both directions, so
 * making and reading work only between SetUp and TearDown. Each load is held by a scoped object
 * that closes the document when its function returns or throws. Cell, body, header, frame and
 * shape text goes through one routine that turns formatting into tags, so the same formatting
 * looks alike wherever it stands.
 */
#include "office_test_support.h"

#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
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

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "office/libreoffice/excel_automation.h"
#include "office/libreoffice/office_profile.h"
#include "office/libreoffice/shape_replacement.h"
#include "office/libreoffice/soffice_lookup.h"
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

// Keeps the order of the pairs. Names go through an ASCII conversion, so they must be plain ASCII;
// text outside ASCII belongs in the values.
Sequence<PropertyValue> Properties(const std::vector<std::pair<const char*, Any>>& values) {
    Sequence<PropertyValue> sequence(static_cast<sal_Int32>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        sequence.getArray()[i].Name = rtl::OUString::createFromAscii(values[i].first);
        sequence.getArray()[i].Value = values[i].second;
    }
    return sequence;
}

// A document opened for reading only, closed again at the end of the scope.
class Loaded {
  public:
    // The path is made absolute first because a file URL has no working directory to resolve
    // against. Hidden keeps a window from opening, and ReadOnly leaves the source file untouched.
    Loaded(UnoSession& uno, const stdfs::path& path) {
        m_component = uno.desktop->loadComponentFromURL(
            Utf8ToOUString(FileUrl(stdfs::absolute(path))), "_blank", 0,
            Properties({{"Hidden", Any(true)}, {"ReadOnly", Any(true)}}));
        // A load can fail by returning a null reference instead of throwing, so this check turns
        // that case into an error that names the path.
        if (!m_component.is()) {
            throw std::runtime_error("cannot load " + path.string());
        }
    }
    // Passing true hands over ownership: if something vetoes the close, it becomes responsible for
    // closing the document later.
    ~Loaded() { Reference<css::util::XCloseable>(m_component, UNO_QUERY_THROW)->close(true); }
    const Reference<css::lang::XComponent>& operator*() const { return m_component; }

    // Looks through the arguments the loaded model reports about itself, so the answer is the
    // filter used for loading, not one guessed from the file's suffix. Without a FilterName entry
    // the result is empty.
    std::string Filter() const {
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

  private:
    Reference<css::lang::XComponent> m_component;
};

// Text with bold and italic runs marked; paragraphs separated by '\n'. Only text portions count.
std::string Marked(const Reference<css::text::XText>& text) {
    // Walks paragraphs, then the portions in each, and writes a tag only where the formatting
    // changes. Portions "a" bold, "b" bold and "c" plain give "<b>ab</b>c", so the result doesn't
    // depend on how LibreOffice splits a run.
    std::string marked;
    const Reference<css::container::XEnumeration> paragraphs =
        Reference<css::container::XEnumerationAccess>(text, UNO_QUERY_THROW)->createEnumeration();
    // A flag and not a test for empty output, since the first paragraph may itself be empty:
    // paragraphs "" and "x" must give "\nx". Skipped elements don't reach it, so they add no
    // newline.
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
        // The tag now open, or empty for none. It starts afresh in each paragraph, so a tag never
        // spans a newline.
        std::string open;
        const Reference<css::container::XEnumeration> portions = paragraph->createEnumeration();
        while (portions->hasMoreElements()) {
            const Reference<css::text::XTextRange> portion(portions->nextElement(),
                                                           UNO_QUERY_THROW);
            const Reference<css::beans::XPropertySet> properties(portion, UNO_QUERY_THROW);
            rtl::OUString type = "Text";
            properties->getPropertyValue("TextPortionType") >>= type;
            // A skipped portion leaves the open tag alone: bold text on both sides of a field
            // comes out as one bold run, without the field's content.
            if (type != "Text") {
                continue;
            }
            float weight = 100;
            properties->getPropertyValue("CharWeight") >>= weight;
            css::awt::FontSlant slant = css::awt::FontSlant_NONE;
            properties->getPropertyValue("CharPosture") >>= slant;
            // Weight 100 is normal, and anything heavier counts as bold. Bold is tested first, so
            // text that is both bold and italic is marked with b alone.
            const std::string tag = weight > 100                          ? "b"
                                    : slant == css::awt::FontSlant_ITALIC ? "i"
                                                                          : "";
            const std::string piece = ToUtf8(portion->getString());
            // Must come before the tag handling, or an empty bold portion would leave a bare
            // "<b></b>" in the result.
            if (piece.empty()) {
                continue;
            }
            if (tag != open) {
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
        if (!open.empty()) {
            marked.append("</").append(open).append(">");
        }
    }
    return marked;
}

// The draw page of a Writer document lists text frames among its shapes; this tells them apart.
bool IsFrame(const Reference<css::uno::XInterface>& shape) {
    return Reference<css::lang::XServiceInfo>(shape, UNO_QUERY_THROW)
        ->supportsService("com.sun.star.text.TextFrame");
}

// Serves sheets and text documents alike and keeps the order of the draw page. Frames are left out
// because ReadDocument collects them by name, and they would otherwise show up twice.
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
        // Asked with a plain query because not every shape carries text; one without it is still
        // listed, with an empty text.
        if (Reference<css::text::XText> text(shape, UNO_QUERY); text.is()) {
            content.text = Marked(text);
        }
        shapes.push_back(content);
    }
    return shapes;
}

std::string HeaderText(const Reference<css::beans::XPropertySet>& style, const char* name) {
    Reference<css::text::XText> text;
    // If the property holds no text, the extraction fails and leaves the reference null, which the
    // next line turns into an empty string.
    style->getPropertyValue(rtl::OUString::createFromAscii(name)) >>= text;
    return text.is() ? Marked(text) : std::string();
}

}  // namespace

libreoffice::LibreOfficeOptions TestOptions() {
    const SofficeLookup lookup = FindSoffice(nullptr, std::getenv("PATH"));
    if (!lookup.found) {
        throw std::runtime_error("no soffice installed");
    }
    libreoffice::LibreOfficeOptions options;
    options.soffice = *lookup.found;
    options.fileLimit = std::chrono::seconds(60);
    return options;
}

std::string ReadBytes(const stdfs::path& path) {
    // Binary mode keeps the bytes exact, with no newline translation. A file that cannot be opened
    // reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void OfficeTest::SetUp() {
    engine = std::make_unique<LibreOfficeEngine>(TestOptions());
}

// Ends the engine while the fixture's members still exist, so the temporary folder outlives it.
void OfficeTest::TearDown() {
    engine.reset();
}

stdfs::path OfficeTest::Make(const std::string& fixture, const std::string& name,
                             const char* filter, const char* password) {
    const stdfs::path source = stdfs::path(TROVANE_OFFICE_FIXTURES) / fixture;
    const stdfs::path target = dir / name;
    Loaded loaded(engine->Session(), source);
    // Only the fixture's suffix decides the default: "a.fods" gets the Excel filter, any other
    // name the Word one. The suffix of the target name plays no part, so a caller who wants
    // another format must pass its filter.
    if (filter == nullptr) {
        filter = fixture.ends_with(".fods") ? "MS Excel 97" : "MS Word 97";
    }
    std::vector<std::pair<const char*, Any>> arguments = {
        {"FilterName", Any(rtl::OUString::createFromAscii(filter))}};
    if (password != nullptr) {
        arguments.emplace_back("Password", Any(rtl::OUString::createFromAscii(password)));
    }
    // storeToURL writes a copy and leaves the loaded document tied to its source, which is why a
    // read-only load is enough here.
    Reference<css::frame::XStorable>(*loaded, UNO_QUERY_THROW)
        ->storeToURL(Utf8ToOUString(FileUrl(target)), Properties(arguments));
    return target;
}

WorkbookContent OfficeTest::ReadWorkbook(const stdfs::path& path) {
    Loaded loaded(engine->Session(), path);
    WorkbookContent workbook;
    workbook.filter = loaded.Filter();
    const Reference<css::container::XIndexAccess> sheets(
        Reference<css::sheet::XSpreadsheetDocument>(*loaded, UNO_QUERY_THROW)->getSheets(),
        UNO_QUERY_THROW);
    for (sal_Int32 i = 0; i < sheets->getCount(); ++i) {
        const Reference<css::sheet::XSpreadsheet> sheet(sheets->getByIndex(i), UNO_QUERY_THROW);
        SheetContent content;
        content.name = ToUtf8(Reference<css::container::XNamed>(sheet, UNO_QUERY_THROW)->getName());
        // Asks for the ranges that hold content instead of walking the whole grid. Cells that
        // carry only formatting are not among them.
        const auto ranges =
            Reference<css::sheet::XCellRangesQuery>(sheet, UNO_QUERY_THROW)
                ->queryContentCells(css::sheet::CellFlags::VALUE | css::sheet::CellFlags::STRING |
                                    css::sheet::CellFlags::FORMULA);
        for (const css::table::CellRangeAddress& a : ranges->getRangeAddresses()) {
            // Range addresses are zero-based and include their end: StartRow 0 with EndRow 2
            // visits three rows.
            for (sal_Int32 row = a.StartRow; row <= a.EndRow; ++row) {
                for (sal_Int32 column = a.StartColumn; column <= a.EndColumn; ++column) {
                    const auto cell = sheet->getCellByPosition(column, row);
                    std::string text;
                    switch (cell->getType()) {
                        case css::table::CellContentType_TEXT:
                            text = Marked(Reference<css::text::XText>(cell, UNO_QUERY_THROW));
                            break;
                        case css::table::CellContentType_EMPTY:
                            // Goes on to the next column, not just out of the switch, so an empty
                            // cell gets no entry in the map.
                            continue;
                        default:
                            // Numbers and formulas both land here: a cell holding 12 gives "12",
                            // and a formula gives its text with the leading "=", not its result.
                            text = ToUtf8(cell->getFormula());
                    }
                    content.cells[CellName(column, row)] = text;
                }
            }
        }
        content.shapes = Shapes(sheet);
        workbook.sheets.push_back(content);
    }
    return workbook;
}

DocumentContent OfficeTest::ReadDocument(const stdfs::path& path) {
    Loaded loaded(engine->Session(), path);
    DocumentContent document;
    document.filter = loaded.Filter();
    const Reference<css::text::XTextDocument> text(*loaded, UNO_QUERY_THROW);
    document.body = Marked(text->getText());

    // The header and footer belong to a page style, so the style in use at the first paragraph is
    // looked up. "Standard" stays if the property yields no name. Headers of styles used only
    // later in the document are not read.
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
    for (const rtl::OUString& name : frames->getElementNames()) {
        document.frames[ToUtf8(name)] =
            Marked(Reference<css::text::XText>(frames->getByName(name), UNO_QUERY_THROW));
    }
    document.shapes = Shapes(*loaded);
    return document;
}

}  // namespace trovane::testing
