#include "office/package/formula_text.h"

#include <cstddef>
#include <utility>

#include "core/text/look_alike.h"

namespace trovane {

namespace {

constexpr char32_t kBroken = 0xFFFFFFFF;  // a byte that starts no well-formed UTF-8 character

struct Utf8Char {
    std::size_t length;
    char32_t code;
};

Utf8Char DecodeAt(std::string_view text, std::size_t pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        return {1, lead};
    }
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || pos + length > text.size()) {
        return {1, kBroken};
    }
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            return {1, kBroken};
        }
        code = (code << 6) | (byte(pos + i) & 0x3F);
    }
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return {1, kBroken};
    }
    return {length, code};
}

bool HoldsLookAlike(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Char c = DecodeAt(text, pos);
        if (IsLookAlike(c.code)) {
            return true;
        }
        pos += c.length;
    }
    return false;
}

// The length in bytes of the placeholder's occurrence at pos, or 0. Two look-alikes count as one
// though their UTF-8 lengths may differ; every other character matches by its bytes.
std::size_t LookAlikeMatchAt(std::string_view text, std::size_t pos, std::string_view placeholder) {
    std::size_t at = pos;
    for (std::size_t from = 0; from < placeholder.size();) {
        if (at >= text.size()) {
            return 0;
        }
        const Utf8Char wanted = DecodeAt(placeholder, from);
        const Utf8Char found = DecodeAt(text, at);
        const bool same = wanted.length == found.length &&
                          text.compare(at, found.length, placeholder, from, wanted.length) == 0;
        if (!same && (found.code == kBroken || !IsLookAlike(found.code) ||
                      FoldLookAlike(found.code) != FoldLookAlike(wanted.code))) {
            return 0;
        }
        from += wanted.length;
        at += found.length;
    }
    return at - pos;
}

// Every occurrence in text replaced, left to right without overlap; how many there were.
int ReplaceOccurrences(std::string& text, std::string_view placeholder, std::string_view value) {
    const bool lookAlikes = HoldsLookAlike(placeholder);
    std::string replaced;
    int count = 0;
    std::size_t from = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t length = 0;
        if (lookAlikes) {
            length = LookAlikeMatchAt(text, pos, placeholder);
        } else {
            pos = text.find(placeholder, pos);
            if (pos == std::string::npos) {
                break;
            }
            length = placeholder.size();
        }
        if (length == 0) {
            pos += DecodeAt(text, pos).length;
            continue;
        }
        replaced.append(text, from, pos - from).append(value);
        pos += length;
        from = pos;
        ++count;
    }
    if (count > 0) {
        replaced.append(text, from);
        text = std::move(replaced);
    }
    return count;
}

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
            if (const int count = ReplaceOccurrences(text, placeholder, value); count > 0) {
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
