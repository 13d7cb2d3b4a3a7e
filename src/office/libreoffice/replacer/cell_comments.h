// The comments of a sheet's cells (notes in Excel), read once for the file and replaced in place,
// keeping their format, through the shape that shows each.
#pragma once

#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/text/XText.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "core/office/office_engine.h"

namespace trovane::libreoffice {

class CellComments {
  public:
    // Throws css::uno::Exception.
    explicit CellComments(const css::uno::Reference<css::sheet::XSpreadsheet>& sheet);

    // sheetName: the sheet's name as it is now, for the user.
    void Replace(std::u16string_view needle, std::u16string_view value,
                 const std::string& sheetName, ReplaceOutcome& outcome);

  private:
    struct Comment {
        sal_Int32 column;
        sal_Int32 row;
        css::uno::Reference<css::text::XText> text;
        std::u16string string;
    };

    std::vector<Comment> m_comments;
};

}  // namespace trovane::libreoffice
