#include "office/package/formula_text.h"

#include <cstddef>
#include <utility>

#include "core/text/look_alike_replacement.h"

namespace trovane {

namespace {

// Where the quoted text that opens at open ends (after its closing quote); a doubled quote stands
// for one inside it.
std::optional<std::size_t> EndOfQuoted(std::string_view text, std::size_t open, char quote) {
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] == quote) {
            if (i + 1 < text.size() && text[i + 1] == quote) {
                ++i;
            } else {
                return i + 1;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> EndOfBracket(std::string_view text, std::size_t open,
                                        FormulaDialect dialect) {
    if (dialect == FormulaDialect::kOpenFormula) {
        for (std::size_t i = open + 1; i < text.size();) {
            if (text[i] == '\'') {
                const std::optional<std::size_t> end = EndOfQuoted(text, i, '\'');
                if (!end) {
                    return std::nullopt;
                }
                i = *end;
            } else if (text[i] == ']') {
                return i + 1;
            } else {
                ++i;
            }
        }
        return std::nullopt;
    }
    // A table column's name takes ' before a bracket, a # or an apostrophe that is its own.
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '\'') {
            ++i;
        } else if (text[i] == '[') {
            ++depth;
        } else if (text[i] == ']' && --depth == 0) {
            return i + 1;
        }
    }
    return std::nullopt;
}

std::string Unescaped(std::string_view literal) {
    std::string text;
    for (std::size_t i = 0; i < literal.size(); ++i) {
        text.push_back(literal[i]);
        if (literal[i] == '"') {
            ++i;  // the second of a doubled quote
        }
    }
    return text;
}

std::string Escaped(std::string_view text) {
    std::string literal;
    for (char c : text) {
        literal.append(c == '"' ? "\"\"" : std::string_view(&c, 1));
    }
    return literal;
}

}  // namespace

std::optional<std::vector<FormulaPiece>> SplitFormula(std::string_view formula,
                                                      FormulaDialect dialect) {
    std::vector<FormulaPiece> pieces;
    std::size_t plainFrom = 0;
    for (std::size_t i = 0; i < formula.size();) {
        const char c = formula[i];
        std::optional<std::size_t> end;
        FormulaPieceKind kind;
        if (c == '"') {
            end = EndOfQuoted(formula, i, '"');
            kind = FormulaPieceKind::kLiteral;
        } else if (c == '\'') {
            end = EndOfQuoted(formula, i, '\'');
            kind = FormulaPieceKind::kQuotedName;
        } else if (c == '[') {
            end = EndOfBracket(formula, i, dialect);
            kind = FormulaPieceKind::kBracket;
        } else {
            ++i;
            continue;
        }
        if (!end) {
            return std::nullopt;
        }
        if (i > plainFrom) {
            pieces.push_back({FormulaPieceKind::kPlain, formula.substr(plainFrom, i - plainFrom)});
        }
        pieces.push_back({kind, formula.substr(i, *end - i)});
        i = *end;
        plainFrom = i;
    }
    if (plainFrom < formula.size()) {
        pieces.push_back({FormulaPieceKind::kPlain, formula.substr(plainFrom)});
    }
    return pieces;
}

FormulaEdit ReplaceInFormulaLiterals(std::string_view formula, FormulaDialect dialect,
                                     std::string_view placeholder, std::string_view value) {
    const std::optional<std::vector<FormulaPiece>> pieces = SplitFormula(formula, dialect);
    if (placeholder.empty() || !pieces) {
        return {std::string(formula), 0};
    }
    FormulaEdit edit;
    for (const FormulaPiece& piece : *pieces) {
        if (piece.kind == FormulaPieceKind::kLiteral) {
            std::string text = Unescaped(piece.text.substr(1, piece.text.size() - 2));
            if (const int count = ReplaceMatchingLookAlikes(text, placeholder, value); count > 0) {
                edit.formula.append("\"").append(Escaped(text)).append("\"");
                edit.count += count;
                continue;
            }
        }
        edit.formula.append(piece.text);
    }
    return edit;
}

}  // namespace trovane
