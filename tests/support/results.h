// Results in tests: Must() takes the value of a result that must be ok. A failure throws with the
// error's own text, which fails the test in GoogleTest and in Qt Test alike, instead of a crash
// on a value that is not there.
#pragma once

#include <stdexcept>
#include <utility>

#include "core/error/error.h"

namespace trovane::testing {

template <class T>
T Must(Result<T> result) {
    if (!result) {
        throw std::runtime_error(result.error().Text());
    }
    return std::move(result).value();
}

inline void Must(const Result<void>& result) {
    if (!result) {
        throw std::runtime_error(result.error().Text());
    }
}

}  // namespace trovane::testing
