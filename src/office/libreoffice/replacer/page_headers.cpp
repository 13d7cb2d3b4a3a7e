/*
 * Collects the headers and footers shown by the page styles in use, then searches and replaces in
 * them pair by pair. The constructor does the reading: it walks the styles, asks Shows about each
 * row of kKinds and keeps the content objects together with the strings of their three parts.
 * Replace can then run many times without reading the styles again, since it searches the kept
 * strings and refreshes those it changes. A changed content object is set on its style again
 * before the next one is looked at.
 */
#include "office/libreoffice/replacer/page_headers.h"

#include <com/sun/star/beans/XPropertySetInfo.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/style/XStyle.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>

#include "office/libreoffice/replacer/literal_text.h"
#include "office/libreoffice/replacer/refusal.h"
#include "office/libreoffice/replacer/text_in_place.h"
#include "office/libreoffice/uno_strings.h"
#include "texts.h"

namespace trovane::libreoffice {

namespace {

using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

struct Kind {
    const char* content;
    const char* on;
    const char* shared;  // whether it shows the content of all pages; none for that one itself
};

// Left and first pages have a sharing flag of their own, while the right page content holds the
// text for all pages when sharing is on. With HeaderIsOn and HeaderIsShared both true, the first
// row is read and the second is skipped, so a shared text is not counted twice.
constexpr std::array<Kind, 6> kKinds = {{
    {"RightPageHeaderContent", "HeaderIsOn", nullptr},
    {"LeftPageHeaderContent", "HeaderIsOn", "HeaderIsShared"},
    {"FirstPageHeaderContent", "HeaderIsOn", "FirstPageHeaderIsShared"},
    {"RightPageFooterContent", "FooterIsOn", nullptr},
    {"LeftPageFooterContent", "FooterIsOn", "FooterIsShared"},
    {"FirstPageFooterContent", "FooterIsOn", "FirstPageFooterIsShared"},
}};

// Whether the style shows the content: on, not shared, and known to this version.
bool Shows(const Reference<css::beans::XPropertySet>& style,
           const Reference<css::beans::XPropertySetInfo>& info, const Kind& kind) {
    // Both start as false because >>= leaves its target alone when the value has another type.
    bool on = false;
    bool shared = false;
    style->getPropertyValue(rtl::OUString::createFromAscii(kind.on)) >>= on;
    if (kind.shared != nullptr) {
        const rtl::OUString name = rtl::OUString::createFromAscii(kind.shared);
        // Asking for a property that the style lacks would throw and end the whole reading, so a
        // missing sharing flag counts as a content that is not shown.
        if (!info->hasPropertyByName(name)) {
            return false;
        }
        style->getPropertyValue(name) >>= shared;
    }
    return on && !shared && info->hasPropertyByName(rtl::OUString::createFromAscii(kind.content));
}

}  // namespace

PageHeaders::PageHeaders(const Reference<css::lang::XComponent>& workbook) {
    Reference<css::container::XNameAccess> styles;
    Reference<css::style::XStyleFamiliesSupplier>(workbook, UNO_QUERY_THROW)
        ->getStyleFamilies()
        ->getByName("PageStyles") >>= styles;
    if (!styles.is()) {
        return;
    }
    for (const rtl::OUString& name : styles->getElementNames()) {
        // Only a style that a sheet has is printed.
        const Reference<css::beans::XPropertySet> style(styles->getByName(name), UNO_QUERY_THROW);
        if (!Reference<css::style::XStyle>(style, UNO_QUERY_THROW)->isInUse()) {
            continue;
        }
        const Reference<css::beans::XPropertySetInfo> info = style->getPropertySetInfo();
        for (const Kind& kind : kKinds) {
            if (!Shows(style, info, kind)) {
                continue;
            }
            const rtl::OUString propertyName = rtl::OUString::createFromAscii(kind.content);
            Content content{style, ToU16(name), propertyName, {}, {}};
            style->getPropertyValue(propertyName) >>= content.content;
            if (!content.content.is()) {
                continue;
            }
            content.parts = {Part{content.content->getLeftText(), {}},
                             Part{content.content->getCenterText(), {}},
                             Part{content.content->getRightText(), {}}};
            bool any = false;
            for (Part& part : content.parts) {
                part.string = ToU16(part.text->getString());
                any = any || !part.string.empty();
            }
            // A content whose three parts are all empty can hold no placeholder, so it is not
            // kept.
            if (any) {
                m_contents.push_back(std::move(content));
            }
        }
    }
}

void PageHeaders::Replace(std::u16string_view needle, std::u16string_view value,
                          ReplaceOutcome& outcome) {
    for (Content& content : m_contents) {
        bool changed = false;
        for (Part& part : content.parts) {
            if (!FindOccurrences(part.string, needle).empty()) {
                // Even a refused part may have been replaced in part.
                changed = true;
                Step(outcome.problems, NamedText(texts::kOfficePageHeaders, content.styleName),
                     [&] {
                         // The kept string must follow the text, as the next pair is searched in
                         // it. If ReplaceInText throws, the assignment does not happen and the
                         // string stays as it was.
                         part.string =
                             ReplaceInText(part.text, part.string, needle, value, outcome.replaced);
                     });
            }
        }
        // One write covers all three parts, and it has a step of its own, so a refusal here is
        // listed and the remaining contents are still handled.
        if (changed) {
            Step(outcome.problems, NamedText(texts::kOfficePageHeaders, content.styleName),
                 [&] { content.style->setPropertyValue(content.property, Any(content.content)); });
        }
    }
}

}  // namespace trovane::libreoffice
