// A replacement step that LibreOffice may refuse, such as a name it does not take: the refusal is
// listed for the user and the work goes on with the next step.
#pragma once

#include <com/sun/star/uno/Exception.hpp>

#include <string>
#include <vector>

#include "core/office/office_engine.h"
#include "office/libreoffice/uno_strings.h"

namespace trovane::libreoffice {

template <typename Fn>
void Step(std::vector<OfficeProblem>& problems, const std::string& text, Fn&& fn) {
    try {
        fn();
    } catch (const css::uno::Exception& e) {
        problems.push_back({text, CaughtExceptionText(e)});
    }
}

}  // namespace trovane::libreoffice
