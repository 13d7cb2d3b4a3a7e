#include "office/libreoffice/word_automation.h"

#include <com/sun/star/beans/XPropertySet.hpp>

#include "common/cp932_conversion.h"
#include "office/libreoffice/uno_strings.h"
#include "texts.h"

namespace trovane::libreoffice {

namespace {

using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

}  // namespace

CWordAutomation::CWordAutomation(EngineLink& engine, const std::filesystem::path& path)
    : m_document(engine, OfficeFileKind::kDocument, path) {}

int CWordAutomation::ExecuteReplace(const Reference<css::util::XReplaceable>& replaceable,
                                    const Reference<css::util::XReplaceDescriptor>& descriptor,
                                    std::u16string_view placeholder, std::u16string_view value) {
    descriptor->setSearchString(ToOUString(placeholder));
    descriptor->setReplaceString(ToOUString(value));
    return replaceable->replaceAll(Reference<css::util::XSearchDescriptor>(descriptor.get()));
}

std::vector<OfficeProblem> CWordAutomation::ReplaceText(const std::string& placeholder,
                                                        const std::string& value) {
    const std::u16string needle = cp932::ToUtf16(placeholder);
    const std::u16string text = cp932::ToUtf16(value);
    EngineLink& engine = m_document.Engine();
    std::vector<OfficeProblem> problems;

    engine.Step(problems, texts::kOfficeDocumentText, [&] {
        if (!m_descriptor.is()) {
            m_replaceable.set(m_document.Component(), UNO_QUERY_THROW);
            m_descriptor = m_replaceable->createReplaceDescriptor();
            // A new descriptor already matches literally: no regular expression, similarity,
            // whole words or styles. Only the case is the program's own rule.
            Reference<css::beans::XPropertySet>(m_descriptor, UNO_QUERY_THROW)
                ->setPropertyValue("SearchCaseSensitive", Any(true));
        }
        ExecuteReplace(m_replaceable, m_descriptor, needle, text);
    });
    if (!m_shapes) {
        engine.Step(problems, texts::kOfficeShapes,
                    [&] { m_shapes.emplace(DrawPageOf(m_document.Component()), true); });
    }
    if (m_shapes) {
        m_shapes->Replace(engine, needle, text, problems);
    }
    return problems;
}

}  // namespace trovane::libreoffice
