/*
 * Lifts a workbook's structure protection when the empty password opens it and later puts it back;
 * m_lifted ties the two calls, so Restore does nothing for a workbook that Lift did not have to
 * unprotect.
 */
#include "office/libreoffice/replacer/structure_protection.h"

#include <com/sun/star/lang/IllegalArgumentException.hpp>

#include "office/libreoffice/replacer/refusal.h"
#include "texts.h"

namespace trovane::libreoffice {

bool StructureProtection::Lift() {
    if (!m_workbook.is() || !m_workbook->isProtected()) {
        return true;
    }
    try {
        m_workbook->unprotect(rtl::OUString());
    } catch (const css::lang::IllegalArgumentException&) {
        return false;  // the password is not the empty one
    }
    m_lifted = true;
    return true;
}

void StructureProtection::Restore(std::vector<OfficeProblem>& problems) {
    if (!m_lifted) {
        return;
    }
    Step(problems, std::string(texts::kOfficeWorkbook).append(texts::kOfficeProtection), [&] {
        m_workbook->protect(rtl::OUString());
        // Cleared only after protect returns: a refused call leaves it set for a later Restore.
        m_lifted = false;
    });
}

}  // namespace trovane::libreoffice
