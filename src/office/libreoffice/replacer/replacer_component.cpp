// The replacer as a UNO service inside soffice (see replacer_protocol.h): soffice loads this
// library and asks it for the service; one object serves the engine's files one after the other,
// and keeps what it read of a file until the file is closed. What it holds (charts, headers, the
// objects of a sheet) would keep soffice from ending in time once the run is over.
#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/lang/EventObject.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XEventListener.hpp>
#include <com/sun/star/task/XJob.hpp>
#include <com/sun/star/uno/RuntimeException.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <cppuhelper/factory.hxx>
#include <cppuhelper/implbase2.hxx>
#include <cppuhelper/implementationentry.hxx>

#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "office/libreoffice/replacer/document_replacer.h"
#include "office/libreoffice/replacer/workbook_replacer.h"
#include "office/libreoffice/replacer_protocol.h"
#include "office/libreoffice/uno_strings.h"

namespace trovane::libreoffice {

namespace {

using css::beans::NamedValue;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
namespace protocol = replacer_protocol;

// Keeps at most one document's state between calls, so that the pairs for one file share a single
// reading of it. A call for another document, or the closing of the current one, drops that state.
// It listens to the document itself to learn of the closing.
class Replacer : public cppu::WeakImplHelper2<css::task::XJob, css::lang::XEventListener> {
  public:
    explicit Replacer(const Reference<css::uno::XComponentContext>& context) : m_context(context) {}

    Any SAL_CALL execute(const Sequence<NamedValue>& arguments) override {
        // Held for the whole call, because disposing may come from another thread and would
        // otherwise destroy the replacer while it works.
        std::lock_guard lock(m_mutex);
        Reference<css::lang::XComponent> document;
        rtl::OUString kind;
        rtl::OUString placeholder;
        rtl::OUString value;
        // Arguments are matched by name, so their order is free and unknown ones are ignored. A
        // missing kind stays empty and ends at the exception for an unknown kind.
        for (const NamedValue& argument : arguments) {
            if (argument.Name.equalsAscii(protocol::kDocument)) {
                argument.Value >>= document;
            } else if (argument.Name.equalsAscii(protocol::kKind)) {
                argument.Value >>= kind;
            } else if (argument.Name.equalsAscii(protocol::kPlaceholder)) {
                argument.Value >>= placeholder;
            } else if (argument.Name.equalsAscii(protocol::kValue)) {
                argument.Value >>= value;
            }
        }
        if (!document.is()) {
            throw css::lang::IllegalArgumentException("no document", *this, 0);
        }
        // Nothing but a UNO exception may leave for soffice: anything else would end it.
        try {
            ReplaceOutcome outcome;
            // The old file's state goes before the new file is read, so the two are not held at
            // once.
            if (document != m_document) {
                Forget();
                document->addEventListener(this);
            }
            if (kind.equalsAscii(protocol::kWorkbook)) {
                // Constructing the replacer reads the file, so later pairs for the same document
                // reuse the one that is there.
                if (!m_workbook || document != m_document) {
                    m_workbook.emplace(document, m_context);
                }
                outcome = m_workbook->ReplaceText(ToU16(placeholder), ToU16(value));
            } else if (kind.equalsAscii(protocol::kTextDocument)) {
                if (!m_text || document != m_document) {
                    m_text.emplace(document, m_context);
                }
                outcome = m_text->ReplaceText(ToU16(placeholder), ToU16(value));
            } else {
                // This passes the handler below, as UNO exceptions do not derive from
                // std::exception, and reaches the caller with its own type. The 1 is the argument
                // position that it reports.
                throw css::lang::IllegalArgumentException("unknown kind: " + kind, *this, 1);
            }
            // Set only once the replacement has returned. If the first call for a document throws,
            // m_document stays empty and the next call builds the replacer anew.
            m_document = document;
            const std::vector<OfficeProblem>& problems = outcome.problems;
            // Each problem crosses as a pair of strings, the text first and the reason second, so
            // the reader of the result must keep to that order.
            Sequence<Sequence<rtl::OUString>> refused(static_cast<sal_Int32>(problems.size()));
            for (std::size_t i = 0; i < problems.size(); ++i) {
                Sequence<rtl::OUString> pair(2);
                pair.getArray()[0] = Utf8ToOUString(problems[i].text);
                pair.getArray()[1] = Utf8ToOUString(problems[i].reason);
                refused.getArray()[i] = pair;
            }
            Sequence<NamedValue> result(2);
            result.getArray()[0] = NamedValue(rtl::OUString::createFromAscii(protocol::kReplaced),
                                              Any(static_cast<sal_Int32>(outcome.replaced)));
            result.getArray()[1] =
                NamedValue(rtl::OUString::createFromAscii(protocol::kProblems), Any(refused));
            return Any(result);
        } catch (const std::exception& e) {
            // The message is carried over, so the caller still learns the cause.
            throw css::uno::RuntimeException(Utf8ToOUString(e.what()), *this);
        }
    }

    // The file is closed.
    void SAL_CALL disposing(const css::lang::EventObject& event) override {
        std::lock_guard lock(m_mutex);
        // Another source is ignored: an earlier document may close after a newer one has taken its
        // place, and the newer one's state must stay.
        if (event.Source == m_document) {
            Forget();
        }
    }

  private:
    // Both callers hold m_mutex already. It is not recursive, so locking it here would hang.
    void Forget() {
        m_workbook.reset();
        m_text.reset();
        m_document.clear();
    }

    const Reference<css::uno::XComponentContext> m_context;
    std::mutex m_mutex;
    Reference<css::lang::XComponent> m_document;
    // At most one of these two is normally filled, according to the kind that the calls for the
    // document name.
    std::optional<WorkbookReplacer> m_workbook;
    std::optional<DocumentReplacer> m_text;
};

Reference<css::uno::XInterface> SAL_CALL
Create(const Reference<css::uno::XComponentContext>& context) {
    // Replacer reaches XInterface through more than one base, so the cast picks one of them. The
    // returned reference takes the ownership of the new object.
    return static_cast<cppu::OWeakObject*>(new Replacer(context));
}

rtl::OUString SAL_CALL ImplementationName() {
    return rtl::OUString::createFromAscii(protocol::kImplementation);
}

Sequence<rtl::OUString> SAL_CALL ServiceNames() {
    Sequence<rtl::OUString> names(1);
    names.getArray()[0] = rtl::OUString::createFromAscii(protocol::kService);
    return names;
}

// The entry of null pointers marks the end of the table, which the lookup needs because it is
// given no length.
const cppu::ImplementationEntry kEntries[] = {
    {Create, ImplementationName, ServiceNames, cppu::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

}  // namespace

}  // namespace trovane::libreoffice

// soffice finds the service's factory here.
extern "C" SAL_DLLPUBLIC_EXPORT void* SAL_CALL component_getFactory(const char* implementation,
                                                                    void* serviceManager,
                                                                    void* registryKey) {
    // The helper compares the name asked for with the names in the table and returns null when
    // none matches.
    return cppu::component_getFactoryHelper(implementation, serviceManager, registryKey,
                                            trovane::libreoffice::kEntries);
}
