/*
 * Builds the start options from two settings and a search for soffice. The time limit is checked
 * first, so a bad one is reported before any search.
 */
#include "office/libreoffice/libreoffice_options.h"

#include <cstdlib>
#include <string>

#include "core/office/office_engine.h"
#include "office/libreoffice/soffice_lookup.h"
#include "texts.h"

namespace trovane::libreoffice {

namespace {

constexpr long kLongestLimit = 86400;

}  // namespace

LibreOfficeOptions OptionsFromEnvironment() {
    LibreOfficeOptions options;
    if (const char* limit = std::getenv("TROVANE_OFFICE_TIMEOUT"); limit != nullptr) {
        const std::string text = limit;
        // Five digits are enough for the longest limit and cannot overflow std::stol. "090" gives
        // 90; "1.5", "-3" and an empty text count as 0, which the range check below refuses.
        const bool digits = !text.empty() && text.size() <= 5 &&
                            text.find_first_not_of("0123456789") == std::string::npos;
        const long seconds = digits ? std::stol(text) : 0;
        if (seconds < 1 || seconds > kLongestLimit) {
            throw OfficeError(std::string(texts::kOfficeBadTimeout).append(text));
        }
        options.fileLimit = std::chrono::seconds(seconds);
    }
    const SofficeLookup lookup = FindSoffice(std::getenv("TROVANE_SOFFICE"), std::getenv("PATH"));
    if (!lookup.found) {
        std::string tried;
        for (const std::string& place : lookup.tried) {
            tried.append(tried.empty() ? "" : ", ").append(place);
        }
        throw OfficeStartError(std::string(texts::kSofficeTried).append(tried));
    }
    options.soffice = *lookup.found;
    return options;
}

}  // namespace trovane::libreoffice
