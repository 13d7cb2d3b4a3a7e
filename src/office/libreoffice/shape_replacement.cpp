/*
 * Walks a draw page by index, replacing the needle in each shape's name and then in its text, and
 * calls itself for groups. The UNO calls on the shapes run in engine.Step with one shared problems
 * list. What one step leaves in count, shape and name feeds the next, so these live outside the
 * lambdas, with defaults that still make sense when a step stops early.
 */
#include "office/libreoffice/shape_replacement.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/beans/XPropertySetInfo.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/drawing/XDrawPageSupplier.hpp>
#include <com/sun/star/drawing/XShapes.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/text/XText.hpp>

#include <string>

#include "office/libreoffice/literal_text.h"
#include "office/libreoffice/text_in_place.h"
#include "office/libreoffice/uno_strings.h"
#include "texts.h"

namespace trovane::libreoffice {

namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY;

// True when the shape is itself a TextFrame or its TextBox property is set. hasPropertyByName
// comes first because getPropertyValue throws for a property the shape does not have.
bool TextLivesInFrame(const Reference<css::uno::XInterface>& shape) {
    if (Reference<css::lang::XServiceInfo> info(shape, UNO_QUERY);
        info.is() && info->supportsService("com.sun.star.text.TextFrame")) {
        return true;
    }
    Reference<css::beans::XPropertySet> properties(shape, UNO_QUERY);
    bool textBox = false;
    if (properties.is() && properties->getPropertySetInfo()->hasPropertyByName("TextBox")) {
        properties->getPropertyValue("TextBox") >>= textBox;
    }
    return textBox;
}

std::string Quoted(const char* what, const rtl::OUString& name) {
    return std::string(what).append("「").append(ToUtf8(name)).append("」");
}

}  // namespace

Reference<css::container::XIndexAccess> DrawPageOf(const Reference<css::uno::XInterface>& owner) {
    // Deprecated in the API for documents with many pages; a sheet and a Writer document have
    // exactly one, and this is the only way to it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    return Reference<css::container::XIndexAccess>(
        Reference<css::drawing::XDrawPageSupplier>(owner, css::uno::UNO_QUERY_THROW)->getDrawPage(),
        css::uno::UNO_QUERY_THROW);
#pragma GCC diagnostic pop
}

void ReplaceInShapes(EngineLink& engine, const Reference<css::container::XIndexAccess>& shapes,
                     std::u16string_view needle, std::u16string_view value,
                     std::vector<OfficeProblem>& problems) {
    // Stays 0 if getCount throws, so the loop has nothing to visit.
    sal_Int32 count = 0;
    engine.Step(problems, texts::kOfficeShapes, [&] { count = shapes->getCount(); });
    for (sal_Int32 i = 0; i < count; ++i) {
        Reference<css::uno::XInterface> shape;
        rtl::OUString name;
        engine.Step(problems, texts::kOfficeShapes, [&] {
            shapes->getByIndex(i) >>= shape;
            if (Reference<css::container::XNamed> named(shape, UNO_QUERY); named.is()) {
                name = named->getName();
            }
        });
        // The shape is assigned before its name is read, so one whose getName failed still goes
        // on, with an empty name.
        if (!shape.is()) {
            continue;
        }
        // The label is built before the step runs, so a refused rename is reported under the old
        // name.
        engine.Step(problems, Quoted(texts::kOfficeShapeName, name), [&] {
            std::u16string replaced = ToU16(name);
            // A shape without XNamed has an empty name, in which a non-empty needle finds nothing,
            // so setName is not reached through a null reference.
            if (ReplaceOccurrences(replaced, needle, value) > 0) {
                Reference<css::container::XNamed>(shape, UNO_QUERY)->setName(ToOUString(replaced));
                // Reached only once setName has succeeded, so the text step below reports the
                // shape by the name it now has.
                name = ToOUString(replaced);
            }
        });
        if (Reference<css::drawing::XShapes> group(shape, UNO_QUERY); group.is()) {
            // Members get the same steps, nested groups included; the group itself then skips the
            // text step.
            ReplaceInShapes(engine, Reference<css::container::XIndexAccess>(group, UNO_QUERY),
                            needle, value, problems);
            continue;
        }
        engine.Step(problems, Quoted(texts::kOfficeShapeText, name), [&] {
            Reference<css::text::XText> text(shape, UNO_QUERY);
            if (text.is() && !TextLivesInFrame(shape)) {
                ReplaceInText(text, needle, value);
            }
        });
    }
}

}  // namespace trovane::libreoffice
