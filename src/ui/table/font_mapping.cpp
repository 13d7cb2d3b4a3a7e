/*
 * Converts between the stored font record and QFont in both directions, with the record as the
 * master copy. ToQFont makes the font to show; after the dialog, FontAfterDialog compares the
 * chosen font with the shown one and carries over only the differences. Values that ToQFont had to
 * alter for display, such as a clamped height or a replaced weight, thus survive in the record
 * when the user leaves them alone.
 */
#include "ui/table/font_mapping.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdlib>

#include "core/error/error.h"
#include "core/text/cp932_conversion.h"
#include "grid_texts.h"

namespace trovane {

namespace {

constexpr int kDefaultWeight = 400;  // FW_NORMAL; a weight of 0 means "don't care"

// A Qt weight runs from 1 to 1000: 0 and negative values become 400, and 1500 becomes 1000.
int QtWeightOf(std::int32_t lfWeight) {
    return lfWeight <= 0 ? kDefaultWeight : std::min<std::int32_t>(lfWeight, 1000);
}

// The dialog speaks in points; the record and the grid in pixels.
int PixelSizeOf(const QFont& font) {
    // The pixel size is -1 for a font set in points; 9 points at 96 dpi give 12 pixels.
    if (font.pixelSize() > 0) {
        return font.pixelSize();
    }
    qreal dpi = 96;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        dpi = screen->logicalDotsPerInchY();
    }
    return qRound(font.pointSizeF() * dpi / 72.0);
}

Result<std::string> FaceNameBytes(const QString& family) {
    const std::string utf8 = family.toStdString();
    Result<std::string> face = cp932::FromUtf8(utf8);
    if (!face) {
        return Error::Because(grid_texts::kFontNameNotCp932, utf8);
    }
    if (face.value().size() > TableFont::kMaxFaceNameBytes) {
        return Error::Because(grid_texts::kFontNameTooLong, utf8);
    }
    return face;
}

}  // namespace

int PixelSizeOf(const TableFont& font) {
    // The 64-bit absolute value also holds for the lowest 32-bit height, whose positive
    // counterpart does not fit in 32 bits.
    const std::int64_t height = std::llabs(font.GetLogFont().lfHeight);
    if (height == 0) {
        return std::abs(LogFont{}.lfHeight);
    }
    return static_cast<int>(std::min<std::int64_t>(height, kMaxPixelSize));
}

QFont ToQFont(const TableFont& font) {
    const LogFont& lf = font.GetLogFont();
    QFont qfont;
    // A damaged face name shows in the default family; the record keeps its bytes.
    const Result<std::string> face = cp932::ToUtf8(font.FaceName());
    const std::string family = face ? face.value() : std::string();
    if (!family.empty()) {
        qfont.setFamilies({QString::fromStdString(family)});
    }
    qfont.setPixelSize(PixelSizeOf(font));
    qfont.setWeight(static_cast<QFont::Weight>(QtWeightOf(lf.lfWeight)));
    qfont.setItalic(lf.lfItalic != 0);
    qfont.setUnderline(lf.lfUnderline != 0);
    qfont.setStrikeOut(lf.lfStrikeOut != 0);
    return qfont;
}

Result<TableFont> FontAfterDialog(const TableFont& original, const QFont& shown,
                                  const QFont& chosen) {
    TableFont result = original;
    LogFont lf = original.GetLogFont();
    const int size = PixelSizeOf(chosen);
    // With lfHeight -5000 and the size left alone, both fonts read 1000 pixels and -5000 stays; a
    // change from 12 to 16 turns -12 into -16.
    if (size != PixelSizeOf(shown) && size > 0) {
        lf.lfHeight = lf.lfHeight < 0 ? -size : size;
    }
    if (chosen.weight() != shown.weight()) {
        lf.lfWeight = chosen.weight();
    }
    if (chosen.italic() != shown.italic()) {
        lf.lfItalic = chosen.italic() ? 1 : 0;
    }
    if (chosen.underline() != shown.underline()) {
        lf.lfUnderline = chosen.underline() ? 1 : 0;
    }
    if (chosen.strikeOut() != shown.strikeOut()) {
        lf.lfStrikeOut = chosen.strikeOut() ? 1 : 0;
    }
    result.SetLogFont(lf);
    if (chosen.family() != shown.family()) {
        const Result<std::string> face = FaceNameBytes(chosen.family());
        // The error drops the whole result, so the other attributes are not applied without the
        // face name.
        if (!face) {
            return face.error();
        }
        result.SetFaceName(face.value());
    }
    return result;
}

}  // namespace trovane
