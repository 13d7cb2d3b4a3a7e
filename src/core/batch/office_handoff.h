// Handing a copied file to an office engine: a workbook, document, presentation or text file
// (office_format.h) has the row's placeholders replaced inside it and is stored at its target;
// every other file is copied as it is.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/batch/replace_pair.h"
#include "core/files/file_system.h"
#include "core/office/office_engine.h"
#include "core/office/office_format.h"

namespace trovane {

// The engine of one batch run: started when the run meets its first workbook or document, shut
// down when the session ends, never started for a run without one. An engine that is lost on a
// file (crashed, or killed after its time limit) is ended, and the next file starts a new one.
class OfficeSession {
  public:
    // Files in a row on which the suite may be lost before the run gives up on it.
    static constexpr int kLostInARowLimit = 3;

    // Without a factory, every workbook or document fails as if the suite could not be found.
    explicit OfficeSession(OfficeEngineFactory* factory) : m_factory(factory) {}

    // The running engine, started when there is none or it was lost. Throws OfficeStartError.
    OfficeEngine& Engine();
    bool Started() const { return m_started; }

    // The outcome of a file, once it has been closed. Served: the suite was there to the end, also
    // when the file failed for a reason of its own (a suite that went meanwhile without a word is
    // ended by the next Engine()). Lost: it went on this file and is ended; false when that has
    // now happened on kLostInARowLimit files in a row.
    void Served() { m_lostInARow = 0; }
    bool Lost();

  private:
    OfficeEngineFactory* m_factory;
    std::unique_ptr<OfficeEngine> m_engine;
    bool m_started = false;
    int m_lostInARow = 0;
};

// A pair as the office suite takes it: converted once for a row, for all its files.
struct OfficePair {
    std::u16string placeholder;
    std::u16string value;
};

// The pairs that change text, converted to UTF-16, in the same order; an error when a text is not
// CP932.
Result<std::vector<OfficePair>> OfficePairs(const std::vector<ReplacePair>& pairs);

// How the office work on one file ended.
enum class OfficeOutcome {
    kNotOffice,   // not the suite's (another file, or one that holds nothing): copied as it is
    kReplaced,    // replaced, stored and placed at its target
    kUnchanged,   // opened, but nothing in it was replaced: not stored; copied as it is
    kNotPlaced,   // replaced and stored, but putting it at its target failed (placed says why)
    kFileFailed,  // the suite could not finish this file (cause): copied as it is; the run goes on
    kSuiteMissing,  // the suite cannot be found or started (cause): the run ends
    kLostTooOften,  // the suite was lost on too many files in a row (cause): the run ends
};

struct OfficeHandOff {
    OfficeOutcome outcome = OfficeOutcome::kNotOffice;
    OfficeFileKind kind = OfficeFileKind::kWorkbook;  // what was replaced
    std::string cause;                                // why the suite did not finish the file
    std::vector<OfficeProblem> problems;  // replacements the suite refused (replaced, unchanged)
    // How often each pair was replaced in the file, in list order (replaced, unchanged).
    std::vector<int> replaced;
    fs::FsResult placed;  // a failure to put the stored file at its target
};

// Puts the file that the suite stored at the target.
using StoredFilePlacer = std::function<fs::FsResult(const std::filesystem::path& stored)>;

// For a workbook or document: opens the template file at source under the target's name, hands
// over every pair, in list order, and has place put the stored file at the target. A file in which
// no pair was replaced (also one with no pairs, which is still opened, so that a file the suite
// cannot use is told as always) is closed unstored and not placed: the caller copies it as it is.
// A replacement the suite refuses is listed and the work goes on.
// A file the suite cannot finish is not placed and its cause is given (see OfficeOutcome). Other
// files, and a file that holds nothing at all, are not the suite's: nothing is done.
OfficeHandOff ProcessOfficeCopy(const std::string& source, const std::string& target,
                                const std::vector<OfficePair>& pairs, OfficeSession& session,
                                const StoredFilePlacer& place);

}  // namespace trovane
