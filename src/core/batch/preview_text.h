// The preview in words, for the command line and the program's preview window: each warning as a
// sentence, and the whole preview as text (warnings first, then each row's targets).
#pragma once

#include <string>

#include "core/batch/batch_preview.h"

namespace trovane {

// One line (a varying placeholder's forms, or an unknown text's places, on lines of their own
// after it), with the rows it concerns.
std::string PreviewWarningText(const PreviewWarning& warning);

// "1、2、5行目", at most a few rows and then how many more.
std::string RowsText(const std::vector<int>& rows);

std::string FormatPreviewText(const BatchPreview& preview);

}  // namespace trovane
