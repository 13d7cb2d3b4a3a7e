/*
 * Gives a cell's text fitted to its column and laid out, reusing the entry made earlier for the
 * same bytes and width. The returned reference points into the cache, so use it before the next
 * call, which may evict the entry.
 */
#include "table/static_text_cache.h"

#include <QTransform>

#include "table/cell_text_fit.h"
#include "table/display_text.h"

namespace trovane {

const LaidOutCellText& StaticTextCache::Text(std::string_view cp932, int columnWidth) {
    const std::string_view shown = ShownBytes(cp932);
    QByteArray key(shown.data(), static_cast<qsizetype>(shown.size()));
    // The width's raw bytes have a fixed length, so text and width cannot run together in the key.
    key.append(reinterpret_cast<const char*>(&columnWidth), sizeof columnWidth);
    if (LaidOutCellText* cached = m_texts.object(key)) {
        return *cached;
    }
    const CellTextFit fit = FitCellText(shown, columnWidth, m_widths);
    auto* laidOut = new LaidOutCellText{QStaticText(fit.text), fit.shortened};
    laidOut->text.setTextFormat(Qt::PlainText);
    laidOut->text.prepare(QTransform(), m_widths.Font());
    m_texts.insert(key, laidOut);
    return *laidOut;
}

}  // namespace trovane
