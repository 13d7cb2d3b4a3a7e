// The package engine as the batch run uses it: Open, ReplaceText for each pair, StoreAndClose. Each
// written package is read back entry by entry against its source, so that an entry the engine had
// no reason to touch is seen to be carried over as it was, and each edited one is looked into.
#include "office/package/package_engine.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/office/office_format.h"
#include "core/text/cp932_conversion.h"
#include "office/package/xml_check.h"
#include "package_texts.h"
#include "support/results.h"
#include "support/temp_dir.h"

// Handed to posix_spawn in Converted, so that soffice starts with the environment of the test
// process. POSIX leaves the declaration to the program.
extern char** environ;

namespace trovane {
namespace {

using ::testing::HasSubstr;
using testing::Must;
using ::testing::Not;
using testing::TempDir;

const std::filesystem::path kFixtures =
    std::filesystem::path(__FILE__).parent_path() / "../../fixtures/package";

// Throws when the file cannot be opened. An empty string in its place could make two missing files
// compare as equal, or send an empty fixture into the engine.
std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that is closed at the end of the statement, so the bytes are in the
// file when this returns. The folder must exist already; Source creates it first.
void Put(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Goes from UTF-8 to UTF-16 by way of CP932, so placeholders and values used in these tests have
// to be text that CP932 can hold.
std::u16string Utf16(const std::string& utf8) {
    return Must(cp932::ToUtf16(Must(cp932::FromUtf8(utf8))));
}

// Counts matches that do not overlap, because the search goes on behind the match just found: "aa"
// is found once in "aaa". The part must not be empty, since an empty match would never move the
// search forward and the loop would not end.
int Occurrences(std::string_view text, std::string_view part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// Runs and text elements left with no text: what a careless splice leaves behind.
int EmptyRuns(const std::string& xml) {
    // Four shapes are matched: a run that closes straight after its properties, a run with nothing
    // but self-closed properties, an empty text element, and an empty text:span. The \3 refers to
    // the third group, the run's name, so a group added before it shifts that number. A text
    // element holding one space is not empty and is not counted.
    static const std::regex empty(
        R"(</(w:|a:)?rPr></(w:|a:)?r>|<(w:r|a:r|r)( [^>]*)?>(<(w:|a:)?rPr[^>]*/>)?</\3>)"
        R"(|<(w:|a:)?t( [^>]*)?(/>|></(w:|a:)?t>)|<text:span[^>]*(/>|></text:span>))");
    return static_cast<int>(
        std::distance(std::sregex_iterator(xml.begin(), xml.end(), empty), std::sregex_iterator()));
}

// A sheet without its cells' cached values: a formula's result stays as it was when a literal in
// it changes, and the workbook asks to be recalculated when it is opened.
std::string WithoutCachedValues(const std::string& xml) {
    // Matches just a plain v element without attributes. Both the filled and the empty form end up
    // as <v/>, while the formula beside it is kept, so a placeholder left in a formula is still
    // noticed.
    static const std::regex cached("<v>[^<]*</v>");
    return std::regex_replace(xml, cached, "<v/>");
}

// ---- Zip packages, written and read with libzip.

struct ZipEntry {
    // A plain aggregate: {name, bytes} gives a deflated entry and a third value of true a stored
    // one, as used for images and for the mimetype entry of OpenDocument.
    std::string name;
    std::string bytes;
    bool stored = false;  // else deflated
};

// Writes the entries in the order given, replacing a file already at that path; tests that loop
// over cases reuse one file name. libzip takes the data from the buffers when the archive is
// closed, so entries must stay alive and unchanged up to then.
void WriteZip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr) {
        throw std::runtime_error("zip_open failed");
    }
    // Ends the whole write on the first failure. The message belongs to the archive, so it is
    // copied before zip_discard frees the archive and closes it without writing.
    const auto check = [&](bool ok) {
        if (!ok) {
            const std::string reason = zip_strerror(archive);
            zip_discard(archive);
            throw std::runtime_error(reason);
        }
    };
    std::time_t mtime = 1'700'000'000;
    for (const ZipEntry& entry : entries) {
        zip_source_t* source =
            zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        check(source != nullptr);
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, 0);
        // The archive owns the source only once zip_file_add has succeeded. After a failure it is
        // still the caller's and must be freed here, before check throws.
        if (index < 0) {
            zip_source_free(source);
        }
        check(index >= 0);
        const auto i = static_cast<zip_uint64_t>(index);
        check(zip_set_file_compression(archive, i, entry.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                       0) == 0);
        // Times two seconds apart (DOS times have that resolution), so that one carried over
        // from another entry would show.
        check(zip_file_set_mtime(archive, i, mtime += 2, 0) == 0);
    }
    // The file is written in this call, so errors in reading sources, compressing or writing show
    // up here. After a failed zip_close the archive is still open, which is why check may discard
    // it.
    check(zip_close(archive) == 0);
}

// One entry as a reader of the archive sees it.
struct ArchiveEntry {
    std::string name;
    std::int32_t method = 0;
    std::time_t mtime = 0;
    std::uint32_t crc = 0;
    // The data as it lies in the archive, before inflating. Two entries may have equal contents
    // and still differ here, for example when one was inflated and compressed again, so this tells
    // a carried-over entry from a rewritten one.
    std::string compressed;
    std::string bytes;
};

// With ZIP_FL_COMPRESSED in flags the raw data is given, without it the inflated contents; size
// must be the matching one of the two sizes in the entry's stat. Anything but exactly that many
// bytes is an error, so a truncated entry is never compared as if it were complete.
std::string ReadEntry(zip_t* archive, zip_uint64_t index, zip_flags_t flags, std::uint64_t size) {
    zip_file_t* file = zip_fopen_index(archive, index, flags);
    if (file == nullptr) {
        throw std::runtime_error(zip_strerror(archive));
    }
    std::string bytes(size, '\0');
    const zip_int64_t got = zip_fread(file, bytes.data(), size);
    zip_fclose(file);
    if (got < 0 || static_cast<std::uint64_t>(got) != size) {
        throw std::runtime_error("short read");
    }
    return bytes;
}

// Lists the entries in the order of the archive's directory, which CheckCarriedOver relies on when
// it compares them by position. ZIP_CHECKCONS has libzip test the archive's structure on opening,
// so a written package with inconsistent headers fails here, before its contents are looked at.
std::vector<ArchiveEntry> ReadArchive(const std::filesystem::path& path) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (archive == nullptr) {
        throw std::runtime_error("not a zip archive: " + path.string());
    }
    std::vector<ArchiveEntry> entries;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // ZIP_FL_ENC_RAW gives the name's bytes as they are stored, without a conversion of
        // encoding, so that a name written back in another encoding would differ.
        if (zip_stat_index(archive, i, ZIP_FL_ENC_RAW, &stat) != 0) {
            zip_discard(archive);
            throw std::runtime_error("zip_stat_index failed");
        }
        ArchiveEntry entry;
        entry.name = stat.name;
        entry.method = stat.comp_method;
        entry.mtime = stat.mtime;
        entry.crc = stat.crc;
        entry.compressed = ReadEntry(archive, i, ZIP_FL_COMPRESSED, stat.comp_size);
        entry.bytes = ReadEntry(archive, i, 0, stat.size);
        entries.push_back(std::move(entry));
    }
    // The archive was only read, so it is closed without writing anything. The names and data have
    // been copied into entries by now, and the pointers in stat end with the archive.
    zip_discard(archive);
    return entries;
}

// The written package holds the source's entries in the same order with the same times; those not
// in edited have the very same compressed bytes, method and CRC, and each one in edited has
// changed and (XML parts) reads as XML. Gives the texts of the edited entries by name.
std::map<std::string, std::string> CheckCarriedOver(const std::filesystem::path& source,
                                                    const std::filesystem::path& written,
                                                    const std::set<std::string>& edited) {
    // Reads both archives in full and compares them by index. The checks are EXPECTs, so one run
    // reports each entry that differs, and the trace names it; the loop stops at the shorter list
    // because a missing entry has already been reported by the size check.
    const std::vector<ArchiveEntry> before = ReadArchive(source);
    const std::vector<ArchiveEntry> after = ReadArchive(written);
    std::map<std::string, std::string> texts;
    EXPECT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
        const ArchiveEntry& was = before[i];
        const ArchiveEntry& is = after[i];
        SCOPED_TRACE(was.name);
        EXPECT_EQ(is.name, was.name);
        EXPECT_EQ(is.mtime, was.mtime);
        if (edited.contains(was.name)) {
            EXPECT_NE(is.bytes, was.bytes) << "listed as edited, but unchanged";
            // VML is left out because Excel's own is not well-formed: kButtonVml has a br that is
            // never closed, and an XML check would refuse it even when the edit was right.
            if (!was.name.ends_with(".vml")) {
                EXPECT_TRUE(CheckXmlPart(is.bytes)) << is.bytes;
            }
            texts[was.name] = is.bytes;
        } else {
            EXPECT_EQ(is.method, was.method);
            EXPECT_EQ(is.crc, was.crc);
            // Compared inside EXPECT_TRUE, so a failure prints the short message and not two
            // blocks of compressed data.
            EXPECT_TRUE(is.compressed == was.compressed) << "compressed bytes differ";
        }
    }
    // Catches a name in edited that the loop never met. Without this, a misspelt or dropped part
    // would pass without being looked at.
    for (const std::string& name : edited) {
        EXPECT_TRUE(texts.contains(name)) << name << " is not in the package";
    }
    return texts;
}

// ---- The engine, as the batch run drives it.

struct Pair {
    std::string placeholder;
    std::string value;
    int replaced;  // what ReplaceText must count
};

