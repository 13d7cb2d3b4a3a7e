// Sheet names in workbooks the package engine edits: which names the office suites take, and a
// sheet's new name carried into every formula that refers to it. Texts are UTF-8.
//
// Names compare without regard to case, as both suites compare them: the letters of Latin
// (ASCII, Latin-1, Latin Extended-A), Greek, Cyrillic and full-width Latin; every other character
// compares exactly, so kana and kanji match only themselves.
#pragma once

#include <string_view>

#include "core/error/error.h"
#include "office/package/formula_text.h"

namespace trovane {

// Whether the suite of the dialect takes name for a sheet; the error's cause says why not. Excel
// (kOoxml) refuses an empty name, one over 31 UTF-16 code units, any of : \ / ? * [ ], an
// apostrophe at either end and "History" in any case; LibreOffice (kOpenFormula) the same but for
// the length and "History". A name the same as another sheet's is for the caller to find, with
// SameSheetName.
Result<void> CheckSheetName(std::string_view name, FormulaDialect dialect);

// True when a and b name the same sheet.
bool SameSheetName(std::string_view a, std::string_view b);

// Every reference to the sheet oldName renamed to newName, with how many there were: in OOXML
// Sheet1!A1, 'My Sheet'!A1 ('' for an apostrophe), either end of Sheet1:Sheet3!A1 and sheet-level
// names (Sheet1!Total); in OpenFormula [$Sheet1.A1], ['My Sheet'.A1] and either end of
// [$Sheet1.A1:$Sheet3.B2]. Left alone: string literals, sheets of other workbooks ([1]Sheet1!A1,
// '[1]My Sheet'!A1, ['file:///b.ods'#$Sheet1.A1]) and sheets that are not oldName (Sheet10).
// The sheet named in a literal, as INDIRECT("Sheet1!A1") takes it, is text and stays.
//
// The new name is quoted, with its apostrophes doubled, unless it is a plain name: letters of any
// script, digits, underscores and (OOXML only, where it ends no sheet name) periods, not starting
// with a digit and not like a cell (A1, XFD10, R1C1, R, C) or TRUE/FALSE. Quoting is always
// safe, so a character this does not know for a letter is quoted: 売上 stays plain, 売上 2024 and
// 2024年 are quoted. A 3-D reference is quoted as a whole ('Sheet 1:Sheet3'!A1), as Excel does.
//
// One function for every OOXML formula: cell formulas, defined names, chart series (c:f), data
// validation and conditional formatting. A malformed formula is left as it is.
FormulaEdit RenameSheetInFormula(std::string_view formula, FormulaDialect dialect,
                                 std::string_view oldName, std::string_view newName);

// The same for an ODF cell range address list, which references without brackets: charts
// (chart:values-cell-range-address), named ranges (table:cell-range-address), print ranges and
// base cells, such as "$Sheet1.$A$1:.$B$2 'My Sheet'.C1" (a space between two addresses).
FormulaEdit RenameSheetInCellRangeAddress(std::string_view addresses, std::string_view oldName,
                                          std::string_view newName);

}  // namespace trovane
