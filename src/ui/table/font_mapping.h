// The grid's font record (a LOGFONT) as a Qt font, and back after the font dialog.
//
// Shown: the face name, |lfHeight| as the pixel size, the weight, italic, underline and
// strike-out. Everything else in the record (width, escapement, character set, precision, quality,
// pitch) has no Qt counterpart and is kept as it was, so that equality over the 60 bytes still
// means "the user changed nothing".
#pragma once

#include <QFont>

#include "core/error/error.h"
#include "core/table/table_font.h"

namespace trovane {

// The pixel size a record is shown in, which is also the grid's row height: |lfHeight|, with the
// record's default height for 0 and at most kMaxPixelSize.
inline constexpr int kMaxPixelSize = 1000;
int PixelSizeOf(const TableFont& font);

QFont ToQFont(const TableFont& font);

// The record after a font dialog that opened on `shown` (the dialog's view of ToQFont(original))
// and closed on `chosen`. Only the attributes that differ between the two are written; a new
// height keeps the sign of lfHeight. An error when a new face name is not CP932 or is longer than
// the record's 31 bytes.
Result<TableFont> FontAfterDialog(const TableFont& original, const QFont& shown,
                                  const QFont& chosen);

}  // namespace trovane
