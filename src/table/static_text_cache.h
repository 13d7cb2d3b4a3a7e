// Cell texts laid out for the screen, by their bytes and their column's width, so that repainting
// the visible cells neither converts, fits nor shapes a text again. Cleared with each font change.
#pragma once

#include <QByteArray>
#include <QCache>
#include <QStaticText>
#include <string_view>

#include "table/char_width_cache.h"

namespace trovane {

struct LaidOutCellText {
    QStaticText text;
    bool shortened = false;
};

class StaticTextCache {
  public:
    // Lays out in the font of `widths`.
    explicit StaticTextCache(CharWidthCache& widths) : m_widths(widths), m_texts(kCapacity) {}

    void Clear() { m_texts.clear(); }
    const LaidOutCellText& Text(std::string_view cp932, int columnWidth);

  private:
    // Several screens full of cells.
    static constexpr int kCapacity = 8000;

    CharWidthCache& m_widths;
    QCache<QByteArray, LaidOutCellText> m_texts;
};

}  // namespace trovane
