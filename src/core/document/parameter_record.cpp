#include "core/document/parameter_record.h"

#include "core/document/archive.h"
#include "core/text/cp932.h"

namespace trovane {

void CGPara::SetText(std::string_view cp932) {
    // The text was a NUL-terminated buffer: a NUL ends it.
    cp932 = cp932.substr(0, cp932.find('\0'));
    m_szText = std::string(cp932::TruncateAtCharBoundary(cp932, kMaxTextBytes));
}

void CGPara::Serialize(ArchiveWriter& archive) const {
    archive.WriteString(m_szText);
}

void CGPara::Serialize(ArchiveReader& archive) {
    SetText(archive.ReadString());
}

}  // namespace trovane
