// The Japanese texts of the main form: its controls, its questions and messages, and the batch
// run's progress dialog. UTF-8, as the widgets take them.
#pragma once

namespace trovane::view_texts {

// The form's controls.
inline constexpr char kTemplateFolderLabel[] = "templateの保存先";
inline constexpr char kOutputFolderLabel[] = "置換ファイルの作成先";
inline constexpr char kSelectButton[] = "選択";
inline constexpr char kOpenButton[] = "開く";
inline constexpr char kBatchButton[] = "一括置換ファイル作成";
inline constexpr char kCsvImportButton[] = "CSVインポート";
inline constexpr char kCsvExportButton[] = "CSVエクスポート";
// The grid's own text, as the form gives it; the control-state file carries it.
inline constexpr char kGridText[] = "List1";

// The open buttons.
inline constexpr char kCannotOpenPath[] = "開けませんでした";

// CSV import and export.
inline constexpr char kCsvFilter[] = "csvファイル(*.csv)";
inline constexpr char kCsvSuffix[] = "csv";
inline constexpr char kCsvImportFailed[] = "CSVファイルを読み込めませんでした";
inline constexpr char kCsvExportFailed[] = "CSVファイルを書き込めませんでした";

// The batch run.
inline constexpr char kBatchConfirm[] = "一括置換ファイルを作成します\n\nよろしいですか?";
inline constexpr char kBatchError[] = "一括置換ファイルの作成中にエラーが発生しました";
// "…ほか 3 件": the problems that the box leaves out.
inline constexpr char kMoreProblemsBefore[] = "…ほか ";
inline constexpr char kMoreProblemsAfter[] = " 件";

// The batch run's progress dialog.
inline constexpr char kProgressTitle[] = "一括置換ファイル作成";
// %1: the data row being written, %2: the data rows of the table.
inline constexpr char kProgressRow[] = "%2行中 %1行目を作成しています";
inline constexpr char kProgressStarting[] = "準備しています…";
inline constexpr char kProgressCancel[] = "中止";
inline constexpr char kProgressCancelling[] =
    "中止しています… (作成中の項目が終わるまでお待ちください)";

// The question before a run into an output folder that is not there, and its failure.
// %1: the output folder.
inline constexpr char kAskCreateOutputFolder[] =
    "作成先フォルダがありません。\n%1\n\nこのフォルダを作成して続けますか?";
inline constexpr char kCannotCreateOutputFolder[] = "作成先フォルダを作成できませんでした";

// The progress dialog: the entries (folders and files) of the row being written.
// %1: entries written in this row, %2: entries of a row.
inline constexpr char kProgressEntries[] = "この行のファイル: %2件中 %1件作成済み";

// The result of a run.
inline constexpr char kResultTitle[] = "一括置換ファイル作成の結果";
inline constexpr char kResultDone[] = "一括置換ファイルの作成が終わりました。";
inline constexpr char kResultDoneWithProblems[] =
    "一括置換ファイルの作成が終わりましたが、問題がありました。";
inline constexpr char kResultCancelled[] = "一括置換ファイルの作成を中止しました。";
inline constexpr char kResultFailed[] = "エラーのため一括置換ファイルの作成を途中で終了しました。";
inline constexpr char kResultRows[] = "処理した行:";
// %1: rows processed to their end, %2: data rows of the table.
inline constexpr char kResultRowsValue[] = "%2行中 %1行";
inline constexpr char kResultFolders[] = "作成したフォルダ:";
inline constexpr char kResultFiles[] = "コピーしたファイル:";
inline constexpr char kResultWorkbooks[] = "置換したブック:";
inline constexpr char kResultDocuments[] = "置換した文書:";
inline constexpr char kResultPresentations[] = "置換したプレゼンテーション:";
inline constexpr char kResultTextFiles[] = "置換したテキストファイル:";
// %1: the number of problems.
inline constexpr char kResultProblems[] = "問題のあった項目 (%1件):";
inline constexpr char kResultOpenOutput[] = "出力フォルダを開く";
inline constexpr char kResultClose[] = "閉じる";

// Tool tips of the form's controls.
inline constexpr char kTipTemplateField[] =
    "templateフォルダ: この中のフォルダとファイルを行ごとに置換して作成します";
inline constexpr char kTipOutputField[] = "置換したフォルダとファイルを作成するフォルダ";
inline constexpr char kTipSelectTemplate[] = "templateフォルダを選択します";
inline constexpr char kTipOpenTemplate[] = "templateフォルダを開きます";
inline constexpr char kTipSelectOutput[] = "作成先フォルダを選択します";
inline constexpr char kTipOpenOutput[] = "作成先フォルダを開きます";
inline constexpr char kTipBatch[] =
    "表の行ごとにtemplateフォルダを置換して作成先フォルダに作成します";
inline constexpr char kTipCsvImport[] = "CSVファイルを読み込んで表を置き換えます";
inline constexpr char kTipCsvExport[] = "表をCSVファイルに書き出します";

}  // namespace trovane::view_texts
