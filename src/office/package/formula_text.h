// The text of a spreadsheet formula, as the package engine finds it in a workbook's XML (entity
// references already decoded, UTF-8): where its string literals, quoted names and bracketed
// references are, and placeholders replaced inside its string literals only. Everywhere else a
// placeholder is part of a function name, a reference or a sheet name, which a formula cannot
// take as text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trovane {

enum class FormulaDialect {
    // SpreadsheetML, without a leading '=': SUM(Sheet1!A1)&"x", 'My Sheet'!A1, [1]Sheet1!A1,
    // Table1[[#This Row],[Col]]. Cell formulas, defined names, chart series (c:f), data
    // validation and conditional formatting formulas are all written so.
    kOoxml,
    // OpenFormula as ODF writes it: of:=[.A1]&"x", [$'My Sheet'.A1:.B2]. A formula ODF holds in
    // another namespace, such as msoxl:=, is not this dialect.
    kOpenFormula,
};

// A formula after an edit, and how many places the edit changed (0: the formula as it was).
struct FormulaEdit {
    std::string formula;
    int count = 0;

    friend bool operator==(const FormulaEdit&, const FormulaEdit&) = default;
};

enum class FormulaPieceKind {
    kPlain,       // operators, numbers, names, unquoted references, spaces
    kLiteral,     // "..." with "" for a quote inside
    kQuotedName,  // '...' with '' for an apostrophe inside: a sheet or a workbook, never text
    kBracket,     // [...]: OOXML external workbooks and table columns, OpenFormula references
};

struct FormulaPiece {
    FormulaPieceKind kind;
    std::string_view text;  // with its quotes or brackets
};

// The formula cut into pieces that together give it back, left to right; nothing when a literal,
// a quoted name or a bracket does not end. OOXML brackets nest (table columns) and take ' as an
// escape for the next character; OpenFormula brackets hold quoted names, whose ] ends nothing.
std::optional<std::vector<FormulaPiece>> SplitFormula(std::string_view formula,
                                                      FormulaDialect dialect);

// Replaces the placeholder by the value in the formula's string literals, every non-overlapping
// occurrence left to right, matched on the literal's text (so a placeholder holding a quote
// matches where the literal holds "") by the program's rule: literally, and two characters that
// CP932 keeps as one match each other (core/text/look_alike.h). The value's quotes are doubled,
// so that it stays text and can never end the literal. A malformed formula is left as it is.
FormulaEdit ReplaceInFormulaLiterals(std::string_view formula, FormulaDialect dialect,
                                     std::string_view placeholder, std::string_view value);

}  // namespace trovane
