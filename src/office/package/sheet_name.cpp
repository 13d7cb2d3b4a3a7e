#include "office/package/sheet_name.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/text/ascii_case.h"
#include "core/text/utf8_char.h"
#include "package_texts.h"

namespace trovane {

namespace {

// Excel counts a name's length in UTF-16 code units; a broken byte counts as one.
std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Char c = DecodeUtf8At(text, pos);
        units += c.code != kBrokenUtf8 && c.code >= 0x10000 ? 2 : 1;
        pos += c.length;
    }
    return units;
}

bool InRange(char32_t c, char32_t first, char32_t last) {
    return c >= first && c <= last;
}

// The lower-case form of the upper-case letters the header names; every other character as it is.
char32_t FoldCase(char32_t c) {
    if (InRange(c, 'A', 'Z') || (InRange(c, 0xC0, 0xDE) && c != 0xD7) || InRange(c, 0x391, 0x3AB) ||
        InRange(c, 0x410, 0x42F) || InRange(c, 0xFF21, 0xFF3A)) {
        return c + 0x20;
    }
    if (InRange(c, 0x400, 0x40F)) {
        return c + 0x50;
    }
    // Latin Extended-A pairs its letters upper then lower, with the even one first in the outer
    // runs and the odd one first in the inner ones. The Turkish dotted and dotless I stay apart.
    if (InRange(c, 0x100, 0x12F) || InRange(c, 0x132, 0x137) || InRange(c, 0x14A, 0x177)) {
        return c | 1;
    }
    if ((InRange(c, 0x139, 0x148) || InRange(c, 0x179, 0x17E)) && (c & 1) != 0) {
        return c + 1;
    }
    switch (c) {
        case 0x178:
            return 0xFF;
        case 0x386:
            return 0x3AC;
        case 0x388:
        case 0x389:
        case 0x38A:
            return c + 37;
        case 0x38C:
            return 0x3CC;
        case 0x38E:
        case 0x38F:
            return c + 63;
        case 0x3C2:  // final sigma
            return 0x3C3;
        default:
            return c;
    }
}

bool IsAsciiDigit(char32_t c) {
    return InRange(c, '0', '9');
}

bool IsAsciiLetter(char32_t c) {
    return InRange(c, 'A', 'Z') || InRange(c, 'a', 'z');
}

// Letters outside ASCII that a sheet name may hold unquoted. Only scripts known for certain:
// whatever is left out is quoted, which is always right.
bool IsLetterBeyondAscii(char32_t c) {
    return (InRange(c, 0xC0, 0x24F) && c != 0xD7 && c != 0xF7) || InRange(c, 0x386, 0x386) ||
           InRange(c, 0x388, 0x3CE) || InRange(c, 0x400, 0x481) || InRange(c, 0x48A, 0x52F) ||
           InRange(c, 0x3005, 0x3007) ||                                // 々 〆 〇
           InRange(c, 0x3041, 0x3096) || InRange(c, 0x309D, 0x309F) ||  // hiragana
           InRange(c, 0x30A1, 0x30FA) || InRange(c, 0x30FC, 0x30FF) ||  // katakana, ー
           InRange(c, 0x3400, 0x4DBF) || InRange(c, 0x4E00, 0x9FFF) || InRange(c, 0xF900, 0xFAFF) ||
           InRange(c, 0x20000, 0x2FA1F) ||                              // kanji
           InRange(c, 0xAC00, 0xD7A3) ||                                // hangul
           InRange(c, 0xFF21, 0xFF3A) || InRange(c, 0xFF41, 0xFF5A) ||  // full-width Latin
           InRange(c, 0xFF66, 0xFF9F);                                  // half-width katakana
}

// A cell, A1 to XFD1048576 (any three letters, to be safe), or R1C1 notation: R, C, RC, R2, C3,
// R2C3. Sheet1 has too many letters to be a cell.
bool LooksLikeCell(std::string_view name) {
    std::size_t letters = 0;
    while (letters < name.size() && IsAsciiLetter(name[letters])) {
        ++letters;
    }
    std::size_t digits = letters;
    while (digits < name.size() && IsAsciiDigit(name[digits])) {
        ++digits;
    }
    if (letters >= 1 && letters <= 3 && digits > letters && digits == name.size()) {
        return true;
    }
    std::size_t i = 0;
    auto skipDigits = [&] {
        while (i < name.size() && IsAsciiDigit(name[i])) {
            ++i;
        }
    };
    if (i < name.size() && (name[i] == 'R' || name[i] == 'r')) {
        ++i;
        skipDigits();
    }
    if (i < name.size() && (name[i] == 'C' || name[i] == 'c')) {
        ++i;
        skipDigits();
    }
    return i > 0 && i == name.size();
}

