// The file dialogs for documents: the filter "tvx File" (*.tvx), and the extension .tvx added to
// a name given without one.
#pragma once

#include <QWidget>
#include <filesystem>
#include <optional>

namespace trovane {

// The name as given when it has an extension, else with ".tvx" appended.
std::filesystem::path WithDocumentExtension(std::filesystem::path path);

// The document to open, starting in folder; nothing when cancelled.
std::optional<std::filesystem::path> AskOpenDocumentPath(QWidget* parent,
                                                         const std::filesystem::path& folder);

// The file to save to, suggesting suggested; nothing when cancelled.
std::optional<std::filesystem::path> AskSaveDocumentPath(QWidget* parent,
                                                         const std::filesystem::path& suggested);

}  // namespace trovane
