/*
 * Checks the font configuration from JapaneseFontConfig by asking fontconfig itself. The fixture
 * writes the configuration to a temporary file, Resolved points FONTCONFIG_FILE at it and runs
 * fc-match, and the tests compare the family that comes back. The answers depend on the fonts
 * installed, so the expected families must be present on the machine.
 */
#include "office/libreoffice/japanese_fonts.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "core/files/file_io.h"
#include "support/results.h"
#include "support/temp_dir.h"

extern char** environ;

namespace trovane::libreoffice {
namespace {

using testing::Must;

namespace stdfs = std::filesystem;

// The family fontconfig gives for face with the configuration given, as soffice gets it;
// fontconfig's own configuration when config is empty.
std::string Resolved(const stdfs::path& config, const std::string& face) {
    // The variable stays set after the call, so each call sets or clears it anew and does not
    // depend on the one before.
    if (config.empty()) {
        ::unsetenv("FONTCONFIG_FILE");
    } else {
        ::setenv("FONTCONFIG_FILE", config.c_str(), 1);
    }
    int output[2];
    if (::pipe(output) != 0) {
        throw std::runtime_error("pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    // A pattern takes '-', ':' and ',' as separators.
    std::string pattern;
    // A face "A-B" becomes "A\-B". Unescaped, fontconfig would take what follows the '-' as a
    // point size.
    for (char c : face) {
        if (c == '-' || c == ':' || c == ',' || c == '\\') {
            pattern.push_back('\\');
        }
        pattern.push_back(c);
    }
    // A font may list its family under several names, and family[0] prints just the first.
    std::vector<std::string> args = {"fc-match", "-f", "%{family[0]}", pattern};
    // The pointers lead into the strings of args, which must not be changed or destroyed before
    // the spawn.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, "fc-match", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    std::string family;
    char buffer[256];
    // Reads to end of file before waiting, so the child cannot block on a full pipe while this
    // process waits for it.
    for (ssize_t n; (n = ::read(output[0], buffer, sizeof buffer)) > 0;) {
        family.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(output[0]);
    int status = 0;
    // A failed spawn is tested first, as there is then no child to wait for. A status other than 0
    // covers both an error exit and death by a signal.
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || status != 0) {
        throw std::runtime_error("fc-match " + face);
    }
    return family;
}

// Splits at commas without trimming. "A,B" gives "A" with begin moving to 2, then "B" with begin
// moving to 4, past the size of 3, which ends the loop. Because of the <=, an empty list gives one
// empty string.
std::vector<std::string> Faces(const std::string& list) {
    std::vector<std::string> faces;
    for (std::size_t begin = 0; begin <= list.size();) {
        const std::size_t comma = list.find(',', begin);
        const std::size_t end = comma == std::string::npos ? list.size() : comma;
        faces.push_back(list.substr(begin, end - begin));
        begin = end + 1;
    }
    return faces;
}

// The leading :: is needed, since plain testing means trovane::testing in this namespace.
class JapaneseFontsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        config = dir / "fonts.conf";
        // The empty argument stands for no configuration of the user's own. One test writes this
        // file again with such a path.
        Must(WriteFileAtomically(config, JapaneseFontConfig("")));
    }

    testing::TempDir dir;
    stdfs::path config;
};

TEST_F(JapaneseFontsTest, EveryFaceResolvesToOneOfItsStandIns) {
    for (const FontStandIn& standIn : JapaneseFontStandIns()) {
        const std::vector<std::string> faces = Faces(standIn.standIns);
        // Any face of the list will do, as which of them is installed may vary.
        EXPECT_NE(std::find(faces.begin(), faces.end(), Resolved(config, standIn.face)),
                  faces.end())
            << standIn.face << " -> " << Resolved(config, standIn.face);
    }
}

TEST_F(JapaneseFontsTest, MicrosoftFacesResolveToTheIpaFacesOfTheirMetrics) {
    struct Case {
        const char* face;
        const char* resolved;
    };
    const Case cases[] = {
        {"ＭＳ ゴシック", "IPAGothic"},
        {"MS Gothic", "IPAGothic"},
        {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"MS PGothic", "IPAPGothic"},
        {"ＭＳ 明朝", "IPAMincho"},
        {"MS Mincho", "IPAMincho"},
        {"ＭＳ Ｐ明朝", "IPAPMincho"},
        {"MS PMincho", "IPAPMincho"},
        // no IPA face for these: a Japanese one, never a Chinese one
        {"メイリオ", "Noto Sans CJK JP"},
        {"游明朝", "Noto Serif CJK JP"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Resolved(config, c.face), c.resolved) << c.face;
    }
}

TEST_F(JapaneseFontsTest, OtherFacesResolveAsWithoutTheConfiguration) {
    for (const char* face :
         {"DejaVu Sans", "Noto Sans CJK SC", "sans-serif", "serif", "Wingdings"}) {
        // The second call runs with FONTCONFIG_FILE unset, so the expected family is whatever this
        // machine gives by default.
        EXPECT_EQ(Resolved(config, face), Resolved("", face)) << face;
    }
}

TEST_F(JapaneseFontsTest, TheUsersOwnConfigurationStaysInForce) {
    // in a folder whose name XML must escape
    const stdfs::path folder = dir / "fonts & <more>";
    stdfs::create_directory(folder);
    Must(WriteFileAtomically(
        folder / "user.conf",
        "<?xml version=\"1.0\"?>\n<fontconfig>\n<include>fonts.conf</include>\n"
        "<alias binding=\"same\"><family>Trovane Face</family>"
        "<prefer><family>IPAMincho</family></prefer></alias>\n</fontconfig>\n"));
    // Replaces the file that SetUp wrote with one that also names the user's configuration.
    Must(WriteFileAtomically(config, JapaneseFontConfig((folder / "user.conf").string())));
    EXPECT_EQ(Resolved(config, "Trovane Face"), "IPAMincho");
    EXPECT_EQ(Resolved(config, "ＭＳ Ｐゴシック"), "IPAPGothic");
}

}  // namespace
}  // namespace trovane::libreoffice
