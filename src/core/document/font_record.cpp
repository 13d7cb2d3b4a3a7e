/*
 * Writes and reads the font as five 32-bit numbers, eight single bytes and the face name. The
 * order of the fields is the file format, so the lists in both functions must stay the same.
 */
#include "core/document/font_record.h"

#include "core/document/archive.h"

namespace trovane {

void WriteFontRecord(ArchiveWriter& archive, const TableFont& font) {
    const LogFont& lf = font.GetLogFont();
    for (std::int32_t value :
         {lf.lfHeight, lf.lfWidth, lf.lfEscapement, lf.lfOrientation, lf.lfWeight}) {
        archive.WriteInt32(value);
    }
    for (std::uint8_t value :
         {lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, lf.lfCharSet, lf.lfOutPrecision,
          lf.lfClipPrecision, lf.lfQuality, lf.lfPitchAndFamily}) {
        archive.WriteByte(value);
    }
    archive.WriteString(font.FaceName());
}

void ReadFontRecord(ArchiveReader& archive, TableFont& font) {
    // Filled as a copy and set only when complete: a record that ends within these 28 bytes throws
    // and leaves font as it was.
    LogFont lf = font.GetLogFont();
    for (std::int32_t* field :
         {&lf.lfHeight, &lf.lfWidth, &lf.lfEscapement, &lf.lfOrientation, &lf.lfWeight}) {
        *field = archive.ReadInt32();
    }
    for (std::uint8_t* field :
         {&lf.lfItalic, &lf.lfUnderline, &lf.lfStrikeOut, &lf.lfCharSet, &lf.lfOutPrecision,
          &lf.lfClipPrecision, &lf.lfQuality, &lf.lfPitchAndFamily}) {
        *field = archive.ReadByte();
    }
    font.SetLogFont(lf);
    font.SetFaceName(archive.ReadString());
}

}  // namespace trovane