bool NeedsQuotes(std::string_view name, FormulaDialect dialect) {
    if (name.empty() || IsAsciiDigit(name[0]) || name[0] == '.' || LooksLikeCell(name) ||
        EqualsIgnoringAsciiCase(name, "true") || EqualsIgnoringAsciiCase(name, "false")) {
        return true;
    }
    for (std::size_t pos = 0; pos < name.size();) {
        const Utf8Char c = DecodeUtf8At(name, pos);
        const bool plain = IsAsciiLetter(c.code) || IsAsciiDigit(c.code) || c.code == '_' ||
                           (c.code == '.' && dialect == FormulaDialect::kOoxml) ||
                           (c.code != kBrokenUtf8 && IsLetterBeyondAscii(c.code));
        if (!plain) {
            return true;
        }
        pos += c.length;
    }
    return false;
}

std::string Quoted(std::string_view names) {
    std::string quoted = "'";
    for (char c : names) {
        quoted.append(c == '\'' ? "''" : std::string_view(&c, 1));
    }
    return quoted + "'";
}

// The text between the apostrophes of a quoted name, with '' as one.
std::string Unquoted(std::string_view quoted) {
    std::string text;
    for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
        text.push_back(quoted[i]);
        if (quoted[i] == '\'') {
            ++i;
        }
    }
    return text;
}

std::optional<std::size_t> EndOfQuoted(std::string_view text, std::size_t open) {
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] == '\'') {
            if (i + 1 < text.size() && text[i + 1] == '\'') {
                ++i;
            } else {
                return i + 1;
            }
        }
    }
    return std::nullopt;
}

// An OOXML sheet prefix (what stands before the '!') for one sheet or the two ends of a 3-D
// range, quoted as a whole when one of them needs it.
std::string OoxmlPrefix(const std::vector<std::string>& names) {
    std::string joined;
    bool quote = false;
    for (const std::string& name : names) {
        joined.append(joined.empty() ? "" : ":").append(name);
        quote = quote || NeedsQuotes(name, FormulaDialect::kOoxml);
    }
    return quote ? Quoted(joined) : joined;
}

// The names renamed where they are oldName; how many were.
int Rename(std::vector<std::string>& names, std::string_view oldName, std::string_view newName) {
    int count = 0;
    for (std::string& name : names) {
        if (SameSheetName(name, oldName)) {
            name = newName;
            ++count;
        }
    }
    return count;
}

bool IsOoxmlDelimiter(char c) {
    static constexpr std::string_view kDelimiters = " \t\r\n()+-*/^&=<>%,;:!{}@#]";
    return kDelimiters.find(c) != std::string_view::npos;
}

std::size_t EndOfOoxmlRun(std::string_view text, std::size_t from) {
    while (from < text.size() && !IsOoxmlDelimiter(text[from])) {
        ++from;
    }
    return from;
}

