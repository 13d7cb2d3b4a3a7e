/*
 * Joins a failure's file and cause into one text, and makes errors that carry a system error
 * number with its wording.
 */
#include "core/files/error.h"

#include <cstring>

namespace trovane {

std::string Error::Text() const {
    if (m_path.empty()) {
        return m_cause;
    }
    return m_path.string() + ": " + m_cause;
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
