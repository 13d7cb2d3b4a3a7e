// Reading a whole file, and writing one so that a crash or a failure never leaves half of it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/error/error.h"

namespace trovane {

// The file's bytes, or why they cannot be read.
Result<std::string> ReadWholeFile(const std::filesystem::path& path);

// Writes bytes to a new file in the target's folder and renames it over the target once it was
// written whole; an existing target keeps its permissions. On failure the old file is left as it
// was.
Result<void> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace trovane
