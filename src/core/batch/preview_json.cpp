/*
 * Turns a finished BatchPreview into one indented JSON text. FormatPreviewJson fills an ordered
 * object from top to bottom, so the keys come out in the order in which they are assigned, while
 * the small helpers above it turn enum values into the fixed words that scripts read. The sentence
 * of a warning is taken from PreviewWarningText, which keeps it the same as in the text form. No
 * state is kept between calls.
 */
#include "core/batch/preview_json.h"

#include <nlohmann/json.hpp>

#include "core/batch/preview_text.h"

namespace trovane {

namespace {

// There is no default case, so a compiler that warns about unhandled enumerators can point out a
// new kind; without a case here it would be written as an empty string.
const char* KindName(PreviewWarningKind kind) {
    switch (kind) {
        case PreviewWarningKind::kOverwrites:
            return "overwrites";
        case PreviewWarningKind::kRowsCollide:
            return "rowsCollide";
        case PreviewWarningKind::kNeverFound:
            return "neverFound";
        case PreviewWarningKind::kUnknownPlaceholder:
            return "unknownPlaceholder";
        case PreviewWarningKind::kNameRefused:
            return "nameRefused";
        case PreviewWarningKind::kEmptyCell:
            return "emptyCell";
        case PreviewWarningKind::kPlaceholderVaries:
            return "placeholderVaries";
        case PreviewWarningKind::kNotSearched:
            return "notSearched";
    }
    return "";
}

const char* RefusalName(NameRefusal refusal) {
    switch (refusal) {
        case NameRefusal::kOutsideOutput:
            return "outsideOutput";
        case NameRefusal::kTooLong:
            return "tooLong";
        case NameRefusal::kEmpty:
            return "empty";
        case NameRefusal::kSeparatorInValue:
            return "separatorInValue";
    }
    return "";
}

const char* CellName(EmptyCell cell) {
    switch (cell) {
        case EmptyCell::kValue:
            return "value";
        case EmptyCell::kPlaceholder:
            return "placeholder";
        case EmptyCell::kRow:
            return "row";
    }
    return "";
}

}  // namespace

std::string FormatPreviewJson(const BatchPreview& preview) {
    using Json = nlohmann::ordered_json;
    Json json;
    json["rows"] = preview.rowCount;
    json["entriesPerRow"] = preview.entriesPerRow;
    json["outputExists"] = preview.outputExists;
    json["cancelled"] = preview.cancelled;
    // The key is written in either case, with null for no failure. Both branches have to be Json
    // for the conditional to compile, hence Json(nullptr).
    json["failure"] = preview.failure ? Json{{"message", preview.failure->message},
                                             {"detail", preview.failure->detail}}
                                      : Json(nullptr);
    // Set to an array first, so that a preview without warnings gives [] and not a missing key. An
    // ordered_json object keeps its members in a vector, so adding a key can move the others: this
    // reference must not be used once "targets" has been added, and the same goes for the later
    // ones.
    Json& warnings = json["warnings"] = Json::array();
    for (const PreviewWarning& warning : preview.warnings) {
        Json item = {{"kind", KindName(warning.kind)},
                     {"rows", warning.rows},
                     {"subject", warning.subject},
                     {"detail", warning.detail}};
        if (warning.kind == PreviewWarningKind::kNameRefused) {
            item["reason"] = RefusalName(warning.refusal);
        }
        if (warning.kind == PreviewWarningKind::kEmptyCell) {
            item["cell"] = CellName(warning.empty);
        }
        // A negative column means that the warning concerns none. Column 0 is a real one and is
        // written.
        if (warning.column >= 0) {
            item["column"] = warning.column;
        }
        item["message"] = PreviewWarningText(warning);
        warnings.push_back(std::move(item));
    }
    Json& targets = json["targets"] = Json::array();
    for (const PreviewTarget& target : preview.targets) {
        Json inFile = Json::array();
        for (const FoundCount& count : target.inFile) {
            inFile.push_back({{"placeholder", count.placeholder}, {"count", count.count}});
        }
        targets.push_back({{"row", target.row},
                           {"source", target.source},
                           {"target", target.target},
                           {"kind", TargetKindName(target.kind)},
                           {"exists", target.exists},
                           {"inFile", std::move(inFile)}});
    }
    Json& problems = json["problems"] = Json::array();
    for (const BatchProblem& problem : preview.problems) {
        problems.push_back({{"path", problem.path}, {"cause", problem.cause}});
    }
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace trovane
