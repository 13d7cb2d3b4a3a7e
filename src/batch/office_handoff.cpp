/*
 * Picks out the copies that an office engine handles, runs the row's replacements in them and
 * turns exceptions into a result that tells the run whether to go on. The engine comes from the
 * session, which starts it at the first such file and keeps it for later ones.
 */
#include "batch/office_handoff.h"

#include <exception>

#include "common/ascii_case.h"
#include "texts.h"

namespace trovane {

std::optional<OfficeFileKind> OfficeKindOf(std::string_view target) {
    std::size_t dot = target.rfind('.');
    if (dot == std::string_view::npos) {
        return std::nullopt;
    }
    // A dot in a folder name does no harm: "a.doc/readme" gives "doc/readme", which matches
    // neither kind.
    std::string_view extension = target.substr(dot + 1);
    if (EqualsIgnoringAsciiCase(extension, "doc")) {
        return OfficeFileKind::kDocument;
    }
    if (EqualsIgnoringAsciiCase(extension, "xls")) {
        return OfficeFileKind::kWorkbook;
    }
    return std::nullopt;
}

OfficeEngine& OfficeSession::Engine() {
    if (!m_engine) {
        if (m_factory == nullptr) {
            throw OfficeStartError(texts::kNoOfficeEngine);
        }
        // When Start() throws, m_engine stays null and the next call tries again.
        m_engine = m_factory->Start();
    }
    return *m_engine;
}

OfficeHandOff ProcessOfficeCopy(const std::string& target, const std::vector<ReplacePair>& pairs,
                                OfficeSession& session) {
    OfficeHandOff result;
    try {
        std::optional<OfficeFileKind> kind = OfficeKindOf(target);
        if (!kind) {
            return result;
        }
        std::unique_ptr<OfficeFile> file = session.Engine().Open(*kind, target);
        std::vector<OfficeProblem> problems;
        for (const ReplacePair& pair : pairs) {
            if (ChangesText(pair)) {
                for (OfficeProblem& problem : file->ReplaceText(pair.placeholder, pair.value)) {
                    problems.push_back(std::move(problem));
                }
            }
        }
        file->SaveAndClose();
        // Set only once the file is stored, so a failed save reports neither a processed file nor
        // its problems.
        result.processed = kind;
        result.problems = std::move(problems);
    } catch (const OfficeStartError& e) {
        // This handler stands before the general one so that suiteMissing gets set.
        result.goOn = false;
        result.suiteMissing = true;
        result.cause = e.what();
    } catch (const std::exception& e) {
        result.goOn = false;
        result.cause = e.what();
    } catch (...) {
        result.goOn = false;
        result.cause = texts::kOfficeUnknownFailure;
    }
    return result;
}

}  // namespace trovane
