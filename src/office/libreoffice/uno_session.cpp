#include "office/libreoffice/uno_session.h"

#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>

#include <pthread.h>
#include <signal.h>

#include <cstdlib>
#include <mutex>
#include <thread>

#include "core/office/office_engine.h"
#include "office/libreoffice/uno_strings.h"
#include "texts.h"

namespace trovane::libreoffice {

namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

// The UNO runtime of this process: bootstrapped once, from the installation whose libraries the
// program was linked with. Without URE_BOOTSTRAP the first remote call crashes without a word.
Reference<css::uno::XComponentContext> LocalContext() {
    static Reference<css::uno::XComponentContext> context;
    static std::once_flag once;
    std::call_once(once, [] {
        if (std::getenv("URE_BOOTSTRAP") == nullptr) {
            rtl::Bootstrap::set(
                "URE_BOOTSTRAP",
                Utf8ToOUString("vnd.sun.star.pathname:" TROVANE_LIBREOFFICE_PROGRAM_DIR
                               "/fundamentalrc"));
        }
        context = cppu::defaultBootstrap_InitialComponentContext();
    });
    return context;
}

// The bridge's threads write to the pipe without MSG_NOSIGNAL: a write after soffice died would
// end this program with SIGPIPE. Blocked in the thread that makes the bridge, and so in the threads
// the bridge starts, the signal stays pending and the write fails with EPIPE, which the bridge
// reports as a lost connection.
class PipeSignalBlocked {
  public:
    PipeSignalBlocked() {
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        ::pthread_sigmask(SIG_BLOCK, &pipe, &m_previous);
    }
    ~PipeSignalBlocked() { ::pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }
    PipeSignalBlocked(const PipeSignalBlocked&) = delete;
    PipeSignalBlocked& operator=(const PipeSignalBlocked&) = delete;

  private:
    sigset_t m_previous;
};

}  // namespace

UnoSession ConnectUno(const std::string& pipeName, const std::function<bool()>& ended,
                      std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    UnoSession session;
    try {
        const Reference<css::bridge::XUnoUrlResolver> resolver =
            css::bridge::UnoUrlResolver::create(LocalContext());
        const rtl::OUString url =
            Utf8ToOUString("uno:pipe,name=" + pipeName + ";urp;StarOffice.ComponentContext");
        for (;;) {
            try {
                const PipeSignalBlocked blocked;
                session.context.set(resolver->resolve(url), UNO_QUERY_THROW);
                break;
            } catch (const css::connection::NoConnectException&) {
                if (ended()) {
                    throw OfficeStartError(texts::kOfficeEndedAtStart);
                }
                if (std::chrono::steady_clock::now() >= deadline) {
                    throw OfficeStartError(texts::kOfficeStartTimedOut);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        session.desktop = css::frame::Desktop::create(session.context);
        session.filters.set(session.context->getServiceManager()->createInstanceWithContext(
                                "com.sun.star.document.FilterFactory", session.context),
                            UNO_QUERY_THROW);
    } catch (const css::uno::Exception& e) {
        throw OfficeStartError(std::string(texts::kOfficeCannotConnect).append(ToUtf8(e.Message)));
    }
    return session;
}

}  // namespace trovane::libreoffice
