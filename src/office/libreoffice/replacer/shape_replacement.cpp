#include "office/libreoffice/replacer/shape_replacement.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/beans/XPropertySetInfo.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/drawing/XDrawPage.hpp>
#include <com/sun/star/drawing/XDrawPageSupplier.hpp>
#include <com/sun/star/drawing/XShapes.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>

#include "office/libreoffice/replacer/literal_text.h"
#include "office/libreoffice/replacer/refusal.h"
#include "office/libreoffice/replacer/text_in_place.h"
#include "office/libreoffice/uno_strings.h"
#include "texts.h"

namespace trovane::libreoffice {

namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY;

bool IsTextFrame(const Reference<css::uno::XInterface>& shape) {
    const Reference<css::lang::XServiceInfo> info(shape, UNO_QUERY);
    return info.is() && info->supportsService("com.sun.star.text.TextFrame");
}

// A drawing shape that shows a frame's text (a Writer text box).
bool ShowsFrameText(const Reference<css::uno::XInterface>& shape) {
    Reference<css::beans::XPropertySet> properties(shape, UNO_QUERY);
    bool textBox = false;
    if (properties.is() && properties->getPropertySetInfo()->hasPropertyByName("TextBox")) {
        properties->getPropertyValue("TextBox") >>= textBox;
    }
    return textBox;
}

}  // namespace

Reference<css::container::XIndexAccess> DrawPageOf(const Reference<css::uno::XInterface>& owner) {
    // Deprecated in the API for documents with many pages; a sheet and a Writer document have
    // exactly one, and this is the only way to it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const Reference<css::drawing::XDrawPage> page =
        Reference<css::drawing::XDrawPageSupplier>(owner, css::uno::UNO_QUERY_THROW)->getDrawPage();
    // A draw page is an index of its shapes: no call to ask it for one.
    return Reference<css::container::XIndexAccess>(page.get());
#pragma GCC diagnostic pop
}

ShapeTexts::ShapeTexts(const Reference<css::container::XIndexAccess>& page, bool withFrames)
    : m_shapes(Read(page, withFrames)), m_withFrames(withFrames) {}

std::vector<ShapeTexts::Shape> ShapeTexts::Read(const Reference<css::container::XIndexAccess>& page,
                                                bool withFrames) {
    std::vector<Shape> shapes;
    const sal_Int32 count = page->getCount();
    for (sal_Int32 i = 0; i < count; ++i) {
        Shape shape;
        page->getByIndex(i) >>= shape.object;
        if (!shape.object.is()) {
            continue;
        }
        if (Reference<css::container::XNamed> named(shape.object, UNO_QUERY); named.is()) {
            shape.name = ToU16(named->getName());
        }
        if (Reference<css::drawing::XShapes> group(shape.object, UNO_QUERY); group.is()) {
            shape.members = Read(Reference<css::container::XIndexAccess>(group.get()), withFrames);
        } else if (withFrames && IsTextFrame(shape.object)) {
            // A frame's text is the document's, which is replaced with it; it is not read at
            // all, since LibreOffice cannot give it as one string when it begins with a table.
        } else if (shape.text.set(shape.object, UNO_QUERY); shape.text.is()) {
            shape.string = ToU16(shape.text->getString());
        }
        shapes.push_back(std::move(shape));
    }
    return shapes;
}

void ShapeTexts::Replace(std::u16string_view needle, std::u16string_view value,
                         ReplaceOutcome& outcome) {
    Replace(m_shapes, needle, value, outcome);
}

void ShapeTexts::Replace(std::vector<Shape>& shapes, std::u16string_view needle,
                         std::u16string_view value, ReplaceOutcome& outcome) {
    for (Shape& shape : shapes) {
        std::u16string name = shape.name;
        if (const int count = ReplaceOccurrences(name, needle, value); count > 0) {
            Step(outcome.problems, NamedText(texts::kOfficeShapeName, shape.name), [&] {
                Reference<css::container::XNamed>(shape.object, css::uno::UNO_QUERY_THROW)
                    ->setName(ToOUString(name));
                shape.name = name;
                outcome.replaced += count;
            });
        }
        Replace(shape.members, needle, value, outcome);
        if (!shape.text.is() || FindOccurrences(shape.string, needle).empty()) {
            continue;
        }
        Step(outcome.problems, NamedText(texts::kOfficeShapeText, shape.name), [&] {
            if (!shape.textLooked) {
                shape.textInFrame = m_withFrames && ShowsFrameText(shape.object);
                shape.textLooked = true;
            }
            // A frame's text is counted with the document's.
            if (!shape.textInFrame) {
                shape.string =
                    ReplaceInText(shape.text, shape.string, needle, value, outcome.replaced);
            }
        });
    }
}

}  // namespace trovane::libreoffice
