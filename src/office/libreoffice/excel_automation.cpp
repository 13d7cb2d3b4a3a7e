/*
 * Replaces one placeholder throughout a workbook, sheet by sheet. ReplaceText converts placeholder
 * and value from CP932 to UTF-16 once, then handles each sheet in a fixed order: its name, its
 * cells, its shapes. Cells are found first and changed afterwards, so the search is finished
 * before the first write. The UNO calls run in small groups inside engine.Step with a shared
 * problem list, and results start out null, empty or zero, so that the code after a step can tell
 * whether it delivered anything.
 */
#include "office/libreoffice/excel_automation.h"

#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/XCellRangeFormula.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/table/CellContentType.hpp>
#include <com/sun/star/table/CellRangeAddress.hpp>
#include <com/sun/star/text/XText.hpp>

#include <utility>

#include "common/cp932_conversion.h"
#include "office/libreoffice/literal_text.h"
#include "office/libreoffice/shape_replacement.h"
#include "office/libreoffice/text_in_place.h"
#include "office/libreoffice/uno_strings.h"
#include "texts.h"

namespace trovane::libreoffice {

namespace {

using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY_THROW;

// Excel refuses a longer sheet name; LibreOffice would store one that Excel cannot open.
constexpr std::size_t kLongestSheetName = 31;

// Gives a label such as 「Sales」 with the kind of thing in front, used to say where a problem
// occurred.
std::string Quoted(const char* what, const std::string& name) {
    return std::string(what).append("「").append(name).append("」");
}

// Renames the sheet only when its name holds the placeholder. A result that is too long or not
// accepted is reported and the sheet keeps its old name.
void ReplaceInSheetName(EngineLink& engine, const Reference<css::sheet::XSpreadsheet>& sheet,
                        std::u16string_view needle, std::u16string_view value,
                        std::vector<OfficeProblem>& problems) {
    const Reference<css::container::XNamed> named(sheet, UNO_QUERY_THROW);
    const rtl::OUString name = named->getName();
    std::u16string replaced = ToU16(name);
    if (ReplaceOccurrences(replaced, needle, value) == 0) {
        return;
    }
    // The label carries the name from before the replacement, the one the user knows from the
    // file.
    const std::string text = Quoted(texts::kOfficeSheetName, ToUtf8(name));
    const rtl::OUString wanted = ToOUString(replaced);
    // The size counts UTF-16 units, so a character outside the basic plane counts as two. A
    // 28-unit name in which a 4-unit placeholder becomes an 8-unit value reaches 32 and is
    // reported without calling setName.
    if (replaced.size() > kLongestSheetName) {
        problems.push_back(
            {text, std::string(texts::kOfficeSheetNameTooLong).append(ToUtf8(wanted))});
        return;
    }
    engine.Step(problems, text, [&] {
        named->setName(wanted);
        // A name LibreOffice does not accept (a bracket, a colon, one in use) is ignored without a
        // word, so only reading it back tells.
        if (named->getName() != wanted) {
            problems.push_back(
                {text, std::string(texts::kOfficeNameRefused).append(ToUtf8(wanted))});
        }
    });
}

// The cells whose text or formula holds the placeholder: one search over the sheet's text and
// formula cells, and one read of each block of them.
std::vector<std::pair<sal_Int32, sal_Int32>> CandidateCells(
    const Reference<css::sheet::XSpreadsheet>& sheet, std::u16string_view needle) {
    // Positions are counted from the sheet's first cell, both from 0, as getCellByPosition expects
    // them.
    std::vector<std::pair<sal_Int32, sal_Int32>> cells;
    const Reference<css::sheet::XSheetCellRanges> ranges =
        Reference<css::sheet::XCellRangesQuery>(sheet, UNO_QUERY_THROW)
            ->queryContentCells(css::sheet::CellFlags::STRING | css::sheet::CellFlags::FORMULA);
    for (const css::table::CellRangeAddress& address : ranges->getRangeAddresses()) {
        // The outer sequence holds the block's rows and the inner ones its columns, both counted
        // from the block's own corner.
        const Sequence<Sequence<rtl::OUString>> formulas =
            Reference<css::sheet::XCellRangeFormula>(
                sheet->getCellRangeByPosition(address.StartColumn, address.StartRow,
                                              address.EndColumn, address.EndRow),
                UNO_QUERY_THROW)
                ->getFormulaArray();
        for (sal_Int32 row = 0; row < formulas.getLength(); ++row) {
            for (sal_Int32 column = 0; column < formulas[row].getLength(); ++column) {
                // This is a coarse test over the whole formula, so a placeholder outside a string
                // literal also makes the cell a candidate. ReplaceInCell then finds nothing to
                // replace and leaves it as it is.
                if (!FindOccurrences(ToU16(formulas[row][column]), needle).empty()) {
                    // The block's start turns the local index into a sheet position: in a block
                    // starting at column 2, row 4, local row 1 and column 0 give (2, 5), which
                    // CellName writes as C6.
                    cells.emplace_back(address.StartColumn + column, address.StartRow + row);
                }
            }
        }
    }
    return cells;
}

// The cell type decides the way of writing. A formula is read, changed and set again as a whole,
// while a text is edited through its XText.
void ReplaceInCell(const Reference<css::table::XCell>& cell, std::u16string_view needle,
                   std::u16string_view value) {
    switch (cell->getType()) {
        // A formula cell has this type even when its result is a text, so the formula is kept and
        // not overwritten by its result.
        case css::table::CellContentType_FORMULA: {
            std::u16string formula = ToU16(cell->getFormula());
            // Without a replaced literal the formula is not set again.
            if (ReplaceInFormulaLiterals(formula, needle, value) > 0) {
                cell->setFormula(ToOUString(formula));
            }
            break;
        }
        case css::table::CellContentType_TEXT:
            ReplaceInText(Reference<css::text::XText>(cell, UNO_QUERY_THROW), needle, value);
            break;
        default:
            break;  // a number is no text to replace in
    }
}

}  // namespace

// Column letters count in base 26 without a zero digit, so 1 to 26 stand for A to Z and each step
// takes off one before dividing.
std::string CellName(sal_Int32 column, sal_Int32 row) {
    std::string letters;
    // Column 25 starts at 26 and gives Z, then 25 / 26 ends the loop. Column 27 starts at 28 and
    // gives B, then 27 / 26 = 1 gives A in front of it: AB.
    for (sal_Int32 c = column + 1; c > 0; c = (c - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    }
    return letters.append(std::to_string(row + 1));
}

CExcelAutomation::CExcelAutomation(EngineLink& engine, const std::filesystem::path& path)
    : m_document(engine, OfficeFileKind::kWorkbook, path) {}

std::vector<OfficeProblem> CExcelAutomation::ReplaceText(const std::string& placeholder,
                                                         const std::string& value) {
    const std::u16string needle = cp932::ToUtf16(placeholder);
    const std::u16string text = cp932::ToUtf16(value);
    EngineLink& engine = m_document.Engine();
    std::vector<OfficeProblem> problems;

    Reference<css::container::XIndexAccess> sheets;
    // Stays 0 when the step below fails before its last line, so the loop is skipped and only the
    // problems are returned.
    sal_Int32 count = 0;
    engine.Step(problems, texts::kOfficeWorkbook, [&] {
        sheets.set(
            Reference<css::sheet::XSpreadsheetDocument>(m_document.Component(), UNO_QUERY_THROW)
                ->getSheets(),
            UNO_QUERY_THROW);
        count = sheets->getCount();
    });
    for (sal_Int32 i = 0; i < count; ++i) {
        Reference<css::sheet::XSpreadsheet> sheet;
        std::string sheetName;
        engine.Step(problems, texts::kOfficeWorkbook,
                    [&] { sheet.set(sheets->getByIndex(i), UNO_QUERY_THROW); });
        // A sheet that could not be fetched is passed over, and the remaining ones are still
        // handled.
        if (!sheet.is()) {
            continue;
        }
        engine.Step(problems, texts::kOfficeWorkbook,
                    [&] { ReplaceInSheetName(engine, sheet, needle, text, problems); });
        // Read after the renaming, so that the labels of later problems show the name the sheet
        // has now. If this fails the name stays empty, and the cells are handled all the same.
        engine.Step(problems, texts::kOfficeWorkbook, [&] {
            sheetName =
                ToUtf8(Reference<css::container::XNamed>(sheet, UNO_QUERY_THROW)->getName());
        });

        // Stays empty when the search fails, in which case the shapes are still tried.
        std::vector<std::pair<sal_Int32, sal_Int32>> cells;
        engine.Step(problems, Quoted(texts::kOfficeSheet, sheetName),
                    [&] { cells = CandidateCells(sheet, needle); });
        for (const auto& [column, row] : cells) {
            const std::string where = std::string(texts::kOfficeCell)
                                          .append(sheetName)
                                          .append("!")
                                          .append(CellName(column, row));
            // Each cell has a step of its own, so a problem is tied to one address such as
            // Sheet1!B3.
            engine.Step(problems, where, [&] {
                ReplaceInCell(sheet->getCellByPosition(column, row), needle, text);
            });
        }

        Reference<css::container::XIndexAccess> shapes;
        engine.Step(problems, Quoted(texts::kOfficeSheet, sheetName),
                    [&] { shapes = DrawPageOf(sheet); });
        // Null when the draw page could not be had, which leaves the sheet's shapes alone.
        if (shapes.is()) {
            ReplaceInShapes(engine, shapes, needle, text, problems);
        }
    }
    return problems;
}

}  // namespace trovane::libreoffice
