// The formulas of a sheet's cells rewritten together with the results that Excel cached for them.
// A cell whose formula changed loses its cached value (<v>): LibreOffice shows a cached value as
// it stands whatever the workbook asks, and computes a cell that has none. The cells that share a
// changed formula (t="shared", by its index) or make up a changed array formula (t="array", by
// its range) lose theirs too, since they are computed from it.
#pragma once

#include <string_view>

#include "core/error/error.h"
#include "office/package/xml_match.h"
#include "office/package/xml_rewrite.h"

namespace trovane {

Result<XmlSplice> RewriteCellFormulas(std::string_view sheet, const TextRewriter& rewrite);

}  // namespace trovane
