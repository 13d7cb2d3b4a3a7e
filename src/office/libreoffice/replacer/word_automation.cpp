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
    descriptor->setSearchString(ToOUString(placeholder));
    descriptor->setReplaceString(ToOUString(value));
    replaceable->replaceAll(Reference<css::util::XSearchDescriptor>(descriptor.get()));
}

std::vector<OfficeProblem> CWordAutomation::ReplaceText(std::u16string_view needle,
                                                        std::u16string_view text) {
    std::vector<OfficeProblem> problems;
    const BulkEdit bulk(m_document);

    Step(problems, texts::kOfficeDocumentText, [&] {
        if (!m_descriptor.is()) {
            m_replaceable.set(m_document, UNO_QUERY_THROW);
            m_descriptor = m_replaceable->createReplaceDescriptor();
            // A new descriptor already matches literally: no regular expression, similarity,
            // whole words or styles. Only the case is the program's own rule.
            Reference<css::beans::XPropertySet>(m_descriptor, UNO_QUERY_THROW)
                ->setPropertyValue("SearchCaseSensitive", Any(true));
        }
        ExecuteReplace(m_replaceable, m_descriptor, needle, text);
    });
    if (!m_shapes) {
        Step(problems, texts::kOfficeShapes,
             [&] { m_shapes.emplace(DrawPageOf(m_document), true); });
    }
    if (m_shapes) {
        m_shapes->Replace(needle, text, problems);
    }
    return problems;
}

}  // namespace trovane::libreoffice
