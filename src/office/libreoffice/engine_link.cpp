#include "office/libreoffice/engine_link.h"

#include <cppuhelper/exc_hlp.hxx>

#include "office/libreoffice/uno_strings.h"
#include "texts.h"

namespace trovane::libreoffice {

std::string CaughtExceptionText(const css::uno::Exception& e) {
    if (!e.Message.isEmpty()) {
        return ToUtf8(e.Message);
    }
    return ToUtf8(cppu::getCaughtException().getValueTypeName());
}

bool EngineLink::IsLost() const {
    return watchdog.Fired() || process.WaitForEnd(std::chrono::milliseconds(0));
}

void EngineLink::ThrowLost() const {
    if (watchdog.Fired()) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(fileLimit).count();
        throw OfficeError(std::string(texts::kOfficeTimedOutBefore)
                              .append(std::to_string(seconds))
                              .append(texts::kOfficeTimedOutAfter));
    }
    throw OfficeError(texts::kOfficeCrashed);
}

}  // namespace trovane::libreoffice
