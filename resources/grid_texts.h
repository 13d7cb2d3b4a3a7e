// The grid's Japanese texts (UTF-8).
#pragma once

namespace trovane::grid_texts {

inline constexpr char kFontDialogTitle[] = "フォント";
inline constexpr char kFontNameNotCp932[] =
    "このフォントの名前は Shift-JIS (CP932) で表せないため選べません";
inline constexpr char kFontNameTooLong[] =
    "このフォントの名前は Shift-JIS (CP932) で 31 バイトを超えるため選べません";

// The in-place editor's refusal of a character that a table text cannot hold.
inline constexpr char kCharNotCp932[] = "この文字は Shift-JIS (CP932) で表せないため入力できません";
inline constexpr char kCharJoinsDamagedByte[] =
    "壊れたバイトの直後には入力できません (続く文字と結び付いて別の文字になります)";

// The column rename dialog.
inline constexpr char kColumnEditTitle[] = "列名称変更";
inline constexpr char kColumnEditOk[] = "OK";
inline constexpr char kColumnEditCancel[] = "Cancel";

// The grid's context menu with an access key of its own for every item.
inline constexpr char kItemCopyRow[] = "行コピー(&C)";
inline constexpr char kItemCopyColumn[] = "列コピー(&O)";
inline constexpr char kItemCopyCell[] = "セルコピー(&P)";
inline constexpr char kItemRenameColumns[] = "列名称変更(&N)";
inline constexpr char kItemDeleteRow[] = "行削除(&D)";
inline constexpr char kItemDeleteColumn[] = "列削除(&E)";
inline constexpr char kItemInsertRow[] = "行挿入(&I)";
inline constexpr char kItemInsertColumn[] = "列挿入(&S)";
inline constexpr char kItemCutRow[] = "行切取り(&X)";
inline constexpr char kItemCutColumn[] = "列切取り(&U)";
inline constexpr char kItemPaste[] = "貼り付け(&V)";
inline constexpr char kItemFillDown[] = "上の行の置換文字列をコピー(&A)";
inline constexpr char kItemTitlePlaceholders[] = "列の置換文字列を見出しから設定(&H)";

// The same two commands in the Edit menu, with their keys, and their prompts for the status bar
// (the part after "\n" is the short name).
inline constexpr char kEditItemFillDown[] = "上の行の置換文字列をコピー(&A)\tCtrl+D";
inline constexpr char kEditPromptFillDown[] =
    "選択した行の下に、置換文字列だけをコピーした行を追加 (値を入力するだけになります)\n"
    "置換文字列をコピー";
inline constexpr char kEditItemTitlePlaceholders[] = "列の置換文字列を見出しから設定(&H)\tCtrl+T";
inline constexpr char kEditPromptTitlePlaceholders[] =
    "現在の列の置換文字列を見出しから作り、空欄のデータ行に設定 (空欄がなければすべてを設定し直し)"
    "\n見出しから設定";

// The tool tip of a placeholder column's title.
inline constexpr char kPlaceholderColumnTip[] =
    "置換文字列の列: テンプレートの中でこの文字列を探し、左の列の値に置き換えます";

// What the grid refuses, and why. kCellTooLong: %1 is the limit in bytes. kRowsPasteTooLarge:
// the rows pasted, the table's rows and columns it would make, and the limits.
inline constexpr char kCellTooLong[] =
    "セルに入るのは Shift-JIS (CP932) で %1 バイトまでです。超えた分は入力されません";
inline constexpr char kRowsPasteTooLarge[] =
    "%1 行を貼り付けると表が %2 行 × %3 列になり、上限 (%4 行、%5 列、%6 セル) "
    "を超えるため貼り付けません";
// kFillDownTooLarge: the rows added, the table's rows and columns it would make, and the limits.
inline constexpr char kFillDownTooLarge[] =
    "%1 行を追加すると表が %2 行 × %3 列になり、上限 (%4 行、%5 列、%6 セル) "
    "を超えるため追加しません";

// Why the placeholders of a column cannot be set from its title. kTitlePlaceholderTooLong: %1 is
// the limit in bytes.
inline constexpr char kTitlePlaceholderNoPair[] =
    "この列には対になる置換文字列の列がないため、置換文字列を設定しません";
inline constexpr char kTitlePlaceholderNoDataRow[] = "データ行がないため、置換文字列を設定しません";
inline constexpr char kTitlePlaceholderEmptyTitle[] = "見出しが空のため、置換文字列を作れません";
inline constexpr char kTitlePlaceholderNotCp932[] =
    "見出しに Shift-JIS (CP932) として正しくないバイトがあるため、置換文字列を作れません";
inline constexpr char kTitlePlaceholderTooLong[] =
    "置換文字列が Shift-JIS (CP932) で %1 バイトを超えるため設定しません";

// The find dialog. %1 is the text searched for.
inline constexpr char kFindTitle[] = "検索";
inline constexpr char kFindLabel[] = "検索する文字列(&N):";
inline constexpr char kFindNext[] = "次を検索(&F)";
inline constexpr char kFindPrevious[] = "前を検索(&B)";
inline constexpr char kFindClose[] = "閉じる";
inline constexpr char kFindNotFound[] = "見つかりません: %1";

// The names of the grid's steps in the Edit menu's undo and redo items.
inline constexpr char kStepDeleteRows[] = "行の削除";
inline constexpr char kStepDeleteColumn[] = "列の削除";
inline constexpr char kStepInsertRow[] = "行の挿入";
inline constexpr char kStepInsertColumn[] = "列の挿入";
inline constexpr char kStepCutRows[] = "行の切り取り";
inline constexpr char kStepCutColumn[] = "列の切り取り";
inline constexpr char kStepPaste[] = "貼り付け";
inline constexpr char kStepRenameColumns[] = "列名称の変更";
inline constexpr char kStepFillDown[] = "上の行の置換文字列をコピー";

}  // namespace trovane::grid_texts
