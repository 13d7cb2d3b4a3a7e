// The texts of the desktop program's main frame, menus, dialogs and messages, in one place as the
// string table keeps them. UTF-8; the half-width katakana are as the Windows program shows them.
#pragma once

namespace trovane::ui_texts {

// The application title: every window caption and message box title.
inline constexpr char kAppTitle[] = "Trovane";
// The product name of the version information.
inline constexpr char kProductName[] = "Trovane ｱﾌﾟﾘｹｰｼｮﾝ";

// The status bar: the idle text of the message pane (57345) and the indicator panes.
inline constexpr char kIdleMessage[] = "ﾚﾃﾞｨ";
inline constexpr char kIndicatorKana[] = "ｶﾅ";
inline constexpr char kIndicatorCaps[] = "CAP";
inline constexpr char kIndicatorNum[] = "NUM";
inline constexpr char kIndicatorScroll[] = "SCRL";

// The main window's menus: the pop-up menus, then every item's text and its string (the prompt
// before "\n", the short name after it).
inline constexpr char kMenuFile[] = "ﾌｧｲﾙ(&F)";
inline constexpr char kMenuEdit[] = "編集(&E)";
inline constexpr char kMenuView[] = "表示(&V)";
inline constexpr char kMenuHelp[] = "ﾍﾙﾌﾟ(&H)";

inline constexpr char kItemFileNew[] = "新規作成(&N)\tCtrl+N";
inline constexpr char kPromptFileNew[] = "新規にﾌｧｲﾙを作成\n新規ﾌｧｲﾙ";
inline constexpr char kItemFileOpen[] = "開く(&O)...\tCtrl+O";
inline constexpr char kPromptFileOpen[] = "既存のﾌｧｲﾙを開く\n開く";
inline constexpr char kItemFileSave[] = "上書き保存(&S)\tCtrl+S";
inline constexpr char kPromptFileSave[] = "作業中のﾌｧｲﾙを上書きして保存\n保存";
inline constexpr char kItemFileSaveAs[] = "名前を付けて保存(&A)...";
inline constexpr char kPromptFileSaveAs[] = "作業中のﾌｧｲﾙを新しい名前で保存\n名前をつけて保存";
inline constexpr char kItemRecentFiles[] = "最近使ったﾌｧｲﾙ";
inline constexpr char kPromptRecentFile[] = "指定のﾌｧｲﾙを開く";
inline constexpr char kItemAppExit[] = "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)";
inline constexpr char kPromptAppExit[] = "ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示\n終了";
inline constexpr char kItemEditUndo[] = "元に戻す(&U)\tCtrl+Z";
inline constexpr char kPromptEditUndo[] = "直前に行った動作を元に戻す\n元に戻す";
inline constexpr char kItemEditCut[] = "切り取り(&T)\tCtrl+X";
inline constexpr char kPromptEditCut[] = "選択範囲を切り取ってｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存\n切り取り";
inline constexpr char kItemEditCopy[] = "ｺﾋﾟｰ(&C)\tCtrl+C";
inline constexpr char kPromptEditCopy[] = "選択範囲をｺﾋﾟｰしてｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存\nｺﾋﾟｰ";
inline constexpr char kItemEditPaste[] = "貼り付け(&P)\tCtrl+V";
inline constexpr char kPromptEditPaste[] = "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を貼り付け\n貼り付け";
inline constexpr char kItemViewToolBar[] = "ﾂｰﾙ ﾊﾞｰ(&T)";
inline constexpr char kPromptViewToolBar[] = "ﾂｰﾙ ﾊﾞｰの 表示/非表示\nﾂｰﾙ ﾊﾞｰの表示切り替え";
inline constexpr char kItemViewStatusBar[] = "ｽﾃｰﾀｽ ﾊﾞｰ(&S)";
inline constexpr char kPromptViewStatusBar[] = "ｽﾃｰﾀｽ ﾊﾞｰの 表示/非表示\nｽﾃｰﾀｽ ﾊﾞｰの表示切り替え";
inline constexpr char kItemViewFont[] = "フォント(&F)";
inline constexpr char kPromptViewFont[] = "フォントを設定します。";
inline constexpr char kItemAppAbout[] = "ﾊﾞｰｼﾞｮﾝ情報(&A)...";
inline constexpr char kPromptAppAbout[] = "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示\nﾊﾞｰｼﾞｮﾝ情報";

// The single-instance guard, on standard error when it cannot work (the program runs on).
inline constexpr char kInstanceLockFailed[] =
    "多重起動を確かめるためのロックファイルを作成できません。多重起動を防がずに続けます。";
inline constexpr char kInstanceSocketFailed[] =
    "多重起動を確かめるためのソケットを開けません。後から起動したときに、このウィンドウは前面に出ま"
    "せん。";

// Documents: the file dialogs' filter (the template's filter name and extension) and the reports.
inline constexpr char kDocumentFilter[] = "tvx File (*.tvx)";
inline constexpr char kDocumentExtension[] = "tvx";
inline constexpr char kOpenDialogTitle[] = "開く";
inline constexpr char kSaveAsDialogTitle[] = "名前を付けて保存";
// The close prompt's file of a new document, and the name the save dialog suggests for it.
inline constexpr char kDefaultDocumentName[] = "default.tvx";
inline constexpr char kUntitledDocumentName[] = "Trovane.tvx";
inline constexpr char kOpenDocumentFailed[] = "ドキュメントを開けませんでした。";
inline constexpr char kSaveDocumentFailed[] = "ドキュメントを保存できませんでした。";

// The close prompt.
inline constexpr char kAskSaveChanges[] = "変更されました。保存しますか?";
inline constexpr char kCloseCancelled[] = "保存できなかったため、ウィンドウを閉じません。";

// The folders' defaults, under the folder the program was started in.
inline constexpr char kDefaultTemplateFolder[] = "template";
inline constexpr char kDefaultOutputFolder[] = "置換ファイルの作成先";

// Printing.
inline constexpr char kPrintFailed[] = "印刷できませんでした。";

// The about box: the version line "Trovane Version 1, 0, 0, 1" is formed from the
// title and the file version.
inline constexpr char kAboutVersionFormat[] = "%1 Version %2";
inline constexpr char kAboutOk[] = "OK";

}  // namespace trovane::ui_texts
