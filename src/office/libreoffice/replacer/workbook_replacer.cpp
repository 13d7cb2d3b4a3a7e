/*
 * Replaces one placeholder throughout a spreadsheet document, working from a copy of its names,
 * texts and formulas that is read once and kept for later pairs. A pair is searched for in that
 * copy, and only a cell that matches is fetched from LibreOffice; whatever is written goes back
 * into the copy too, because the next pair is searched for there. Sheets come first, each with its
 * name, then its cells, comments, shapes and objects, then the page headers and the document
 * properties. Refusals and the number of replacements gather in one outcome.
 */
#include "office/libreoffice/replacer/workbook_replacer.h"

#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XCellRangeFormula.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/table/CellRangeAddress.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextRange.hpp>

#include <algorithm>
#include <tuple>

#include "office/libreoffice/replacer/bulk_edit.h"
#include "office/libreoffice/replacer/literal_text.h"
#include "office/libreoffice/replacer/refusal.h"
#include "office/libreoffice/replacer/text_in_place.h"
#include "office/libreoffice/uno_strings.h"
#include "texts.h"

namespace trovane::libreoffice {

namespace {

using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY_THROW;
using Cell = WorkbookReplacer::Cell;

// Excel refuses a longer sheet name; LibreOffice would store one that Excel cannot open.
constexpr std::size_t kLongestSheetName = 31;

// The cells of one kind: one search for them, one read of each block of them, and the text or
// formula of each that holds any.
void QueryCells(const Reference<css::sheet::XSpreadsheet>& sheet, sal_Int32 flags, bool formulas,
                std::vector<Cell>& cells) {
    const Reference<css::sheet::XSheetCellRanges> ranges =
        Reference<css::sheet::XCellRangesQuery>(sheet, UNO_QUERY_THROW)->queryContentCells(flags);
    for (const css::table::CellRangeAddress& address : ranges->getRangeAddresses()) {
        const Reference<css::table::XCellRange> range = sheet->getCellRangeByPosition(
            address.StartColumn, address.StartRow, address.EndColumn, address.EndRow);
        // A text is read as it is, never as the formula input that would put a quote before a
        // text of digits.
        const Sequence<Sequence<css::uno::Any>> data =
            formulas
                ? Sequence<Sequence<css::uno::Any>>()
                : Reference<css::sheet::XCellRangeData>(range, UNO_QUERY_THROW)->getDataArray();
        const Sequence<Sequence<rtl::OUString>> formula =
            formulas ? Reference<css::sheet::XCellRangeFormula>(range, UNO_QUERY_THROW)
                           ->getFormulaArray()
                     : Sequence<Sequence<rtl::OUString>>();
        // Only the array of the wanted kind is filled and the other is empty, so the row and
        // column counts have to come from the filled one.
        const sal_Int32 rows = formulas ? formula.getLength() : data.getLength();
        for (sal_Int32 row = 0; row < rows; ++row) {
            const sal_Int32 columns = formulas ? formula[row].getLength() : data[row].getLength();
            for (sal_Int32 column = 0; column < columns; ++column) {
                rtl::OUString text;
                if (formulas) {
                    text = formula[row][column];
                } else {
                    // An entry that holds no string leaves text empty, and the test below then
                    // drops it.
                    data[row][column] >>= text;
                }
                if (!text.isEmpty()) {
                    // The arrays count from the block's first cell, the stored position from the
                    // sheet's. In a block that starts at column 2, row 5, the entry [1][0] is
                    // column 2, row 6, which CellName writes as C7.
                    cells.push_back({address.StartColumn + column, address.StartRow + row,
                                     ToU16(text), formulas, false});
                }
            }
        }
    }
}

// Every text and formula cell of the sheet, in the order of rows, the rich texts marked.
std::vector<Cell> ReadCells(const Reference<css::sheet::XSpreadsheet>& sheet) {
    std::vector<Cell> cells;
    QueryCells(sheet, css::sheet::CellFlags::STRING, false, cells);
    QueryCells(sheet, css::sheet::CellFlags::FORMULA, true, cells);
    const Reference<css::sheet::XSheetCellRanges> rich =
        Reference<css::sheet::XCellRangesQuery>(sheet, UNO_QUERY_THROW)
            ->queryContentCells(css::sheet::CellFlags::FORMATTED);
    for (const css::table::CellRangeAddress& address : rich->getRangeAddresses()) {
        for (Cell& cell : cells) {
            // Formulas are never marked: they are rewritten whole as a formula, so formatting
            // inside the text does not matter for them. A cell marked by one block stays marked
            // whatever the later blocks say.
            cell.rich = cell.rich || (!cell.formula && cell.column >= address.StartColumn &&
                                      cell.column <= address.EndColumn &&
                                      cell.row >= address.StartRow && cell.row <= address.EndRow);
        }
    }
    // The two searches put all texts before all formulas. Sorting by row, then column, mixes them,
    // so B1 comes before A2 and refusals are reported in that order.
    std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
        return std::tie(a.row, a.column) < std::tie(b.row, b.column);
    });
    return cells;
}

}  // namespace

