#include "core/batch/office_handoff.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "core/text/cp932_conversion.h"
#include "texts.h"

namespace trovane {

namespace {

// An empty file holds nothing to replace (and an empty .doc or .xls is no document at all: the
// suite would store a new, empty one in its place).
bool HoldsNothing(const std::string& path) {
    std::error_code error;
    return std::filesystem::file_size(path, error) == 0 && !error;
}

}  // namespace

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

Result<std::vector<OfficePair>> OfficePairs(const std::vector<ReplacePair>& pairs) {
    std::vector<OfficePair> converted;
    for (const ReplacePair& pair : pairs) {
        if (!ChangesText(pair)) {
            continue;
        }
        Result<std::u16string> placeholder = cp932::ToUtf16(pair.placeholder);
        if (!placeholder) {
            return placeholder.error();
        }
        Result<std::u16string> value = cp932::ToUtf16(pair.value);
        if (!value) {
            return value.error();
        }
        converted.push_back({std::move(placeholder).value(), std::move(value).value()});
    }
    return converted;
}

OfficeHandOff ProcessOfficeCopy(const std::string& source, const std::string& target,
                                const std::vector<OfficePair>& pairs, OfficeSession& session,
                                const StoredFilePlacer& place) {
    OfficeHandOff result;
    const std::optional<OfficeFormat> format = OfficeFormatOf(target);
    if (!format || HoldsNothing(source)) {
        return result;
    }
    const OfficeFileKind kind = KindOf(*format);
    OfficeEngine* engine = nullptr;
    try {
        engine = &session.Engine();
    } catch (const OfficeStartError& e) {
        result.outcome = OfficeOutcome::kSuiteMissing;
        result.cause = e.what();
        return result;
    } catch (const std::exception& e) {
        // A start that fails for a reason of its own (a setting it cannot use) fails this file.
        result.outcome = OfficeOutcome::kFileFailed;
        result.cause = e.what();
        return result;
    }
    std::vector<OfficeProblem> problems;
    std::vector<int> replaced;
    bool changed = false;
    Result<void> worked;
    try {
        worked = [&]() -> Result<void> {
            Result<std::unique_ptr<OfficeFile>> opened = engine->Open(kind, source, target);
            if (!opened) {
                return opened.error();
            }
            OfficeFile& file = *opened.value();
            for (const OfficePair& pair : pairs) {
                Result<ReplaceOutcome> outcome = file.ReplaceText(pair.placeholder, pair.value);
                if (!outcome) {
                    return outcome.error();
                }
                replaced.push_back(outcome.value().replaced);
                changed = changed || outcome.value().replaced > 0;
                for (OfficeProblem& problem : outcome.value().problems) {
                    problems.push_back(std::move(problem));
                }
            }
            if (!changed) {
                // Closed unstored: the copy the caller has is the file as it was.
                session.Served();
                return {};
            }
            const Result<std::filesystem::path> stored = file.StoreAndClose();
            if (!stored) {
                return stored.error();
            }
            session.Served();
            // The stored file goes with the open file: it is placed first.
            result.placed = place(stored.value());
            return {};
        }();
    } catch (const std::exception& e) {
        // An engine's own exception ends this file, not the run.
        worked = Error(e.what());
    } catch (...) {
        worked = Error(texts::kOfficeUnknownFailure);
    }
    // The file is closed now, before the session may end its engine.
    if (!worked) {
        result.cause = worked.error().Text();
        if (engine->IsLost()) {
            result.outcome =
                session.Lost() ? OfficeOutcome::kFileFailed : OfficeOutcome::kLostTooOften;
        } else {
            session.Served();
            result.outcome = OfficeOutcome::kFileFailed;
        }
        return result;
    }
    if (!result.placed.ok()) {
        result.outcome = OfficeOutcome::kNotPlaced;
        return result;
    }
    result.outcome = changed ? OfficeOutcome::kReplaced : OfficeOutcome::kUnchanged;
    result.kind = kind;
    result.problems = std::move(problems);
    result.replaced = std::move(replaced);
    return result;
}

}  // namespace trovane
