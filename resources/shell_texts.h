// The texts of the settings and folder-picker layer of the desktop program. UTF-8.
#pragma once

namespace trovane::shell_texts {

// The folder picker's title.
inline constexpr char kBrowseFolderTitle[] = "フォルダを選択してください";
// The chosen folder's path does not fit into the field; the field keeps its folder.
inline constexpr char kFolderPathTooLong[] =
    "選択したフォルダのパスが長すぎるため、設定できません。";

// The user guide's window.
inline constexpr char kUserGuideTitle[] = "Trovane ユーザーガイド";
inline constexpr char kUserGuideClose[] = "閉じる";
// Shown in place of the guide when the program was built without it.
inline constexpr char kUserGuideMissing[] = "ユーザーガイドを読み込めませんでした。";

}  // namespace trovane::shell_texts
