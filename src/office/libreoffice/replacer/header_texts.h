// The headers and footers of a Writer document's page styles, as a second pass after the
// replace-all: LibreOffice's search passes over one that is on no page yet, such as the header of
// the pages after the first in a document of one page whose first page has a header of its own,
// or of left pages in a document of one page. A text that still holds the placeholder and is as it
// was before the replace-all is replaced in place; one that the replace-all changed is left to it,
// so that a value that holds its own placeholder is not replaced again.
#pragma once

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/text/XText.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "core/office/office_engine.h"

namespace trovane::libreoffice {

class HeaderTexts {
  public:
    // Reads the headers and footers that are on, of every page style in use and of those that
    // follow them: of all (or right) pages, of left ones and of the first, unless they show the
    // text of all. Throws css::uno::Exception.
    explicit HeaderTexts(const css::uno::Reference<css::lang::XComponent>& document);

    // After the replace-all of needle.
    void ReplaceMissed(std::u16string_view needle, std::u16string_view value,
                       ReplaceOutcome& outcome);

  private:
    struct Text {
        std::u16string style;
        css::uno::Reference<css::text::XText> text;
        std::u16string string;
    };

    std::vector<Text> m_texts;
};

}  // namespace trovane::libreoffice
