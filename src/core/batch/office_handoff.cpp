#include "core/batch/office_handoff.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "core/text/ascii_case.h"
#include "core/text/cp932_conversion.h"
#include "texts.h"

namespace trovane {

namespace {

// An empty .doc or .xls is no document at all: the suite would store a new, empty one in its
// place.
bool HoldsNothing(const std::string& path) {
    std::error_code error;
    return std::filesystem::file_size(path, error) == 0 && !error;
}

}  // namespace

std::optional<OfficeFileKind> OfficeKindOf(std::string_view target) {
    std::size_t dot = target.rfind('.');
    if (dot == std::string_view::npos) {
        return std::nullopt;
    }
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
    // A suite that went between two files was lost on none of them.
    if (m_engine && m_engine->IsLost()) {
        m_engine.reset();
    }
    if (!m_engine) {
        if (m_factory == nullptr) {
            throw OfficeStartError(texts::kNoOfficeEngine);
        }
        m_engine = m_factory->Start();
        m_started = true;
    }
    return *m_engine;
}

bool OfficeSession::Lost() {
    m_engine.reset();
    return ++m_lostInARow < kLostInARowLimit;
}

std::vector<OfficePair> OfficePairs(const std::vector<ReplacePair>& pairs) {
    std::vector<OfficePair> converted;
    for (const ReplacePair& pair : pairs) {
        if (ChangesText(pair)) {
            converted.push_back({cp932::ToUtf16(pair.placeholder), cp932::ToUtf16(pair.value)});
        }
    }
    return converted;
}

OfficeHandOff ProcessOfficeCopy(const std::string& source, const std::string& target,
                                const std::vector<OfficePair>& pairs, OfficeSession& session,
                                const StoredFilePlacer& place) {
    OfficeHandOff result;
    std::optional<OfficeFileKind> kind = OfficeKindOf(target);
    if (!kind || HoldsNothing(source)) {
        return result;
    }
    try {
        std::unique_ptr<OfficeFile> file = session.Engine().Open(*kind, source, target);
        std::vector<OfficeProblem> problems;
        for (const OfficePair& pair : pairs) {
            for (OfficeProblem& problem : file->ReplaceText(pair.placeholder, pair.value)) {
                problems.push_back(std::move(problem));
            }
        }
        const std::filesystem::path stored = file->StoreAndClose();
        session.Served();
        result.placed = place(stored);
        if (!result.placed.ok()) {
            result.outcome = OfficeOutcome::kNotPlaced;
            return result;
        }
        result.outcome = OfficeOutcome::kReplaced;
        result.kind = *kind;
        result.problems = std::move(problems);
    } catch (const OfficeStartError& e) {
        result.outcome = OfficeOutcome::kSuiteMissing;
        result.cause = e.what();
    } catch (const OfficeLostError& e) {
        result.cause = e.what();
        result.outcome = session.Lost() ? OfficeOutcome::kFileFailed : OfficeOutcome::kLostTooOften;
    } catch (const std::exception& e) {
        result.outcome = OfficeOutcome::kFileFailed;
        result.cause = e.what();
        session.Served();
    } catch (...) {
        result.outcome = OfficeOutcome::kFileFailed;
        result.cause = texts::kOfficeUnknownFailure;
        session.Served();
    }
    return result;
}

}  // namespace trovane
