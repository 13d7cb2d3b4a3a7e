/*
 * Builds a new document's rows by converting the UTF-8 texts of texts::kDefaultTable to CP932 cell
 * by cell.
 */
#include "core/document/default_table.h"

#include "core/text/cp932_conversion.h"
#include "texts.h"

namespace trovane {

std::vector<GridRow> DefaultTable() {
    std::vector<GridRow> rows;
    for (const auto& texts : texts::kDefaultTable) {
        GridRow row;
        for (const char* text : texts) {
            // The program's own texts, all CP932.
            row.push_back(cp932::FromUtf8(text).value());
        }
        rows.push_back(std::move(row));
    }
    // As wide as the first row; front() needs at least one row above.
    rows.emplace_back(rows.front().size());
    return rows;
}

}  // namespace trovane
