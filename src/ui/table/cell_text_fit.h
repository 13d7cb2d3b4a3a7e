// The text a grid cell shows in its column: the whole text when it leaves the 6-pixel margins
// free, else shortened by whole characters and followed by "...".
#pragma once

#include <QString>
#include <string_view>

#include "ui/table/char_width_cache.h"

namespace trovane {

inline constexpr int kCellMargin = 6;

struct CellTextFit {
    QString text;
    bool shortened = false;
};

// Whole text when its width is at most columnWidth - 12. Otherwise the full text followed by
// "...", stepping back one character at a time (a double-byte character as a whole) until the
// result is at most columnWidth - 5 wide or only the first character is left before the "...".
CellTextFit FitCellText(std::string_view cp932, int columnWidth, CharWidthCache& widths);

}  // namespace trovane
