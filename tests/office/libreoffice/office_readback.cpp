/*
 * Reads workbooks and documents back through a running LibreOffice into plain structs, and
 * flattens those structs into one line for display. ReadWorkbook and ReadDocument hold the file
 * open through a ReadOnlyFile while helpers walk its UNO interfaces; formatted text passes through
 * Marked, or through Runs where font, size and colour count. Rewrite goes the other way: it loads
 * a file, lets the caller edit it and stores it over itself. The reading functions need a live
 * UnoSession, while OneLine works on the structs alone. Most interface queries throw when the
 * interface is missing; the plain ones mark cases that are expected and skipped.
 */
#include "office_readback.h"

#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/beans/Property.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/beans/XPropertySetInfo.hpp>
#include <com/sun/star/chart2/XAxis.hpp>
#include <com/sun/star/chart2/XChartDocument.hpp>
#include <com/sun/star/chart2/XCoordinateSystem.hpp>
#include <com/sun/star/chart2/XCoordinateSystemContainer.hpp>
#include <com/sun/star/chart2/XDiagram.hpp>
#include <com/sun/star/chart2/XFormattedString.hpp>
#include <com/sun/star/chart2/XTitle.hpp>
#include <com/sun/star/chart2/XTitled.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/document/XDocumentProperties.hpp>
#include <com/sun/star/document/XDocumentPropertiesSupplier.hpp>
#include <com/sun/star/document/XEmbeddedObjectSupplier.hpp>
#include <com/sun/star/document/XRedlinesSupplier.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/io/SequenceOutputStream.hpp>
#include <com/sun/star/io/XSequenceOutputStream.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XHeaderFooterContent.hpp>
#include <com/sun/star/sheet/XSheetAnnotation.hpp>
#include <com/sun/star/sheet/XSheetAnnotationShapeSupplier.hpp>
#include <com/sun/star/sheet/XSheetAnnotationsSupplier.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/CellContentType.hpp>
#include <com/sun/star/table/CellRangeAddress.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextEmbeddedObjectsSupplier.hpp>
#include <com/sun/star/text/XTextFramesSupplier.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/text/XTextSectionsSupplier.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XProtectable.hpp>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "office/libreoffice/office_profile.h"
#include "office/libreoffice/replacer/shape_replacement.h"
#include "office/libreoffice/replacer/workbook_replacer.h"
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
    // Neighbouring portions of one format share a pair of tags: bold "ab", bold "c" and plain "d"
    // give "<b>abc</b>d". Text that is both bold and italic is marked as bold.
    std::string marked;
    const Reference<css::container::XEnumeration> paragraphs =
        Reference<css::container::XEnumerationAccess>(text, UNO_QUERY_THROW)->createEnumeration();
    // The separator goes before each paragraph but the first, so skipped tables leave no blank
    // line and the result has no trailing one.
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
        // Starts anew with each paragraph, so a tag never reaches across a line break.
        std::string open;
        const Reference<css::container::XEnumeration> portions = paragraph->createEnumeration();
        while (portions->hasMoreElements()) {
            const Reference<css::text::XTextRange> portion(portions->nextElement(),
                                                           UNO_QUERY_THROW);
            const Reference<css::beans::XPropertySet> properties(portion, UNO_QUERY_THROW);
            // The value stays in place when the property holds no string; the weight and slant
            // below have defaults for the same reason.
            rtl::OUString type = "Text";
            properties->getPropertyValue("TextPortionType") >>= type;
            // A field leaves the open tag as it is: bold "a", a field showing "F" and bold "b"
            // give "<b>a{F}b</b>". The field's own format is not looked at.
            if (type == "TextField") {
                marked.append("{").append(ToUtf8(portion->getString())).append("}");
                continue;
            }
            // Portions that are neither text nor field, such as bookmarks, add nothing.
            if (type != "Text") {
                continue;
            }
            float weight = 100;
            properties->getPropertyValue("CharWeight") >>= weight;
            css::awt::FontSlant slant = css::awt::FontSlant_NONE;
            properties->getPropertyValue("CharPosture") >>= slant;
            // A weight above 100, the normal one, counts as bold and is tested first, which is why
            // it wins over italic.
            const std::string tag = weight > 100                          ? "b"
                                    : slant == css::awt::FontSlant_ITALIC ? "i"
                                                                          : "";
            const std::string piece = ToUtf8(portion->getString());
            // Skipped before the tags are compared, or an empty portion in another format would
            // leave an empty pair of tags behind.
            if (piece.empty()) {
                continue;
            }
            // The old tag is closed before the new one is opened, so tags never nest.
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
        // Closes what the paragraph's last piece left open.
        if (!open.empty()) {
            marked.append("</").append(open).append(">");
        }
    }
    return marked;
}

