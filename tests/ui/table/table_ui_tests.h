// The widget tests of the grid, one Qt Test class per concern, run from one executable.
#pragma once

#include <QObject>
#include <memory>

namespace trovane::testing {

std::unique_ptr<QObject> NewColumnTitlesDialogTest();
std::unique_ptr<QObject> NewFontMappingTest();
std::unique_ptr<QObject> NewGridDisplayTest();
std::unique_ptr<QObject> NewGridEditTest();
std::unique_ptr<QObject> NewGridCommandTest();
std::unique_ptr<QObject> NewGridFindTest();
std::unique_ptr<QObject> NewGridPrintTest();

}  // namespace trovane::testing
