// The grid's display font as a Windows-style LOGFONT: part of the table's state, so that an undo
// and the modified test take it in. Its stored form is the document's font record.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace trovane {

// The 60 bytes of a LOGFONT (ANSI form): five int32, eight bytes, a 32-byte face name. The face
// name holds CP932 bytes, ends in a NUL and is zero-filled after it.
struct LogFont {
    std::int32_t lfHeight = 12;
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 400;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 128;  // Shift-JIS
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    std::array<char, 32> lfFaceName{};

    friend bool operator==(const LogFont&, const LogFont&) = default;
};
static_assert(sizeof(LogFont) == 60, "LogFont must keep the 60-byte LOGFONT layout");

class TableFont {
  public:
    static constexpr std::size_t kMaxFaceNameBytes = 31;

    // The default font: height 12, weight 400, Shift-JIS, face "ＭＳ Ｐゴシック".
    TableFont();

    const LogFont& GetLogFont() const { return m_logFont; }
    void SetLogFont(const LogFont& logFont) { m_logFont = logFont; }

    std::string FaceName() const;
    // Takes at most 31 bytes, cut at a character boundary.
    void SetFaceName(std::string_view cp932);

    friend bool operator==(const TableFont&, const TableFont&) = default;

  private:
    LogFont m_logFont;
};

}  // namespace trovane
