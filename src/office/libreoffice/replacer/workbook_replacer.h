// A workbook (.xls) loaded in LibreOffice Calc, replaced from inside soffice.
#pragma once

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/office/office_engine.h"
#include "office/libreoffice/replacer/cell_comments.h"
#include "office/libreoffice/replacer/change_recording.h"
#include "office/libreoffice/replacer/document_properties.h"
#include "office/libreoffice/replacer/embedded_objects.h"
#include "office/libreoffice/replacer/page_headers.h"
#include "office/libreoffice/replacer/shape_replacement.h"
#include "office/libreoffice/replacer/structure_protection.h"

namespace trovane::libreoffice {

class WorkbookReplacer {
  public:
    // context: soffice's.
    WorkbookReplacer(const css::uno::Reference<css::lang::XComponent>& workbook,
                     const css::uno::Reference<css::uno::XComponentContext>& context)
        : m_workbook(workbook), m_context(context), m_structure(workbook) {}

    // Every worksheet in tab order: its name, then its cells (text, and the string literals of
    // formulas; numbers are left alone) and their comments, then each shape's name and text and
    // each chart's titles; then the headers and footers of the page styles, and the workbook's
    // properties. Each cell is visited once, so the search always ends, also for a value that
    // holds its own placeholder. Change recording is off meanwhile (see ChangeRecording), and a
    // structure protection without a password is lifted for the renames (see
    // StructureProtection). Gives the occurrences replaced (a renamed sheet counts once for each
    // occurrence in its name, not for the formulas that follow it), and what LibreOffice refused
    // and a placeholder in an object of another program; the rest is still replaced.
    ReplaceOutcome ReplaceText(std::u16string_view placeholder, std::u16string_view value);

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
        std::optional<CellComments> comments;
        std::optional<ShapeTexts> shapes;
        std::optional<EmbeddedObjects> objects;
    };

  private:
    // What is not read yet, or could not be read the last time: each part is read once for the
    // file, and one that LibreOffice refuses is a problem for each pair.
    void Read(std::vector<OfficeProblem>& problems);
    void ReadSheets(std::vector<OfficeProblem>& problems);
    // renamable: false when the workbook's structure is guarded by a password.
    void ReplaceInSheet(Sheet& sheet, std::u16string_view needle, std::u16string_view value,
                        bool renamable, ReplaceOutcome& outcome);

    css::uno::Reference<css::lang::XComponent> m_workbook;
    css::uno::Reference<css::uno::XComponentContext> m_context;
    std::optional<std::vector<Sheet>> m_sheets;
    std::optional<PageHeaders> m_headers;
    std::optional<DocumentProperties> m_properties;
    std::optional<ChangeRecording> m_recording;
    StructureProtection m_structure;
};

// The cell's name in A1 style: column 0, row 0 is "A1".
std::string CellName(sal_Int32 column, sal_Int32 row);

}  // namespace trovane::libreoffice