// The text's parts of one font, size and colour, each after its format (see SheetContent).
std::string Runs(const Reference<css::text::XText>& text) {
    // A format is written where it changes: "ab" in font F at 10.5 points in red, then "c" in the
    // automatic colour, gives "[F 10.5 #FF0000]ab[F 10.5 auto]c".
    std::string runs;
    // Kept across paragraphs, so a new paragraph in the same format does not repeat it.
    std::string format;
    ForEachPortion(
        text,
        [&](const Reference<css::text::XTextRange>& portion) {
            const std::string piece = ToUtf8(portion->getString());
            // An empty portion must not write a format that no text follows.
            if (piece.empty()) {
                return;
            }
            const Reference<css::beans::XPropertySet> properties(portion, UNO_QUERY_THROW);
            rtl::OUString font;
            properties->getPropertyValue("CharFontName") >>= font;
            float height = 0;
            properties->getPropertyValue("CharHeight") >>= height;
            sal_Int32 color = -1;
            properties->getPropertyValue("CharColor") >>= color;
            char size[16];
            // %g drops needless zeros: 10 is written as "10", and 10.5 as "10.5".
            std::snprintf(size, sizeof size, "%g", height);
            char rgb[16] = "auto";
            // The value -1 stands for the automatic colour. For other values the mask keeps the
            // lower 24 bits, so that there are six hex digits at most.
            if (color != -1) {
                std::snprintf(rgb, sizeof rgb, "#%06X", static_cast<unsigned>(color) & 0xFFFFFFu);
            }
            const std::string next = std::string("[")
                                         .append(ToUtf8(font))
                                         .append(" ")
                                         .append(size)
                                         .append(" ")
                                         .append(rgb)
                                         .append("]");
            if (next != format) {
                runs.append(next);
                format = next;
            }
            runs.append(piece);
        },
        [&] { runs.append("\n"); });
    return runs;
}

// Writer puts text frames on the draw page along with the drawn shapes; the service name tells
// them apart.
bool IsFrame(const Reference<css::uno::XInterface>& shape) {
    return Reference<css::lang::XServiceInfo>(shape, UNO_QUERY_THROW)
        ->supportsService("com.sun.star.text.TextFrame");
}

// Lists the shapes in the order of the draw page. Text frames are left out because ReadDocument
// collects them by name, and they would otherwise appear twice.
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
        // A shape that cannot hold text is still listed, by its name alone.
        if (Reference<css::text::XText> text(shape, UNO_QUERY); text.is()) {
            content.text = Marked(text);
        }
        shapes.push_back(content);
    }
    return shapes;
}

// The interface tells whether something is protected but not whether a password is needed, so the
// empty password is tried. If it is refused, there is a real one. If it works, the protection has
// just been lifted and is put back, so that later readers of the same component find it as it was
// loaded.
Protection ProtectionOf(const Reference<css::util::XProtectable>& protectable) {
    if (!protectable->isProtected()) {
        return Protection::kNone;
    }
    try {
        // Changes the loaded component in memory; nothing here stores it.
        protectable->unprotect(rtl::OUString());
    } catch (const css::lang::IllegalArgumentException&) {
        return Protection::kPassword;
    }
    protectable->protect(rtl::OUString());
    return Protection::kOpen;
}

PropertiesContent PropertiesOf(const Reference<css::lang::XComponent>& component) {
    const Reference<css::document::XDocumentProperties> properties =
        Reference<css::document::XDocumentPropertiesSupplier>(component, UNO_QUERY_THROW)
            ->getDocumentProperties();
    PropertiesContent content;
    content.title = ToUtf8(properties->getTitle());
    content.subject = ToUtf8(properties->getSubject());
    content.author = ToUtf8(properties->getAuthor());
    // The separator goes between keywords only: "a" and "b" become "a, b".
    for (const rtl::OUString& keyword : properties->getKeywords()) {
        content.keywords.append(content.keywords.empty() ? "" : ", ").append(ToUtf8(keyword));
    }
    content.description = ToUtf8(properties->getDescription());
    const Reference<css::beans::XPropertySet> userDefined(properties->getUserDefinedProperties(),
                                                          UNO_QUERY_THROW);
    for (const css::beans::Property& property :
         userDefined->getPropertySetInfo()->getProperties()) {
        rtl::OUString text;
        // The extraction succeeds for strings only, so user-defined dates, numbers and yes/no
        // values are left out.
        if (userDefined->getPropertyValue(property.Name) >>= text) {
            content.userDefined[ToUtf8(property.Name)] = ToUtf8(text);
        }
    }
    return content;
}

