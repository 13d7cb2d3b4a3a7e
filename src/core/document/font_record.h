// The font record of the document file: the grid's font as the 13 fields of a LOGFONT and its
// face name as a string.
#pragma once

#include "core/table/table_font.h"

namespace trovane {

class ArchiveReader;
class ArchiveWriter;

void WriteFontRecord(ArchiveWriter& archive, const TableFont& font);
// Reads the record into font; the face name is cut to what the font holds.
void ReadFontRecord(ArchiveReader& archive, TableFont& font);

}  // namespace trovane
