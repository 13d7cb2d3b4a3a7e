// Stand-ins for the faces that Japanese Excel and Word files name, as a fontconfig configuration of
// the engine's own: soffice reads it through FONTCONFIG_FILE, nothing else on the machine sees it.
//
// LibreOffice's Excel import lets a cell's font cover Japanese text only when the face that the
// font's name resolves to has Japanese glyphs. A name that is not installed (ＭＳ Ｐゴシック on
// Linux) falls to a Latin face, and every Japanese character written into such a cell is then
// stored as a run of its own in the default Asian face. Resolved to a Japanese face, each cell
// keeps its one font; resolved to one with the same metrics, rows and columns are measured as Excel
// and Word measure them.
#pragma once

#include <span>
#include <string>

namespace trovane::libreoffice {

struct FontStandIn {
    const char* face;  // as the files name it
    // The faces that take its place, separated by commas, the first installed one first:
    // metric-compatible ones where Debian has them (IPA), Noto CJK JP after them and for the rest.
    const char* standIns;
};

// The usual faces of Japanese Office files, by their Japanese and their ASCII names.
std::span<const FontStandIn> JapaneseFontStandIns();

// The configuration: the stand-ins, then the system's own (the file systemConfig names, or
// fontconfig's default configuration when it is empty), so that every other face resolves as it
// does for the user.
std::string JapaneseFontConfig(const std::string& systemConfig);

}  // namespace trovane::libreoffice