// Unquoted sheet prefixes in a plain piece of an OOXML formula. afterPiece: the piece follows a
// bracket, so a name at its start is a sheet of the workbook the bracket names ([1]Sheet1!A1), or
// a literal or a quoted name, which no sheet name follows.
int RenameInOoxmlPlain(std::string_view text, bool afterPiece, std::string_view oldName,
                       std::string_view newName, std::string& out) {
    int count = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '#') {
            // An error value such as #REF! or #N/A, whose ! ends no sheet name.
            std::size_t end = i + 1;
            while (end < text.size() && (IsAsciiLetter(text[end]) || IsAsciiDigit(text[end]) ||
                                         text[end] == '/' || text[end] == '_')) {
                ++end;
            }
            if (end < text.size() && (text[end] == '!' || text[end] == '?')) {
                ++end;
            }
            out.append(text.substr(i, end - i));
            i = end;
            continue;
        }
        if (IsOoxmlDelimiter(text[i])) {
            out.push_back(text[i++]);
            continue;
        }
        const std::size_t end1 = EndOfOoxmlRun(text, i);
        // What follows a '!' is a cell or a name of that sheet.
        const bool afterBang = i > 0 && text[i - 1] == '!';
        std::vector<std::string> names;
        std::size_t end = end1;
        if (!afterBang && end1 < text.size() && text[end1] == '!') {
            names.emplace_back(text.substr(i, end1 - i));
        } else if (!afterBang && end1 + 1 < text.size() && text[end1] == ':' &&
                   !NeedsQuotes(text.substr(i, end1 - i), FormulaDialect::kOoxml)) {
            // Sheet1:Sheet3!A1; A1:Sheet2!B1 starts with a cell, since a sheet named A1 would be
            // quoted.
            const std::size_t end2 = EndOfOoxmlRun(text, end1 + 1);
            if (end2 > end1 + 1 && end2 < text.size() && text[end2] == '!') {
                names.emplace_back(text.substr(i, end1 - i));
                names.emplace_back(text.substr(end1 + 1, end2 - end1 - 1));
                end = end2;
            }
        }
        const bool ours = i > 0 || !afterPiece;
        if (const int renamed = ours ? Rename(names, oldName, newName) : 0; renamed > 0) {
            out.append(OoxmlPrefix(names));
            count += renamed;
        } else {
            out.append(text.substr(i, end - i));
        }
        i = end;
    }
    return count;
}

FormulaEdit RenameInOoxml(const std::vector<FormulaPiece>& pieces, std::string_view oldName,
                          std::string_view newName) {
    FormulaEdit edit;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const FormulaPiece& piece = pieces[k];
        if (piece.kind == FormulaPieceKind::kPlain) {
            edit.count += RenameInOoxmlPlain(piece.text, k > 0, oldName, newName, edit.formula);
            continue;
        }
        const bool prefix = piece.kind == FormulaPieceKind::kQuotedName && k + 1 < pieces.size() &&
                            pieces[k + 1].kind == FormulaPieceKind::kPlain &&
                            pieces[k + 1].text.starts_with('!');
        if (prefix) {
            // '[1]Sheet 1'!A1 and 'C:\dir\[Book.xlsx]Sheet 1'!A1 name another workbook's sheets,
            // and no sheet name holds a bracket or a colon but the one between two 3-D ends.
            const std::string text = Unquoted(piece.text);
            std::vector<std::string> names;
            const std::size_t colon = text.find(':');
            if (text.find_first_of("[]") == std::string::npos &&
                (colon == std::string::npos || text.find(':', colon + 1) == std::string::npos)) {
                names.push_back(text.substr(0, colon));
                if (colon != std::string::npos) {
                    names.push_back(text.substr(colon + 1));
                }
            }
            if (const int renamed = Rename(names, oldName, newName); renamed > 0) {
                edit.formula.append(OoxmlPrefix(names));
                edit.count += renamed;
                continue;
            }
        }
        edit.formula.append(piece.text);
    }
    return edit;
}

// Where the reference that starts at from ends: at a separator outside quotes, or the end.
std::optional<std::size_t> EndOfReference(std::string_view text, std::size_t from,
                                          std::string_view separators) {
    while (from < text.size() && separators.find(text[from]) == std::string_view::npos) {
        if (text[from] == '\'') {
            const std::optional<std::size_t> end = EndOfQuoted(text, from);
            if (!end) {
                return std::nullopt;
            }
            from = *end;
        } else {
            ++from;
        }
    }
    return from;
}

