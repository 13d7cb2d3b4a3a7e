/*
 * Walks the shown bytes once, building the text and a parallel list of advances, then cuts from
 * the end using that list, so no character is measured twice.
 */
#include "ui/table/cell_text_fit.h"

#include <vector>

#include "ui/table/display_text.h"

namespace trovane {

CellTextFit FitCellText(std::string_view cp932, int columnWidth, CharWidthCache& widths) {
    const std::string_view shown = ShownBytes(cp932);
    QString text;
    std::vector<qreal> advances;
    qreal total = 0;
    std::size_t length = 0;
    for (std::size_t pos = 0; pos < shown.size(); pos += length) {
        const unsigned code = CharCode(shown, pos, &length);
        text.append(DisplayChar(code));
        advances.push_back(widths.CharWidth(code));
        total += advances.back();
    }
    if (total <= columnWidth - 2 * kCellMargin) {
        return {text, false};
    }
    const qreal ellipsis = widths.EllipsisWidth();
    qsizetype kept = text.size();
    qreal keptWidth = total;
    // Text and advances share their indexes, so advances[kept] is the character just dropped. Ten
    // characters of 6 with an ellipsis of 9 in a column of 60 keep 7: 42 + 9 <= 55.
    while (kept > 1 && keptWidth + ellipsis > columnWidth - 5) {
        --kept;
        keptWidth -= advances[kept];
    }
    return {text.left(kept) + QStringLiteral("..."), true};
}

}  // namespace trovane
