// The objects embedded in a workbook or document. A chart is LibreOffice's own: its titles are
// replaced. Any other object belongs to another program (an Excel sheet in a Word document, which
// LibreOffice may open as its own to show it), and the program does not edit it: a placeholder
// found inside is reported. What an object that LibreOffice cannot open holds is out of reach, as
// the README says: nearly every such document would be reported otherwise, placeholder or not.
#pragma once

#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/lang/XComponent.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "core/office/office_engine.h"
#include "office/libreoffice/replacer/chart_titles.h"

namespace trovane::libreoffice {

class EmbeddedObjects {
  public:
    // The objects of a Writer document. Throws css::uno::Exception.
    static EmbeddedObjects OfDocument(const css::uno::Reference<css::lang::XComponent>& document);
    // The objects on a draw page (see DrawPageOf), in groups too. Throws css::uno::Exception.
    static EmbeddedObjects OnPage(const css::uno::Reference<css::container::XIndexAccess>& page);

    void Replace(std::u16string_view needle, std::u16string_view value, ReplaceOutcome& outcome);

  private:
    struct Foreign {
        std::u16string name;
        std::u16string text;  // what could be read of it
    };

    // model: the object's document, empty when LibreOffice cannot open it.
    void Add(std::u16string name, const css::uno::Reference<css::uno::XInterface>& model);
    void AddPage(const css::uno::Reference<css::container::XIndexAccess>& page);

    std::vector<ChartTitles> m_charts;
    std::vector<Foreign> m_foreign;
};

}  // namespace trovane::libreoffice