std::string CellName(sal_Int32 column, sal_Int32 row) {
    std::string letters;
    // Letters come out last one first, in a count to 26 that has no zero, hence the c - 1. Column
    // 27 starts as c = 28: 27 % 26 = 1 gives B, then c = 27 / 26 = 1 gives A, so the name is AB.
    // Column 25 gives Z and stops, as 25 / 26 is 0.
    for (sal_Int32 c = column + 1; c > 0; c = (c - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    }
    return letters.append(std::to_string(row + 1));
}

void WorkbookReplacer::Read(std::vector<OfficeProblem>& problems) {
    if (!m_sheets) {
        ReadSheets(problems);
    }
    if (!m_headers) {
        Step(problems, texts::kOfficePageHeaders, [&] { m_headers.emplace(m_workbook); });
    }
    if (!m_properties) {
        Step(problems, texts::kOfficeDocumentProperties, [&] { m_properties.emplace(m_workbook); });
    }
    if (!m_recording) {
        Step(problems, texts::kOfficeChangeRecording,
             [&] { m_recording.emplace(m_workbook, true, m_context); });
    }
}

void WorkbookReplacer::ReadSheets(std::vector<OfficeProblem>& problems) {
    // Filled apart from m_sheets and moved there only at the end: when LibreOffice refuses
    // halfway, m_sheets stays unset, no half-read workbook is searched, and the next pair reads
    // all sheets again.
    std::vector<Sheet> sheets;
    Step(problems, texts::kOfficeWorkbook, [&] {
        const Reference<css::container::XIndexAccess> index(
            Reference<css::sheet::XSpreadsheetDocument>(m_workbook, UNO_QUERY_THROW)->getSheets(),
            UNO_QUERY_THROW);
        const sal_Int32 count = index->getCount();
        for (sal_Int32 i = 0; i < count; ++i) {
            Sheet sheet;
            index->getByIndex(i) >>= sheet.sheet;
            if (!sheet.sheet.is()) {
                continue;
            }
            sheet.name =
                ToU16(Reference<css::container::XNamed>(sheet.sheet, UNO_QUERY_THROW)->getName());
            sheet.cells = ReadCells(sheet.sheet);
            sheet.comments.emplace(sheet.sheet);
            const Reference<css::container::XIndexAccess> page = DrawPageOf(sheet.sheet);
            // false: the page of a sheet is read without the special case for Writer's text
            // frames, so the text of every shape on it is replaced here.
            sheet.shapes.emplace(page, false);
            sheet.objects.emplace(EmbeddedObjects::OnPage(page));
            sheets.push_back(std::move(sheet));
        }
        m_sheets = std::move(sheets);
    });
}

ReplaceOutcome WorkbookReplacer::ReplaceText(std::u16string_view needle, std::u16string_view text) {
    ReplaceOutcome outcome;
    std::vector<OfficeProblem>& problems = outcome.problems;
    Read(problems);
    // Declared before the first change and alive until the return, so it covers the sheets, the
    // headers and the properties alike.
    const BulkEdit bulk(m_workbook);
    if (m_recording) {
        m_recording->Pause(problems);
    }
    if (m_sheets) {
        bool renaming = false;
        // The protection is touched only for a pair that changes some sheet's name; for the others
        // it stays on while the cells are replaced.
        for (const Sheet& sheet : *m_sheets) {
            renaming = renaming || !FindOccurrences(sheet.name, needle).empty();
        }
        bool renamable = true;
        if (renaming) {
            Step(problems, std::string(texts::kOfficeWorkbook).append(texts::kOfficeProtection),
                 [&] { renamable = m_structure.Lift(); });
        }
        for (Sheet& sheet : *m_sheets) {
            ReplaceInSheet(sheet, needle, text, renamable, outcome);
        }
        // After the last sheet, since any of them may be renamed. It does nothing when Lift was
        // not called or had nothing to lift.
        m_structure.Restore(problems);
    }
    if (m_headers) {
        m_headers->Replace(needle, text, outcome);
    }
    if (m_properties) {
        m_properties->Replace(needle, text, outcome);
    }
    if (m_recording) {
        m_recording->Resume(problems);
    }
    return outcome;
}

void WorkbookReplacer::ReplaceInSheet(Sheet& sheet, std::u16string_view needle,
                                      std::u16string_view value, bool renamable,
                                      ReplaceOutcome& outcome) {
    std::vector<OfficeProblem>& problems = outcome.problems;
    // Worked on as a copy: sheet.name changes only once LibreOffice has taken the new name, so
    // later pairs search the name the sheet really has.
    std::u16string name = sheet.name;
    if (const int count = ReplaceOccurrences(name, needle, value); count > 0) {
        const std::string where = NamedText(texts::kOfficeSheetName, sheet.name);
        if (!renamable) {
            problems.push_back({where, texts::kOfficeStructurePassword});
        } else if (name.size() > kLongestSheetName) {
            // Measured after all occurrences are replaced, in UTF-16 units: 31 still passes. A
            // name of 28 units whose 4-unit placeholder becomes 8 units would have 32, so it is
            // reported and the sheet keeps its name.
            problems.push_back(
                {where,
                 std::string(texts::kOfficeSheetNameTooLong).append(ToUtf8(ToOUString(name)))});
        } else {
            Step(problems, where, [&] {
                const Reference<css::container::XNamed> named(sheet.sheet, UNO_QUERY_THROW);
                named->setName(ToOUString(name));
                // A name LibreOffice does not accept (a bracket, a colon, one in use) is ignored
                // without a word, so only reading it back tells.
                if (ToU16(named->getName()) == name) {
                    sheet.name = name;
                    outcome.replaced += count;
                } else {
                    problems.push_back(
                        {where,
                         std::string(texts::kOfficeNameRefused).append(ToUtf8(ToOUString(name)))});
                }
            });
        }
    }

    // Taken after the renaming, so the problems below name the sheet as it is called now, which is
    // the old name if the new one was refused.
    const std::string sheetName = ToUtf8(ToOUString(sheet.name));
    for (Cell& cell : sheet.cells) {
        // Searching the stored text spares a call to LibreOffice for each cell without the
        // placeholder. For a formula it is only a first test, as the text may date from before a
        // sheet was renamed.
        if (FindOccurrences(cell.text, needle).empty()) {
            continue;
        }
        const std::string where = std::string(texts::kOfficeCell)
                                      .append(sheetName)
                                      .append("!")
                                      .append(CellName(cell.column, cell.row));
        Step(problems, where, [&] {
            const Reference<css::table::XCell> object =
                sheet.sheet->getCellByPosition(cell.column, cell.row);
            if (cell.formula) {
                // Read again: renaming a sheet changes the formulas that refer to it.
                std::u16string formula = ToU16(object->getFormula());
                // The placeholder may stand only outside the literals, in a reference for example.
                // The count is then 0 and the formula is not written, but the text just read is
                // still stored for the next pair.
                if (const int count = ReplaceInFormulaLiterals(formula, needle, value); count > 0) {
                    object->setFormula(ToOUString(formula));
                    outcome.replaced += count;
                }
                cell.text = std::move(formula);
            } else if (cell.rich) {
                cell.text = ReplaceInText(Reference<css::text::XText>(object, UNO_QUERY_THROW),
                                          cell.text, needle, value, outcome.replaced);
            } else {
                // One format for the whole text, which belongs to the cell: the text can simply be
                // set, and it stays a text whatever it looks like.
                std::u16string text = cell.text;
                const int count = ReplaceOccurrences(text, needle, value);
                Reference<css::text::XTextRange>(object, UNO_QUERY_THROW)
                    ->setString(ToOUString(text));
                cell.text = std::move(text);
                // Reached only when setString succeeded, so a refused cell adds nothing to the
                // count and its stored text stays as it was.
                outcome.replaced += count;
            }
        });
    }

    if (sheet.comments) {
        sheet.comments->Replace(needle, value, sheetName, outcome);
    }
    if (sheet.shapes) {
        sheet.shapes->Replace(needle, value, outcome);
    }
    if (sheet.objects) {
        sheet.objects->Replace(needle, value, outcome);
    }
}

}  // namespace trovane::libreoffice