// Calc's API does not list recorded changes; its flat file format does, each with its author.
int RecordedInWorkbook(UnoSession& uno, const Reference<css::lang::XComponent>& workbook) {
    // The workbook is exported into memory: with the URL "private:stream", LibreOffice writes to
    // the given OutputStream instead of a file.
    const Reference<css::io::XSequenceOutputStream> stream =
        css::io::SequenceOutputStream::create(uno.context);
    Reference<css::frame::XStorable>(workbook, UNO_QUERY_THROW)
        ->storeToURL(
            "private:stream",
            Properties({{"FilterName", Any(rtl::OUString("OpenDocument Spreadsheet Flat XML"))},
                        {"OutputStream",
                         Any(Reference<css::io::XOutputStream>(stream, UNO_QUERY_THROW))}}));
    const Sequence<sal_Int8> bytes = stream->getWrittenBytes();
    // A view into the bytes, not a copy, so it must not outlive them.
    const std::string_view flat(reinterpret_cast<const char*>(bytes.getConstArray()),
                                static_cast<std::size_t>(bytes.getLength()));
    int count = 0;
    // The opening tag is counted, once for each change. Searching on from the next character finds
    // the following one and ends at npos.
    for (std::size_t at = flat.find("<office:change-info>"); at != std::string_view::npos;
         at = flat.find("<office:change-info>", at + 1)) {
        ++count;
    }
    return count;
}

int RecordedInDocument(const Reference<css::lang::XComponent>& document) {
    const Reference<css::container::XEnumeration> redlines =
        Reference<css::document::XRedlinesSupplier>(document, UNO_QUERY_THROW)
            ->getRedlines()
            ->createEnumeration();
    int count = 0;
    // The redlines themselves are not needed, but nextElement must be called because it is what
    // moves the enumeration on.
    for (; redlines->hasMoreElements(); redlines->nextElement()) {
        ++count;
    }
    return count;
}

// Appends the title of a chart part, if it has one. A null reference, or an object that cannot
// have a title, gives an empty owner and adds nothing, so callers may pass on whatever they were
// given.
void AddTitle(const Reference<css::uno::XInterface>& titled, std::vector<std::string>& titles) {
    const Reference<css::chart2::XTitled> owner(titled, UNO_QUERY);
    const Reference<css::chart2::XTitle> title =
        owner.is() ? owner->getTitleObject() : Reference<css::chart2::XTitle>();
    if (!title.is()) {
        return;
    }
    std::string text;
    // A title may consist of several pieces with formats of their own; they are joined into one
    // entry.
    for (const Reference<css::chart2::XFormattedString>& string : title->getText()) {
        text.append(ToUtf8(string->getString()));
    }
    titles.push_back(text);
}

// Collects titles in a fixed order: the chart's own, the diagram's, then those of the axes by
// dimension and index. Parts without a title leave no gap, so a position in the list does not tell
// which part a title belongs to.
void AddChartTitles(const Reference<css::uno::XInterface>& model,
                    std::vector<std::string>& titles) {
    const Reference<css::chart2::XChartDocument> chart(model, UNO_QUERY);
    // Embedded objects that are no charts end here, which lets both readers pass in each embedded
    // object they meet.
    if (!chart.is()) {
        return;
    }
    AddTitle(chart, titles);
    const Reference<css::chart2::XDiagram> diagram = chart->getFirstDiagram();
    AddTitle(diagram, titles);
    for (const auto& system :
         Reference<css::chart2::XCoordinateSystemContainer>(diagram, UNO_QUERY_THROW)
             ->getCoordinateSystems()) {
        for (sal_Int32 dimension = 0; dimension < system->getDimension(); ++dimension) {
            // The bound is the highest index and not a count, hence "<=": a maximum of 1 means the
            // axes 0 and 1.
            for (sal_Int32 index = 0; index <= system->getMaximumAxisIndexByDimension(dimension);
                 ++index) {
                AddTitle(system->getAxisByDimension(dimension, index), titles);
            }
        }
    }
}