// The counts here are placeholders of zero; each test sets its own through Counted, as they depend
// on the file. The process placeholder is not found inside the process number's, although both
// start alike: after 工程 the one goes on with $ and the other with 番.
const Pair kProcess{"$#$#工程$#$#", "組立", 0};
const Pair kDocument{"$#$#文書番号$#$#", "D-001", 0};
const Pair kProcessNumber{"$#$#工程番号$#$#", "A-12", 0};

// Takes the pair by value, so the shared constants keep their zero and a test can give the same
// pair different counts for different files.
Pair Counted(Pair pair, int replaced) {
    pair.replaced = replaced;
    return pair;
}

class PackageEngineTest : public ::testing::Test {
  protected:
    // The members are built before this body runs, so the engine is given the path of its work
    // folder before that folder exists. The folder is there by the time a test opens its first
    // file.
    PackageEngineTest() { std::filesystem::create_directory(m_dir / "work"); }

    // The source as the batch run has it: a copy in a folder of its own.
    std::filesystem::path Source(const std::string& name, const std::string& bytes) {
        // Does nothing when the folder is there already, so one test may make several sources. A
        // second source of the same name replaces the first.
        std::filesystem::create_directories(m_dir / "source");
        const std::filesystem::path path = m_dir / "source" / name;
        Put(path, bytes);
        return path;
    }
    std::filesystem::path SourceZip(const std::string& name, const std::vector<ZipEntry>& entries) {
        std::filesystem::create_directories(m_dir / "source");
        const std::filesystem::path path = m_dir / "source" / name;
        WriteZip(path, entries);
        return path;
    }
    // The engine is given a copy, so a test that went wrong could not change the fixture in the
    // source tree for the tests after it.
    std::filesystem::path Fixture(const std::string& name) {
        return Source(name, Bytes(kFixtures / name));
    }

    // The kind is chosen by the extension of the target, not by the contents or the name of the
    // source. A name with no Office format, such as utf8.txt, is opened as text. The output path
    // is passed on although its folder may not exist yet: Fill makes it only after the file has
    // been stored.
    Result<std::unique_ptr<OfficeFile>> Open(const std::filesystem::path& source,
                                             const std::string& target) {
        const std::optional<OfficeFormat> format = OfficeFormatOf(target);
        const OfficeFileKind kind = format ? KindOf(*format) : OfficeFileKind::kText;
        return m_engine.Open(kind, source, m_dir / "output" / target);
    }

    // Each pair replaced in order, with the count it must give; the stored file is copied out of
    // the engine's folder (it goes with the file object). problems: what the pairs reported.
    std::filesystem::path Fill(const std::filesystem::path& source, const std::string& target,
                               const std::vector<Pair>& pairs,
                               std::vector<OfficeProblem>* problems = nullptr) {
        // Opening must succeed here; tests of refused files call Open themselves. The file object
        // lives to the end of the function, past the copying of the stored file, which goes away
        // with it.
        std::unique_ptr<OfficeFile> file = Must(Open(source, target));
        for (const Pair& pair : pairs) {
            const ReplaceOutcome outcome =
                Must(file->ReplaceText(Utf16(pair.placeholder), Utf16(pair.value)));
            EXPECT_EQ(outcome.replaced, pair.replaced) << pair.placeholder;
            // A test that expects problems passes a list and checks it. Without a list each
            // problem fails the test, so an unexpected report cannot go unseen.
            if (problems != nullptr) {
                problems->insert(problems->end(), outcome.problems.begin(), outcome.problems.end());
            } else {
                for (const OfficeProblem& problem : outcome.problems) {
                    ADD_FAILURE() << problem.text << ": " << problem.reason;
                }
            }
        }
        // The engine chooses where the stored file lies and what it is called; the extension must
        // still be the target's.
        const std::filesystem::path stored = Must(file->StoreAndClose());
        EXPECT_EQ(stored.extension(), std::filesystem::path(target).extension());
        std::filesystem::create_directories(m_dir / "output");
        const std::filesystem::path out = m_dir / "output" / target;
        // Tests that loop over cases fill the same target several times, and without
        // overwrite_existing the second copy would fail.
        std::filesystem::copy_file(stored, out, std::filesystem::copy_options::overwrite_existing);
        return out;
    }

    // The order of these two members matters. The engine is built from a path inside m_dir, so
    // m_dir must come first, and being declared last the engine is destroyed before the temporary
    // folder.
    TempDir m_dir;
    PackageEngine m_engine{m_dir / "work"};
};

// ---- Hand-made packages, as Word, Excel, PowerPoint and LibreOffice write them.

