// What a file open in LibreOffice needs of its engine: the connection, the watchdog that limits
// the file's time, and the one way of telling a lost engine from a failure of the file.
#pragma once

#include <com/sun/star/container/XNameReplace.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/task/XJob.hpp>
#include <com/sun/star/uno/Exception.hpp>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "core/office/office_engine.h"
#include "office/libreoffice/office_process.h"
#include "office/libreoffice/uno_session.h"
#include "office/libreoffice/uno_strings.h"
#include "office/libreoffice/watchdog.h"

namespace trovane::libreoffice {

struct EngineLink {
    UnoSession& uno;
    Watchdog& watchdog;
    OfficeProcess& process;
    std::chrono::milliseconds fileLimit;
    // Where files are loaded and stored: LibreOffice's lock and temporary files never appear beside
    // the user's files, and go with the engine's profile.
    std::filesystem::path workFolder;
    // The flags of each filter asked about: one call into LibreOffice for the run, not per file.
    std::map<std::string, sal_Int32> filterFlags;
    // The replacer inside soffice; it serves one file after the other.
    css::uno::Reference<css::task::XJob> replacer;
    // LibreOffice's user profile, made when a file is first stored, and the user it names.
    css::uno::Reference<css::container::XNameReplace> userData;
    std::optional<rtl::OUString> userName;
    // Set once a call found soffice gone (its bridge disposed), which may come before its
    // process has ended: the engine stays lost from then on.
    mutable bool gone = false;

    // True when soffice has gone: killed by the watchdog, crashed, or killed from outside.
    bool IsLost() const;

    // Throws the OfficeLostError that tells the user how soffice went.
    [[noreturn]] void ThrowLost() const;

    // Runs a call whose failure ends the file: a lost engine, or failure followed by the cause.
    template <typename Fn>
    auto Call(const std::string& failure, Fn&& fn) -> decltype(fn()) {
        try {
            return fn();
        } catch (const css::lang::DisposedException&) {
            ThrowLost();
        } catch (const css::uno::Exception& e) {
            if (IsLost()) {
                ThrowLost();
            }
            throw OfficeError(Error::Because(failure, CaughtExceptionText(e)));
        }
    }
};

}  // namespace trovane::libreoffice
