// Handing a copied file to the office suite: a workbook (.xls) or document (.doc) has the row's
// placeholders replaced inside it and is stored in place; every other file is left as copied.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/replace_pair.h"
#include "office/office_engine.h"

namespace trovane {

// The text after the last '.' of the whole path, compared without regard to ASCII case: "doc" is
// a document, "xls" a workbook; anything else, or no '.', is neither.
std::optional<OfficeFileKind> OfficeKindOf(std::string_view target);

// The engine of one batch run: started when the run meets its first workbook or document, shut
// down when the session ends, never started for a run without one.
class OfficeSession {
  public:
    // Without a factory, every workbook or document fails as if the suite could not be found.
    explicit OfficeSession(OfficeEngineFactory* factory) : m_factory(factory) {}

    OfficeEngine& Engine();
    bool Started() const { return m_engine != nullptr; }

  private:
    OfficeEngineFactory* m_factory;
    std::unique_ptr<OfficeEngine> m_engine;
};

struct OfficeHandOff {
    bool goOn = true;                         // false: an office failure ends the run
    bool suiteMissing = false;                // the failure: the suite cannot be found or started
    std::optional<OfficeFileKind> processed;  // the kind of file that was replaced and stored
    std::string cause;                        // why it failed, when it did
    std::vector<OfficeProblem> problems;      // replacements the suite refused in the stored file
};

// Opens the copy, hands over every pair that changes text, in list order (a file with none is
// still opened and stored), and stores it. A replacement the suite refuses is listed and the work
// goes on; every other failure of the suite is caught here and ends the run, and the file is then
// left as it was copied.
OfficeHandOff ProcessOfficeCopy(const std::string& target, const std::vector<ReplacePair>& pairs,
                                OfficeSession& session);

}  // namespace trovane
