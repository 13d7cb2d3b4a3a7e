// The grid's column header: the titles as the item model gives them, and every placeholder column
// (the odd ones) set apart, so that the user sees at a glance which columns hold the texts that
// are looked for: its section in a tint of the header's colour, and a small mark in its top right
// corner that is there whatever the style makes of the tint.
#pragma once

#include <QColor>
#include <QHeaderView>

namespace trovane {

// The colour of the placeholder columns' mark, and what their sections' tint is mixed from.
inline const QColor kPlaceholderMarkColor{230, 140, 0};

class GridHeaderView : public QHeaderView {
    Q_OBJECT
  public:
    explicit GridHeaderView(QWidget* parent = nullptr);

    // A placeholder column's section colour on this palette: its button colour, a little of the
    // mark's colour mixed in, so that the tint works on light and dark palettes alike.
    static QColor PlaceholderFill(const QPalette& palette);
    // The mark is a right triangle with its right angle in the section's top right corner, where
    // the title (aligned left) is not: its two short sides are this many pixels long.
    static int MarkSize(const QRect& section);

  protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

}  // namespace trovane
