// A workbook (.xls) loaded in LibreOffice Calc, replaced from inside soffice.
#pragma once

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "office/libreoffice/replacer/shape_replacement.h"
#include "office/office_engine.h"

namespace trovane::libreoffice {

class CExcelAutomation {
  public:
    explicit CExcelAutomation(const css::uno::Reference<css::lang::XComponent>& workbook)
        : m_workbook(workbook) {}

    // Every worksheet in tab order: its name, then its cells (text, and the string literals of
    // formulas; numbers are left alone), then each shape's name and text. Each cell is visited
    // once, so the search always ends, also for a value that holds its own placeholder. What
    // LibreOffice refuses is returned, and the rest is still replaced.
    std::vector<OfficeProblem> ReplaceText(std::u16string_view placeholder,
                                           std::u16string_view value);

    // What a sheet holds, read once for the file and kept up to date with every replacement, so
    // that each pair is searched in memory and only the texts that hold it are touched.
    struct Cell {
        sal_Int32 column;
        sal_Int32 row;
        std::u16string text;  // a text, or a formula
        bool formula = false;
        bool rich = false;  // a text in parts of their own format, or with fields
    };
    struct Sheet {
        css::uno::Reference<css::sheet::XSpreadsheet> sheet;
        std::u16string name;
        std::vector<Cell> cells;
        std::optional<ShapeTexts> shapes;
    };

  private:
    void Read(std::vector<OfficeProblem>& problems);
    void ReplaceInSheet(Sheet& sheet, std::u16string_view needle, std::u16string_view value,
                        std::vector<OfficeProblem>& problems);

    css::uno::Reference<css::lang::XComponent> m_workbook;
    std::optional<std::vector<Sheet>> m_sheets;
};

// The cell's name in A1 style: column 0, row 0 is "A1".
std::string CellName(sal_Int32 column, sal_Int32 row);

}  // namespace trovane::libreoffice
