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
// The columns of the count of each placeholder.
inline constexpr char kResultPlaceholder[] = "置換文字列";
inline constexpr char kResultInNames[] = "名前の中";
inline constexpr char kResultInFiles[] = "ファイルの中";
// %1: the number of problems.
inline constexpr char kResultProblems[] = "問題のあった項目 (%1件):";
inline constexpr char kResultOpenOutput[] = "出力フォルダを開く";
inline constexpr char kResultClose[] = "閉じる";

// The preview: the form's button and the Run menu's item, the progress while the template files
// are looked into, and a failure that ended it.
inline constexpr char kPreviewButton[] = "プレビュー";
inline constexpr char kItemRunPreview[] = "プレビュー(&P)...";
inline constexpr char kPromptRunPreview[] =
    "作成するフォルダとファイルを、何も書き込まずに一覧で表示";
inline constexpr char kProgressLooking[] = "templateのファイルの中を調べています…";
// %1: template files looked into so far.
inline constexpr char kProgressLooked[] = "調べたファイル: %1件";
inline constexpr char kPreviewError[] = "プレビューの作成中にエラーが発生しました";

// The preview window.
inline constexpr char kPreviewTitle[] = "プレビュー";
inline constexpr char kPreviewHeading[] =
    "実行すると、次のフォルダとファイルを作成します (まだ何も書き込んでいません)。";
inline constexpr char kPreviewCancelled[] =
    "プレビューを中止しました。途中までに分かったことを表示します。";
inline constexpr char kPreviewFailed[] = "プレビューできませんでした。";
// %1: the number of warnings.
inline constexpr char kPreviewWarningsTitle[] = "注意すること (%1件):";
inline constexpr char kPreviewNoWarnings[] = "注意することはありません。";
inline constexpr char kPreviewTargetsTitle[] = "行ごとに作成するフォルダとファイル:";
inline constexpr char kPreviewColumnKind[] = "種類";
inline constexpr char kPreviewColumnTarget[] = "作成先";
inline constexpr char kPreviewColumnState[] = "状態";
inline constexpr char kPreviewColumnInFile[] = "ファイルの中の置換文字列";
// %1: the data row, %2: the folders and files it makes.
inline constexpr char kPreviewRowItem[] = "%1行目 (%2件)";
inline constexpr char kPreviewOverwriteMark[] = "上書き";
// The template entry a target comes from, as its tool tip. %1: the entry.
inline constexpr char kPreviewSourceTip[] = "template: %1";
inline constexpr char kPreviewRun[] = "実行";
inline constexpr char kPreviewClose[] = "閉じる";

// The confirmation before a run, when the names alone show targets that are there already or
// rows that write the same target: a line for each, up to a limit.
inline constexpr char kBatchConfirmWarnings[] = "作成先について、次の注意があります:";
// %1: one warning.
inline constexpr char kBatchConfirmWarningLine[] = "・%1";

// The run report, saved from the result box.
inline constexpr char kResultSaveReport[] = "結果を保存";
inline constexpr char kReportDialogTitle[] = "結果を保存";
inline constexpr char kReportCsvFilter[] = "CSVファイル(*.csv)";
inline constexpr char kReportJsonFilter[] = "JSONファイル(*.json)";
inline constexpr char kReportDefaultName[] = "trovane_report.csv";
inline constexpr char kReportCsvSuffix[] = ".csv";
inline constexpr char kReportSaveFailed[] = "結果を保存できませんでした";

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
inline constexpr char kTipPreview[] =
    "何も書き込まずに、作成するフォルダとファイルと注意することを一覧で表示します";
inline constexpr char kTipCsvImport[] = "CSVファイルを読み込んで表を置き換えます";
inline constexpr char kTipCsvExport[] = "表をCSVファイルに書き出します";

}  // namespace trovane::view_texts
