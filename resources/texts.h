// Every Japanese text that the program shows, in one place. The texts are UTF-8 (the platform's
// encoding); texts that go into the table are converted to CP932 where they are used.
#pragma once

namespace trovane::texts {

// Text conversion.
inline constexpr char kInvalidCp932[] = "Shift-JIS (CP932) として正しくないバイト列があります";
inline constexpr char kNotInCp932[] = "Shift-JIS (CP932) で表せない文字があります";
inline constexpr char kInvalidUtf8[] = "UTF-8 として正しくないバイト列があります";
inline constexpr char kInvalidUtf16[] = "UTF-16 として正しくない文字があります";
// Only the word: it holds neither a space nor a number, so the code that joins it to a message has
// to supply both.
inline constexpr char kAtPosition[] = "位置";

// Reading and writing files.
inline constexpr char kCannotOpenFile[] = "ファイルを開けません";
inline constexpr char kCannotReadFile[] = "ファイルを読めません";
inline constexpr char kCannotCreateFile[] = "ファイルを作成できません";
inline constexpr char kCannotWriteFile[] = "ファイルに書き込めません";
inline constexpr char kCannotReplaceFile[] = "ファイルを置き換えられません";
// Refused by kind, not by a failed read: opening or reading a pipe can block for as long as nobody
// writes to it, and a device may have no end.
inline constexpr char kNotRegularFile[] =
    "通常のファイルではありません (パイプやデバイスは読みません)";

// The document file.
inline constexpr char kDocumentEndsEarly[] = "ファイルが途中で終わっています";
inline constexpr char kDocumentNegativeCount[] = "行数または列数が負の値です";
// Meant for counts that contradict the size of the file itself; a table refused for its sheer size
// has texts of its own, kDocumentTableTooLarge for saving and kTableTooLarge for loading.
inline constexpr char kDocumentCountTooLarge[] = "行数と列数がファイルの大きさに合いません";
// The title row counts as a row, so a table with titles and no data has 1 row, and 0 rows is an
// error.
inline constexpr char kDocumentNoRows[] = "行数が0です (タイトル行がありません)";
inline constexpr char kDocumentBadStringLength[] = "文字列の長さの形式が正しくありません";
inline constexpr char kDocumentTableTooLarge[] = "表が大きすぎて保存できません";

// Tables too large to hold.
inline constexpr char kTableTooLarge[] = "表が大きすぎるため読み込みません";
// The three units follow their number, as in "100行", while kTableLimits comes before the numbers
// and brings its own space.
inline constexpr char kTableRows[] = "行";
inline constexpr char kTableColumns[] = "列";
inline constexpr char kTableCells[] = "セル";
inline constexpr char kTableLimits[] = "上限は ";

// CSV files.
inline constexpr char kCsvUnterminatedQuote[] = "引用符 (\") が閉じられていません";
inline constexpr char kCsvLine[] = "行目";
inline constexpr char kCsvField[] = "番目の項目";
// UTF-16 writes characters above U+FFFF as two surrogates; one half alone is no character and has
// no valid UTF-8 form.
inline constexpr char kLoneSurrogate[] = "対になっていないサロゲート文字があります";
inline constexpr char kNotUtf8[] = "UTF-8 として正しくないバイトがあります";
inline constexpr char kCsvNoLines[] = "CSVファイルに行がありません";
// Three pieces of one sentence with a number after each of the first two: "セルが長すぎます (300
// バイト。セルに入るのは 255 バイトまでです)", the numbers here being examples. The parenthesis opened here is
// closed in kCsvCellLimit, so the pieces must be used together and in this order.
inline constexpr char kCsvCellTooLong[] = "セルが長すぎます (";
inline constexpr char kCsvCellBytes[] = " バイト。セルに入るのは ";
inline constexpr char kCsvCellLimit[] = " バイトまでです)";

// The batch run: folder checks (in the order they are made).
inline constexpr char kTemplateFolderMissing[] = "templateフォルダが存在しません";
inline constexpr char kOutputFolderMissing[] = "作成先フォルダが存在しません";
// If the output lay inside the template folder, a run would find its own results among the things
// to copy.
inline constexpr char kFoldersOverlap[] = "作成先フォルダがtemplateフォルダと重なっています";
// The compiler joins the two literals with nothing between them. The break falls inside the word
// "ください", so a space at either edge would show in the message.
inline constexpr char kOutputFolderBusy[] =
    "別の一括置換ファイル作成がこの作成先フォルダに書き込んでいます。終わってからやり直してくださ"
    "い";

// The batch run: what ends it, and what it reports without ending.
inline constexpr char kNoOfficeEngine[] = "ブックと文書の置換に使うオフィスソフトがありません";
inline constexpr char kOfficeUnknownFailure[] = "原因不明のエラーです";
inline constexpr char kCannotCreateFolder[] = "フォルダを作成できません";
inline constexpr char kCannotCopyFile[] = "ファイルをコピーできません";
inline constexpr char kNameTooLong[] = "置換した後の名前が長すぎるため、作成できません";
inline constexpr char kReadOnlyFileSystem[] =
    "作成先が読み取り専用のファイルシステムのため、書き込めません";
// A '/' in a value splits the name: "2024/05" put in front of ".txt" means file "05.txt" in a
// folder "2024", which has to exist already.
inline constexpr char kFolderMissingForName[] =
    "置換した後の名前が、作成先にないフォルダを指しています (値に / があるなど)";
// Concerns the name alone. A path such as "a/../../b" goes down one folder, back up, and then
// above the output folder.
inline constexpr char kTargetOutsideOutput[] = "作成先フォルダの外を指す名前になるため作成しません";
// The name may well stay inside the output folder here; a link on its way could still lead the
// write to another place, which the name does not show.
inline constexpr char kLinkInOutput[] =
    "作成先フォルダの中のリンクを通る名前になるため作成しません (リンクはたどりません)";
inline constexpr char kCannotOpenOutputFolder[] = "作成先フォルダを開けません";
inline constexpr char kCannotConvertPairs[] = "置換文字列をファイル名の文字コードに変換できません";
// Following a link to a folder above it would reach the same link again, and the walk would not
// end.
inline constexpr char kWalkLinkCycle[] = "上位のフォルダへ戻るリンクのため、中をたどりません";
inline constexpr char kWalkCannotList[] = "フォルダの中身を読めないため、中をコピーしません";
inline constexpr char kWalkCannotQuery[] = "調べられないため、コピーしません";
// The count stands between this text and kWalkListedAfter: "templateフォルダを調べています: 120件".
inline constexpr char kWalkListedBefore[] = "templateフォルダを調べています: ";
inline constexpr char kWalkListedAfter[] = "件";
inline constexpr char kWalkIntoOutput[] = "作成先フォルダの中を指すリンクのため、コピーしません";
inline constexpr char kWalkNotRegularFile[] =
    "通常のファイルではない (パイプやデバイスなど) ため、コピーしません";
// Same text as kCsvLine but a constant of its own, so rewording the lines of a CSV file leaves the
// rows of the batch run as they are.
inline constexpr char kRowNumber[] = "行目";

// The batch run: what the office engine (LibreOffice) ends it with, and what it reports without
// ending it (a replacement refused inside a file, followed by what and why on a second line).
inline constexpr char kOfficeNotFound[] = "LibreOfficeが見つかりません。";
inline constexpr char kOfficeLostTooOften[] =
    "LibreOfficeが続けて異常終了したため、処理を中止しました。";
inline constexpr char kExceptionDetected[] = "例外検出";

// The office engine: starting LibreOffice.
inline constexpr char kSofficeTried[] = "soffice を探した場所: ";
inline constexpr char kOfficeNoProfile[] = "作業用のプロファイルを作成できません: ";
inline constexpr char kOfficeCannotRun[] = "起動できません: ";
inline constexpr char kOfficeCannotConnect[] = "接続できません: ";
inline constexpr char kOfficeEndedAtStart[] = "起動中に終了しました";
inline constexpr char kOfficeStartTimedOut[] = "起動しましたが、接続を受け付けません";
// The number comes after this text and after kOfficeSignal, "終了コード 1" or "シグナル 11", the reverse of
// the units such as kTableRows.
inline constexpr char kOfficeExitCode[] = "終了コード ";
inline constexpr char kOfficeSignal[] = "シグナル ";
inline constexpr char kOfficeNoReplacerLibrary[] = "置換に使うライブラリがありません。探した場所: ";
inline constexpr char kOfficeNoReplacer[] = "置換に使うライブラリを LibreOffice が読み込めません";
// The limits are written into the text, with no %1 to fill in; 86400 seconds is one day. If the
// accepted range changes, this sentence has to be edited too.
inline constexpr char kOfficeBadTimeout[] =
    "TROVANE_OFFICE_TIMEOUT には 1 から 86400 までの秒数を指定してください: ";

// The office engine: why a file cannot be replaced.
inline constexpr char kOfficeCannotLoad[] = "ファイルを読み込めません";
inline constexpr char kOfficePassword[] = "パスワードで保護されています";
inline constexpr char kOfficeDamaged[] = "ファイルが壊れているか、読めない形式です";
// A request for text import settings means that LibreOffice took the file for plain text, which is
// why it is reported as neither workbook nor document.
inline constexpr char kOfficeNoFormat[] =
    "ブックや文書の形式ではありません (テキストとして読み込む設定を求められました)";
inline constexpr char kOfficeErrorCode[] = "エラーコード ";
// The file did load, but as something else; the format it was read as goes after the colon.
inline constexpr char kOfficeNotWorkbook[] =
    "Excel 97-2003 のブックとして読み込めないため、保存しません。読み込めた形式: ";
inline constexpr char kOfficeNotDocument[] =
    "Word 97-2003 の文書として読み込めないため、保存しません。読み込めた形式: ";
inline constexpr char kOfficeCannotStoreFormat[] = "この形式のファイルは置換できません: ";
inline constexpr char kOfficeCannotStore[] = "ファイルを保存できません";
inline constexpr char kOfficeCannotReplace[] = "ファイルの中を置換できません";
inline constexpr char kOfficeReplacerReply[] = "置換に使うライブラリの応答に置換した数がありません";
inline constexpr char kOfficeCrashed[] = "LibreOfficeが異常終了しました";
// The seconds stand between the two pieces, "制限時間 (60秒) を過ぎても…", and the parenthesis opened here
// is closed in kOfficeTimedOutAfter.
inline constexpr char kOfficeTimedOutBefore[] = "制限時間 (";
inline constexpr char kOfficeTimedOutAfter[] =
    "秒) を過ぎても終わらないため、LibreOfficeを強制終了しました";

// The office engine: where a replacement was refused, and why.
inline constexpr char kOfficeWorkbook[] = "ブック";
inline constexpr char kOfficeSheetName[] = "シート名";
// The trailing space separates the word from the cell's address, "セル B3"; kOfficeCellComment is
// built the same way.
inline constexpr char kOfficeCell[] = "セル ";
inline constexpr char kOfficeShapes[] = "図形";
inline constexpr char kOfficeShapeName[] = "図形の名前";
inline constexpr char kOfficeShapeText[] = "図形の文字列";
inline constexpr char kOfficeDocumentText[] = "本文・ヘッダー・フッター・テキスト枠";
inline constexpr char kOfficeNameRefused[] = "LibreOfficeがこの名前を受け付けません: ";
// The limit of 31 is spelled out here and again in package_texts::kSheetNameTooLong, so the two
// must agree.
inline constexpr char kOfficeSheetNameTooLong[] = "Excelのシート名は31文字までです: ";
// For a position found earlier whose text is no longer the one that was found when the replacement
// is to be made there.
inline constexpr char kOfficeTextMoved[] = "置換する位置の文字列が変わっていました";
inline constexpr char kOfficeInField[] =
    "リンクなどのフィールドが表示する文字列の中は置換できません: ";
inline constexpr char kOfficeCellComment[] = "セルのコメント ";
inline constexpr char kOfficeField[] = "フィールド";
inline constexpr char kOfficePageHeaders[] = "ヘッダー・フッター";
inline constexpr char kOfficeChartTitle[] = "グラフのタイトル";
inline constexpr char kOfficeEmbeddedObject[] = "埋め込みオブジェクト";
inline constexpr char kOfficeInEmbeddedObject[] =
    "他のプログラムのオブジェクトの中は置換できません (置換文字列があります)";
inline constexpr char kOfficeDocumentProperties[] = "文書のプロパティ";
inline constexpr char kOfficePropertyTitle[] = "タイトル";
inline constexpr char kOfficePropertySubject[] = "件名";
inline constexpr char kOfficePropertyAuthor[] = "作成者";
inline constexpr char kOfficePropertyModifiedBy[] = "最終保存者";
inline constexpr char kOfficePropertyKeywords[] = "キーワード";
inline constexpr char kOfficePropertyComments[] = "コメント";
inline constexpr char kOfficeProtectedSection[] = "保護された範囲";
inline constexpr char kOfficeSectionPassword[] =
    "パスワードで保護されているため、中を置換できません";
// An ending, not a text of its own: it begins with the particle "の" and needs a noun before it, as
// in "ブックの保護" after kOfficeWorkbook.
inline constexpr char kOfficeProtection[] = "の保護";
inline constexpr char kOfficeStructurePassword[] =
    "ブックの構成がパスワードで保護されているため、シート名を変更できません";
inline constexpr char kOfficeChangeRecording[] = "変更の記録";
// A notice rather than a refusal: the replacement is made, but it appears in the document as one
// more recorded change.
inline constexpr char kOfficeChangesStayRecorded[] =
    "記録済みの変更履歴を残すため、置換も変更として記録されます";

// The batch run's summary: "一括置換ファイル作成: 3行中3行を処理しました (作成したフォルダ 2、…)".
inline constexpr char kSummaryTitle[] = "一括置換ファイル作成: ";
// The total comes before the rows done: a run stopped after 2 of 5 rows reads "5行中2行を処理しました".
// Swapping the numbers still gives a grammatical sentence, so the mistake is easy to miss.
inline constexpr char kSummaryRowsOf[] = "行中";
inline constexpr char kSummaryRowsDone[] = "行を処理しました";
// This label and the five after it end in a space and take their count behind them, "コピーしたファイル
// 12".
inline constexpr char kSummaryFolders[] = "作成したフォルダ ";
inline constexpr char kSummaryFiles[] = "コピーしたファイル ";
inline constexpr char kSummaryWorkbooks[] = "置換したブック ";
inline constexpr char kSummaryDocuments[] = "置換した文書 ";
inline constexpr char kSummaryPresentations[] = "置換したプレゼンテーション ";
inline constexpr char kSummaryTextFiles[] = "置換したテキストファイル ";
inline constexpr char kSummaryCancelled[] = "中止しました。";
inline constexpr char kSummaryFailed[] = "エラーのため途中で終了しました。";
// The count goes between this and kSummaryProblemsAfter: "問題が4件あります。"
inline constexpr char kSummaryProblemsBefore[] = "問題が";
inline constexpr char kSummaryProblemsAfter[] = "件あります。";
// A line of its own after the summary, the placeholders separated by kSummaryListSeparator.
inline constexpr char kSummaryNeverFound[] = "一度も見つからなかった置換文字列: ";
inline constexpr char kSummaryListSeparator[] = "、";

// The kinds of targets, in the run report and the preview.
inline constexpr char kKindFolder[] = "フォルダ";
inline constexpr char kKindFile[] = "ファイル";
inline constexpr char kKindWorkbook[] = "ブック";
inline constexpr char kKindDocument[] = "文書";
inline constexpr char kKindPresentation[] = "プレゼンテーション";
inline constexpr char kKindText[] = "テキスト";

// The run report's columns (CSV), and its line for a placeholder never found.
inline constexpr char kReportRow[] = "行";
inline constexpr char kReportSource[] = "template";
inline constexpr char kReportTarget[] = "作成先";
inline constexpr char kReportKind[] = "種類";
inline constexpr char kReportReplaced[] = "置換";
inline constexpr char kReportProblems[] = "問題";
inline constexpr char kReportSeconds[] = "秒";
inline constexpr char kReportTimes[] = "×";
inline constexpr char kReportNeverFound[] = "見つからなかった置換文字列";

// The preview.
inline constexpr char kPreviewNoEngine[] =
    "このファイルを読めるエンジンがないため、中を調べていません";
inline constexpr char kPreviewLooking[] = "中を調べています: ";
inline constexpr char kPreviewTitle[] = "プレビュー (何も書き込んでいません): ";
// The second number is per row, not a total: "3行、1行あたり 12 件" means 12 entries for each of 3 rows.
inline constexpr char kPreviewRows[] = "行、1行あたり ";
inline constexpr char kPreviewEntriesPerRow[] = " 件 (フォルダとファイル)。";
inline constexpr char kPreviewOutputMade[] =
    "作成先フォルダはまだありません。実行すると作成します。";
// Only the beginning of a sentence; after the number it needs an ending such as
// kSummaryProblemsAfter, "注意が2件あります。"
inline constexpr char kPreviewWarnings[] = "注意が";
// The two leading spaces set the mark apart from the name in front of it.
inline constexpr char kPreviewExistsMark[] = "  [上書き]";
inline constexpr char kPreviewAndMoreBefore[] = " ほか ";
inline constexpr char kPreviewAndMoreAfter[] = " 行";
inline constexpr char kPreviewOverwrites[] = "作成先にすでにあり、上書きされます: ";
// If rows 2 and 5 both give "A.txt", the file of row 5 is what remains, since the later row writes
// over the earlier one.
inline constexpr char kPreviewRowsCollide[] =
    "複数の行が同じ名前に書き込みます (最後の行の内容が残ります): ";
// The table has the placeholder and the template does not; kPreviewUnknownPlaceholder is the
// opposite case. One misspelling can cause both: with "$#$#工程$#$#" in the table and "$#$#工程名$#$#"
// in the template, the first is never found and the second belongs to no column.
inline constexpr char kPreviewNeverFound[] =
    "どの名前にも、どのファイルの中にも見つからない置換文字列: ";
inline constexpr char kPreviewUnknownPlaceholder[] =
    "表のどの列にもない、置換文字列のような文字列: ";
inline constexpr char kPreviewNameEmpty[] = "置換した後の名前が空になります";
inline constexpr char kPreviewSeparatorInValue[] =
    "値に / が入っているため、名前がフォルダに分かれます";
// Three kinds of empty have different results: an empty row replaces nothing and keeps the
// template's names, an empty value removes the placeholder from the text, and an empty placeholder
// leaves its value unused.
inline constexpr char kPreviewEmptyRow[] =
    "空の行です (置換せずに template のままの名前で作成します)";
inline constexpr char kPreviewEmptyValue[] = "値が空です (置換文字列を空の文字列に置き換えます)";
inline constexpr char kPreviewEmptyPlaceholder[] = "置換文字列が空です (値は使われません)";
// Goes behind the place it refers to, with the column's title between the two pieces: "…: 列「工程名」".
inline constexpr char kPreviewColumnBefore[] = ": 列「";
inline constexpr char kPreviewColumnAfter[] = "」";
inline constexpr char kPreviewPlaceholderVaries[] =
    "同じ列の置換文字列が、行によって大文字・小文字や似た文字だけ違います";
inline constexpr char kPreviewNotSearched[] = "中を調べられなかったファイル: ";

// The command line.
inline constexpr char kUsage[] =
    "使い方:\n"
    "  trovane [文書ファイル.tvx]\n"
    "      ウィンドウを開きます。文書ファイルを指定すると、その文書を開きます。\n"
    "  trovane batch [オプション] 表ファイル templateフォルダ 作成先フォルダ\n"
    "      表 (.tvx または .csv) のデータ行ごとに、templateフォルダの中身を作成先フォルダへ\n"
    "      作成します。名前の中と、ファイルの中の置換文字列は、その行の値に置き換えます。\n"
    "      .xls と .doc は LibreOffice で、.xlsx・.docx・.pptx などのパッケージ、\n"
    "      OpenDocument (.odt・.ods・.odp) とテキストファイル (.txt・.csv・.html など) は\n"
    "      LibreOffice なしで置換します。\n"
    "      Ctrl+C で、次の項目を作成する前に中止します。\n"
    "      --dry-run        何も書き込まずに、作成するものと注意をプレビューします。\n"
    "      --format json    プレビューを JSON で出力します (--dry-run と一緒に)。\n"
    "      --no-overwrite   作成先にすでにあるファイルがあれば、何も書き込まずに終了します。\n"
    "      --report 報告.csv (または .json)\n"
    "                       作成したものごとの置換の回数・問題・時間を報告に書きます。\n"
    "  trovane convert 変換元 変換先\n"
    "      表を .tvx から .csv へ、または .csv から .tvx へ変換します。\n"
    "  trovane --help       この使い方を表示します。\n"
    "  trovane --version    バージョンを表示します。\n"
    "終了コード: 0 成功、1 失敗・中止・問題あり、2 引数の誤りまたは表を読めない、\n"
    "            3 プレビューに注意あり (--dry-run)\n";
inline constexpr char kArgumentCount[] = "引数の数が正しくありません";
inline constexpr char kUnknownOption[] = "不明なオプションです";
inline constexpr char kOptionNeedsValue[] = "値が必要なオプションです: ";
inline constexpr char kUnknownFormat[] = "--format には json か text を指定してください";
inline constexpr char kFormatNeedsDryRun[] = "--format は --dry-run と一緒に使います";
inline constexpr char kUnknownReportKind[] = "報告のファイルは .csv か .json にしてください";
// Ends in a bare colon without a space, unlike kOptionNeedsValue, which suits a list of files
// starting on the next line.
inline constexpr char kNoOverwriteStopped[] =
    "作成先にすでにあるファイルがあるため、何も書き込まずに終了しました (--no-overwrite):";
inline constexpr char kUnknownCommand[] = "不明なコマンドです";
inline constexpr char kUnknownTableKind[] = "表のファイルは .tvx か .csv にしてください";
// Both files can be of a known kind and still be refused: .csv to .csv is no conversion, whereas
// kUnknownTableKind is about a single file's extension.
inline constexpr char kUnknownConversion[] =
    "変換できるのは .tvx から .csv へ、または .csv から .tvx へだけです";
inline constexpr char kCannotWatchInterrupt[] = "Ctrl+C の処理を設定できません";

// Table texts (converted to CP932 before they enter the table).
inline constexpr char kPlaceholderTitle[] = "[置換]";

// The names of the undo history's steps, as the Edit menu shows them.
inline constexpr char kStepEdit[] = "編集";
inline constexpr char kStepEditCell[] = "セルの編集";
inline constexpr char kStepFont[] = "フォントの変更";
inline constexpr char kStepImportCsv[] = "CSV読み込み";
// The placeholders set from a column's title: "置換文字列を見出しから設定 (空欄の 3 行)", or, no
// cell being empty, all of them written again: "置換文字列を見出しから設定し直し (全 5 行)".
inline constexpr char kStepTitlePlaceholdersFilled[] = "置換文字列を見出しから設定 (空欄の ";
inline constexpr char kStepTitlePlaceholdersReplaced[] = "置換文字列を見出しから設定し直し (全 ";
inline constexpr char kStepTitlePlaceholdersRows[] = " 行)";

// The table of a new document: three value / placeholder pairs and a trailing blank column.
inline constexpr const char* kDefaultTable[2][7] = {
    {"文書番号", "文書番号[置換]", "工程名", "工程名[置換]", "工程番号", "工程番号[置換]", ""},
    {"0000", "$#$#文書番号$#$#", "SI1", "$#$#工程$#$#", "1234-1", "$#$#工程番号$#$#", ""},
};

// The display font of a new document.
inline constexpr char kDefaultFontFace[] = "ＭＳ Ｐゴシック";

}  // namespace trovane::texts
