// Every Japanese text that the program shows, in one place. The texts are UTF-8 (the platform's
// encoding); texts that go into the table are converted to CP932 where they are used.
#pragma once

namespace trovane::texts {

// Text conversion.
inline constexpr char kInvalidCp932[] = "Shift-JIS (CP932) として正しくないバイト列があります";
inline constexpr char kNotInCp932[] = "Shift-JIS (CP932) で表せない文字があります";
inline constexpr char kInvalidUtf8[] = "UTF-8 として正しくないバイト列があります";
inline constexpr char kInvalidUtf16[] = "UTF-16 として正しくない文字があります";
inline constexpr char kAtPosition[] = "位置";

// Reading and writing files.
inline constexpr char kCannotOpenFile[] = "ファイルを開けません";
inline constexpr char kCannotReadFile[] = "ファイルを読めません";
inline constexpr char kCannotCreateFile[] = "ファイルを作成できません";
inline constexpr char kCannotWriteFile[] = "ファイルに書き込めません";
inline constexpr char kCannotReplaceFile[] = "ファイルを置き換えられません";

// The document file.
inline constexpr char kDocumentEndsEarly[] = "ファイルが途中で終わっています";
inline constexpr char kDocumentNegativeCount[] = "行数または列数が負の値です";
inline constexpr char kDocumentCountTooLarge[] = "行数と列数がファイルの大きさに合いません";
inline constexpr char kDocumentNoRows[] = "行数が0です (タイトル行がありません)";
inline constexpr char kDocumentBadStringLength[] = "文字列の長さの形式が正しくありません";
inline constexpr char kDocumentTableTooLarge[] = "表が大きすぎて保存できません";

// CSV files.
inline constexpr char kCsvUnterminatedQuote[] = "引用符 (\") が閉じられていません";
inline constexpr char kCsvLine[] = "行目";
inline constexpr char kCsvField[] = "番目の項目";

// Table texts (converted to CP932 before they enter the table).
inline constexpr char kPlaceholderTitle[] = "[置換]";

// The table of a new document: three value / placeholder pairs and a trailing blank column.
inline constexpr const char* kDefaultTable[2][7] = {
    {"文書番号", "文書番号[置換]", "工程名", "工程名[置換]", "工程番号", "工程番号[置換]", ""},
    {"0000", "$#$#文書番号$#$#", "SI1", "$#$#工程$#$#", "1234-1", "$#$#工程番号$#$#", ""},
};

// The display font of a new document.
inline constexpr char kDefaultFontFace[] = "ＭＳ Ｐゴシック";

}  // namespace trovane::texts
