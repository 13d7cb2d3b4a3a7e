// The headers and footers of a workbook's page styles, which Calc keeps apart from the sheets:
// the left, centre and right part of each, read once for the file and replaced in place, keeping
// their format. What a style gives is a copy, so a changed one goes back on its style.
#pragma once

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/sheet/XHeaderFooterContent.hpp>
#include <com/sun/star/text/XText.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/office/office_engine.h"

namespace trovane::libreoffice {

class PageHeaders {
  public:
    // Reads the headers and footers that are on, of every page style that a sheet has: of right
    // (or all) pages, of left ones and of the first, unless they show the content of all. Throws
    // css::uno::Exception.
    explicit PageHeaders(const css::uno::Reference<css::lang::XComponent>& workbook);

    // Each refused header or footer becomes a problem.
    void Replace(std::u16string_view needle, std::u16string_view value, ReplaceOutcome& outcome);

  private:
    struct Part {
        css::uno::Reference<css::text::XText> text;
        std::u16string string;
    };
    struct Content {
        css::uno::Reference<css::beans::XPropertySet> style;
        std::u16string styleName;
        rtl::OUString property;
        css::uno::Reference<css::sheet::XHeaderFooterContent> content;
        std::array<Part, 3> parts;  // left, centre, right
    };

    std::vector<Content> m_contents;
};

}  // namespace trovane::libreoffice
