// Our answer to every question LibreOffice asks while it loads a file (a password, a repair, the
// options of a text import, an error to acknowledge): no. Nobody is there to answer, and an answer
// of LibreOffice's own could change the file. The first question is kept as the reason the file
// could not be loaded.
#pragma once

#include <com/sun/star/task/XInteractionHandler.hpp>
#include <cppuhelper/implbase1.hxx>

#include <mutex>
#include <string>

namespace trovane::libreoffice {

class RefusingInteractionHandler : public cppu::WeakImplHelper1<css::task::XInteractionHandler> {
  public:
    void SAL_CALL
    handle(const css::uno::Reference<css::task::XInteractionRequest>& request) override;

    // Why LibreOffice asked, for the user; empty when it never asked.
    std::string Reason() const;

  private:
    mutable std::mutex m_mutex;  // LibreOffice asks on a thread of the bridge
    std::string m_reason;
};

}  // namespace trovane::libreoffice
