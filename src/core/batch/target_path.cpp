/*
 * Maps template entries to output paths by cutting and joining text, and checks without touching
 * the disk that a relative path stays inside the output folder.
 */
#include "core/batch/target_path.h"

#include <filesystem>

namespace trovane {

bool EndsWithSeparator(std::string_view path) {
    return !path.empty() && path.back() == '/';
}

// For "/tpl" the cut is 4 + 1 = 5, and "/tpl/sub/a.doc" leaves "sub/a.doc". For "/tpl/" it is 5
// too, and "/tpl//a.doc" leaves "/a.doc", whose own separator then serves for the join.
TargetPath::TargetPath(std::string templateFolder, std::string outputFolder)
    : m_cutLength(templateFolder.size() + (EndsWithSeparator(templateFolder) ? 0 : 1)),
      m_joinDirectly(EndsWithSeparator(templateFolder)),
      m_outputFolder(std::move(outputFolder)) {}

std::string TargetPath::Relative(const std::string& entry) const {
    // The template folder itself is not longer than the cut and gives an empty path.
    return entry.size() > m_cutLength ? entry.substr(m_cutLength) : std::string();
}

std::string TargetPath::Join(std::string_view relative) const {
    std::string target = m_outputFolder;
    if (!m_joinDirectly) {
        target.push_back('/');
    }
    target.append(relative);
    return target;
}

bool TargetPath::StaysInside(std::string_view relative, bool allowSelf) {
    // The relative part is appended to the output folder as text, so leading separators only
    // double the one that joins them.
    std::size_t start = relative.find_first_not_of('/');
    if (start == std::string_view::npos) {
        return allowSelf;
    }
    // Leading separators must be gone by now: "/../x" would count as absolute, lose its ".." and
    // pass.
    std::filesystem::path normal = std::filesystem::path(relative.substr(start)).lexically_normal();
    if (normal.empty() || normal == ".") {
        return allowSelf;
    }
    // Normalising leaves ".." only at the front: "a/../../b" becomes "../b" and is refused,
    // "a/../b" becomes "b". A name such as "..a" is a different component and passes.
    return *normal.begin() != "..";
}

}  // namespace trovane
