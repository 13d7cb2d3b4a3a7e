#include "office/libreoffice/replacer/header_texts.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/style/XStyle.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>

#include <algorithm>
#include <array>

#include "office/libreoffice/replacer/literal_text.h"
#include "office/libreoffice/replacer/refusal.h"
#include "office/libreoffice/replacer/text_in_place.h"
#include "office/libreoffice/uno_strings.h"
#include "texts.h"

namespace trovane::libreoffice {

namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

struct Part {
    const char* text;
    const char* shared;  // whether it shows the text of all pages; none for that text itself
};

struct Kind {
    const char* on;
    std::array<Part, 3> parts;
};

constexpr std::array<Kind, 2> kKinds = {{
    {"HeaderIsOn",
     {{{"HeaderText", nullptr},
       {"HeaderTextLeft", "HeaderIsShared"},
       {"HeaderTextFirst", "FirstIsShared"}}}},
    {"FooterIsOn",
     {{{"FooterText", nullptr},
       {"FooterTextLeft", "FooterIsShared"},
       {"FooterTextFirst", "FirstIsShared"}}}},
}};

}  // namespace

HeaderTexts::HeaderTexts(const Reference<css::lang::XComponent>& document) {
    Reference<css::container::XNameAccess> styles;
    Reference<css::style::XStyleFamiliesSupplier>(document, UNO_QUERY_THROW)
        ->getStyleFamilies()
        ->getByName("PageStyles") >>= styles;
    if (!styles.is()) {
        return;
    }
    // The styles that pages have, and those that follow them on the next pages (which is where a
    // header goes that is on no page yet); a document names a few of its many.
    std::vector<rtl::OUString> used;
    for (const rtl::OUString& name : styles->getElementNames()) {
        if (Reference<css::style::XStyle>(styles->getByName(name), UNO_QUERY_THROW)->isInUse() &&
            std::find(used.begin(), used.end(), name) == used.end()) {
            used.push_back(name);
        }
    }
    for (std::size_t i = 0; i < used.size(); ++i) {
        const Reference<css::beans::XPropertySet> style(styles->getByName(used[i]),
                                                        UNO_QUERY_THROW);
        rtl::OUString follow;
        if ((style->getPropertyValue("FollowStyle") >>= follow) && styles->hasByName(follow) &&
            std::find(used.begin(), used.end(), follow) == used.end()) {
            used.push_back(follow);
        }
        for (const Kind& kind : kKinds) {
            bool on = false;
            style->getPropertyValue(rtl::OUString::createFromAscii(kind.on)) >>= on;
            if (!on) {
                continue;
            }
            for (const Part& part : kind.parts) {
                // A shared part shows the text of all pages, which is read already.
                bool shared = false;
                if (part.shared != nullptr) {
                    style->getPropertyValue(rtl::OUString::createFromAscii(part.shared)) >>= shared;
                }
                Reference<css::text::XText> text;
                if (!shared &&
                    (style->getPropertyValue(rtl::OUString::createFromAscii(part.text)) >>= text) &&
                    text.is()) {
                    m_texts.push_back({ToU16(used[i]), text, ToU16(text->getString())});
                }
            }
        }
    }
}

void HeaderTexts::ReplaceMissed(std::u16string_view needle, std::u16string_view value,
                                ReplaceOutcome& outcome) {
    for (Text& text : m_texts) {
        if (FindOccurrences(text.string, needle).empty()) {
            continue;
        }
        Step(outcome.problems, NamedText(texts::kOfficePageHeaders, text.style), [&] {
            const std::u16string now = ToU16(text.text->getString());
            // One that the replace-all changed was counted by it.
            text.string = now == text.string
                              ? ReplaceInText(text.text, now, needle, value, outcome.replaced)
                              : now;
        });
    }
}

}  // namespace trovane::libreoffice
