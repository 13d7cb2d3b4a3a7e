/*
 * Searches one office file for placeholders without storing anything. The session supplies the
 * engine, the file is opened, marked texts are collected as candidates, and then the given
 * placeholders and the remaining candidates are counted. The result counts as searched only when
 * every step succeeded; otherwise it carries a cause, and the session is told whether the engine
 * survived.
 */
#include "core/batch/office_scan.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>

#include "core/office/office_format.h"
#include "core/text/look_alike.h"
#include "texts.h"

namespace trovane {

namespace {}  // namespace

OfficeScan ScanOfficeFile(const std::string& source,
                          const std::vector<std::u16string>& placeholders,
                          const PlaceholderMarks& marks, OfficeSession& session) {
    OfficeScan scan;
    const std::optional<OfficeFormat> format = OfficeFormatOf(source);
    if (!format) {
        return scan;
    }
    // An empty file is copied as it is by the run, which hands it to no engine.
    std::error_code error;
    // When the size cannot be read, error is set and the file goes on to the engine instead of
    // passing as empty. An empty file still gets one zero for each placeholder, so found keeps its
    // length.
    if (std::filesystem::file_size(source, error) == 0 && !error) {
        scan.searched = true;
        scan.found.assign(placeholders.size(), 0);
        return scan;
    }
    OfficeEngine* engine = nullptr;
    try {
        engine = &session.Engine();
    } catch (const OfficeStartError& e) {
        scan.cause = e.what();
        // Set only for OfficeStartError, so the caller can tell a suite that will not start from
        // another failure at the start.
        scan.suiteMissing = true;
        return scan;
    } catch (const std::exception& e) {
        scan.cause = e.what();
        return scan;
    }
    // Folded once here, because every candidate is compared with all of them.
    std::vector<std::u16string> folded;
    for (const std::u16string& placeholder : placeholders) {
        folded.push_back(FoldLookAlikes(placeholder));
    }
    Result<void> worked;
    try {
        worked = [&]() -> Result<void> {
            // Opened under its own name: a preview has no target yet.
            Result<std::unique_ptr<OfficeFile>> opened =
                engine->Open(KindOf(*format), source, source);
            if (!opened) {
                return opened.error();
            }
            OfficeFile& file = *opened.value();
            // Candidates first, from the file as it was read.
            Result<std::vector<std::u16string>> candidates = file.MarkedTexts(marks);
            if (!candidates) {
                return candidates.error();
            }
            for (const std::u16string& placeholder : placeholders) {
                Result<std::int64_t> count = file.Count(placeholder);
                if (!count) {
                    return count.error();
                }
                scan.found.push_back(count.value());
            }
            for (const std::u16string& candidate : candidates.value()) {
                // A candidate that differs from a given placeholder only by look-alike characters
                // was already counted above, so it is not listed as marked as well.
                if (std::find(folded.begin(), folded.end(), FoldLookAlikes(candidate)) !=
                    folded.end()) {
                    continue;
                }
                Result<std::int64_t> count = file.Count(candidate);
                if (!count) {
                    return count.error();
                }
                if (count.value() > 0) {
                    scan.marked.push_back(candidate);
                }
            }
            session.Served();
            return {};
        }();
    } catch (const std::exception& e) {
        worked = Error(e.what());
    } catch (...) {
        worked = Error(texts::kOfficeUnknownFailure);
    }
    if (!worked) {
        scan.cause = worked.error().Text();
        // A failure on the third placeholder would leave two counts here; partial results are
        // dropped so that they cannot pass for a full search.
        scan.found.clear();
        scan.marked.clear();
        // The file was closed when the lambda ended, which must come before Lost() destroys the
        // engine. IsLost() has to be asked first, since the pointer is dead afterwards.
        if (engine->IsLost()) {
            session.Lost();
        } else {
            session.Served();
        }
        return scan;
    }
    scan.searched = true;
    return scan;
}

}  // namespace trovane
