/*
 * Replaces one placeholder throughout a Writer document, part by part, and gathers in one list
 * what was refused. Each call first makes the helpers that are still missing, so what was read
 * once serves every later pair, and a helper that could not be made is tried again. The main text
 * goes through one replace-all, between lifting and restoring the sections; headers, shapes,
 * properties, fields and embedded objects follow, all between pausing and resuming the change
 * recording.
 */
#include "office/libreoffice/replacer/word_automation.h"

#include <com/sun/star/beans/XPropertySet.hpp>

#include "office/libreoffice/replacer/bulk_edit.h"
#include "office/libreoffice/replacer/refusal.h"
#include "office/libreoffice/uno_strings.h"
#include "texts.h"

namespace trovane::libreoffice {

namespace {

using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

}  // namespace

void CWordAutomation::ExecuteReplace(const Reference<css::util::XReplaceable>& replaceable,
                                     const Reference<css::util::XReplaceDescriptor>& descriptor,
                                     std::u16string_view placeholder, std::u16string_view value) {
    // The same descriptor serves every pair, so both strings have to be set again before each
    // replace-all.
    descriptor->setSearchString(ToOUString(placeholder));
    descriptor->setReplaceString(ToOUString(value));
    replaceable->replaceAll(Reference<css::util::XSearchDescriptor>(descriptor.get()));
}

void CWordAutomation::Read(std::vector<OfficeProblem>& problems) {
    if (!m_descriptor.is()) {
        Step(problems, texts::kOfficeDocumentText, [&] {
            m_replaceable.set(m_document, UNO_QUERY_THROW);
            const Reference<css::util::XReplaceDescriptor> descriptor =
                m_replaceable->createReplaceDescriptor();
            // A new descriptor already matches literally: no regular expression, similarity,
            // whole words or styles. Only the case is the program's own rule.
            Reference<css::beans::XPropertySet>(descriptor, UNO_QUERY_THROW)
                ->setPropertyValue("SearchCaseSensitive", Any(true));
            // Stored last, so one that could not be made case-sensitive is not kept. ReplaceText
            // relies on this too: a descriptor that is set means that m_replaceable is set.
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

std::vector<OfficeProblem> CWordAutomation::ReplaceText(std::u16string_view needle,
                                                        std::u16string_view text) {
    std::vector<OfficeProblem> problems;
    Read(problems);
    // Lives until the function returns, so it spans every replacement below and the resuming of
    // the recording.
    const BulkEdit bulk(m_document);
    if (m_recording) {
        m_recording->Pause(problems);
    }
    if (m_descriptor.is()) {
        if (m_sections) {
            m_sections->Lift(problems);
        }
        Step(problems, texts::kOfficeDocumentText,
             [&] { ExecuteReplace(m_replaceable, m_descriptor, needle, text); });
        if (m_sections) {
            // Outside the Step above, so that a refused replace-all does not leave the sections
            // lifted.
            m_sections->Restore(problems);
            m_sections->ReportGuarded(needle, problems);
        }
        if (m_headers) {
            m_headers->ReplaceMissed(needle, text, problems);
        }
    }
    // Shapes are searched in their own stored strings, not with the descriptor, so they are
    // replaced even when the document's text could not be prepared.
    if (m_shapes) {
        m_shapes->Replace(needle, text, problems);
    }
    if (m_properties) {
        m_properties->Replace(needle, text, problems);
    }
    if (m_fields) {
        Step(problems, texts::kOfficeField, [&] { m_fields->Report(needle, problems); });
    }
    if (m_objects) {
        m_objects->Replace(needle, text, problems);
    }
    if (m_recording) {
        m_recording->Resume(problems);
    }
    return problems;
}

}  // namespace trovane::libreoffice
