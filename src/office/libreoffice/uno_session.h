// The UNO side of one running soffice: the remote component context and the objects every file
// needs from it.
#pragma once

#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <chrono>
#include <functional>
#include <string>

namespace trovane::libreoffice {

struct UnoSession {
    css::uno::Reference<css::uno::XComponentContext> context;
    css::uno::Reference<css::frame::XDesktop2> desktop;
    css::uno::Reference<css::container::XNameAccess> filters;  // every filter and its flags
};

// Connects to the soffice that accepts on pipeName, trying again while it is still starting, until
// it accepts, ended() says that it is gone, or limit has passed. Throws OfficeStartError.
UnoSession ConnectUno(const std::string& pipeName, const std::function<bool()>& ended,
                      std::chrono::milliseconds limit);

}  // namespace trovane::libreoffice
