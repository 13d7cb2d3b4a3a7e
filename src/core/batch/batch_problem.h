// Something a batch run could not do but went on without: it is listed in the run's summary, and
// a run with any such problem is not a success.
#pragma once

#include <string>

namespace trovane {

struct BatchProblem {
    std::string path;
    std::string cause;

    friend bool operator==(const BatchProblem&, const BatchProblem&) = default;
};

}  // namespace trovane
