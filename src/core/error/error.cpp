/*
 * Builds errors for particular kinds of failure and joins their parts into one line of text.
 */
#include "core/error/error.h"

#include <cstring>

namespace trovane {

std::string Error::Text() const {
    std::string text;
    for (const std::string& part : {m_path.string(), m_cause, m_reason}) {
        if (!part.empty()) {
            // The separator depends on the text so far, not on the part's position: an empty path,
            // cause "bad row" and reason "no quote" give "bad row: no quote".
            text.append(text.empty() ? "" : ": ").append(part);
        }
    }
    return text;
}

Error Error::At(std::string cause, std::size_t offset) {
    Error error(std::move(cause));
    error.m_offset = offset;
    return error;
}

Error Error::Because(std::string cause, std::string reason) {
    Error error(std::move(cause));
    error.m_reason = std::move(reason);
    return error;
}

Error Error::System(std::filesystem::path path, int code) {
    Error error(std::move(path), SystemReason(code));
    error.m_code = code;
    return error;
}

std::string SystemReason(int error) {
    return std::strerror(error);
}

}  // namespace trovane