constexpr char kXmlDeclaration[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
// Starts with a space so that it can follow an element's name directly, as in "<w:document" +
// kWordNamespaces. The body, headers, footers, notes and styles share it. The prefix named in
// mc:Ignorable must be among those declared here.
constexpr char kWordNamespaces[] =
    " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\""
    " xmlns:o=\"urn:schemas-microsoft-com:office:office\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
    " xmlns:v=\"urn:schemas-microsoft-com:vml\""
    " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:w10=\"urn:schemas-microsoft-com:office:word\""
    " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
    " xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\""
    " xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\""
    " mc:Ignorable=\"w14\"";
constexpr char kPackageRelationships[] =
    "http://schemas.openxmlformats.org/package/2006/relationships";
// Ends in a slash because Relationships appends the short type name: "styles" gives the full type
// ending in /relationships/styles.
constexpr char kRelationshipTypes[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// Ids are numbered by position from rId1, so the order of the list is part of the package.
// WordEntries puts the header third and the footer fourth because WordDocument refers to rId3 and
// rId4, and WorkbookEntries puts the two sheets first for rId1 and rId2. Inserting a relationship
// in front of them would point these references at other parts.
std::string Relationships(const std::vector<std::pair<std::string, std::string>>& typeAndTarget) {
    std::string xml =
        std::string(kXmlDeclaration) + "<Relationships xmlns=\"" + kPackageRelationships + "\">";
    int id = 0;
    for (const auto& [type, target] : typeAndTarget) {
        // Core properties are typed under the package's own address, not under the office
        // document's like the other relationships used here, so this one type needs another base.
        const std::string base = type == "core-properties"
                                     ? "http://schemas.openxmlformats.org/package/2006/"
                                       "relationships/metadata/"
                                     : kRelationshipTypes;
        xml += "<Relationship Id=\"rId" + std::to_string(++id) + "\" Type=\"" + base + type +
               "\" Target=\"" + target + "\"/>";
    }
    return xml + "</Relationships>";
}

// The defaults give a type by file extension; parts whose type cannot be told from .xml get an
// override. The leading slash of the part name and "application/" are added here, so callers leave
// both off. An empty list is allowed and gives the defaults alone.
std::string ContentTypes(const std::vector<std::pair<std::string, std::string>>& overrides) {
    std::string xml =
        std::string(kXmlDeclaration) +
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/"
        "vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Default Extension=\"png\" ContentType=\"image/png\"/>"
        "<Default Extension=\"vml\" ContentType=\"application/"
        "vnd.openxmlformats-officedocument.vmlDrawing\"/>";
    for (const auto& [part, type] : overrides) {
        xml += "<Override PartName=\"/" + part + "\" ContentType=\"application/" + type + "\"/>";
    }
    return xml + "</Types>";
}

// The title is put in as it is, without escaping, so a title holding & or < would have to be
// passed already escaped.
std::string CoreProperties(const std::string& title) {
    return std::string(kXmlDeclaration) +
           "<cp:coreProperties "
           "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
           "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
           "xmlns:dcterms=\"http://purl.org/dc/terms/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><dc:title>" +
           title +
           "</dc:title><dc:creator>山田</dc:creator><dcterms:created "
           "xsi:type=\"dcterms:W3CDTF\">2024-04-01T00:00:00Z</dcterms:created></cp:coreProperties>";
}

// Starts like a PNG file, with filler after it; it serves as binary data to be carried over, not
// as a picture to be shown. The length of 16 must be given because the literal holds zero bytes:
// the signature is 8 bytes, the chunk length 4 and IHDR 4. With 200 bytes of filler the result is
// 216 bytes long.
std::string Png() {
    std::string image("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    for (int i = 0; i < 200; ++i) {
        image.push_back(static_cast<char>(i * 31));
    }
    return image;
}

// The three runs read together as $#$#工程$#$#の報告. Their properties differ (a colour, bold,
// neither), so a test can tell which run kept the value and which one was removed. The last run
// has a footnote reference and no text, and must not be taken for a run that was emptied.
constexpr char kSplitParagraph[] =
    // As Word writes a placeholder typed in three goes, the middle made bold and marked as a
    // spelling error.
    "<w:p w14:paraId=\"1F2A3B4C\" w14:textId=\"77777777\" w:rsidR=\"00A12B34\" "
    "w:rsidRDefault=\"00A12B34\"><w:r w:rsidRPr=\"00C56D78\"><w:rPr><w:rFonts w:hint=\"eastAsia\"/>"
    "<w:color w:val=\"C00000\"/></w:rPr><w:t>$#$#</w:t></w:r><w:proofErr w:type=\"spellStart\"/>"
    "<w:r w:rsidRPr=\"00C56D78\"><w:rPr><w:rFonts w:hint=\"eastAsia\"/><w:b/><w:bCs/></w:rPr>"
    "<w:t>工程</w:t></w:r><w:proofErr w:type=\"spellEnd\"/><w:r><w:rPr><w:rFonts "
    "w:hint=\"eastAsia\"/></w:rPr><w:t>$#$#の報告</w:t></w:r><w:r><w:rPr><w:rStyle "
    "w:val=\"a3\"/></w:rPr><w:footnoteReference w:id=\"1\"/></w:r></w:p>";

// A text box: Word keeps it twice, as DrawingML and as its VML fallback.
constexpr char kTextBoxParagraph[] =
    "<w:p><w:r><w:rPr><w:noProof/></w:rPr><mc:AlternateContent><mc:Choice Requires=\"wps\">"
    "<w:drawing><wp:anchor distT=\"45720\" distB=\"45720\" distL=\"114300\" distR=\"114300\" "
    "simplePos=\"0\" relativeHeight=\"251659264\" behindDoc=\"0\" locked=\"0\" layoutInCell=\"1\" "
    "allowOverlap=\"1\"><wp:simplePos x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"column\">"
    "<wp:posOffset>0</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"paragraph\">"
    "<wp:posOffset>0</wp:posOffset></wp:positionV><wp:extent cx=\"2360930\" cy=\"1404620\"/>"
    "<wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:wrapSquare wrapText=\"bothSides\"/>"
    "<wp:docPr id=\"217\" name=\"テキスト ボックス 2\"/><wp:cNvGraphicFramePr/><a:graphic "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:graphicData "
    "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:wsp>"
    "<wps:cNvSpPr txBox=\"1\"><a:spLocks noChangeArrowheads=\"1\"/></wps:cNvSpPr><wps:spPr "
    "bwMode=\"auto\"><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"2360930\" "
    "cy=\"1404620\"/></a:xfrm>"
    "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></wps:spPr><wps:txbx><w:txbxContent><w:p>"
    "<w:r><w:rPr><w:rFonts w:hint=\"eastAsia\"/></w:rPr><w:t>備考: $#$#工程$#$#</w:t></w:r></w:p>"
    "</w:txbxContent></wps:txbx><wps:bodyPr rot=\"0\" vert=\"horz\" wrap=\"square\" lIns=\"91440\" "
    "tIns=\"45720\" rIns=\"91440\" bIns=\"45720\" anchor=\"t\" anchorCtr=\"0\"><a:spAutoFit/>"
    "</wps:bodyPr></wps:wsp></a:graphicData></a:graphic></wp:anchor></w:drawing></mc:Choice>"
    "<mc:Fallback><w:pict><v:shapetype id=\"_x0000_t202\" coordsize=\"21600,21600\" o:spt=\"202\" "
    "path=\"m,l,21600r21600,l21600,xe\"><v:stroke joinstyle=\"miter\"/><v:path "
    "gradientshapeok=\"t\" o:connecttype=\"rect\"/></v:shapetype><v:shape id=\"テキスト ボックス "
    "2\" "
    "o:spid=\"_x0000_s1026\" type=\"#_x0000_t202\" style=\"position:absolute;margin-left:0;"
    "margin-top:0;width:185.9pt;height:110.6pt;z-index:251659264;visibility:visible;"
    "mso-wrap-style:square\"><v:textbox style=\"mso-fit-shape-to-text:t\"><w:txbxContent><w:p><w:r>"
    "<w:rPr><w:rFonts w:hint=\"eastAsia\"/></w:rPr><w:t>備考: $#$#工程$#$#</w:t></w:r></w:p>"
    "</w:txbxContent></v:textbox><w10:wrap type=\"square\"/></v:shape></w:pict></mc:Fallback>"
    "</mc:AlternateContent></w:r></w:p>";

// The body is put in as ready-made XML. The section that follows it refers to the header as rId3
// and the footer as rId4, which must agree with the order of relationships in WordEntries.
std::string WordDocument(const std::string& body) {
    return std::string(kXmlDeclaration) + "<w:document" + kWordNamespaces + "><w:body>" + body +
           "<w:sectPr w:rsidR=\"00A12B34\"><w:headerReference w:type=\"default\" r:id=\"rId3\"/>"
           "<w:footerReference w:type=\"first\" r:id=\"rId4\"/><w:pgSz w:w=\"11906\" "
           "w:h=\"16838\"/><w:pgMar w:top=\"1985\" w:right=\"1701\" w:bottom=\"1701\" "
           "w:left=\"1701\" w:header=\"851\" w:footer=\"992\" w:gutter=\"0\"/><w:cols "
           "w:space=\"425\"/><w:titlePg/><w:docGrid w:type=\"lines\" "
           "w:linePitch=\"360\"/></w:sectPr></w:body></w:document>";
}

// The process placeholder is to be replaced six times: once in the split paragraph, twice in the
// text box, and once each in the footer, the footnote and the title of the core properties. The
// document number occurs once, in the header. The field code and the style name hold the process
// placeholder too and are not counted.
std::vector<ZipEntry> WordEntries() {
    // The text 文書番号 before the first $#$# is a plain label, and the same word in the second run is
    // the inside of the placeholder. Filled in, the line must read 文書番号 D-001, with the label
    // kept.
    const std::string header =
        std::string(kXmlDeclaration) + "<w:hdr" + kWordNamespaces +
        "><w:p><w:pPr><w:pStyle w:val=\"a5\"/></w:pPr><w:r><w:rPr><w:rFonts "
        "w:hint=\"eastAsia\"/></w:rPr><w:t xml:space=\"preserve\">文書番号 "
        "$#$#</w:t></w:r><w:r w:rsidR=\"00D90E12\"><w:rPr><w:rFonts "
        "w:hint=\"eastAsia\"/></w:rPr><w:t>文書番号$#$#</w:t></w:r></w:p></w:hdr>";
    // The first page's footer, with a field whose code names the placeholder: a field code is no
    // text, and stays.
    const std::string footer =
        std::string(kXmlDeclaration) + "<w:ftr" + kWordNamespaces +
        "><w:p><w:pPr><w:pStyle w:val=\"a7\"/></w:pPr><w:r><w:t>$#$#工程$#$#</w:t></w:r><w:r>"
        "<w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\"> "
        "DOCPROPERTY \"$#$#工程$#$#\" </w:instrText></w:r><w:r><w:fldChar "
        "w:fldCharType=\"separate\"/></w:r><w:r><w:t>1</w:t></w:r><w:r><w:fldChar "
        "w:fldCharType=\"end\"/></w:r></w:p></w:ftr>";
    // The note with id 1 is the one the split paragraph refers to. The two separators before it
    // have no text and have to come through the edit unharmed.
    const std::string footnotes =
        std::string(kXmlDeclaration) + "<w:footnotes" + kWordNamespaces +
        "><w:footnote w:type=\"separator\" w:id=\"-1\"><w:p><w:r><w:separator/></w:r></w:p>"
        "</w:footnote><w:footnote w:type=\"continuationSeparator\" w:id=\"0\"><w:p><w:r>"
        "<w:continuationSeparator/></w:r></w:p></w:footnote><w:footnote w:id=\"1\"><w:p><w:pPr>"
        "<w:pStyle w:val=\"a9\"/></w:pPr><w:r><w:rPr><w:rStyle "
        "w:val=\"a3\"/></w:rPr><w:footnoteRef/>"
        "</w:r><w:r><w:t xml:space=\"preserve\"> </w:t></w:r><w:r><w:rPr><w:rFonts "
        "w:hint=\"eastAsia\"/></w:rPr><w:t>$#$#工程$#$#を参照</w:t></w:r></w:p></w:footnote>"
        "</w:footnotes>";
    // Styles are never edited, even where a style's name holds a placeholder.
    const std::string styles = std::string(kXmlDeclaration) + "<w:styles" + kWordNamespaces +
                               "><w:style w:type=\"paragraph\" w:styleId=\"a5\"><w:name "
                               "w:val=\"$#$#工程$#$#\"/></w:style></w:styles>";
    constexpr char kWordType[] = "vnd.openxmlformats-officedocument.wordprocessingml.";
    // Tests rely on this order: RefusedFilesSayWhy removes the first entry to be rid of
    // [Content_Types].xml, and PartWithDocumentTypeIsRefused replaces the entry at index 2, the
    // document. An entry put in before them would make those tests change the wrong part.
    return {
        {"[Content_Types].xml",
         ContentTypes({{"word/document.xml", std::string(kWordType) + "document.main+xml"},
                       {"word/styles.xml", std::string(kWordType) + "styles+xml"},
                       {"word/header1.xml", std::string(kWordType) + "header+xml"},
                       {"word/footer2.xml", std::string(kWordType) + "footer+xml"},
                       {"word/footnotes.xml", std::string(kWordType) + "footnotes+xml"},
                       {"docProps/core.xml", "vnd.openxmlformats-package.core-properties+xml"}})},
        {"_rels/.rels", Relationships({{"officeDocument", "word/document.xml"},
                                       {"core-properties", "docProps/core.xml"}})},
        {"word/document.xml", WordDocument(std::string(kSplitParagraph) + kTextBoxParagraph)},
        {"word/_rels/document.xml.rels", Relationships({{"styles", "styles.xml"},
                                                        {"footnotes", "footnotes.xml"},
                                                        {"header", "header1.xml"},
                                                        {"footer", "footer2.xml"},
                                                        {"image", "media/image1.png"}})},
        {"word/styles.xml", styles},
        {"word/header1.xml", header},
        {"word/footer2.xml", footer},
        {"word/footnotes.xml", footnotes},
        {"word/media/image1.png", Png(), true},
        {"docProps/core.xml", CoreProperties("$#$#工程$#$#の報告書")},
    };
}

TEST_F(PackageEngineTest, WordDocumentOfLibreOffice) {
    const std::filesystem::path source = Fixture("libreoffice_report.docx");
    // Taken by position, so a new fixture must have word/document.xml as its fifth entry, or the
    // comparison of empty runs below would use another part.
    const std::string documentBefore = ReadArchive(source).at(4).bytes;
    const std::filesystem::path out =
        Fill(source, "報告書_組立.docx",
             {Counted(kProcess, 3), Counted(kDocument, 1), Counted(kProcessNumber, 2)});

    // Entries not named here must have kept their compressed bytes. The map is not const so that
    // parts can be read with []: a part missing from it gives an empty text, and the check on that
    // text fails without ending the test.
    std::map<std::string, std::string> edited = CheckCarriedOver(
        source, out, {"word/document.xml", "word/header1.xml", "word/footer1.xml"});
    for (const auto& [name, xml] : edited) {
        SCOPED_TRACE(name);
        EXPECT_THAT(xml, Not(HasSubstr("$#$#")));
    }
    const std::string& document = edited["word/document.xml"];
    // The bold run the placeholder began in holds the value; the text box has it in both copies.
    EXPECT_THAT(document, HasSubstr("<w:r><w:rPr><w:b/></w:rPr><w:t>組立</w:t></w:r>"));
    // The label was already split over two runs in the source. The value joins the run in which
    // its placeholder began, and the run with 備考 in front stays separate; two matches stand for
    // the two copies of the text box.
    EXPECT_EQ(Occurrences(document, "備考</w:t></w:r><w:r><w:rPr></w:rPr><w:t>: 組立"), 2);
    EXPECT_THAT(document, HasSubstr("<w:t>A-12</w:t>"));
    // The fixture may have empty runs of its own, which are not the engine's to remove, so the
    // number is compared with that of the source and not with zero.
    EXPECT_EQ(EmptyRuns(document), EmptyRuns(documentBefore));
    EXPECT_THAT(edited["word/header1.xml"], HasSubstr("<w:t>D-001</w:t>"));
    EXPECT_THAT(edited["word/footer1.xml"], HasSubstr("<w:t>A-12</w:t>"));
}

TEST_F(PackageEngineTest, WordDocumentAsWordWritesIt) {
    const std::filesystem::path source = SourceZip("report.docx", WordEntries());
    const std::filesystem::path out =
        Fill(source, "report.docx", {Counted(kProcess, 6), Counted(kDocument, 1)});

    // word/styles.xml is not in this list, so the placeholder in its style name must still be
    // there, down to the compressed bytes. The image and the relationships are held to the same
    // rule.
    std::map<std::string, std::string> edited =
        CheckCarriedOver(source, out,
                         {"word/document.xml", "word/header1.xml", "word/footer2.xml",
                          "word/footnotes.xml", "docProps/core.xml"});
    // The reference stays valid although later lines use [] on the map: adding to a std::map does
    // not move the texts already in it.
    const std::string& document = edited["word/document.xml"];
    EXPECT_THAT(document, Not(HasSubstr("$#$#")));
    // The value in the first run, with its colour; the bold run emptied is gone, the rest stays.
    EXPECT_THAT(document,
                HasSubstr("<w:color w:val=\"C00000\"/></w:rPr><w:t>組立</w:t></w:r>"
                          "<w:proofErr w:type=\"spellStart\"/><w:proofErr w:type=\"spellEnd\"/>"
                          "<w:r><w:rPr><w:rFonts w:hint=\"eastAsia\"/></w:rPr><w:t>の報告</w:t>"));
    // Bold occurs in this document in the middle run of the split placeholder and nowhere else, so
    // its absence shows that the whole run went, properties included.
    EXPECT_THAT(document, Not(HasSubstr("<w:b/>")));
    EXPECT_EQ(EmptyRuns(document), 0);
    EXPECT_EQ(Occurrences(document, "<w:t>備考: 組立</w:t>"), 2);
    EXPECT_THAT(edited["word/header1.xml"], HasSubstr(">文書番号 D-001</w:t>"));
    EXPECT_EQ(EmptyRuns(edited["word/header1.xml"]), 0);
    EXPECT_THAT(edited["word/footer2.xml"], HasSubstr("<w:t>組立</w:t>"));
    // The same part has one occurrence replaced and one kept: the visible text is filled in, the
    // instruction of the field is not.
    EXPECT_THAT(edited["word/footer2.xml"], HasSubstr("DOCPROPERTY \"$#$#工程$#$#\""));
    EXPECT_THAT(edited["word/footnotes.xml"], HasSubstr("<w:t>組立を参照</w:t>"));
    EXPECT_THAT(edited["docProps/core.xml"], HasSubstr("<dc:title>組立の報告書</dc:title>"));
}

// ---- Workbooks.

constexpr char kSheetNamespace[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Becomes 工程_A-12 when the process number is filled in. The name stands in the sheet list, a
// defined name, a formula, the chart and the list of titles, so one replacement in the sheet list
// has to be followed in four other places.
constexpr char kRenamed[] = "工程_$#$#工程番号$#$#";

// A button whose caption holds a placeholder, as Excel writes its VML: not well-formed XML (the
// <br> is never closed, attributes in single quotes).
constexpr char kButtonVml[] =
    "<xml xmlns:v=\"urn:schemas-microsoft-com:vml\"\r\n"
    " xmlns:o=\"urn:schemas-microsoft-com:office:office\"\r\n"
    " xmlns:x=\"urn:schemas-microsoft-com:office:excel\">\r\n"
    " <o:shapelayout v:ext=\"edit\">\r\n  <o:idmap v:ext=\"edit\" data=\"1\"/>\r\n"
    " </o:shapelayout><v:shapetype id=\"_x0000_t201\" coordsize=\"21600,21600\" o:spt=\"201\"\r\n"
    "  path=\"m,l,21600r21600,l21600,xe\">\r\n  <v:stroke joinstyle=\"miter\"/>\r\n"
    "  <v:path shadowok=\"f\" o:extrusionok=\"f\" strokeok=\"f\" fillok=\"f\" "
    "o:connecttype=\"rect\"/>\r\n  <o:lock v:ext=\"edit\" shapetype=\"t\"/>\r\n"
    " </v:shapetype><v:shape id=\"_x0000_s1025\" type=\"#_x0000_t201\" "
    "style='position:absolute;\r\n"
    "  margin-left:150pt;margin-top:15pt;width:96pt;height:30pt;z-index:1;\r\n"
    "  mso-wrap-style:tight' fillcolor=\"buttonFace [67]\" strokecolor=\"windowText [64]\"\r\n"
    "  o:insetmode=\"auto\">\r\n  <v:fill color2=\"buttonFace [67]\" o:detectmouseclick=\"t\"/>\r\n"
    "  <o:lock v:ext=\"edit\" rotation=\"t\"/>\r\n"
    "  <v:textbox style='mso-direction-alt:auto' o:singleclick=\"f\">\r\n"
    "   <div style='text-align:center'><font face=\"游ゴシック\" size=\"220\" "
    "color=\"#000000\">$#$#工程$#$#<br>\r\n   集計</font></div>\r\n  </v:textbox>\r\n"
    "  <x:ClientData ObjectType=\"Button\">\r\n   <x:Anchor>\r\n    2, 0, 1, 0, 3, 64, 3, "
    "0</x:Anchor>\r\n"
    "   <x:PrintObject>False</x:PrintObject>\r\n   <x:AutoFill>False</x:AutoFill>\r\n"
    "   <x:FmlaMacro>[0]!Macro1</x:FmlaMacro>\r\n   <x:TextHAlign>Center</x:TextHAlign>\r\n"
    "   <x:TextVAlign>Center</x:TextVAlign>\r\n  </x:ClientData>\r\n </v:shape></xml>";

// The process placeholder is to be replaced three times: in shared string 0, across the runs of
// shared string 1, and in the button's caption. The process number counts twice: once for the
// sheet's name and once for the literal in the formula of B1. The cached result of B1 and the
// references to the renamed sheet add nothing to the count.
std::vector<ZipEntry> WorkbookEntries() {
    const std::string ns = kSheetNamespace;
    const std::string workbook =
        std::string(kXmlDeclaration) + "<workbook xmlns=\"" + ns +
        "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<bookViews><workbookView xWindow=\"0\" yWindow=\"0\" windowWidth=\"28800\" "
        "windowHeight=\"12300\"/></bookViews><sheets><sheet name=\"一覧\" sheetId=\"1\" "
        "r:id=\"rId1\"/><sheet name=\"" +
        kRenamed +
        "\" sheetId=\"2\" r:id=\"rId2\"/></sheets><definedNames><definedName name=\"範囲\">'" +
        kRenamed + "'!$A$1:$A$2</definedName></definedNames><calcPr calcId=\"191029\"/></workbook>";
    const std::string rich =
        "<rPr><sz val=\"11\"/><rFont val=\"游ゴシック\"/><family val=\"3\"/>"
        "<charset val=\"128\"/></rPr>";
    // The second string splits the placeholder over a bold, an italic and a plain run. The value
    // belongs in the bold one, the italic one disappears, and the plain one keeps " の記録". The
    // count of 3 is the cells A1, A2 and A3 that use the two strings.
    const std::string strings =
        std::string(kXmlDeclaration) + "<sst xmlns=\"" + ns +
        "\" count=\"3\" uniqueCount=\"2\"><si><t>$#$#工程$#$#</t></si><si><r><rPr><b/><sz "
        "val=\"11\"/><rFont val=\"游ゴシック\"/><family val=\"3\"/><charset val=\"128\"/></rPr>"
        "<t>$#$#</t></r><r><rPr><i/><sz val=\"11\"/><rFont val=\"游ゴシック\"/><family val=\"3\"/>"
        "<charset val=\"128\"/></rPr><t>工程</t></r><r>" +
        rich + "<t xml:space=\"preserve\">$#$# の記録</t></r></si></sst>";
    // The shared string 0 shows in A1 and A2; B1's formula holds the placeholder in a literal,
    // B2's refers to the sheet that is renamed.
    const std::string sheet1 =
        std::string(kXmlDeclaration) + "<worksheet xmlns=\"" + ns +
        "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<dimension ref=\"A1:B3\"/><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c "
        "r=\"B1\" t=\"str\"><f>\"番号: \"&amp;\"$#$#工程番号$#$#\"</f><v>番号: "
        "$#$#工程番号$#$#</v></c></row><row r=\"2\"><c r=\"A2\" t=\"s\"><v>0</v></c><c "
        "r=\"B2\"><f>'" +
        kRenamed +
        "'!A1*2</f><v>84</v></c></row><row r=\"3\"><c r=\"A3\" t=\"s\"><v>1</v></c><c "
        "r=\"B3\"><f>SUM(範囲)</f><v>50</v></c></row></sheetData><pageMargins left=\"0.7\" "
        "right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/></worksheet>";
    // The numbers are chosen to be followed through the workbook: B2 of the first sheet doubles
    // A1, giving 84, and B3 adds up both cells through the name 範囲, giving 50. The sheet has no
    // placeholder in its own part, so renaming it must leave this part untouched.
    const std::string sheet2 = std::string(kXmlDeclaration) + "<worksheet xmlns=\"" + ns +
                               "\"><sheetData><row r=\"1\"><c r=\"A1\"><v>42</v></c></row><row "
                               "r=\"2\"><c r=\"A2\"><v>8</v></c></row></sheetData></worksheet>";
    // The chart names the sheet in its reference and keeps copies of the values 42 and 8. The
    // rename has to change the reference; the copied values still hold, as the cells are the same.
    const std::string chart =
        std::string(kXmlDeclaration) +
        "<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
        "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><c:chart><c:plotArea>"
        "<c:barChart><c:barDir val=\"col\"/><c:grouping val=\"clustered\"/><c:ser><c:idx "
        "val=\"0\"/><c:order val=\"0\"/><c:val><c:numRef><c:f>'" +
        std::string(kRenamed) +
        "'!$A$1:$A$2</c:f><c:numCache><c:ptCount val=\"2\"/><c:pt idx=\"0\"><c:v>42</c:v></c:pt>"
        "<c:pt idx=\"1\"><c:v>8</c:v></c:pt></c:numCache></c:numRef></c:val></c:ser><c:axId "
        "val=\"1\"/><c:axId val=\"2\"/></c:barChart></c:plotArea></c:chart></c:chartSpace>";
    // The titles of parts repeat the sheet names in sheet order. They are followed when the sheet
    // is renamed and must stay when the new name is refused.
    const std::string app =
        std::string(kXmlDeclaration) +
        "<Properties "
        "xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
        "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">"
        "<Application>Microsoft Excel</Application><DocSecurity>0</DocSecurity><ScaleCrop>false"
        "</ScaleCrop><HeadingPairs><vt:vector size=\"2\" baseType=\"variant\"><vt:variant>"
        "<vt:lpstr>ワークシート</vt:lpstr></vt:variant><vt:variant><vt:i4>2</vt:i4></vt:variant>"
        "</vt:vector></HeadingPairs><TitlesOfParts><vt:vector size=\"2\" baseType=\"lpstr\">"
        "<vt:lpstr>一覧</vt:lpstr><vt:lpstr>" +
        std::string(kRenamed) +
        "</vt:lpstr></vt:vector></TitlesOfParts><AppVersion>16.0300</AppVersion></Properties>";
    const std::string styles =
        std::string(kXmlDeclaration) + "<styleSheet xmlns=\"" + ns +
        "\"><fonts count=\"1\"><font><sz val=\"11\"/><name val=\"游ゴシック\"/></font></fonts>"
        "<fills count=\"1\"><fill><patternFill patternType=\"none\"/></fill></fills><borders "
        "count=\"1\"><border/></borders><cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" "
        "fillId=\"0\" borderId=\"0\"/></cellXfs></styleSheet>";
    constexpr char kSheetType[] = "vnd.openxmlformats-officedocument.spreadsheetml.";
    // No relationship leads from a sheet to the button's drawing or to the chart, so the engine
    // has to find these two parts without following one.
    return {
        {"[Content_Types].xml",
         ContentTypes(
             {{"xl/workbook.xml", std::string(kSheetType) + "sheet.main+xml"},
              {"xl/worksheets/sheet1.xml", std::string(kSheetType) + "worksheet+xml"},
              {"xl/worksheets/sheet2.xml", std::string(kSheetType) + "worksheet+xml"},
              {"xl/sharedStrings.xml", std::string(kSheetType) + "sharedStrings+xml"},
              {"xl/styles.xml", std::string(kSheetType) + "styles+xml"},
              {"xl/charts/chart1.xml", "vnd.openxmlformats-officedocument.drawingml.chart+xml"},
              {"docProps/app.xml", "vnd.openxmlformats-officedocument.extended-properties+xml"}})},
        {"_rels/.rels", Relationships({{"officeDocument", "xl/workbook.xml"},
                                       {"extended-properties", "docProps/app.xml"}})},
        {"xl/workbook.xml", workbook},
        {"xl/_rels/workbook.xml.rels", Relationships({{"worksheet", "worksheets/sheet1.xml"},
                                                      {"worksheet", "worksheets/sheet2.xml"},
                                                      {"sharedStrings", "sharedStrings.xml"},
                                                      {"styles", "styles.xml"}})},
        {"xl/styles.xml", styles},
        {"xl/sharedStrings.xml", strings},
        {"xl/worksheets/sheet1.xml", sheet1},
        {"xl/worksheets/sheet2.xml", sheet2},
        {"xl/drawings/vmlDrawing1.vml", kButtonVml},
        {"xl/charts/chart1.xml", chart},
        {"docProps/app.xml", app},
    };
}

TEST_F(PackageEngineTest, WorkbookOfLibreOffice) {
    const std::filesystem::path source = Fixture("libreoffice_work_record.xlsx");
    const std::filesystem::path out =
        Fill(source, "作業記録_D-001.xlsx",
             {Counted(kProcess, 3), Counted(kDocument, 1), Counted(kProcessNumber, 3)});

    std::map<std::string, std::string> edited =
        CheckCarriedOver(source, out,
                         {"xl/workbook.xml", "xl/worksheets/sheet1.xml", "xl/sharedStrings.xml",
                          "xl/drawings/drawing1.xml"});
    for (const auto& [name, xml] : edited) {
        SCOPED_TRACE(name);
        // The results stored with formulas are taken out first, since they may still show the
        // placeholder until the workbook is recalculated. Anything that remains after that was
        // missed by the engine.
        EXPECT_THAT(WithoutCachedValues(xml), Not(HasSubstr("$#$#")));
        EXPECT_EQ(EmptyRuns(xml), 0);
    }
    EXPECT_THAT(edited["xl/workbook.xml"], HasSubstr("<sheet name=\"工程_A-12\""));
    // A literal inside a formula changed, so its stored result is out of date, and the workbook
    // has to ask for recalculation when it is opened.
    EXPECT_THAT(edited["xl/workbook.xml"], HasSubstr("fullCalcOnLoad=\"1\""));
    EXPECT_THAT(edited["xl/worksheets/sheet1.xml"],
                HasSubstr("<f aca=\"false\">\"作業記録 \"&amp;\"A-12\"</f>"));
    // The value in the bold run the placeholder began in.
    EXPECT_THAT(edited["xl/sharedStrings.xml"],
                HasSubstr("<r><rPr><b val=\"true\"/><sz val=\"10\"/><rFont val=\"DejaVu Sans\"/>"
                          "<family val=\"2\"/></rPr><t xml:space=\"preserve\">組立</t></r>"));
    EXPECT_THAT(edited["xl/sharedStrings.xml"], HasSubstr(">D-001</t>"));
    EXPECT_THAT(edited["xl/drawings/drawing1.xml"], HasSubstr("name=\"メモ_組立\""));
    EXPECT_THAT(edited["xl/drawings/drawing1.xml"], HasSubstr("<a:t>組立</a:t>"));
}

TEST_F(PackageEngineTest, WorkbookAsExcelWritesIt) {
    const std::filesystem::path source = SourceZip("tally.xlsx", WorkbookEntries());
    // The shared string of A1 and A2 counts once: it is one text in the package. The sheet's
    // name counts once, wherever the rename is followed (the list of titles of parts too).
    const std::filesystem::path out =
        Fill(source, "tally.xlsx", {Counted(kProcess, 3), Counted(kProcessNumber, 2)});

    // The second sheet, the styles and the relationships are missing from this list on purpose:
    // the rename changes the sheet's entry in the workbook, not the part that holds its cells.
    std::map<std::string, std::string> edited = CheckCarriedOver(
        source, out,
        {"xl/workbook.xml", "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml",
         "xl/drawings/vmlDrawing1.vml", "xl/charts/chart1.xml", "docProps/app.xml"});
    for (const auto& [name, xml] : edited) {
        SCOPED_TRACE(name);
        EXPECT_THAT(WithoutCachedValues(xml), Not(HasSubstr("$#$#")));
    }
    const std::string& workbook = edited["xl/workbook.xml"];
    EXPECT_THAT(workbook, HasSubstr("<sheet name=\"工程_A-12\" sheetId=\"2\""));
    EXPECT_THAT(workbook, HasSubstr(">'工程_A-12'!$A$1:$A$2</definedName>"));
    // The new attribute is put in front of those already there, which are kept as they were.
    EXPECT_THAT(workbook, HasSubstr("<calcPr fullCalcOnLoad=\"1\" calcId=\"191029\"/>"));
    const std::string& sheet = edited["xl/worksheets/sheet1.xml"];
    // The literal's cell loses its stale result; the renamed sheet's cells are the same cells.
    EXPECT_THAT(sheet, HasSubstr("<c r=\"B1\" t=\"str\"><f>\"番号: \"&amp;\"A-12\"</f></c>"));
    // The stored 84 stays beside a formula whose text did change: it was made from the same cell
    // of the same sheet, under its old name.
    EXPECT_THAT(sheet, HasSubstr("<f>'工程_A-12'!A1*2</f><v>84</v>"));
    const std::string& strings = edited["xl/sharedStrings.xml"];
    EXPECT_THAT(strings, HasSubstr("<si><t>組立</t></si>"));
    EXPECT_THAT(strings, HasSubstr("<r><rPr><b/><sz val=\"11\"/>"));
    EXPECT_THAT(strings, HasSubstr("<t>組立</t></r>"));
    EXPECT_THAT(strings, Not(HasSubstr("<i/>")));
    EXPECT_EQ(EmptyRuns(strings), 0);
    // The caption is replaced although the part is not well-formed XML. The line break after the
    // br and the unclosed br itself have to come through as they were.
    EXPECT_THAT(edited["xl/drawings/vmlDrawing1.vml"],
                HasSubstr("color=\"#000000\">組立<br>\r\n   集計</font>"));
    EXPECT_THAT(edited["xl/charts/chart1.xml"], HasSubstr("<c:f>'工程_A-12'!$A$1:$A$2</c:f>"));
    EXPECT_THAT(edited["docProps/app.xml"],
                HasSubstr("<vt:lpstr>一覧</vt:lpstr><vt:lpstr>工程_A-12</vt:lpstr>"));
}

// A changed literal asks for recalculation on calcPr itself, found as the element it is: not in a
// comment, not by a longer name, and with its attributes as the tag has them.
TEST_F(PackageEngineTest, RecalculationIsAskedOfTheCalcPrElement) {
    // In the second case no real calcPr is left, so a new one is added as the last child of the
    // workbook. In the third the > inside a quoted value must not be taken for the end of the tag;
    // otherwise the attribute behind it would be overlooked and written a second time, which XML
    // does not allow.
    const struct {
        const char* what;
        const char* calcPr;    // in place of the workbook's own
        const char* expected;  // what the workbook holds then
    } cases[] = {
        {"a comment naming it", "<!-- <calcPr/> --><calcPr calcId=\"191029\"/>",
         "<!-- <calcPr/> --><calcPr fullCalcOnLoad=\"1\" calcId=\"191029\"/>"},
        {"an element whose name only starts so", "<calcPrExt/>",
         "<calcPrExt/><calcPr fullCalcOnLoad=\"1\"/></workbook>"},
        {"the attribute there already, after a value holding >",
         "<calcPr xmlns:n=\"urn:n\" n:note=\"a>b\" fullCalcOnLoad=\"1\"/>",
         "<calcPr xmlns:n=\"urn:n\" n:note=\"a>b\" fullCalcOnLoad=\"1\"/></workbook>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ZipEntry> entries = WorkbookEntries();
        for (ZipEntry& entry : entries) {
            if (entry.name == "xl/workbook.xml") {
                const std::string own = "<calcPr calcId=\"191029\"/>";
                // The text of own must be exactly what WorkbookEntries writes. If it were not
                // found, replace would be given npos and throw, so a change to that workbook
                // cannot quietly leave these cases testing the unaltered element.
                entry.bytes.replace(entry.bytes.find(own), own.size(), c.calcPr);
            }
        }
        const std::filesystem::path source = SourceZip("tally.xlsx", entries);
        const std::filesystem::path out =
            Fill(source, "tally.xlsx", {Counted(kProcess, 3), Counted(kProcessNumber, 2)});
        const std::map<std::string, std::string> edited = CheckCarriedOver(
            source, out,
            {"xl/workbook.xml", "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml",
             "xl/drawings/vmlDrawing1.vml", "xl/charts/chart1.xml", "docProps/app.xml"});
        EXPECT_THAT(edited.at("xl/workbook.xml"), HasSubstr(c.expected));
    }
}

// A value equal to its placeholder replaces nothing, so the file must not change: no request to
// recalculate for a literal left as it was, no sheet rename followed into formulas to requote.
TEST_F(PackageEngineTest, AValueEqualToItsPlaceholderChangesNothing) {
    // In the second case the sheet is called 工程番号, which needs no quotes in a formula, while the
    // references still have them. If the engine treated the pair as a rename and wrote the
    // references anew, the quotes could go and the file would differ.
    const struct {
        const char* what;
        std::string sheetName;  // in place of kRenamed
        std::string placeholder;
    } cases[] = {
        {"a literal holding it", kRenamed, "$#$#工程番号$#$#"},
        {"a sheet named by it, quoted where it need not be", "工程番号", "工程番号"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ZipEntry> entries = WorkbookEntries();
        const std::string renamed = kRenamed;
        for (ZipEntry& entry : entries) {
            // Renames the sheet in each entry that mentions it, so that the references keep
            // agreeing with the sheet list. The search goes on behind the text just put in; in the
            // first case the new name equals the old one, and searching from the same place again
            // would never end.
            for (std::size_t at = entry.bytes.find(renamed); at != std::string::npos;
                 at = entry.bytes.find(renamed, at + c.sheetName.size())) {
                entry.bytes.replace(at, renamed.size(), c.sheetName);
            }
        }
        const std::filesystem::path source = SourceZip("tally.xlsx", entries);
        const std::filesystem::path out =
            Fill(source, "tally.xlsx", {Pair{c.placeholder, c.placeholder, 0}});
        // Compares the whole archives, not entry by entry: headers, order and compressed data must
        // all be the same. The pair is expected to count 0 although its text does occur in the
        // workbook.
        EXPECT_TRUE(Bytes(out) == Bytes(source));
    }
}

// A name Excel would refuse: the sheet keeps its name, and so do the references to it and the
// list of titles of parts; the pair's other occurrences are replaced.
TEST_F(PackageEngineTest, SheetNameExcelRefusesIsReportedAndKept) {
    // The prefix 工程_ is 3 characters long, so 30 more make 33, over the limit of 31; a value of 28
    // would just fit. The value by itself is short enough, which shows that the finished name is
    // measured and not the value.
    const struct {
        const char* what;
        std::string value;
        std::string reason;
    } cases[] = {
        {"a colon", "A:12", package_texts::kSheetNameBadCharacter},
        {"over 31 characters", std::string(30, 'x'), package_texts::kSheetNameTooLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path source = SourceZip("tally.xlsx", WorkbookEntries());
        std::vector<OfficeProblem> problems;
        // One replacement is left, the literal in the formula of B1. The sheet's name, which is
        // the other occurrence in the workbook, was not changed and so is not counted.
        const Pair pair{kProcessNumber.placeholder, c.value, 1};
        const std::filesystem::path out = Fill(source, "tally.xlsx", {pair}, &problems);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].text, kRenamed);
        EXPECT_THAT(problems[0].reason, HasSubstr(c.reason));

        // The list of titles of parts is carried over as it was.
        const std::map<std::string, std::string> edited =
            CheckCarriedOver(source, out, {"xl/workbook.xml", "xl/worksheets/sheet1.xml"});
        const std::string& workbook = edited.at("xl/workbook.xml");
        EXPECT_THAT(workbook, HasSubstr(std::string("<sheet name=\"") + kRenamed + "\""));
        EXPECT_THAT(workbook, HasSubstr(std::string("'") + kRenamed + "'!$A$1:$A$2"));
        EXPECT_THAT(edited.at("xl/worksheets/sheet1.xml"),
                    HasSubstr(std::string("<f>'") + kRenamed + "'!A1*2</f>"));
        EXPECT_THAT(edited.at("xl/worksheets/sheet1.xml"),
                    HasSubstr("<f>\"番号: \"&amp;\"" + c.value + "\"</f>"));
    }
}

// ---- OpenDocument and presentations.

constexpr char kOdfNamespaces[] =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " office:version=\"1.3\"";

TEST_F(PackageEngineTest, OpenDocumentText) {
    // The placeholder begins in the paragraph's own text, goes through a bold span and ends in the
    // text after it. The value belongs where it began, so the span is left empty and has to go,
    // and the text on both sides closes up around the value.
    const std::string content =
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content") +
        kOdfNamespaces +
        "><office:automatic-styles><style:style style:name=\"T1\" style:family=\"text\">"
        "<style:text-properties fo:font-weight=\"bold\"/></style:style></office:automatic-styles>"
        "<office:body><office:text><text:p text:style-name=\"Standard\">報告: $#$#<text:span "
        "text:style-name=\"T1\">工程</text:span>$#$# の件</text:p></office:text></office:body>"
        "</office:document-content>";
    // OpenDocument keeps page headers in the master pages of styles.xml, so here, unlike in a Word
    // package, the part named styles does hold text to be filled in.
    const std::string styles =
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-styles") +
        kOdfNamespaces +
        "><office:master-styles><style:master-page style:name=\"Standard\" "
        "style:page-layout-name=\"pm1\"><style:header><text:p "
        "text:style-name=\"Header\">$#$#文書番号$#$#</text:p></style:header></style:master-page>"
        "</office:master-styles></office:document-styles>";
    const std::string manifest =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<manifest:manifest "
        "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
        "manifest:version=\"1.3\"><manifest:file-entry manifest:full-path=\"/\" "
        "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/><manifest:file-entry "
        "manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/><manifest:file-entry "
        "manifest:full-path=\"styles.xml\" "
        "manifest:media-type=\"text/xml\"/></manifest:manifest>";
    // OpenDocument wants mimetype as the first entry and not compressed. CheckCarriedOver compares
    // position and method, so a rewrite that moved or deflated it would fail.
    const std::filesystem::path source =
        SourceZip("report.odt", {{"mimetype", "application/vnd.oasis.opendocument.text", true},
                                 {"content.xml", content},
                                 {"styles.xml", styles},
                                 {"Thumbnails/thumbnail.png", Png(), true},
                                 {"META-INF/manifest.xml", manifest}});
    const std::filesystem::path out =
        Fill(source, "report.odt", {Counted(kProcess, 1), Counted(kDocument, 1)});

    std::map<std::string, std::string> edited =
        CheckCarriedOver(source, out, {"content.xml", "styles.xml"});
    EXPECT_THAT(edited["content.xml"],
                HasSubstr("<text:p text:style-name=\"Standard\">報告: 組立 の件</text:p>"));
    EXPECT_EQ(EmptyRuns(edited["content.xml"]), 0);
    EXPECT_THAT(edited["styles.xml"],
                HasSubstr("<text:p text:style-name=\"Header\">D-001</text:p>"));
}

TEST_F(PackageEngineTest, PresentationSlideTextAndShapeName) {
    const std::string slide =
        std::string(kXmlDeclaration) +
        "<p:sld xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
        "xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\"><p:cSld><p:spTree>"
        "<p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>"
        "<p:grpSpPr/><p:sp><p:nvSpPr><p:cNvPr id=\"2\" name=\"タイトル $#$#工程$#$#\"/><p:cNvSpPr>"
        "<a:spLocks noGrp=\"1\"/></p:cNvSpPr><p:nvPr><p:ph type=\"title\"/></p:nvPr></p:nvSpPr>"
        "<p:spPr/><p:txBody><a:bodyPr/><a:lstStyle/><a:p><a:r><a:rPr lang=\"ja-JP\" "
        "altLang=\"en-US\" b=\"1\"/><a:t>$#$#工程</a:t></a:r><a:r><a:rPr lang=\"ja-JP\" "
        "altLang=\"en-US\"/><a:t>$#$#</a:t></a:r><a:endParaRPr lang=\"ja-JP\" altLang=\"en-US\"/>"
        "</a:p></p:txBody></p:sp></p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/>"
        "</p:clrMapOvr></p:sld>";
    // Layouts are not edited, whatever they hold.
    const std::string layout =
        std::string(kXmlDeclaration) +
        "<p:sldLayout xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
        "xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\"><p:cSld "
        "name=\"$#$#工程$#$#\"/></p:sldLayout>";
    // A package with just the parts the test needs, without a presentation part. The slide counts
    // twice: once for the shape's name, an attribute, and once for the title, whose placeholder is
    // split over two runs.
    const std::filesystem::path source =
        SourceZip("slides.pptx",
                  {{"[Content_Types].xml",
                    ContentTypes({{"ppt/slides/slide1.xml",
                                   "vnd.openxmlformats-officedocument.presentationml.slide+xml"}})},
                   {"ppt/slides/slide1.xml", slide},
                   {"ppt/slideLayouts/slideLayout1.xml", layout},
                   {"ppt/media/image1.png", Png(), true}});
    const std::filesystem::path out = Fill(source, "slides.pptx", {Counted(kProcess, 2)});

    std::map<std::string, std::string> edited =
        CheckCarriedOver(source, out, {"ppt/slides/slide1.xml"});
    const std::string& xml = edited["ppt/slides/slide1.xml"];
    EXPECT_THAT(xml, HasSubstr("name=\"タイトル 組立\""));
    // The end of the paragraph's properties follows the first run directly, which shows that the
    // second run, left without text, was removed. The value has the bold of the run in which the
    // placeholder began.
    EXPECT_THAT(xml, HasSubstr("<a:r><a:rPr lang=\"ja-JP\" altLang=\"en-US\" b=\"1\"/>"
                               "<a:t>組立</a:t></a:r><a:endParaRPr"));
    EXPECT_EQ(EmptyRuns(xml), 0);
}

// ---- Text files: replaced in their own encoding, every other byte as it was.

std::string Utf16Le(const std::string& utf8) {
    // Starts with the byte order mark FF FE and puts the low byte of each unit first: the letter
    // A, 0041, becomes the bytes 41 00. The text goes through Utf16, so it too must be text that
    // CP932 can hold.
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : Utf16(utf8)) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

TEST_F(PackageEngineTest, TextFilesInTheirOwnEncoding) {
    // ソ and 表 end in 0x5C in Shift-JIS, which a byte search could take for a backslash.
    const std::string before = "手順: $#$#工程$#$#\r\nソ表 $#$#工程$#$#\r\n";
    const std::string after = "手順: 組立\r\nソ表 組立\r\n";
    // The first two files announce their encoding with a byte order mark; the CP932 one has none,
    // so the engine must tell it from the bytes. The expected text is encoded the same way as the
    // source, so a file converted to another encoding on the way would not match.
    const struct {
        const char* target;
        std::string source;
        std::string expected;
    } cases[] = {
        {"utf8.txt", "\xEF\xBB\xBF" + before, "\xEF\xBB\xBF" + after},
        {"utf16.csv", Utf16Le(before), Utf16Le(after)},
        {"cp932.txt", Must(cp932::FromUtf8(before)), Must(cp932::FromUtf8(after))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const std::filesystem::path out =
            Fill(Source(c.target, c.source), c.target, {Counted(kProcess, 2)});
        // Whole files are compared, so the byte order mark and the CR LF line ends have to survive
        // too.
        EXPECT_TRUE(Bytes(out) == c.expected);
    }
}

// ---- What the engine refuses to open, and why.

std::string CompoundFile() {
    // Not a real compound file: it has the signature at the start and the name EncryptedPackage in
    // UTF-16 with the low byte first, 32 bytes from offset 1024, and zeros everywhere else up to
    // 4096 bytes. That is enough for the engine to name encryption as the reason.
    std::string bytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    bytes.resize(1024, '\0');
    for (const char c : std::string_view("EncryptedPackage")) {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    bytes.resize(4096, '\0');
    return bytes;
}

TEST_F(PackageEngineTest, RefusedFilesSayWhy) {
    std::vector<ZipEntry> noContentTypes = WordEntries();
    // The first entry in WordEntries is [Content_Types].xml. The rest is a sound zip archive, so
    // the refusal must come from the missing part and not from the archive.
    noContentTypes.erase(noContentTypes.begin());
    const struct {
        const char* what;
        const char* target;
        // Kept as a function so that each source is written only when its case is run, inside the
        // trace that names it.
        std::function<std::filesystem::path()> source;
        std::string cause;
    } cases[] = {
        {"plain text named .docx", "a.docx", [this] { return Source("a.docx", "$#$#工程$#$#\n"); },
         package_texts::kZipNotPackage},
        {"a zip without [Content_Types].xml", "b.docx",
         [&] { return SourceZip("b.docx", noContentTypes); }, package_texts::kNotThisFormat},
        {"an encrypted Office file named .xlsx", "c.xlsx",
         [this] { return Source("c.xlsx", CompoundFile()); }, package_texts::kZipOfficeEncrypted},
        {"a text file in no encoding", "e.txt",
         [this] { return Source("e.txt", "$#$#工程$#$# \xFF\xFF\x80\n"); },
         package_texts::kTextInNoEncoding},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path source = c.source();
        const Result<std::unique_ptr<OfficeFile>> file = Open(source, c.target);
        // An ASSERT, because error() is meant to be asked only of a result that failed. No pair
        // has been given yet, so these files are refused on opening and nothing is stored.
        ASSERT_FALSE(file);
        EXPECT_THAT(file.error().Text(), HasSubstr(c.cause));
        // The message names the file the user knows (the run adds it), not the copy.
        EXPECT_THAT(file.error().Text(), Not(HasSubstr(source.string())));
    }
}

// A part that declares a document type (and may declare entities with it) is refused when a pair
// would change it: the file is not stored, and the run leaves the copy as it is.
TEST_F(PackageEngineTest, PartWithDocumentTypeIsRefused) {
    std::vector<ZipEntry> entries = WordEntries();
    // Index 2 is word/document.xml in WordEntries. A document type must stand between the XML
    // declaration and the root element, so the declaration is written first and then cut off the
    // text that WordDocument returns, which would otherwise bring a second one into the middle of
    // the part.
    entries[2].bytes = std::string(kXmlDeclaration) +
                       "<!DOCTYPE w:document [<!ENTITY x \"$#$#工程$#$#\">]>" +
                       WordDocument("<w:p><w:r><w:t>&x;</w:t></w:r></w:p>")
                           .substr(std::string_view(kXmlDeclaration).size());
    // Opening succeeds, and the refusal comes with the first pair. Just the entity's declaration
    // holds the placeholder in this part; the paragraph itself has the reference &x;.
    std::unique_ptr<OfficeFile> file = Must(Open(SourceZip("d.docx", entries), "d.docx"));
    const Result<ReplaceOutcome> outcome =
        file->ReplaceText(Utf16(kProcess.placeholder), Utf16(kProcess.value));
    ASSERT_FALSE(outcome);
    EXPECT_THAT(outcome.error().Text(), HasSubstr(package_texts::kXmlDoctype));
    EXPECT_THAT(outcome.error().Text(), HasSubstr("word/document.xml"));
}

// 600 MiB of zeros, deflated as they are produced: about 600 KB on disk.
void WriteZipBomb(const std::filesystem::path& path) {
    // State for the callback, which gets it as a plain pointer. libzip asks for the data when the
    // archive is closed, so this object has to live until zip_close has returned. 600 shifted left
    // by 20 is 629,145,600 bytes.
    struct Zeros {
        std::uint64_t size = std::uint64_t{600} << 20;
        std::uint64_t given = 0;
        zip_error_t error;
    } zeros;
    zip_error_init(&zeros.error);
    // Captures nothing, as libzip takes a plain function pointer; everything it needs comes in
    // through state. It answers the commands libzip sends to a data source, and the zeros are made
    // chunk by chunk, so the 600 MiB are never held in memory.
    const auto callback = [](void* state, void* data, zip_uint64_t length,
                             zip_source_cmd_t command) -> zip_int64_t {
        auto& z = *static_cast<Zeros*>(state);
        switch (command) {
            case ZIP_SOURCE_OPEN:
                // Starts again from the beginning each time the source is opened, so a second
                // reading would give the full length as well.
                z.given = 0;
                return 0;
            case ZIP_SOURCE_READ: {
                // Never gives more than is left. Once given has reached size, n is 0, and libzip
                // takes a read of zero bytes as the end of the data.
                const zip_uint64_t n = std::min<zip_uint64_t>(length, z.size - z.given);
                std::memset(data, 0, n);
                z.given += n;
                return static_cast<zip_int64_t>(n);
            }
            case ZIP_SOURCE_CLOSE:
                return 0;
            case ZIP_SOURCE_STAT: {
                // The structure is reset first, and the flag in valid tells libzip that the size,
                // and nothing else, is known. The return value is the number of bytes filled in,
                // as libzip expects.
                auto* stat = static_cast<zip_stat_t*>(data);
                zip_stat_init(stat);
                stat->size = z.size;
                stat->valid |= ZIP_STAT_SIZE;
                return sizeof(zip_stat_t);
            }
            case ZIP_SOURCE_ERROR:
                return zip_error_to_data(&z.error, data, length);
            case ZIP_SOURCE_FREE:
                return 0;
            case ZIP_SOURCE_SUPPORTS:
                // The list of commands ends with -1. Commands not named here are not to be sent;
                // the default branch answers one that comes all the same with an error, which
                // libzip can then fetch through ZIP_SOURCE_ERROR.
                return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ,
                                                      ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                      ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
            default:
                zip_error_set(&z.error, ZIP_ER_OPNOTSUPP, 0);
                return -1;
        }
    };
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    // ASSERT macros return from the function they stand in, so this function has to return void,
    // and a failure here does not by itself end the calling test.
    ASSERT_NE(archive, nullptr);
    // Adds the part a Word package must have, so that the size is left as the reason for a
    // refusal. The string is read when the archive is closed and so must live until then.
    const std::string types = ContentTypes({});
    zip_source_t* small = zip_source_buffer(archive, types.data(), types.size(), 0);
    ASSERT_GE(zip_file_add(archive, "[Content_Types].xml", small, 0), 0);
    zip_source_t* source = zip_source_function(archive, callback, &zeros);
    const zip_int64_t index = zip_file_add(archive, "word/document.xml", source, 0);
    ASSERT_GE(index, 0);
    ASSERT_EQ(
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1), 0);
    // The callback runs inside this call, and the 600 MiB are compressed here. The error object it
    // uses may be released only afterwards.
    ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
    zip_error_fini(&zeros.error);
}

TEST_F(PackageEngineTest, ZipBombIsRefusedBeforeItIsRead) {
    const std::filesystem::path source = m_dir / "bomb.docx";
    WriteZipBomb(source);
    // Under 4 MiB on disk, so the refusal cannot be explained by the size of the file itself; it
    // has to come from the size of the contents once inflated.
    ASSERT_LT(std::filesystem::file_size(source), std::uintmax_t{4} << 20);
    const Result<std::unique_ptr<OfficeFile>> file = Open(source, "bomb.docx");
    ASSERT_FALSE(file);
    EXPECT_THAT(file.error().Text(), HasSubstr(package_texts::kZipTooLarge));
}

TEST_F(PackageEngineTest, SignedPackageIsReportedOnce) {
    std::vector<ZipEntry> entries = WordEntries();
    // An empty entry, which also shows that an entry of zero bytes is written, read back and
    // carried over like the others.
    entries.push_back({"_xmlsignatures/origin.sigs", ""});
    entries.push_back({"_xmlsignatures/sig1.xml",
                       std::string(kXmlDeclaration) +
                           "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"/>"});
    const std::filesystem::path source = SourceZip("signed.docx", entries);
    std::vector<OfficeProblem> problems;
    // The first pair occurs nowhere and must raise no problem, as it leaves the signature valid.
    // The second is the first to change something and is named in the report; the third changes
    // the header as well but is not reported again.
    const std::filesystem::path out =
        Fill(source, "signed.docx",
             {Counted({"$#$#ない$#$#", "x", 0}, 0), Counted(kProcess, 6), Counted(kDocument, 1)},
             &problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].text, kProcess.placeholder);
    EXPECT_EQ(problems[0].reason, package_texts::kSignatureBroken);
    // The signature is carried over as it was: it is for the user to sign again.
    CheckCarriedOver(source, out,
                     {"word/document.xml", "word/header1.xml", "word/footer2.xml",
                      "word/footnotes.xml", "docProps/core.xml"});
}

// ---- What LibreOffice reads from the written files, where it is installed.

std::optional<std::filesystem::path> OnPath(const std::string& name) {
    // Goes through PATH the way a shell does. For /usr/bin:/bin the colon is at 8, so /usr/bin is
    // tried and 9 characters are dropped; then no colon is found, the rest of 4 is tried, and the
    // lower of 5 and 4 is dropped, which ends the loop. An unset PATH is treated as empty and
    // gives nothing.
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : "";
    while (!rest.empty()) {
        const std::size_t colon = std::min(rest.find(':'), rest.size());
        const std::filesystem::path candidate = std::filesystem::path(rest.substr(0, colon)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        rest.remove_prefix(std::min(colon + 1, rest.size()));
    }
    return std::nullopt;
}

// The file converted by soffice with a profile of the test's own (tests run side by side), and
// the text of the result.
std::string Converted(const std::filesystem::path& soffice, const std::filesystem::path& file,
                      const std::string& filter, const std::string& extension,
                      const std::filesystem::path& folder) {
    const std::filesystem::path out = folder / "converted";
    std::filesystem::create_directories(out);
    std::vector<std::string> args = {
        soffice.string(), "-env:UserInstallation=file://" + (folder / "profile").string(),
        "--headless",     "--norestore",
        "--convert-to",   filter,
        "--outdir",       out.string(),
        file.string()};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    // posix_spawn finds the end of the arguments by a null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Sends what soffice prints on standard output to /dev/null. Standard error is left alone, so
    // its error messages still appear in the test log.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Does not search PATH, so soffice must be the full path that OnPath found. The return value
    // is the error number itself; 0 means that the process was started.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error("cannot start soffice");
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The exit code has a meaning only when the process ended by itself, so that is asked first; a
    // process killed by a signal counts as failed too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("soffice failed on " + file.string());
    }
    // soffice names its result after the source with the new extension: word.docx becomes
    // converted/word.txt. The extension passed in must therefore fit the filter. If no such file
    // was written despite an exit code of 0, Bytes throws.
    return Bytes(out / (file.stem().string() + "." + extension));
}

class PackageEngineLibreOfficeTest : public PackageEngineTest {
  protected:
    // A skip in SetUp keeps the test body from running, so Text and Csv can use m_soffice without
    // asking whether it holds a path.
    void SetUp() override {
        m_soffice = OnPath("soffice");
        if (!m_soffice) {
            GTEST_SKIP() << "LibreOffice (soffice) is not installed";
        }
    }
    std::string Text(const std::filesystem::path& document) {
        return Converted(*m_soffice, document, "txt:Text (encoded):UTF8", "txt", m_dir.path());
    }
    std::string Csv(const std::filesystem::path& workbook) {
        return Converted(*m_soffice, workbook, "csv:Text - txt - csv (StarCalc):44,34,76", "csv",
                         m_dir.path());
    }

    std::optional<std::filesystem::path> m_soffice;
};

TEST_F(PackageEngineLibreOfficeTest, WrittenDocumentsShowTheValues) {
    // The two documents in this test get different target names, because both conversions write
    // into the same folder and equal names would share one result.
    const std::filesystem::path fixture =
        Fill(Fixture("libreoffice_report.docx"), "fixture.docx",
             {Counted(kProcess, 3), Counted(kDocument, 1), Counted(kProcessNumber, 2)});
    const std::string fixtureText = Text(fixture);
    EXPECT_THAT(fixtureText, HasSubstr("報告書: 組立"));
    EXPECT_THAT(fixtureText, HasSubstr("工程番号 A-12 の作業を報告します。"));
    EXPECT_THAT(fixtureText, Not(HasSubstr("$#$#")));

    const std::filesystem::path word = Fill(SourceZip("word.docx", WordEntries()), "word.docx",
                                            {Counted(kProcess, 6), Counted(kDocument, 1)});
    const std::string wordText = Text(word);
    EXPECT_THAT(wordText, HasSubstr("組立の報告"));
    // The footer's field code still holds the placeholder in the package; it is an instruction,
    // not shown text, and so must not appear here.
    EXPECT_THAT(wordText, Not(HasSubstr("$#$#")));
}

TEST_F(PackageEngineLibreOfficeTest, WrittenWorkbooksShowTheValues) {
    const std::filesystem::path fixture =
        Fill(Fixture("libreoffice_work_record.xlsx"), "fixture.xlsx",
             {Counted(kProcess, 3), Counted(kDocument, 1), Counted(kProcessNumber, 3)});
    const std::string fixtureCsv = Csv(fixture);
    EXPECT_THAT(fixtureCsv, HasSubstr("D-001"));
    EXPECT_THAT(fixtureCsv, HasSubstr("組立 (工程番号 A-12)"));
    EXPECT_THAT(fixtureCsv, HasSubstr("作業記録 A-12"));
    EXPECT_THAT(fixtureCsv, Not(HasSubstr("$#$#")));

    const std::filesystem::path excel =
        Fill(SourceZip("excel.xlsx", WorkbookEntries()), "excel.xlsx",
             {Counted(kProcess, 3), Counted(kProcessNumber, 2)});
    // The rows are those of the first sheet: 84 is 42 doubled, read from the renamed sheet, and 50
    // is 42 plus 8, added up through the name 範囲. The text in the first row must have been worked
    // out by LibreOffice, as the stored result of B1 was dropped when its literal changed.
    const std::string excelCsv = Csv(excel);
    // The renamed sheet's cells are still reached by the formulas that refer to it.
    EXPECT_THAT(excelCsv, HasSubstr("組立,番号: A-12\n組立,84\n組立 の記録,50"));
    EXPECT_THAT(excelCsv, Not(HasSubstr("$#$#")));
}

}  // namespace
}  // namespace trovane
