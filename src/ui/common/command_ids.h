// The command identifiers of the main window's menus and shortcut keys.
#pragma once

namespace trovane {

// Gives each command a fixed number that converts to a plain int. The values are written out and
// not in numerical order, so check a new one against the whole list: the compiler accepts two
// enumerators with the same value.
enum CommandId : int {
    kIdFileNew = 57600,
    kIdFileOpen = 57601,
    kIdFileSave = 57603,
    kIdFileSaveAs = 57604,
    kIdFilePrint = 57607,
    kIdFileMruFile1 = 57616,
    kIdAppAbout = 57664,
    kIdAppExit = 57665,
    kIdEditCopy = 57634,
    kIdEditCut = 57635,
    kIdEditPaste = 57637,
    kIdEditUndo = 57643,
    kIdEditRedo = 57644,
    kIdEditFind = 57636,
    kIdHelpGuide = 57667,
    kIdNextPane = 57680,
    kIdPrevPane = 57681,
    kIdViewToolBar = 59392,
    kIdViewStatusBar = 59393,
    kIdEditSelectAll = 32771,
    kIdViewFont = 32772,
    kIdRunBatch = 32790,
    kIdFileCsvImport = 32791,
    kIdFileCsvExport = 32792,
};

}  // namespace trovane
