#include "office/libreoffice/replacer/document_replacer.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextRange.hpp>

#include "core/text/look_alike.h"
#include "office/libreoffice/replacer/bulk_edit.h"
#include "office/libreoffice/replacer/refusal.h"
#include "office/libreoffice/uno_strings.h"
#include "texts.h"

namespace trovane::libreoffice {

namespace {

using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

// A regular expression that matches the placeholder with either form of each look-alike, as a
// class of both, and every other character as itself.
rtl::OUString LookAlikePattern(std::u16string_view placeholder) {
    constexpr char16_t kHex[] = u"0123456789ABCDEF";
    auto escaped = [&](char16_t c) {
        return std::u16string{
            u'\\', u'u', kHex[c >> 12], kHex[(c >> 8) & 0xF], kHex[(c >> 4) & 0xF], kHex[c & 0xF]};
    };
    std::u16string pattern;
    for (char16_t c : placeholder) {
        if (IsLookAlike(c)) {
            const char16_t folded = static_cast<char16_t>(FoldLookAlike(c));
            for (const LookAlike& pair : kLookAlikes) {
                if (pair.readBack == folded) {
                    pattern.append(u"[")
                        .append(escaped(pair.written))
                        .append(escaped(pair.readBack))
                        .append(u"]");
                }
            }
        } else if (std::u16string_view(u"\\^$.|?*+()[]{}").find(c) != std::u16string_view::npos) {
            // Not every punctuation mark: LibreOffice reads \< and \> as word boundaries.
            pattern.append({u'\\', c});
        } else {
            pattern.push_back(c);
        }
    }
    return ToOUString(pattern);
}

// Finds the placeholder with a regular expression and puts the value in place of each occurrence
// through a cursor, which takes it as text: a regular expression's replace string would read $, &
// and \ in it. As replaceAll does, the value takes the format of the placeholder's first
// character: it goes in over the others, just after that one, which then goes.
void ReplaceWithLookAlikes(const Reference<css::util::XReplaceable>& replaceable,
                           std::u16string_view placeholder, std::u16string_view value,
                           int& replaced) {
    const Reference<css::util::XSearchDescriptor> descriptor =
        replaceable->createSearchDescriptor();
    const Reference<css::beans::XPropertySet> properties(descriptor, UNO_QUERY_THROW);
    properties->setPropertyValue("SearchCaseSensitive", Any(true));
    properties->setPropertyValue("SearchRegularExpression", Any(true));
    descriptor->setSearchString(LookAlikePattern(placeholder));
    const Reference<css::container::XIndexAccess> found = replaceable->findAll(descriptor);
    if (!found.is()) {
        return;
    }
    const rtl::OUString text = ToOUString(value);
    // From the last one back, so that each replacement leaves the earlier ones where they were.
    for (sal_Int32 i = found->getCount(); i-- > 0;) {
        const Reference<css::text::XTextRange> range(found->getByIndex(i), UNO_QUERY_THROW);
        const Reference<css::text::XTextCursor> cursor =
            range->getText()->createTextCursorByRange(range->getStart());
        cursor->goRight(1, false);
        cursor->gotoRange(range->getEnd(), true);
        cursor->setString(text);
        cursor->collapseToStart();
        cursor->goLeft(1, true);
        cursor->setString(rtl::OUString());
        ++replaced;
    }
}

}  // namespace

void DocumentReplacer::ExecuteReplace(const Reference<css::util::XReplaceable>& replaceable,
                                      const Reference<css::util::XReplaceDescriptor>& descriptor,
                                      std::u16string_view placeholder, std::u16string_view value,
                                      int& replaced) {
    if (HasLookAlike(placeholder)) {
        ReplaceWithLookAlikes(replaceable, placeholder, value, replaced);
        return;
    }
    descriptor->setSearchString(ToOUString(placeholder));
    descriptor->setReplaceString(ToOUString(value));
    replaced += replaceable->replaceAll(Reference<css::util::XSearchDescriptor>(descriptor.get()));
}

void DocumentReplacer::Read(std::vector<OfficeProblem>& problems) {
    if (!m_descriptor.is()) {
        Step(problems, texts::kOfficeDocumentText, [&] {
            m_replaceable.set(m_document, UNO_QUERY_THROW);
            const Reference<css::util::XReplaceDescriptor> descriptor =
                m_replaceable->createReplaceDescriptor();
            // A new descriptor already matches literally: no regular expression, similarity,
            // whole words or styles. Only the case is the program's own rule.
            Reference<css::beans::XPropertySet>(descriptor, UNO_QUERY_THROW)
                ->setPropertyValue("SearchCaseSensitive", Any(true));
            m_descriptor = descriptor;
        });
    }
    if (!m_sections) {
        Step(problems, texts::kOfficeProtectedSection, [&] { m_sections.emplace(m_document); });
    }
    if (!m_headers) {
        Step(problems, texts::kOfficePageHeaders, [&] { m_headers.emplace(m_document); });
    }
    if (!m_shapes) {
        Step(problems, texts::kOfficeShapes,
             [&] { m_shapes.emplace(DrawPageOf(m_document), true); });
    }
    if (!m_properties) {
        Step(problems, texts::kOfficeDocumentProperties, [&] { m_properties.emplace(m_document); });
    }
    if (!m_fields) {
        Step(problems, texts::kOfficeField, [&] { m_fields.emplace(m_document); });
    }
    if (!m_objects) {
        Step(problems, texts::kOfficeEmbeddedObject,
             [&] { m_objects.emplace(EmbeddedObjects::OfDocument(m_document)); });
    }
    if (!m_recording) {
        Step(problems, texts::kOfficeChangeRecording,
             [&] { m_recording.emplace(m_document, false, m_context); });
    }
}

ReplaceOutcome DocumentReplacer::ReplaceText(std::u16string_view needle, std::u16string_view text) {
    ReplaceOutcome outcome;
    std::vector<OfficeProblem>& problems = outcome.problems;
    Read(problems);
    const BulkEdit bulk(m_document);
    if (m_recording) {
        m_recording->Pause(problems);
    }
    if (m_descriptor.is()) {
        if (m_sections) {
            m_sections->Lift(problems);
        }
        Step(problems, texts::kOfficeDocumentText,
             [&] { ExecuteReplace(m_replaceable, m_descriptor, needle, text, outcome.replaced); });
        if (m_sections) {
            m_sections->Restore(problems);
            m_sections->ReportGuarded(needle, problems);
        }
        if (m_headers) {
            m_headers->ReplaceMissed(needle, text, outcome);
        }
    }
    if (m_shapes) {
        m_shapes->Replace(needle, text, outcome);
    }
    if (m_properties) {
        m_properties->Replace(needle, text, outcome);
    }
    if (m_fields) {
        Step(problems, texts::kOfficeField, [&] { m_fields->Report(needle, problems); });
    }
    if (m_objects) {
        m_objects->Replace(needle, text, outcome);
    }
    if (m_recording) {
        m_recording->Resume(problems);
    }
    return outcome;
}

}  // namespace trovane::libreoffice
