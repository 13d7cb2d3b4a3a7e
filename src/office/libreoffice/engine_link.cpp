/*
 * Tells whether the engine is lost and reports it as a timeout if the watchdog fired, otherwise as
 * a crash.
 */
#include "office/libreoffice/engine_link.h"

#include "texts.h"

namespace trovane::libreoffice {

bool EngineLink::IsLost() const {
    return gone || watchdog.Fired() || process.WaitForEnd(std::chrono::milliseconds(0));
}

void EngineLink::ThrowLost() const {
    gone = true;
    if (watchdog.Fired()) {
        // The cast drops fractions: a limit of 1500 ms is reported as 1 second.
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(fileLimit).count();
        throw OfficeLostError(std::string(texts::kOfficeTimedOutBefore)
                                  .append(std::to_string(seconds))
                                  .append(texts::kOfficeTimedOutAfter));
    }
    throw OfficeLostError(texts::kOfficeCrashed);
}

}  // namespace trovane::libreoffice
