#include "office/libreoffice/word_automation.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/util/XReplaceDescriptor.hpp>

#include "common/cp932_conversion.h"
#include "office/libreoffice/shape_replacement.h"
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
                                    std::u16string_view placeholder, std::u16string_view value) {
    const Reference<css::util::XReplaceDescriptor> descriptor =
        replaceable->createReplaceDescriptor();
    descriptor->setSearchString(ToOUString(placeholder));
    descriptor->setReplaceString(ToOUString(value));
    const Reference<css::beans::XPropertySet> options(descriptor, UNO_QUERY_THROW);
    options->setPropertyValue("SearchCaseSensitive", Any(true));
    options->setPropertyValue("SearchRegularExpression", Any(false));
    options->setPropertyValue("SearchWords", Any(false));
    options->setPropertyValue("SearchSimilarity", Any(false));
    options->setPropertyValue("SearchStyles", Any(false));
    return replaceable->replaceAll(Reference<css::util::XSearchDescriptor>(descriptor.get()));
}

std::vector<OfficeProblem> CWordAutomation::ReplaceText(const std::string& placeholder,
                                                        const std::string& value) {
    const std::u16string needle = cp932::ToUtf16(placeholder);
    const std::u16string text = cp932::ToUtf16(value);
    EngineLink& engine = m_document.Engine();
    std::vector<OfficeProblem> problems;

    engine.Step(problems, texts::kOfficeDocumentText, [&] {
        ExecuteReplace(Reference<css::util::XReplaceable>(m_document.Component(), UNO_QUERY_THROW),
                       needle, text);
    });
    Reference<css::container::XIndexAccess> shapes;
    engine.Step(problems, texts::kOfficeShapes,
                [&] { shapes = DrawPageOf(m_document.Component()); });
    if (shapes.is()) {
        ReplaceInShapes(engine, shapes, needle, text, problems);
    }
    return problems;
}

}  // namespace trovane::libreoffice
