// Filling a template is no edit for anyone to review: with change recording on, LibreOffice would
// record every replacement as a deletion and an insertion by "Unknown Author". Recording is off
// while a pair is replaced and on again afterwards, so that the document records as it did.
#pragma once

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <vector>

#include "core/office/office_engine.h"

namespace trovane::libreoffice {

class ChangeRecording {
  public:
    // Reads whether the document records changes. Calc forgets the changes it has recorded, and
    // the protection of its recording, when recording goes off: a workbook that holds either goes
    // on recording, and that is reported once. context: soffice's, for looking into a workbook.
    // Throws css::uno::Exception.
    ChangeRecording(const css::uno::Reference<css::lang::XComponent>& document, bool workbook,
                    const css::uno::Reference<css::uno::XComponentContext>& context);

    // Switches recording off for a pair.
    void Pause(std::vector<OfficeProblem>& problems);
    // Switches it on again when Pause switched it off.
    void Resume(std::vector<OfficeProblem>& problems);

  private:
    css::uno::Reference<css::beans::XPropertySet> m_document;
    bool m_records = false;
    bool m_keep = false;  // recording stays on: switching it off would lose what it holds
    bool m_told = false;
    bool m_paused = false;
};

}  // namespace trovane::libreoffice
