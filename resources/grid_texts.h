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

// The grid's context menu, by item position; the separators have no text.
inline constexpr char kMenuCopyRow[] = "行コピー(&C)";
inline constexpr char kMenuCopyColumn[] = "列コピー(&C)";
inline constexpr char kMenuCopyCell[] = "セルコピー(&P)";
inline constexpr char kMenuRenameColumns[] = "列名称変更(N)";
inline constexpr char kMenuDeleteRow[] = "行削除(&D)";
inline constexpr char kMenuDeleteColumn[] = "列削除&C)";
inline constexpr char kMenuInsertRow[] = "行挿入(&C)";
inline constexpr char kMenuInsertColumn[] = "列挿入&C)";
inline constexpr char kMenuCutRow[] = "行切取り(&C)";
inline constexpr char kMenuCutColumn[] = "列切取り&C)";
inline constexpr char kMenuPaste[] = "貼り付け(&V)";

// The column rename dialog.
inline constexpr char kColumnEditTitle[] = "列名称変更";
inline constexpr char kColumnEditOk[] = "OK";
inline constexpr char kColumnEditCancel[] = "Cancel";

}  // namespace trovane::grid_texts
