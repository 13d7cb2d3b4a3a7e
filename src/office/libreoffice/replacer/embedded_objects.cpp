/*
 * Sorts the embedded objects of a document or draw page into charts, whose titles can be replaced,
 * and other objects, of which only a text copy is kept for searching. OfDocument and OnPage are
 * the two ways in, and both hand each object's model to Add, which makes the choice. Replace then
 * runs once for each pair: it passes the pair on to the charts and reports each other object whose
 * text holds the placeholder. Reading happens only in the factories, so Replace works on what they
 * collected.
 */
#include "office/libreoffice/replacer/embedded_objects.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/beans/XPropertySetInfo.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/document/XEmbeddedObjectSupplier.hpp>
#include <com/sun/star/drawing/XShapes.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/table/CellRangeAddress.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextEmbeddedObjectsSupplier.hpp>

#include <optional>
#include <utility>

#include "office/libreoffice/replacer/literal_text.h"
#include "office/libreoffice/uno_strings.h"
#include "texts.h"

namespace trovane::libreoffice {

namespace {

using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

// The text of every text cell, and of every formula's result, one a line.
std::u16string SpreadsheetText(const Reference<css::sheet::XSpreadsheetDocument>& document) {
    std::u16string text;
    const Reference<css::container::XIndexAccess> sheets(document->getSheets(), UNO_QUERY_THROW);
    for (sal_Int32 i = 0; i < sheets->getCount(); ++i) {
        const Reference<css::sheet::XSpreadsheet> sheet(sheets->getByIndex(i), UNO_QUERY_THROW);
        // A formula cell is asked for whatever its result is; the numeric results are sorted out
        // below.
        const Reference<css::sheet::XSheetCellRanges> ranges =
            Reference<css::sheet::XCellRangesQuery>(sheet, UNO_QUERY_THROW)
                ->queryContentCells(css::sheet::CellFlags::STRING | css::sheet::CellFlags::FORMULA);
        for (const css::table::CellRangeAddress& address : ranges->getRangeAddresses()) {
            const Reference<css::sheet::XCellRangeData> range(
                sheet->getCellRangeByPosition(address.StartColumn, address.StartRow,
                                              address.EndColumn, address.EndRow),
                UNO_QUERY_THROW);
            for (const Sequence<Any>& row : range->getDataArray()) {
                for (const Any& cell : row) {
                    rtl::OUString string;
                    // The data array gives a cell as a string or a number, and a number fails this
                    // extraction and is skipped.
                    if (cell >>= string) {
                        // The line break keeps neighbouring cells apart: "{na" and "me}" become
                        // two lines, so {name} is not found across them.
                        text.append(ToU16(string)).push_back(u'\n');
                    }
                }
            }
        }
    }
    return text;
}

// What can be read of an object that LibreOffice opened as one of its own documents, or nothing
// when it is of a kind whose text is not read (a drawing, a presentation).
std::optional<std::u16string> ObjectText(const Reference<css::uno::XInterface>& model) {
    if (const Reference<css::sheet::XSpreadsheetDocument> spreadsheet(model, UNO_QUERY);
        spreadsheet.is()) {
        return SpreadsheetText(spreadsheet);
    }
    if (const Reference<css::text::XTextDocument> text(model, UNO_QUERY); text.is()) {
        return ToU16(text->getText()->getString());
    }
    // A formula object has no text of its own to ask for, so the source of its formula is searched
    // instead.
    if (const Reference<css::lang::XServiceInfo> info(model, UNO_QUERY);
        info.is() && info->supportsService("com.sun.star.formula.FormulaProperties")) {
        rtl::OUString formula;
        Reference<css::beans::XPropertySet>(model, UNO_QUERY_THROW)->getPropertyValue("Formula") >>=
            formula;
        return ToU16(formula);
    }
    return std::nullopt;
}

}  // namespace

// The result is built in a local object, so an exception on the way leaves the caller with no
// half-read list. DocumentReplacer then has no objects for this pair and reads them again at the
// next.
EmbeddedObjects EmbeddedObjects::OfDocument(const Reference<css::lang::XComponent>& document) {
    EmbeddedObjects objects;
    const Reference<css::container::XNameAccess> embedded =
        Reference<css::text::XTextEmbeddedObjectsSupplier>(document, UNO_QUERY_THROW)
            ->getEmbeddedObjects();
    for (const rtl::OUString& name : embedded->getElementNames()) {
        const Reference<css::document::XEmbeddedObjectSupplier> object(embedded->getByName(name),
                                                                       UNO_QUERY_THROW);
        objects.Add(ToU16(name), object->getEmbeddedObject());
    }
    return objects;
}

EmbeddedObjects EmbeddedObjects::OnPage(const Reference<css::container::XIndexAccess>& page) {
    EmbeddedObjects objects;
    objects.AddPage(page);
    return objects;
}

// Walks the shapes depth first and adds to the same lists at every level, so a chart in a group
// within a group is found like one directly on the page.
void EmbeddedObjects::AddPage(const Reference<css::container::XIndexAccess>& page) {
    const sal_Int32 count = page->getCount();
    for (sal_Int32 i = 0; i < count; ++i) {
        const Reference<css::uno::XInterface> shape(page->getByIndex(i), UNO_QUERY);
        if (const Reference<css::drawing::XShapes> group(shape, UNO_QUERY); group.is()) {
            // XShapes derives from XIndexAccess, so the group can be walked like a page without
            // another query.
            AddPage(Reference<css::container::XIndexAccess>(group.get()));
            continue;
        }
        const Reference<css::lang::XServiceInfo> info(shape, UNO_QUERY);
        if (!info.is() || !info->supportsService("com.sun.star.drawing.OLE2Shape")) {
            continue;
        }
        // Stays empty when the property holds no model, and Add then drops the object.
        Reference<css::uno::XInterface> model;
        Reference<css::beans::XPropertySet>(shape, UNO_QUERY_THROW)->getPropertyValue("Model") >>=
            model;
        Add(ToU16(Reference<css::container::XNamed>(shape, UNO_QUERY_THROW)->getName()), model);
    }
}

// The chart test comes first, so a chart is never kept as plain text. An empty model fails that
// query and must not reach ObjectText; it ends in neither list.
void EmbeddedObjects::Add(std::u16string name, const Reference<css::uno::XInterface>& model) {
    if (const Reference<css::chart2::XChartDocument> chart(model, UNO_QUERY); chart.is()) {
        m_charts.emplace_back(chart, std::move(name));
    } else if (std::optional<std::u16string> text = model.is() ? ObjectText(model) : std::nullopt) {
        m_foreign.push_back({std::move(name), std::move(*text)});
    }
}

void EmbeddedObjects::Replace(std::u16string_view needle, std::u16string_view value,
                              ReplaceOutcome& outcome) {
    for (ChartTitles& chart : m_charts) {
        chart.Replace(needle, value, outcome);
    }
    // The text read at the start stays valid for every pair, because these objects are not edited
    // here. An object is reported once for a pair, however often it holds the placeholder, and
    // adds nothing to outcome.replaced.
    for (const Foreign& object : m_foreign) {
        if (!FindOccurrences(object.text, needle).empty()) {
            outcome.problems.push_back({NamedText(texts::kOfficeEmbeddedObject, object.name),
                                        texts::kOfficeInEmbeddedObject});
        }
    }
}

}  // namespace trovane::libreoffice
