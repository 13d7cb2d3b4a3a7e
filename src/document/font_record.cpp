/*
 * Holds a font's fields and moves them through an archive: five 32-bit values, eight bytes, then
 * the face name as a string. Nothing in the stream marks the fields, so both Serialize methods
 * must list them in the same order.
 */
#include "document/font_record.h"

#include <algorithm>
#include <cstring>

#include "common/cp932.h"
#include "common/cp932_conversion.h"
#include "document/archive.h"
#include "texts.h"

namespace trovane {

CFont2::CFont2() {
    // Converted once, when the first font is constructed.
    static const std::string defaultFace = cp932::FromUtf8(texts::kDefaultFontFace);
    SetFaceName(defaultFace);
}

std::string CFont2::FaceName() const {
    const char* begin = m_logFont.lfFaceName.data();
    // The bound keeps the read inside the array even when no NUL ends the name.
    return std::string(begin, ::strnlen(begin, m_logFont.lfFaceName.size()));
}

void CFont2::SetFaceName(std::string_view cp932) {
    // A NUL inside the name would end it early in any reader; the name stops there.
    cp932 = cp932.substr(0, cp932.find('\0'));
    std::string_view kept = cp932::TruncateAtCharBoundary(cp932, kMaxFaceNameBytes);
    // Clears what a longer earlier name would leave behind the new one.
    m_logFont.lfFaceName.fill('\0');
    std::copy(kept.begin(), kept.end(), m_logFont.lfFaceName.begin());
}

void CFont2::Serialize(ArchiveWriter& archive) const {
    const LogFont& lf = m_logFont;
    for (std::int32_t value :
         {lf.lfHeight, lf.lfWidth, lf.lfEscapement, lf.lfOrientation, lf.lfWeight}) {
        archive.WriteInt32(value);
    }
    for (std::uint8_t value :
         {lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, lf.lfCharSet, lf.lfOutPrecision,
          lf.lfClipPrecision, lf.lfQuality, lf.lfPitchAndFamily}) {
        archive.WriteByte(value);
    }
    archive.WriteString(FaceName());
}

void CFont2::Serialize(ArchiveReader& archive) {
    LogFont& lf = m_logFont;
    for (std::int32_t* field :
         {&lf.lfHeight, &lf.lfWidth, &lf.lfEscapement, &lf.lfOrientation, &lf.lfWeight}) {
        *field = archive.ReadInt32();
    }
    for (std::uint8_t* field :
         {&lf.lfItalic, &lf.lfUnderline, &lf.lfStrikeOut, &lf.lfCharSet, &lf.lfOutPrecision,
          &lf.lfClipPrecision, &lf.lfQuality, &lf.lfPitchAndFamily}) {
        *field = archive.ReadByte();
    }
    // Goes through the setter so that an overlong name from the archive is cut to fit the array.
    SetFaceName(archive.ReadString());
}

}  // namespace trovane
