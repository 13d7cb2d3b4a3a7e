// Where a template entry goes in the output folder. An entry's path is the template folder's text,
// a '/', and the names below it, so a template folder that ends in '/' gives entries with a doubled
// separator ("/" gives "//a.doc"); the cut length and the join are chosen to match.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace trovane {

// True when the text ends in the separator '/'.
bool EndsWithSeparator(std::string_view path);

class TargetPath {
  public:
    TargetPath(std::string templateFolder, std::string outputFolder);

    // The entry without the template folder and its separator ("sub/a.doc" for "/tpl/sub/a.doc").
    // For a template folder that ends in '/', the doubled separator stays ("/a.doc").
    std::string Relative(const std::string& entry) const;

    // The output folder joined with a relative path, by the same rule.
    std::string Join(std::string_view relative) const;

    // True when the output folder joined with this relative path lies inside the output folder
    // once "." and ".." are resolved as text. The output folder itself counts as inside only when
    // allowSelf is set.
    static bool StaysInside(std::string_view relative, bool allowSelf);

  private:
    std::size_t m_cutLength;
    bool m_joinDirectly;
    std::string m_outputFolder;
};

}  // namespace trovane
