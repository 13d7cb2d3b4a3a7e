#include "office/libreoffice/text_in_place.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/uno/RuntimeException.hpp>

#include <algorithm>
#include <string>

#include "office/libreoffice/literal_text.h"
#include "office/libreoffice/uno_strings.h"
#include "texts.h"

namespace trovane::libreoffice {

namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

// The text as the cursor counts it: a paragraph break is one step, and so is a field, whatever it
// shows. A field stands as U+FFFC, which no placeholder from CP932 can contain.
std::u16string CursorText(const Reference<css::text::XText>& text) {
    std::u16string flat;
    const Reference<css::container::XEnumeration> paragraphs =
        Reference<css::container::XEnumerationAccess>(text, UNO_QUERY_THROW)->createEnumeration();
    bool first = true;
    while (paragraphs->hasMoreElements()) {
        if (!first) {
            flat.push_back(u'\n');
        }
        first = false;
        const Reference<css::container::XEnumeration> portions =
            Reference<css::container::XEnumerationAccess>(paragraphs->nextElement(),
                                                          UNO_QUERY_THROW)
                ->createEnumeration();
        while (portions->hasMoreElements()) {
            const Reference<css::text::XTextRange> portion(portions->nextElement(),
                                                           UNO_QUERY_THROW);
            rtl::OUString type = "Text";
            if (Reference<css::beans::XPropertySet> properties(portion, UNO_QUERY);
                properties.is()) {
                properties->getPropertyValue("TextPortionType") >>= type;
            }
            if (type == "Text") {
                flat.append(ToU16(portion->getString()));
            } else {
                flat.push_back(u'\uFFFC');
            }
        }
    }
    return flat;
}

void GoRight(const Reference<css::text::XTextCursor>& cursor, std::size_t steps, bool expand) {
    while (steps > 0) {
        const auto step = static_cast<sal_Int16>(std::min<std::size_t>(steps, 0x7FFF));
        cursor->goRight(step, expand);
        steps -= static_cast<std::size_t>(step);
    }
}

}  // namespace

int ReplaceInText(const Reference<css::text::XText>& text, std::u16string_view needle,
                  std::u16string_view value) {
    if (FindOccurrences(ToU16(text->getString()), needle).empty()) {
        return 0;
    }
    const std::vector<std::size_t> found = FindOccurrences(CursorText(text), needle);
    const rtl::OUString expected = ToOUString(needle);
    const rtl::OUString replacement = ToOUString(value);
    auto cursorAt = [&](std::size_t position, std::size_t length) {
        const Reference<css::text::XTextCursor> cursor = text->createTextCursor();
        cursor->gotoStart(false);
        GoRight(cursor, position, false);
        GoRight(cursor, length, true);
        return cursor;
    };
    // From the last occurrence back, so that each replacement leaves the earlier positions alone.
    for (auto at = found.rbegin(); at != found.rend(); ++at) {
        if (cursorAt(*at, needle.size())->getString() != expected) {
            throw css::uno::RuntimeException(Utf8ToOUString(texts::kOfficeTextMoved));
        }
        // New text takes the format of the character before it. Put in after the placeholder's
        // first character, the value looks like the placeholder did, not like the text before it;
        // then the placeholder's characters on both sides of it go.
        if (!value.empty()) {
            text->insertString(Reference<css::text::XTextRange>(cursorAt(*at + 1, 0).get()),
                               replacement, false);
        }
        cursorAt(*at + 1 + value.size(), needle.size() - 1)->setString(rtl::OUString());
        cursorAt(*at, 1)->setString(rtl::OUString());
    }
    return static_cast<int>(found.size());
}

}  // namespace trovane::libreoffice
