// A workbook (.xls) open in LibreOffice Calc.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "office/libreoffice/engine_link.h"
#include "office/libreoffice/office_document.h"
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

  private:
    OfficeDocument m_document;
};

// The cell's name in A1 style: column 0, row 0 is "A1".
std::string CellName(sal_Int32 column, sal_Int32 row);

}  // namespace trovane::libreoffice
