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
inline constexpr char kBatchProblems[] = "次の項目には問題がありました:";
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

}  // namespace trovane::view_texts
