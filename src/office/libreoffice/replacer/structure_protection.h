// A workbook's structure protection, under which LibreOffice ignores a sheet's new name without a
// word (the protection of a sheet does not keep the API from changing its cells). Without a
// password it is lifted for the renames of a pair and put back, with the options it had; with one,
// the sheets keep their names and each refused rename is reported.
#pragma once

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/util/XProtectable.hpp>

#include <vector>

#include "core/office/office_engine.h"

namespace trovane::libreoffice {

class StructureProtection {
  public:
    explicit StructureProtection(const css::uno::Reference<css::lang::XComponent>& workbook)
        : m_workbook(workbook, css::uno::UNO_QUERY) {}

    // Whether sheets can be renamed now: not protected, or lifted. A workbook guarded by a password
    // gives false. Throws css::uno::Exception.
    bool Lift();
    // Puts a lifted protection back.
    void Restore(std::vector<OfficeProblem>& problems);

  private:
    css::uno::Reference<css::util::XProtectable> m_workbook;
    bool m_lifted = false;
};

}  // namespace trovane::libreoffice
