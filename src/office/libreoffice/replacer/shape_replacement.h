// The drawing shapes on a sheet's or a document's draw page: read once for a file, then searched
// for every pair, so that only the shapes that hold a placeholder are touched again.
#pragma once

#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/text/XText.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "core/office/office_engine.h"

namespace trovane::libreoffice {

// The draw page of a sheet or a Writer document, as an index of its shapes.
css::uno::Reference<css::container::XIndexAccess> DrawPageOf(
    const css::uno::Reference<css::uno::XInterface>& owner);

class ShapeTexts {
  public:
    // Reads the name and text of every shape, groups with their members. withFrames: the page
    // of a Writer document, whose text frames are shapes too. Throws css::uno::Exception.
    ShapeTexts(const css::uno::Reference<css::container::XIndexAccess>& page, bool withFrames);

    // In page order, each shape's name first, then its text; a group's own name, then its
    // members. Text frames and the shapes that show a frame's text (a Writer text box) keep their
    // text here: the document's own replacement reaches it, and replacing it twice would replace
    // a value that holds its placeholder again. Each refused name or text becomes a problem, and
    // the rest goes on.
    void Replace(std::u16string_view needle, std::u16string_view value, ReplaceOutcome& outcome);

  private:
    struct Shape {
        css::uno::Reference<css::uno::XInterface> object;
        std::u16string name;
        css::uno::Reference<css::text::XText> text;
        std::u16string string;
        bool textLooked = false;  // whether the text was checked for living in a frame
        bool textInFrame = false;
        std::vector<Shape> members;
    };

    static std::vector<Shape> Read(const css::uno::Reference<css::container::XIndexAccess>& page,
                                   bool withFrames);
    void Replace(std::vector<Shape>& shapes, std::u16string_view needle, std::u16string_view value,
                 ReplaceOutcome& outcome);

    std::vector<Shape> m_shapes;
    bool m_withFrames;
};

}  // namespace trovane::libreoffice
