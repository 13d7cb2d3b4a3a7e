// A template file looked into by its engine for a preview: how often each placeholder occurs in
// it, and which texts between the placeholders' marks it holds that no placeholder is. The file is
// opened once from the template, never stored, and nothing is written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/batch/office_handoff.h"
#include "core/office/placeholder_marks.h"

namespace trovane {

struct OfficeScan {
    bool searched = false;  // false: the file could not be looked into (cause)
    std::string cause;
    bool suiteMissing = false;           // the cause is that the suite cannot be found or started
    std::vector<std::int64_t> found;     // for each placeholder given, in order
    std::vector<std::u16string> marked;  // texts between the marks that are none of them, found
};

// Counts each placeholder with OfficeFile::Count, which finds it as a run does, and confirms each
// candidate of OfficeFile::MarkedTexts the same way. A candidate that is
// one of the placeholders (look-alikes folded) is not listed.
OfficeScan ScanOfficeFile(const std::string& source,
                          const std::vector<std::u16string>& placeholders,
                          const PlaceholderMarks& marks, OfficeSession& session);

}  // namespace trovane