// ODF references, $Sheet1.A1 or 'My Sheet'.A1 or .A1, with a separator between two: ':' between
// the ends of a range, and in an address list also ' ' between two addresses. A reference into
// another file ('file:///b.ods'#$Sheet1.A1) keeps every reference after it up to the next
// address, since the ends of a range share a file. Nothing for an unterminated quote.
std::optional<FormulaEdit> RenameInOdfReferences(std::string_view text, bool addressList,
                                                 std::string_view oldName,
                                                 std::string_view newName) {
    const std::string_view separators = addressList ? ": " : ":";
    FormulaEdit edit;
    bool external = false;
    for (std::size_t i = 0; i <= text.size();) {
        std::size_t nameFrom = i < text.size() && text[i] == '$' ? i + 1 : i;
        std::optional<std::string> name;
        std::size_t nameEnd = nameFrom;
        if (nameFrom < text.size() && text[nameFrom] == '\'') {
            const std::optional<std::size_t> end = EndOfQuoted(text, nameFrom);
            if (!end) {
                return std::nullopt;
            }
            nameEnd = *end;
            name = Unquoted(text.substr(nameFrom, nameEnd - nameFrom));
        } else {
            while (nameEnd < text.size() &&
                   std::string_view(".:#' ").find(text[nameEnd]) == std::string_view::npos) {
                ++nameEnd;
            }
            if (nameEnd > nameFrom) {
                name = std::string(text.substr(nameFrom, nameEnd - nameFrom));
            }
        }
        if (name && nameEnd < text.size() && text[nameEnd] == '#') {
            external = true;
        }
        const std::optional<std::size_t> end = EndOfReference(text, nameEnd, separators);
        if (!end) {
            return std::nullopt;
        }
        if (name && !external && nameEnd < text.size() && text[nameEnd] == '.' &&
            SameSheetName(*name, oldName)) {
            edit.formula.append(text.substr(i, nameFrom - i));
            edit.formula.append(NeedsQuotes(newName, FormulaDialect::kOpenFormula)
                                    ? Quoted(newName)
                                    : std::string(newName));
            edit.formula.append(text.substr(nameEnd, *end - nameEnd));
            ++edit.count;
        } else {
            edit.formula.append(text.substr(i, *end - i));
        }
        if (*end >= text.size()) {
            break;
        }
        if (text[*end] == ' ') {
            external = false;
        }
        edit.formula.push_back(text[*end]);
        i = *end + 1;
    }
    return edit;
}

}  // namespace

Result<void> CheckSheetName(std::string_view name, FormulaDialect dialect) {
    if (name.empty()) {
        return Error(package_texts::kSheetNameEmpty);
    }
    if (const std::size_t bad = name.find_first_of(":\\/?*[]"); bad != std::string_view::npos) {
        return Error(std::string(package_texts::kSheetNameBadCharacter) + ": " + name[bad]);
    }
    if (name.front() == '\'' || name.back() == '\'') {
        return Error(package_texts::kSheetNameApostropheAtEnd);
    }
    if (dialect == FormulaDialect::kOoxml) {
        if (Utf16Length(name) > 31) {
            return Error(package_texts::kSheetNameTooLong);
        }
        // Excel keeps the name for the sheet that lists a shared workbook's changes.
        if (EqualsIgnoringAsciiCase(name, "history")) {
            return Error(package_texts::kSheetNameReserved);
        }
    }
    return {};
}

bool SameSheetName(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const Utf8Char ca = DecodeUtf8At(a, i);
        const Utf8Char cb = DecodeUtf8At(b, j);
        if (ca.code == kBrokenUtf8 || cb.code == kBrokenUtf8) {
            if (ca.code != cb.code || a[i] != b[j]) {
                return false;
            }
        } else if (FoldCase(ca.code) != FoldCase(cb.code)) {
            return false;
        }
        i += ca.length;
        j += cb.length;
    }
    return i == a.size() && j == b.size();
}

FormulaEdit RenameSheetInFormula(std::string_view formula, FormulaDialect dialect,
                                 std::string_view oldName, std::string_view newName) {
    const std::optional<std::vector<FormulaPiece>> pieces = SplitFormula(formula, dialect);
    if (!pieces) {
        return {std::string(formula), 0};
    }
    if (dialect == FormulaDialect::kOoxml) {
        FormulaEdit edit = RenameInOoxml(*pieces, oldName, newName);
        return edit.count > 0 ? edit : FormulaEdit{std::string(formula), 0};
    }
    FormulaEdit edit;
    for (const FormulaPiece& piece : *pieces) {
        if (piece.kind == FormulaPieceKind::kBracket) {
            const std::optional<FormulaEdit> inside = RenameInOdfReferences(
                piece.text.substr(1, piece.text.size() - 2), false, oldName, newName);
            if (inside && inside->count > 0) {
                edit.formula.append("[").append(inside->formula).append("]");
                edit.count += inside->count;
                continue;
            }
        }
        edit.formula.append(piece.text);
    }
    return edit;
}

FormulaEdit RenameSheetInCellRangeAddress(std::string_view addresses, std::string_view oldName,
                                          std::string_view newName) {
    std::optional<FormulaEdit> edit = RenameInOdfReferences(addresses, true, oldName, newName);
    if (!edit || edit->count == 0) {
        return {std::string(addresses), 0};
    }
    return std::move(*edit);
}

}  // namespace trovane
