/*
 * Gives the C library's wording for a system error number.
 */
#include "core/files/file_error.h"

#include <cstring>

namespace trovane {

std::string SystemReason(int error) {
    return std::strerror(error);
}

}  // namespace trovane
