/*
 * Checks the profile folders made for LibreOffice, how an installation's version and build id are
 * read, and how paths become file URLs. The three belong together: the two strings found beside
 * soffice are the kind of pair a profile is built from, and they decide what its folder is seeded
 * with. The tests work on real folders and compare the bytes found there.
 */
#include "office/libreoffice/office_profile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/temp_dir.h"

namespace trovane::libreoffice {
namespace {

namespace stdfs = std::filesystem;

// Binary mode keeps line ends as they are; a file that cannot be opened reads as an empty string.
std::string Read(const stdfs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(OfficeProfileTest, EachProfileIsAFolderOfItsOwnRemovedAtTheEnd) {
    stdfs::path folder;
    {
        OfficeProfile profile({"7.4", "40(Build:2)"}, "/opt/lib/libreplacer.so");
        // Without a version and build id, this profile must get neither the last-version entry nor
        // the extensions folder.
        OfficeProfile other({}, "/opt/lib/libreplacer.so");
        // The path is copied out so that it can be checked once both profiles are destroyed.
        folder = profile.Folder();
        EXPECT_NE(profile.Folder(), other.Folder());
        EXPECT_EQ(profile.Url(), "file://" + folder.string());
        const std::string seeded = Read(folder / "user" / "registrymodifications.xcu");
        EXPECT_NE(seeded.find("ooSetupLastVersion\" oor:op=\"fuse\"><value>7.4</value>"),
                  std::string::npos);
        EXPECT_NE(seeded.find("UseDocumentOOoLockFile"), std::string::npos);
        EXPECT_EQ(Read(folder / "user" / "extensions" / "buildid"), "40(Build:2)");
        EXPECT_TRUE(stdfs::exists(folder / "user" / "extensions" / "bundled" / "lastsynchronized"));

        EXPECT_EQ(
            Read(other.Folder() / "user" / "registrymodifications.xcu").find("ooSetupLastVersion"),
            std::string::npos);
        EXPECT_FALSE(stdfs::exists(other.Folder() / "user" / "extensions"));

        // The replacer as a component for soffice.
        EXPECT_EQ(profile.ComponentsUrl(),
                  "file://" + (folder / "user" / "trovane-replacer.rdb").string());
        const std::string components = Read(folder / "user" / "trovane-replacer.rdb");
        EXPECT_NE(components.find("uri=\"file:///opt/lib/libreplacer.so\""), std::string::npos);
        EXPECT_NE(components.find("<service name=\"org.trovane.office.Replacer\"/>"),
                  std::string::npos);
    }
    EXPECT_FALSE(stdfs::exists(folder));
}

TEST(OfficeProfileTest, TheInstallationIsToldByTheFilesBesideSoffice) {
    // The product key tells the version; the configuration only where it does not.
    testing::TempDir dir;
    stdfs::create_directories(dir / "lo" / "program");
    stdfs::create_directories(dir / "lo" / "share" / "registry");
    std::ofstream(dir / "lo" / "program" / "soffice") << "";
    std::ofstream(dir / "lo" / "program" / "versionrc") << "[Version]\nbuildid=40(Build:2)\n";
    // The link lies in another folder than the program files, so they are found only when it is
    // followed.
    stdfs::create_symlink(dir / "lo" / "program" / "soffice", dir / "soffice");
    // The first property's name begins like the wanted one: a loose match would give 7.4.7.2. The
    // line breaks around the second value must not matter either.
    std::ofstream(dir / "lo" / "share" / "registry" / "main.xcd")
        << "<prop oor:name=\"ooSetupVersionAboutBox\"><value>7.4.7.2</value></prop>"
           "<prop oor:name=\"ooSetupVersion\">\n <value>7.4</value>\n</prop>";

    const Installation installed = InstalledLibreOffice(dir / "soffice");
    EXPECT_EQ(installed.version, "7.4");
    EXPECT_EQ(installed.buildId, "40(Build:2)");
    EXPECT_EQ(InstalledLibreOffice(dir / "none").version, "");
    std::ofstream(dir / "lo" / "program" / "bootstraprc")
        << "[Bootstrap]\nProductKey=LibreOffice 7.6\n";
    EXPECT_EQ(InstalledLibreOffice(dir / "soffice").version, "7.6");
    // A product key without a number decides nothing, so the version rests on the configuration
    // again, which is malformed next.
    std::ofstream(dir / "lo" / "program" / "bootstraprc") << "ProductKey=LibreOffice\n";

    // Text that is no version or build id is never written into a profile.
    std::ofstream(dir / "lo" / "share" / "registry" / "main.xcd")
        << "<prop oor:name=\"ooSetupVersion\"><value>7\"/><x></value></prop>";
    std::ofstream(dir / "lo" / "program" / "versionrc") << "buildid=a b\n";
    EXPECT_EQ(InstalledLibreOffice(dir / "soffice").version, "");
    EXPECT_EQ(InstalledLibreOffice(dir / "soffice").buildId, "");
}

TEST(OfficeProfileTest, FileUrlsEncodeEverythingButUnreservedCharacters) {
    // The character 番 is three bytes in UTF-8, each written as its own %XX, while the slashes
    // stay.
    EXPECT_EQ(FileUrl("/tmp/a b/番#%.xls"), "file:///tmp/a%20b/%E7%95%AA%23%25.xls");
}

}  // namespace
}  // namespace trovane::libreoffice
