// The protected sections of a Writer document, which a replace-all passes over. A .doc protected
// for forms comes into LibreOffice as one protected section around its body and tables (and the
// setting ProtectForm). Whoever put placeholders there meant them to be replaced: a protection
// without a password is lifted for each pair and put back afterwards, and the document is stored
// protected as it was. Where a password guards a section (the form protection's, or the section's
// own), the section is left alone and a placeholder in it is reported.
#pragma once

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/lang/XComponent.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "core/office/office_engine.h"

namespace trovane::libreoffice {

class ProtectedSections {
  public:
    // Reads which sections are protected, and the text of those that stay so. Throws
    // css::uno::Exception.
    explicit ProtectedSections(const css::uno::Reference<css::lang::XComponent>& document);

    // Lifts the protection that has no password.
    void Lift(std::vector<OfficeProblem>& problems);
    // Puts it back.
    void Restore(std::vector<OfficeProblem>& problems);
    // Each section guarded by a password that holds needle.
    void ReportGuarded(std::u16string_view needle, std::vector<OfficeProblem>& problems) const;

  private:
    struct Section {
        css::uno::Reference<css::beans::XPropertySet> section;
        std::u16string name;
        std::u16string text;  // read only for a guarded section
    };

    void SetProtected(bool on, std::vector<OfficeProblem>& problems);

    std::vector<Section> m_liftable;
    std::vector<Section> m_guarded;
};

}  // namespace trovane::libreoffice