// Charts in a sheet are OLE shapes on its draw page, and the "Model" property leads to the
// document inside. The service is checked first because other shapes lack that property. Writer
// documents list their embedded objects by name instead, see ReadDocument.
std::vector<std::string> SheetChartTitles(const Reference<css::uno::XInterface>& sheet) {
    std::vector<std::string> titles;
    const Reference<css::container::XIndexAccess> page = DrawPageOf(sheet);
    for (sal_Int32 i = 0; i < page->getCount(); ++i) {
        const Reference<css::beans::XPropertySet> shape(page->getByIndex(i), UNO_QUERY_THROW);
        if (Reference<css::lang::XServiceInfo>(shape, UNO_QUERY_THROW)
                ->supportsService("com.sun.star.drawing.OLE2Shape")) {
            AddChartTitles(
                Reference<css::uno::XInterface>(shape->getPropertyValue("Model"), UNO_QUERY),
                titles);
        }
    }
    return titles;
}

// Headers and footers belong to the page style, so the sheet gives the style's name and the
// workbook's style families give the style. Keys look like "RightPageHeaderContent/Left", the
// property and then the part of the line; parts without text get no entry.
std::map<std::string, std::string> SheetHeaders(const Reference<css::lang::XComponent>& workbook,
                                                const Reference<css::beans::XPropertySet>& sheet) {
    rtl::OUString name;
    sheet->getPropertyValue("PageStyle") >>= name;
    Reference<css::container::XNameAccess> styles;
    Reference<css::style::XStyleFamiliesSupplier>(workbook, UNO_QUERY_THROW)
        ->getStyleFamilies()
        ->getByName("PageStyles") >>= styles;
    const Reference<css::beans::XPropertySet> style(styles->getByName(name), UNO_QUERY_THROW);
    std::map<std::string, std::string> headers;
    for (const char* property :
         {"RightPageHeaderContent", "LeftPageHeaderContent", "FirstPageHeaderContent",
          "RightPageFooterContent", "LeftPageFooterContent", "FirstPageFooterContent"}) {
        // Asking for the value of an unknown property throws, so a style that lacks one of the six
        // is passed over here.
        if (!style->getPropertySetInfo()->hasPropertyByName(
                rtl::OUString::createFromAscii(property))) {
            continue;
        }
        Reference<css::sheet::XHeaderFooterContent> content;
        style->getPropertyValue(rtl::OUString::createFromAscii(property)) >>= content;
        const std::pair<const char*, Reference<css::text::XText>> parts[] = {
            {"Left", content->getLeftText()},
            {"Center", content->getCenterText()},
            {"Right", content->getRightText()},
        };
        for (const auto& [part, text] : parts) {
            if (std::string marked = Marked(text); !marked.empty()) {
                headers[std::string(property).append("/").append(part)] = std::move(marked);
            }
        }
    }
    return headers;
}

// Returns an empty string when the style has no such text, as with a header that is switched off:
// the property then holds no text object and the reference stays null.
std::string HeaderText(const Reference<css::beans::XPropertySet>& style, const char* name) {
    Reference<css::text::XText> text;
    style->getPropertyValue(rtl::OUString::createFromAscii(name)) >>= text;
    return text.is() ? Marked(text) : std::string();
}

}  // namespace

// Builds the named arguments that UNO calls take, in the given order. The names must be plain
// ASCII, since createFromAscii does not decode UTF-8.
Sequence<PropertyValue> Properties(const std::vector<std::pair<const char*, Any>>& values) {
    Sequence<PropertyValue> sequence(static_cast<sal_Int32>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        sequence.getArray()[i].Name = rtl::OUString::createFromAscii(values[i].first);
        sequence.getArray()[i].Value = values[i].second;
    }
    return sequence;
}

// The path is made absolute first because a file URL cannot express a relative one. "Hidden" loads
// the file without showing a window.
ReadOnlyFile::ReadOnlyFile(UnoSession& uno, const stdfs::path& path) {
    m_component = uno.desktop->loadComponentFromURL(
        Utf8ToOUString(FileUrl(stdfs::absolute(path))), "_blank", 0,
        Properties({{"Hidden", Any(true)}, {"ReadOnly", Any(true)}}));
    // A failed load can show as a null component rather than an exception. Throwing from the
    // constructor also means that the destructor, which needs a component, does not run.
    if (!m_component.is()) {
        throw std::runtime_error("cannot load " + path.string());
    }
}

