// What a file open in LibreOffice needs of its engine: the connection, the watchdog that limits
// the file's time, and the one way of telling a lost engine from a refusal.
#pragma once

#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/uno/Exception.hpp>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "office/libreoffice/office_process.h"
#include "office/libreoffice/uno_session.h"
#include "office/libreoffice/watchdog.h"
#include "office/office_engine.h"

namespace trovane::libreoffice {

// The text of the UNO exception being handled: its message, or its type when it has none.
std::string CaughtExceptionText(const css::uno::Exception& e);

struct EngineLink {
    UnoSession& uno;
    Watchdog& watchdog;
    OfficeProcess& process;
    std::chrono::milliseconds fileLimit;
    // The flags of each filter asked about: one call into LibreOffice for the run, not per file.
    std::map<std::string, sal_Int32> filterFlags;

    // True when soffice has gone: killed by the watchdog, crashed, or killed from outside.
    bool IsLost() const;

    // Throws the OfficeError that tells the user how soffice went.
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
            throw OfficeError(std::string(failure).append(": ").append(CaughtExceptionText(e)));
        }
    }

    // Runs one replacement step. When LibreOffice refuses it, the refusal becomes a problem of the
    // file under text, and the work goes on with the next step; a lost engine ends the file.
    template <typename Fn>
    void Step(std::vector<OfficeProblem>& problems, const std::string& text, Fn&& fn) {
        try {
            fn();
        } catch (const css::lang::DisposedException&) {
            ThrowLost();
        } catch (const css::uno::Exception& e) {
            if (IsLost()) {
                ThrowLost();
            }
            problems.push_back({text, CaughtExceptionText(e)});
        }
    }
};

}  // namespace trovane::libreoffice
