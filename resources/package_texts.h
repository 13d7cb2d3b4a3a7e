// The package engine's texts: what it tells the user about a package or text file it cannot
// edit, or a replacement it refused. UTF-8.
#pragma once

namespace trovane::package_texts {

// Text files (text_file_replacement.h).
inline constexpr char kTextInNoEncoding[] =
    "文字コードが UTF-8、UTF-16 (BOM 付き)、Shift-JIS (CP932) のどれでもないため、置換できません";
inline constexpr char kTextInvalidAfterBom[] =
    "BOM の示す文字コードとして正しくないバイト列があります";
inline constexpr char kValueNotInFileEncoding[] =
    "置換する値に、ファイルの文字コードで表せない文字があります";

// Sheet names (sheet_name.h).
inline constexpr char kSheetNameEmpty[] = "シート名が空です";
inline constexpr char kSheetNameTooLong[] = "シート名が長すぎます (31 文字まで)";
inline constexpr char kSheetNameBadCharacter[] = "シート名にできない文字が含まれています";
inline constexpr char kSheetNameApostropheAtEnd[] =
    "シート名の先頭と末尾にはアポストロフィ (') を使えません";
inline constexpr char kSheetNameReserved[] =
    "「History」は Excel が使う名前のため、シート名にできません";

// Zip packages (zip_package.h).
inline constexpr char kZipNotPackage[] = "zipパッケージではありません";
inline constexpr char kZipDamaged[] = "zipパッケージが壊れています";
inline constexpr char kZipPasswordProtected[] = "パスワードで保護されているため置換できません";
inline constexpr char kZipOfficeEncrypted[] =
    "パスワードで保護されているか暗号化されているため置換できません";
inline constexpr char kZipCompoundFile[] =
    "zipパッケージではなく、Office 97-2003 形式などの複合ファイルです (拡張子が内容と合っていません)";
inline constexpr char kZipTooManyEntries[] = "エントリが多すぎます (zip爆弾の恐れがあります)";
inline constexpr char kZipTooLarge[] = "展開後の大きさが大きすぎます (zip爆弾の恐れがあります)";
inline constexpr char kZipUnsafeName[] = "パッケージの外を指すエントリ名があります";
inline constexpr char kZipDuplicateName[] = "同じ名前のエントリが複数あります";
inline constexpr char kZipUnsupportedMethod[] = "対応していない圧縮方式のエントリです";
inline constexpr char kZipNoSuchEntry[] = "パッケージにないエントリです";
inline constexpr char kZipMimetypeFixed[] = "mimetype エントリは変更できません";
inline constexpr char kZipCannotWrite[] = "パッケージを書き込めません";

// XML parts of packages (xml_check.h, xml_lexer.h, xml_chars.h).
inline constexpr char kXmlNotWellFormed[] = "XML として正しくない部分があるため、置換できません";
inline constexpr char kXmlDoctype[] = "文書型宣言 (DOCTYPE) を含む XML は、置換できません";
inline constexpr char kXmlNotUtf8[] = "UTF-8 以外の文字コードの XML は、置換できません";
inline constexpr char kXmlUnknownEntity[] = "XML に定義されていない実体参照があります";
inline constexpr char kXmlValueNotWritable[] =
    "置換する値に、XML に書けない文字 (制御文字など) が含まれています";

// The engine's own reports about a package.
inline constexpr char kPartNotReadable[] = "パッケージの部品を読めないため、置換できません";
inline constexpr char kNotThisFormat[] = "拡張子に合う形式のパッケージではありません";
inline constexpr char kPairNotUnicode[] = "置換文字列または値を Unicode に変換できません";
inline constexpr char kSignatureBroken[] =
    "デジタル署名のあるファイルを置換したため、署名は無効になります";
inline constexpr char kSheetNameTaken[] = "同じ名前のシートがすでにあります";

}  // namespace trovane::package_texts