ReadOnlyFile::~ReadOnlyFile() {
    // With true, a party that objects to the closing takes over the duty to close the component
    // later.
    Reference<css::util::XCloseable>(m_component, UNO_QUERY_THROW)->close(true);
}

// The model keeps the arguments it was loaded with, and among them is the filter LibreOffice chose
// for the file. That tells the real format, whatever the file's extension says. Without such an
// argument the result is empty.
std::string ReadOnlyFile::Filter() const {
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

// Loads the file, hands the component to the edit and stores the result under the same URL. It
// does not use ReadOnlyFile because the file is to be changed. The edit must leave the component
// open, as storing and closing follow it.
void Rewrite(UnoSession& uno, const stdfs::path& path,
             const std::function<void(const Reference<css::lang::XComponent>&)>& edit) {
    const rtl::OUString url = Utf8ToOUString(FileUrl(stdfs::absolute(path)));
    const Reference<css::lang::XComponent> component =
        uno.desktop->loadComponentFromURL(url, "_blank", 0, Properties({{"Hidden", Any(true)}}));
    if (!component.is()) {
        throw std::runtime_error("cannot load " + path.string());
    }
    // The filter is looked up before the edit and given back when storing, so that the file keeps
    // the format it was loaded in.
    rtl::OUString filter;
    for (const PropertyValue& argument :
         Reference<css::frame::XModel>(component, UNO_QUERY_THROW)->getArgs()) {
        if (argument.Name == "FilterName") {
            argument.Value >>= filter;
        }
    }
    edit(component);
    Reference<css::frame::XStorable>(component, UNO_QUERY_THROW)
        ->storeToURL(url, Properties({{"FilterName", Any(filter)}, {"Overwrite", Any(true)}}));
    Reference<css::util::XCloseable>(component, UNO_QUERY_THROW)->close(true);
}

// Fills the content in two stages: first what belongs to the whole workbook, then each sheet in
// tab order. The loaded file stays open until the return, and the result holds plain copies that
// remain valid after it is closed.
WorkbookContent ReadWorkbook(UnoSession& uno, const stdfs::path& path) {
    ReadOnlyFile loaded(uno, path);
    WorkbookContent workbook;
    workbook.filter = loaded.Filter();
    workbook.structure = ProtectionOf(Reference<css::util::XProtectable>(*loaded, UNO_QUERY_THROW));
    Reference<css::beans::XPropertySet>(*loaded, UNO_QUERY_THROW)
        ->getPropertyValue("RecordChanges") >>= workbook.changes.recording;
    // Counting exports the whole workbook, so it is done only while changes are being recorded.
    if (workbook.changes.recording) {
        workbook.changes.recorded = RecordedInWorkbook(uno, *loaded);
    }
    workbook.properties = PropertiesOf(*loaded);
    const Reference<css::container::XIndexAccess> sheets(
        Reference<css::sheet::XSpreadsheetDocument>(*loaded, UNO_QUERY_THROW)->getSheets(),
        UNO_QUERY_THROW);
    for (sal_Int32 i = 0; i < sheets->getCount(); ++i) {
        const Reference<css::sheet::XSpreadsheet> sheet(sheets->getByIndex(i), UNO_QUERY_THROW);
        SheetContent content;
        content.name = ToUtf8(Reference<css::container::XNamed>(sheet, UNO_QUERY_THROW)->getName());
        content.protection =
            ProtectionOf(Reference<css::util::XProtectable>(sheet, UNO_QUERY_THROW));
        // Asks for the ranges that have content instead of walking the whole sheet, which has over
        // a million rows in current file formats.
        const auto ranges =
            Reference<css::sheet::XCellRangesQuery>(sheet, UNO_QUERY_THROW)
                ->queryContentCells(css::sheet::CellFlags::VALUE | css::sheet::CellFlags::STRING |
                                    css::sheet::CellFlags::FORMULA);
        for (const css::table::CellRangeAddress& a : ranges->getRangeAddresses()) {
            // The end row and end column belong to the range, hence "<=" in both loops.
            for (sal_Int32 row = a.StartRow; row <= a.EndRow; ++row) {
                for (sal_Int32 column = a.StartColumn; column <= a.EndColumn; ++column) {
                    // The position is zero-based with the column first, so (0, 0) is A1.
                    const auto cell = sheet->getCellByPosition(column, row);
                    std::string text;
                    switch (cell->getType()) {
                        case css::table::CellContentType_TEXT: {
                            const Reference<css::text::XText> cellText(cell, UNO_QUERY_THROW);
                            text = Marked(cellText);
                            // Fonts and colours are recorded for text cells only; numbers and
                            // formulas appear in the cells map alone.
                            content.runs[CellName(column, row)] = Runs(cellText);
                            break;
                        }
                        case css::table::CellContentType_EMPTY:
                            // Goes on with the next column, not just out of the switch, so an
                            // empty cell gets no entry.
                            continue;
                        default:
                            // For a formula this gives the formula itself, such as "=A1+1", not
                            // its result; for a number it gives the number as text.
                            text = ToUtf8(cell->getFormula());
                    }
                    content.cells[CellName(column, row)] = text;
                }
            }
        }
        const Reference<css::container::XIndexAccess> annotations(
            Reference<css::sheet::XSheetAnnotationsSupplier>(sheet, UNO_QUERY_THROW)
                ->getAnnotations(),
            UNO_QUERY_THROW);
        for (sal_Int32 n = 0; n < annotations->getCount(); ++n) {
            const Reference<css::sheet::XSheetAnnotation> annotation(annotations->getByIndex(n),
                                                                     UNO_QUERY_THROW);
            // The text is taken from the shape that displays the comment, while the key is the
            // cell the comment is attached to.
            content.comments[CellName(annotation->getPosition().Column,
                                      annotation->getPosition().Row)] =
                Marked(Reference<css::text::XText>(
                    Reference<css::sheet::XSheetAnnotationShapeSupplier>(annotation,
                                                                         UNO_QUERY_THROW)
                        ->getAnnotationShape(),
                    UNO_QUERY_THROW));
        }
        // The shapes keep their order in a list, and their runs follow in a map by name. If two
        // shapes share a name, the list has both and the map keeps the later one's runs.
        content.shapes = Shapes(sheet);
        const Reference<css::container::XIndexAccess> page = DrawPageOf(sheet);
        for (sal_Int32 n = 0; n < page->getCount(); ++n) {
            // Pictures and other objects without text are passed over.
            if (const Reference<css::text::XText> text(page->getByIndex(n), UNO_QUERY); text.is()) {
                content.shapeRuns[ToUtf8(
                    Reference<css::container::XNamed>(text, UNO_QUERY_THROW)->getName())] =
                    Runs(text);
            }
        }
        content.headers =
            SheetHeaders(*loaded, Reference<css::beans::XPropertySet>(sheet, UNO_QUERY_THROW));
        content.chartTitles = SheetChartTitles(sheet);
        workbook.sheets.push_back(content);
    }
    return workbook;
}

// Gathers a Writer document's parts from several places: the body text, the page style for headers
// and footers, and the named collections for frames, sections and embedded objects. As with
// workbooks, the result is independent of the open file.
DocumentContent ReadDocument(UnoSession& uno, const stdfs::path& path) {
    ReadOnlyFile loaded(uno, path);
    DocumentContent document;
    document.filter = loaded.Filter();
    const Reference<css::text::XTextDocument> text(*loaded, UNO_QUERY_THROW);
    document.body = Marked(text->getText());

    // Headers belong to page styles, and the one used is that of the first paragraph. "Standard"
    // remains if the paragraph's property holds no name.
    rtl::OUString pageStyle = "Standard";
    const Reference<css::container::XEnumeration> paragraphs =
        Reference<css::container::XEnumerationAccess>(text->getText(), UNO_QUERY_THROW)
            ->createEnumeration();
    // A Writer body has at least one paragraph, so the first element is taken without asking
    // whether there is one.
    Reference<css::beans::XPropertySet>(paragraphs->nextElement(), UNO_QUERY_THROW)
        ->getPropertyValue("PageStyleName") >>= pageStyle;
    Reference<css::container::XNameAccess> pageStyles;
    Reference<css::style::XStyleFamiliesSupplier>(*loaded, UNO_QUERY_THROW)
        ->getStyleFamilies()
        ->getByName("PageStyles") >>= pageStyles;
    const Reference<css::beans::XPropertySet> style(pageStyles->getByName(pageStyle),
                                                    UNO_QUERY_THROW);
    document.header = HeaderText(style, "HeaderText");
    // The first page's header is read separately; OneLine leaves it out where it equals the
    // general one.
    document.firstHeader = HeaderText(style, "HeaderTextFirst");
    document.footer = HeaderText(style, "FooterText");

    const Reference<css::container::XNameAccess> frames =
        Reference<css::text::XTextFramesSupplier>(*loaded, UNO_QUERY_THROW)->getTextFrames();
    // Frames are keyed by name, which is unique within a document. Their text is not part of the
    // body text read above.
    for (const rtl::OUString& name : frames->getElementNames()) {
        document.frames[ToUtf8(name)] =
            Marked(Reference<css::text::XText>(frames->getByName(name), UNO_QUERY_THROW));
    }
    document.shapes = Shapes(*loaded);

    // The settings object is created through the document's own factory, which ties it to this
    // document; one from the general service manager would not be.
    Reference<css::beans::XPropertySet>(
        Reference<css::lang::XMultiServiceFactory>(*loaded, UNO_QUERY_THROW)
            ->createInstance("com.sun.star.text.DocumentSettings"),
        UNO_QUERY_THROW)
        ->getPropertyValue("ProtectForm") >>= document.formsProtected;
    const Reference<css::container::XNameAccess> sections =
        Reference<css::text::XTextSectionsSupplier>(*loaded, UNO_QUERY_THROW)->getTextSections();
    for (const rtl::OUString& name : sections->getElementNames()) {
        bool isProtected = false;
        Reference<css::beans::XPropertySet>(sections->getByName(name), UNO_QUERY_THROW)
            ->getPropertyValue("IsProtected") >>= isProtected;
        // Sections without protection are not listed, so an empty list means that no section is
        // protected.
        if (isProtected) {
            document.protectedSections.push_back(ToUtf8(name));
        }
    }
    Reference<css::beans::XPropertySet>(*loaded, UNO_QUERY_THROW)
        ->getPropertyValue("RecordChanges") >>= document.changes.recording;
    // Counted even when recording is off, because changes recorded earlier stay in the document
    // until they are accepted or rejected.
    document.changes.recorded = RecordedInDocument(*loaded);
    document.properties = PropertiesOf(*loaded);
    const Reference<css::container::XNameAccess> objects =
        Reference<css::text::XTextEmbeddedObjectsSupplier>(*loaded, UNO_QUERY_THROW)
            ->getEmbeddedObjects();
    // Other embedded objects, such as formulas, add nothing: AddChartTitles ignores what is no
    // chart.
    for (const rtl::OUString& name : objects->getElementNames()) {
        AddChartTitles(Reference<css::document::XEmbeddedObjectSupplier>(objects->getByName(name),
                                                                         UNO_QUERY_THROW)
                           ->getEmbeddedObject(),
                       document.chartTitles);
    }
    return document;
}

namespace {

// Paragraphs joined by " / ", empty ones left out.
std::string Flat(const std::string& text) {
    // For "a\n\nb" the pieces are "a", an empty one that is dropped, and "b", which gives "a / b".
    std::string flat;
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t end = text.find('\n', from);
        // The last paragraph has no line break after it, so it ends with the text; the step past
        // that end then stops the loop.
        if (end == std::string::npos) {
            end = text.size();
        }
        if (end > from) {
            flat.append(flat.empty() ? "" : " / ").append(text, from, end - from);
        }
        from = end + 1;
    }
    return flat;
}

// Row, then column, of an A1 name.
std::pair<int, std::string> RowMajor(const std::string& cell) {
    // A sort key that puts cells in reading order. The letters are padded on the left to eight
    // characters, so that B comes before AA: "B2" gives 2 and seven spaces with "B", "AA10" gives
    // 10 and six spaces with "AA". The name must contain a digit and have at most eight letters.
    const std::size_t digits = cell.find_first_of("0123456789");
    return {std::stoi(cell.substr(digits)), std::string(8 - digits, ' ') + cell.substr(0, digits)};
}

// Puts " | " between pieces but not before the first, so callers need not know whether the line
// has begun.
void Append(std::string& line, const std::string& piece) {
    line.append(line.empty() ? "" : " | ").append(piece);
}

// A shape without text still shows its name in brackets, which tells that it is there.
void AppendShapes(std::string& line, const std::vector<ShapeContent>& shapes) {
    for (const ShapeContent& shape : shapes) {
        Append(line, "[" + shape.name + "] " + Flat(shape.text));
    }
}

// The double angle brackets set chart titles apart from sheet names, which have single ones.
void AppendChartTitles(std::string& line, const std::vector<std::string>& titles) {
    for (const std::string& title : titles) {
        Append(line, "<<" + Flat(title) + ">>");
    }
}

// Joins the properties into a single piece in parentheses, with the built-in ones first and the
// user-defined ones as "name=text". An empty built-in property is skipped, but an empty
// user-defined one still shows its name.
void AppendProperties(std::string& line, const PropertiesContent& properties) {
    std::string texts;
    for (const std::string* text : {&properties.title, &properties.subject, &properties.author,
                                    &properties.keywords, &properties.description}) {
        if (!text->empty()) {
            texts.append(texts.empty() ? "" : ", ").append(Flat(*text));
        }
    }
    for (const auto& [name, text] : properties.userDefined) {
        texts.append(texts.empty() ? "" : ", ").append(name).append("=").append(Flat(text));
    }
    // Without this check a file that has no properties would end in "()".
    if (!texts.empty()) {
        Append(line, "(" + texts + ")");
    }
}

}  // namespace

