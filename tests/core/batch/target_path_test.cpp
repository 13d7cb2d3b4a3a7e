/*
 * Checks how the path of a template entry becomes a path under the output folder, and which
 * relative names would leave that folder. Relative() cuts the template folder off, Join() puts the
 * rest behind the output folder, and StaysInside() judges a relative name by itself, without
 * either folder.
 */
#include "core/batch/target_path.h"

#include <gtest/gtest.h>

namespace trovane {
namespace {

TEST(TargetPathTest, CutsTheTemplateFolderAndJoinsTheOutputFolderAlike) {
    struct Case {
        const char* templateFolder;
        const char* entry;
        const char* relative;
        const char* target;
    };
    const Case cases[] = {
        {"/tpl", "/tpl/sub/a.doc", "sub/a.doc", "/out/sub/a.doc"},
        // The root folder's entries carry a doubled separator; the cut keeps one of them.
        {"/", "//a.doc", "/a.doc", "/out/a.doc"},
        {"/", "//sub/b.xls", "/sub/b.xls", "/out/sub/b.xls"},
        {"/tpl/", "/tpl//sub/b.xls", "/sub/b.xls", "/out/sub/b.xls"},
        // A last character outside ASCII never counts as a separator.
        {"/tpl/表", "/tpl/表/c.txt", "c.txt", "/out/c.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        TargetPath paths(c.templateFolder, "/out");
        EXPECT_EQ(paths.Relative(c.entry), c.relative);
        // Join() adds a separator only where the name brings none, so c.txt and /a.doc both land
        // directly below /out.
        EXPECT_EQ(paths.Join(paths.Relative(c.entry)), c.target);
    }
}

TEST(TargetPathTest, ANameThatLeavesTheOutputFolderIsRecognised) {
    struct Case {
        const char* relative;
        bool inside;
        bool insideIfSelfAllowed;
    };
    const Case cases[] = {
        {"a.txt", true, true},
        {"sub/a.txt", true, true},
        {"sub/../a.txt", true, true},
        {"/etc/passwd", true, true},  // joined as text: out//etc/passwd
        {"../x.txt", false, false},
        {"sub/../../x.txt", false, false},
        {"..", false, false},
        {"", false, true},
        {".", false, true},
        {"sub/..", false, true},
        {"/", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative);
        EXPECT_EQ(TargetPath::StaysInside(c.relative, false), c.inside);
        // The flag matters for names that end at the output folder itself, as sub/.. does by going
        // one down and one up. sub/../../x.txt ends one level above and is refused either way.
        EXPECT_EQ(TargetPath::StaysInside(c.relative, true), c.insideIfSelfAllowed);
    }
}

}  // namespace
}  // namespace trovane
