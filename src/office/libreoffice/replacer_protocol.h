// How the program and its replacer inside LibreOffice talk: the replacer is a UNO service that
// soffice loads from our library (see OfficeProfile), because every call across the pipe costs a
// round trip and replacing a file takes hundreds of calls, while inside soffice they cost nothing.
// The engine makes one when it starts; it serves the files one after the other, one call for each
// pair.
#pragma once

namespace trovane::libreoffice::replacer_protocol {

// A css::task::XJob.
inline constexpr char kService[] = "org.trovane.office.Replacer";
inline constexpr char kImplementation[] = "org.trovane.office.Replacer";

// The named values that execute() takes: the document (the loaded component), its kind, and the
// placeholder and the value as UTF-16 strings.
inline constexpr char kDocument[] = "Document";
inline constexpr char kKind[] = "Kind";
inline constexpr char kPlaceholder[] = "Placeholder";
inline constexpr char kValue[] = "Value";

// The named values that it returns: how many occurrences it replaced (a long), and a sequence of
// [text, reason] string pairs, one for each replacement LibreOffice refused. The engine stores a
// file only when something was replaced, so a reply without the count fails the file.
inline constexpr char kReplaced[] = "Replaced";
inline constexpr char kProblems[] = "Problems";

inline constexpr char kWorkbook[] = "workbook";
inline constexpr char kTextDocument[] = "document";

}  // namespace trovane::libreoffice::replacer_protocol
