#include "core/table/table_font.h"

#include <algorithm>
#include <cstring>

#include "core/text/cp932.h"
#include "core/text/cp932_conversion.h"
#include "texts.h"

namespace trovane {

TableFont::TableFont() {
    static const std::string defaultFace = cp932::FromUtf8(texts::kDefaultFontFace).value();
    SetFaceName(defaultFace);
}

std::string TableFont::FaceName() const {
    const char* begin = m_logFont.lfFaceName.data();
    return std::string(begin, ::strnlen(begin, m_logFont.lfFaceName.size()));
}

void TableFont::SetFaceName(std::string_view cp932) {
    // A NUL inside the name would end it early in any reader; the name stops there.
    cp932 = cp932.substr(0, cp932.find('\0'));
    std::string_view kept = cp932::TruncateAtCharBoundary(cp932, kMaxFaceNameBytes);
    m_logFont.lfFaceName.fill('\0');
    std::copy(kept.begin(), kept.end(), m_logFont.lfFaceName.begin());
}

}  // namespace trovane
