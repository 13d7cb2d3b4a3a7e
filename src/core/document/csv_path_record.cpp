#include "core/document/csv_path_record.h"

#include "core/document/archive.h"
#include "core/text/cp932.h"

namespace trovane {

void CsvPathRecord::SetText(std::string_view cp932) {
    // The text was a NUL-terminated buffer: a NUL ends it.
    cp932 = cp932.substr(0, cp932.find('\0'));
    m_text = std::string(cp932::TruncateAtCharBoundary(cp932, kMaxTextBytes));
}

void CsvPathRecord::Serialize(ArchiveWriter& archive) const {
    archive.WriteString(m_text);
}

void CsvPathRecord::Serialize(ArchiveReader& archive) {
    SetText(archive.ReadString());
}

}  // namespace trovane
