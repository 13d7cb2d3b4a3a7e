// A workbook (.xls) open in LibreOffice Calc.
#pragma once

#include <com/sun/star/sheet/XSpreadsheet.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "office/libreoffice/engine_link.h"
#include "office/libreoffice/office_document.h"
#include "office/libreoffice/shape_replacement.h"
#include "office/office_engine.h"

namespace trovane::libreoffice {

class CExcelAutomation : public OfficeFile {
  public:
    // Loads the workbook. Throws OfficeError when it cannot be loaded or is not a workbook.
    CExcelAutomation(EngineLink& engine, const std::filesystem::path& path);

    // Every worksheet in tab order: its name, then its cells (text, and the string literals of
    // formulas; numbers are left alone), then each shape's name and text. Each cell is visited
    // once, so the search always ends, also for a value that holds its own placeholder.
    std::vector<OfficeProblem> ReplaceText(const std::string& placeholder,
                                           const std::string& value) override;

    void SaveAndClose() override { m_document.StoreAndClose(); }

    // What a sheet holds, read once for the file and kept up to date with every replacement, so
    // that each pair is searched in the program and only the texts that hold it cost calls.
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

    OfficeDocument m_document;
    std::optional<std::vector<Sheet>> m_sheets;
};

// The cell's name in A1 style: column 0, row 0 is "A1".
std::string CellName(sal_Int32 column, sal_Int32 row);

}  // namespace trovane::libreoffice