// Writes each sheet as its name, cells, comments, shapes, chart titles and headers, then the
// workbook's properties at the end. Filter, protection, recorded changes and runs are read but not
// shown here.
std::string OneLine(const WorkbookContent& workbook) {
    std::string line;
    for (const SheetContent& sheet : workbook.sheets) {
        Append(line, "<" + sheet.name + ">");
        // The cells are copied to be sorted anew: as plain strings, "A10" would come before "A2".
        std::vector<std::pair<std::string, std::string>> cells(sheet.cells.begin(),
                                                               sheet.cells.end());
        std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
            return RowMajor(a.first) < RowMajor(b.first);
        });
        for (const auto& [cell, text] : cells) {
            Append(line, cell + " " + Flat(text));
        }
        for (const auto& [cell, text] : sheet.comments) {
            Append(line, cell + " /* " + Flat(text) + " */");
        }
        AppendShapes(line, sheet.shapes);
        AppendChartTitles(line, sheet.chartTitles);
        // Left and first pages mostly repeat the others.
        std::vector<std::string> headers;
        // Each distinct text is shown once per sheet, without the part it came from. The list
        // starts empty for each sheet, so two sheets with the same header both show it.
        for (const auto& [part, text] : sheet.headers) {
            if (std::find(headers.begin(), headers.end(), text) == headers.end()) {
                headers.push_back(text);
                Append(line, Flat(text));
            }
        }
    }
    AppendProperties(line, workbook.properties);
    return line;
}

