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
inline constexpr char kItemEditRedo[] = "やり直し(&R)\tCtrl+Y";
inline constexpr char kPromptEditRedo[] = "元に戻した動作をやり直す\nやり直し";
// The undo and redo items with the step they would take back or do again.
inline constexpr char kItemEditUndoStep[] = "元に戻す: %1(&U)\tCtrl+Z";
inline constexpr char kItemEditRedoStep[] = "やり直し: %1(&R)\tCtrl+Y";
inline constexpr char kItemEditFind[] = "検索(&F)...\tCtrl+F";
inline constexpr char kPromptEditFind[] = "表のセルから文字列を検索\n検索";
inline constexpr char kItemFileCsvImport[] = "CSVインポート(&I)...";
inline constexpr char kPromptFileCsvImport[] = "CSVファイルを読み込んで表を置き換える\nCSVインポート";
inline constexpr char kItemFileCsvExport[] = "CSVエクスポート(&E)...";
inline constexpr char kPromptFileCsvExport[] = "表をCSVファイルに書き出す\nCSVエクスポート";
inline constexpr char kItemFilePrint[] = "印刷(&P)...\tCtrl+P";
inline constexpr char kPromptFilePrint[] = "表を印刷\n印刷";
inline constexpr char kMenuRun[] = "実行(&R)";
inline constexpr char kItemRunBatch[] = "一括置換ファイル作成(&B)...\tF5";
inline constexpr char kPromptRunBatch[] =
    "表の行ごとにテンプレートフォルダを置換して出力フォルダに作成\n一括置換ファイル作成";
inline constexpr char kItemHelpGuide[] = "ユーザーガイド(&G)\tF1";
inline constexpr char kPromptHelpGuide[] = "このプログラムの使い方を表示\nユーザーガイド";
inline constexpr char kToolBarTitle[] = "ツールバー";
inline constexpr char kItemAppAbout[] = "ﾊﾞｰｼﾞｮﾝ情報(&A)...";
inline constexpr char kPromptAppAbout[] = "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示\nﾊﾞｰｼﾞｮﾝ情報";

// The single-instance guard, on standard error when it cannot work (the program runs on).
inline constexpr char kInstanceLockFailed[] =
    "多重起動を確かめるためのロックファイルを作成できません。多重起動を防がずに続けます。";
inline constexpr char kInstanceSocketFailed[] =
    "多重起動を確かめるためのソケットを開けません。後から起動したときに、このウィンドウは前面に出ま"
    "せん。";

// On standard error when Qt's Japanese translation is missing (the program runs on).
inline constexpr char kQtTranslationMissing[] =
    "Qt の日本語訳 (qt6-translations-l10n) が見つかりません。標準のボタンとダイアログは英語で表示"
    "されます。";

// Documents: the file dialogs' filter (the template's filter name and extension) and the reports.
inline constexpr char kDocumentFilter[] = "tvx File (*.tvx)";
inline constexpr char kDocumentExtension[] = "tvx";
inline constexpr char kOpenDialogTitle[] = "開く";
inline constexpr char kSaveAsDialogTitle[] = "名前を付けて保存";
// The name the save dialog suggests for a document never saved, and the title bar's name for it.
inline constexpr char kUntitledDocumentName[] = "Trovane.tvx";
inline constexpr char kUntitledTitle[] = "無題";
// The title bar: the document's name, [*] where Qt marks unsaved changes, and the program.
inline constexpr char kTitleFormat[] = "%1[*] - %2";
inline constexpr char kOpenDocumentFailed[] = "ドキュメントを開けませんでした。";
inline constexpr char kSaveDocumentFailed[] = "ドキュメントを保存できませんでした。";

// The close prompt.
inline constexpr char kAskSaveChanges[] = "変更されました。保存しますか?";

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
