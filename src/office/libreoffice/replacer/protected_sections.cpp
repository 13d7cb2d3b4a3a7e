/*
 * Sorts a document's protected sections into those that may be unprotected for a while and those
 * that a password guards. The sorting happens once, in the constructor, which has to run before
 * Lift, because a lifted section no longer reads as protected. Lift and Restore set the same flag
 * on the same list, and ReportGuarded searches the text that was taken at construction.
 */
#include "office/libreoffice/replacer/protected_sections.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/text/XTextSection.hpp>
#include <com/sun/star/text/XTextSectionsSupplier.hpp>

#include "office/libreoffice/replacer/literal_text.h"
#include "office/libreoffice/replacer/refusal.h"
#include "office/libreoffice/uno_strings.h"
#include "texts.h"

namespace trovane::libreoffice {

namespace {

using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY_THROW;

// Whether a password guards the form protection: LibreOffice keeps the hash that a .doc holds for
// it among the document's interop data, where only the export looks.
bool FormsGuarded(const Reference<css::lang::XComponent>& document) {
    bool forms = false;
    Reference<css::beans::XPropertySet>(
        Reference<css::lang::XMultiServiceFactory>(document, UNO_QUERY_THROW)
            ->createInstance("com.sun.star.text.DocumentSettings"),
        UNO_QUERY_THROW)
        ->getPropertyValue("ProtectForm") >>= forms;
    // Without form protection a stored hash guards nothing, so the interop data is not read.
    if (!forms) {
        return false;
    }
    Sequence<css::beans::PropertyValue> interop;
    Reference<css::beans::XPropertySet>(document, UNO_QUERY_THROW)
        ->getPropertyValue("InteropGrabBag") >>= interop;
    for (const css::beans::PropertyValue& value : interop) {
        sal_Int32 hash = 0;
        // A hash of 0 stands for no password, and a value that does not fit the integer is passed
        // over.
        if (value.Name == "FormPasswordHash" && (value.Value >>= hash) && hash != 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

ProtectedSections::ProtectedSections(const Reference<css::lang::XComponent>& document) {
    const Reference<css::container::XNameAccess> sections =
        Reference<css::text::XTextSectionsSupplier>(document, UNO_QUERY_THROW)->getTextSections();
    // The answer holds for the whole document, so it is read once, and only when a first protected
    // section turns up.
    bool formsGuarded = false;
    bool formsRead = false;
    for (const rtl::OUString& name : sections->getElementNames()) {
        const Reference<css::beans::XPropertySet> section(sections->getByName(name),
                                                          UNO_QUERY_THROW);
        bool isProtected = false;
        section->getPropertyValue("IsProtected") >>= isProtected;
        if (!isProtected) {
            continue;
        }
        if (!formsRead) {
            formsGuarded = FormsGuarded(document);
            formsRead = true;
        }
        Sequence<sal_Int8> key;
        section->getPropertyValue("ProtectionKey") >>= key;
        // Either password is enough. With a guarded form protection, even a section with an empty
        // key of its own goes to m_guarded.
        if (formsGuarded || key.hasElements()) {
            m_guarded.push_back({section, ToU16(name),
                                 ToU16(Reference<css::text::XTextSection>(section, UNO_QUERY_THROW)
                                           ->getAnchor()
                                           ->getString())});
        } else {
            // The text stays empty, as only ReportGuarded looks at it and that walks m_guarded
            // alone.
            m_liftable.push_back({section, ToU16(name), {}});
        }
    }
}

void ProtectedSections::Lift(std::vector<OfficeProblem>& problems) {
    SetProtected(false, problems);
}

void ProtectedSections::Restore(std::vector<OfficeProblem>& problems) {
    SetProtected(true, problems);
}

void ProtectedSections::SetProtected(bool on, std::vector<OfficeProblem>& problems) {
    // Each section has its own step, so one refusal does not keep the others from being changed.
    // Restore also covers a section whose lifting was refused; setting the flag again leaves it
    // protected.
    for (const Section& section : m_liftable) {
        Step(problems, NamedText(texts::kOfficeProtectedSection, section.name),
             [&] { section.section->setPropertyValue("IsProtected", Any(on)); });
    }
}

void ProtectedSections::ReportGuarded(std::u16string_view needle,
                                      std::vector<OfficeProblem>& problems) const {
    for (const Section& section : m_guarded) {
        // A section is listed once for a needle, however many occurrences it holds.
        if (!FindOccurrences(section.text, needle).empty()) {
            problems.push_back({NamedText(texts::kOfficeProtectedSection, section.name),
                                texts::kOfficeSectionPassword});
        }
    }
}

}  // namespace trovane::libreoffice
