#include "office/libreoffice/replacer/literal_text.h"

#include "core/text/look_alike.h"

namespace trovane::libreoffice {

namespace {

// The text as it stands inside a formula's string literal: every quote doubled.
std::u16string QuotedForLiteral(std::u16string_view text) {
    std::u16string quoted;
    for (char16_t c : text) {
        quoted.append(c == u'"' ? u"\"\"" : std::u16string(1, c));
    }
    return quoted;
}

}  // namespace

std::vector<std::size_t> FindOccurrences(std::u16string_view text, std::u16string_view needle) {
    std::vector<std::size_t> found;
    if (needle.empty()) {
        return found;
    }
    // Folding keeps every position, so the occurrences in the folded text are those in the text.
    std::u16string foldedText;
    std::u16string foldedNeedle;
    if (HasLookAlike(needle)) {
        foldedText = FoldLookAlikes(text);
        foldedNeedle = FoldLookAlikes(needle);
        text = foldedText;
        needle = foldedNeedle;
    }
    for (std::size_t at = text.find(needle); at != std::u16string_view::npos;
         at = text.find(needle, at + needle.size())) {
        found.push_back(at);
    }
    return found;
}

int ReplaceOccurrences(std::u16string& text, std::u16string_view needle,
                       std::u16string_view value) {
    const std::vector<std::size_t> found = FindOccurrences(text, needle);
    if (found.empty()) {
        return 0;
    }
    std::u16string result;
    result.reserve(text.size() + found.size() * value.size());
    std::size_t from = 0;
    for (std::size_t at : found) {
        result.append(text, from, at - from).append(value);
        from = at + needle.size();
    }
    result.append(text, from);
    text = std::move(result);
    return static_cast<int>(found.size());
}

int ReplaceInFormulaLiterals(std::u16string& formula, std::u16string_view needle,
                             std::u16string_view value) {
    const std::u16string quotedValue = QuotedForLiteral(value);
    const std::u16string quotedNeedle = QuotedForLiteral(needle);

    std::u16string result;
    int count = 0;
    std::size_t pos = 0;
    while (pos < formula.size()) {
        const std::size_t open = formula.find(u'"', pos);
        if (open == std::u16string::npos) {
            break;
        }
        // The literal ends at a quote that is not doubled; an unterminated one runs to the end.
        std::size_t close = open + 1;
        while (close < formula.size()) {
            if (formula[close] == u'"' &&
                (close + 1 >= formula.size() || formula[close + 1] != u'"')) {
                break;
            }
            close += formula[close] == u'"' ? 2 : 1;
        }
        // Inside a literal every quote is doubled, so the quoted needle matches exactly where the
        // needle matches the literal's text.
        std::u16string literal = formula.substr(open + 1, close - open - 1);
        count += ReplaceOccurrences(literal, quotedNeedle, quotedValue);
        result.append(formula, pos, open + 1 - pos).append(literal);
        pos = close;
        if (pos < formula.size()) {
            result.push_back(u'"');
            ++pos;
        }
    }
    if (count == 0) {
        return 0;
    }
    result.append(formula, std::min(pos, formula.size()));
    formula = std::move(result);
    return count;
}

}  // namespace trovane::libreoffice
