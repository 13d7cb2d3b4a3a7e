// The grid's Japanese texts (UTF-8).
#pragma once

namespace trovane::grid_texts {

inline constexpr char kFontDialogTitle[] = "フォント";
inline constexpr char kFontNameNotCp932[] =
    "このフォントの名前は Shift-JIS (CP932) で表せないため選べません";
inline constexpr char kFontNameTooLong[] =
    "このフォントの名前は Shift-JIS (CP932) で 31 バイトを超えるため選べません";

inline constexpr char kColumnEditTitle[] = "列名称変更";
inline constexpr char kColumnEditOk[] = "OK";
inline constexpr char kColumnEditCancel[] = "Cancel";

}  // namespace trovane::grid_texts
