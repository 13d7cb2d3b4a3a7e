#include "core/table/title_placeholders.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "core/table/table_limits.h"
#include "core/text/cp932.h"
#include "core/text/cp932_conversion.h"
#include "texts.h"

namespace trovane {

namespace {

// The marks of a table whose placeholders share none, or that has none yet.
constexpr char kDefaultMark[] = "$#$#";

// Where each character of a CP932 text starts, and its end.
std::vector<std::size_t> CharStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < text.size(); at += cp932::CharLength(text, at)) {
        starts.push_back(at);
    }
    starts.push_back(text.size());
    return starts;
}

// Whether text ends with suffix on a character boundary: the "]" of "[置換]" may be the second
// byte of a double-byte character.
bool EndsWithText(std::string_view text, std::string_view suffix) {
    if (!text.ends_with(suffix)) {
        return false;
    }
    const std::vector<std::size_t> starts = CharStarts(text);
    const std::size_t at = text.size() - suffix.size();
    return std::find(starts.begin(), starts.end(), at) != starts.end();
}

const std::string& PlaceholderTitleSuffix() {
    static const std::string suffix = cp932::FromUtf8(texts::kPlaceholderTitle).value();
    return suffix;
}

std::string_view NameFromTitles(std::string_view valueTitle, std::string_view placeholderTitle) {
    const std::string& suffix = PlaceholderTitleSuffix();
    if (EndsWithText(placeholderTitle, suffix)) {
        return !valueTitle.empty()
                   ? valueTitle
                   : placeholderTitle.substr(0, placeholderTitle.size() - suffix.size());
    }
    return !placeholderTitle.empty() ? placeholderTitle : valueTitle;
}

struct MarkBytes {
    std::string start;
    std::string end;
};

// The marks the table's placeholders share, as the first of them holds them: CP932 does not come
// back byte for byte from Unicode for every code, and the new placeholders must match the old.
MarkBytes TableMarks(const GridTable& table, const MarksFinder& marksOf) {
    const MarkBytes fallback{kDefaultMark, kDefaultMark};
    // A column mostly repeats one placeholder: each text is converted once.
    std::unordered_set<std::string_view> seen;
    std::vector<std::string_view> bytes;
    std::vector<std::u16string> texts;
    for (int r = 1; r + 1 < table.RowCount(); ++r) {
        const GridRow& row = table.Row(r);
        for (int c = 1; c < table.ColCount(); c += 2) {
            const std::string_view cell = row[c];
            if (cell.empty() || !seen.insert(cell).second) {
                continue;
            }
            Result<std::u16string> text = cp932::ToUtf16(cell);
            if (text) {
                bytes.push_back(cell);
                texts.push_back(std::move(text).value());
            }
        }
    }
    if (texts.empty() || !marksOf) {
        return fallback;
    }
    const std::optional<PlaceholderMarkPair> marks = marksOf(texts);
    if (!marks || marks->start.empty() || marks->end.empty()) {
        return fallback;
    }
    // Every CP932 character is one UTF-16 unit, so the marks' characters count the same in both.
    const std::vector<std::size_t> starts = CharStarts(bytes.front());
    const std::size_t chars = starts.size() - 1;
    if (chars != texts.front().size() || marks->start.size() + marks->end.size() > chars) {
        Result<std::string> start = cp932::FromUtf16(marks->start);
        Result<std::string> end = cp932::FromUtf16(marks->end);
        return start && end ? MarkBytes{start.value(), end.value()} : fallback;
    }
    const std::string_view first = bytes.front();
    return {std::string(first.substr(0, starts[marks->start.size()])),
            std::string(first.substr(starts[chars - marks->end.size()]))};
}

}  // namespace

std::string TitlePlaceholders::StepName() const {
    return std::string(replacesAll ? texts::kStepTitlePlaceholdersReplaced
                                   : texts::kStepTitlePlaceholdersFilled)
        .append(std::to_string(rows))
        .append(texts::kStepTitlePlaceholdersRows);
}

TitlePlaceholders PlanTitlePlaceholders(const GridTable& table, int col,
                                        const MarksFinder& marksOf) {
    TitlePlaceholders plan;
    const int placeholderCol = col / 2 * 2 + 1;
    if (col < 0 || placeholderCol >= table.ColCount() || table.RowCount() < 1) {
        plan.refusal = TitlePlaceholderRefusal::kNoPlaceholderColumn;
        return plan;
    }
    plan.col = placeholderCol;
    const int dataRows = table.RowCount() - 2;
    if (dataRows < 1) {
        plan.refusal = TitlePlaceholderRefusal::kNoDataRow;
        return plan;
    }
    const std::string_view name =
        NameFromTitles(table.Cell(0, placeholderCol - 1), table.Cell(0, placeholderCol));
    if (name.empty()) {
        plan.refusal = TitlePlaceholderRefusal::kEmptyTitle;
        return plan;
    }
    if (!cp932::ToUtf16(name)) {
        plan.refusal = TitlePlaceholderRefusal::kTitleNotCp932;
        return plan;
    }
    const MarkBytes marks = TableMarks(table, marksOf);
    plan.text = marks.start;
    plan.text.append(name).append(marks.end);
    if (plan.text.size() > kMaxCellBytes) {
        plan.refusal = TitlePlaceholderRefusal::kTooLong;
        return plan;
    }
    for (int r = 1; r <= dataRows; ++r) {
        if (table.Cell(r, placeholderCol).empty()) {
            ++plan.rows;
        }
    }
    if (plan.rows == 0) {
        plan.replacesAll = true;
        plan.rows = dataRows;
    }
    return plan;
}

bool WriteTitlePlaceholders(GridTable& table, const TitlePlaceholders& plan) {
    if (!plan.ok() || plan.col < 0 || plan.col >= table.ColCount()) {
        return false;
    }
    bool changed = false;
    for (int r = 1; r + 1 < table.RowCount(); ++r) {
        const std::string& cell = table.Cell(r, plan.col);
        // An unchanged cell is not written, so that its row stays shared with the undo step.
        if ((plan.replacesAll || cell.empty()) && cell != plan.text) {
            table.SetCell(r, plan.col, plan.text);
            changed = true;
        }
    }
    return changed;
}

}  // namespace trovane