// Follows the order on the page for the main text, header to footer, then adds frames, shapes,
// chart titles and properties. Unlike the workbook's line, the header and footer carry no mark
// that sets them apart from the body.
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
    AppendChartTitles(line, document.chartTitles);
    AppendProperties(line, document.properties);
    return line;
}

// Visits the portions of a text in order, with nextParagraph called between paragraphs: for three
// paragraphs it runs twice, even if one of them is empty. Portions of each type are passed on,
// fields included, so the callback must choose. Unlike Marked, it throws on a table in the text,
// so it suits texts made of paragraphs alone, such as cells and shapes.
void ForEachPortion(const Reference<css::uno::XInterface>& text,
                    const std::function<void(const Reference<css::text::XTextRange>&)>& portion,
                    const std::function<void()>& nextParagraph) {
    const Reference<css::container::XEnumeration> paragraphs =
        Reference<css::container::XEnumerationAccess>(text, UNO_QUERY_THROW)->createEnumeration();
    for (bool first = true; paragraphs->hasMoreElements(); first = false) {
        // The callback is optional; calling an empty std::function would throw.
        if (!first && nextParagraph) {
            nextParagraph();
        }
        const Reference<css::container::XEnumeration> portions =
            Reference<css::container::XEnumerationAccess>(paragraphs->nextElement(),
                                                          UNO_QUERY_THROW)
                ->createEnumeration();
        while (portions->hasMoreElements()) {
            portion(Reference<css::text::XTextRange>(portions->nextElement(), UNO_QUERY_THROW));
        }
    }
}

}  // namespace trovane::testing
