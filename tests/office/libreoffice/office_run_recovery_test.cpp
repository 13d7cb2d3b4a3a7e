// Against the real LibreOffice: one file that LibreOffice cannot finish, or that makes it crash or
// hang, is reported and left as copied, and the run goes on with the next file.
#include <gtest/gtest.h>
#include <signal.h>
#include <com/sun/star/awt/Rectangle.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/document/XDocumentProperties.hpp>
#include <com/sun/star/document/XDocumentPropertiesSupplier.hpp>
#include <com/sun/star/document/XEmbeddedObjectSupplier.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/table/CellRangeAddress.hpp>
#include <com/sun/star/table/XTableCharts.hpp>
#include <com/sun/star/table/XTableChartsSupplier.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>

#include <algorithm>
#include <fstream>

#include "core/batch/batch_run.h"
#include "office/libreoffice/libreoffice_engine.h"
#include "office/libreoffice/office_profile.h"
#include "office/libreoffice/uno_strings.h"
#include "office_test_support.h"
#include "support/file_tree.h"
#include "support/results.h"
#include "support/sjis.h"
#include "support/tables.h"
#include "texts.h"

namespace trovane::testing {
namespace {

using testing::Must;

namespace stdfs = std::filesystem;
using libreoffice::LibreOfficeEngine;

// Real engines that do harm to their soffice (a signal to its process group) while it replaces a
// file whose name begins with "harm", and look at the output folder while a file is open.
class HarmingFactory : public OfficeEngineFactory {
  public:
    // A signal of 0 suits a run without harm, since kill delivers nothing for 0; output is the
    // folder whose content is noted in seen.
    HarmingFactory(int signal, stdfs::path output)
        : m_signal(signal), m_output(std::move(output)) {}

    std::unique_ptr<OfficeEngine> Start() override;

    // Counts the calls of Start, so a run that needs a new engine after a crash or hang shows up
    // as a 2.
    int starts = 0;
    // The names in the output folder while a file was open, file by file.
    std::vector<std::set<std::string>> seen;

  private:
    // Nested, so that both classes can reach the factory's private signal and output folder.
    class File;
    class Engine;
    int m_signal;
    stdfs::path m_output;
};

class HarmingFactory::File : public OfficeFile {
  public:
    File(std::unique_ptr<OfficeFile> file, pid_t group, bool harm, HarmingFactory& factory)
        : m_file(std::move(file)), m_group(group), m_harm(harm), m_factory(factory) {}

    // The folder is noted before any harm and before the real replacement, so seen shows the state
    // while the file is open and still unreplaced. The real call then runs into a soffice that is
    // already dead or stopped. Each call adds one entry to seen.
    Result<ReplaceOutcome> ReplaceText(std::u16string_view placeholder,
                                       std::u16string_view value) override {
        m_factory.seen.push_back(Tree(m_factory.m_output));
        // The negative number addresses the whole process group, so processes that soffice started
        // in it are hit as well. SIGKILL and SIGSTOP can be neither caught nor ignored.
        if (m_harm) {
            ::kill(-m_group, m_factory.m_signal);
        }
        return m_file->ReplaceText(placeholder, value);
    }
    Result<stdfs::path> StoreAndClose() override { return m_file->StoreAndClose(); }
    Result<std::int64_t> Count(std::u16string_view text) override { return m_file->Count(text); }
    Result<std::vector<std::u16string>> MarkedTexts(const PlaceholderMarks& marks) override {
        return m_file->MarkedTexts(marks);
    }

  private:
    std::unique_ptr<OfficeFile> m_file;
    pid_t m_group;
    bool m_harm;
    // A plain reference: the factory has to outlive the files and engines it hands out, as it does
    // in the tests, where it is a local that lasts beyond the run.
    HarmingFactory& m_factory;
};

class HarmingFactory::Engine : public OfficeEngine {
  public:
    Engine(libreoffice::LibreOfficeOptions options, HarmingFactory& factory)
        : m_engine(options), m_factory(factory) {}

    Result<std::unique_ptr<OfficeFile>> Open(OfficeFileKind kind, const stdfs::path& source,
                                             const stdfs::path& target) override {
        // A file that fails to open is passed on as its error without a wrapper, so it leaves no
        // entry in seen.
        Result<std::unique_ptr<OfficeFile>> opened = m_engine.Open(kind, source, target);
        if (!opened) {
            return opened.error();
        }
        // The name of the target decides about harm, not that of the source. The process group is
        // asked for after the open and kept in the file, so the signal goes to the soffice that
        // opened it.
        return std::unique_ptr<OfficeFile>(
            std::make_unique<File>(std::move(opened.value()), m_engine.ProcessGroup(),
                                   target.filename().string().starts_with("harm"), m_factory));
    }
    // Has to be passed through, as it is how the wrapped engine tells its user that its soffice is
    // gone.
    bool IsLost() const override { return m_engine.IsLost(); }

  private:
    LibreOfficeEngine m_engine;
    HarmingFactory& m_factory;
};

std::unique_ptr<OfficeEngine> HarmingFactory::Start() {
    ++starts;
    libreoffice::LibreOfficeOptions options = TestOptions();
    // A stopped soffice never answers, so this limit is what ends the wait. The hang case expects
    // the same 2 in its message; change both together.
    options.fileLimit = std::chrono::seconds(2);
    return std::make_unique<Engine>(options, *this);
}

class OfficeRunRecoveryTest : public OfficeTest {
  protected:
    void SetUp() override {
        OfficeTest::SetUp();
        stdfs::create_directories(tpl);
        stdfs::create_directories(out);
    }

    // One row with one pair: $#$#番号$#$# becomes A-1 in the files under tpl, with the results in
    // out.
    BatchSummary Run(OfficeEngineFactory& factory) {
        BatchProgress progress;
        return RunBatch(PairTable({{"A-1", "$#$#番号$#$#"}}), tpl.string(), out.string(), &factory,
                        progress);
    }

    // Both paths are worked out while the fixture is constructed, before SetUp runs, so dir must
    // have its value by then.
    stdfs::path tpl = dir / "template";
    stdfs::path out = dir / "output";
};

// Three equal workbooks, with the harmed one between two others by name. The files before and
// after it must come out replaced, and the harmed one must be the only problem.
TEST_F(OfficeRunRecoveryTest, ACrashedOrHungLibreOfficeIsStartedAgainForTheNextFile) {
    struct Case {
        const char* what;
        int signal;
        std::string cause;
    };
    // SIGKILL ends the process, while SIGSTOP leaves it existing but silent, so the two cases
    // reach the two different messages.
    const Case cases[] = {
        {"a crash", SIGKILL, texts::kOfficeCrashed},
        {"a hang", SIGSTOP,
         std::string(texts::kOfficeTimedOutBefore) + "2" + texts::kOfficeTimedOutAfter},
    };
    const stdfs::path book = Make("workbook.fods", "book.xls");
    const std::string bytes = ReadBytes(book);
    for (const char* name : {"a.xls", "harm.xls", "z.xls"}) {
        stdfs::copy_file(book, tpl / name);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share the templates, so results of the first case left here could pass for
        // those of the second.
        stdfs::remove_all(out);
        stdfs::create_directory(out);
        HarmingFactory factory(c.signal, out);

        const BatchSummary summary = Run(factory);

        EXPECT_FALSE(summary.failure);
        EXPECT_EQ(summary.problems,
                  (std::vector<BatchProblem>{{(out / "harm.xls").string(), c.cause}}));
        // One start for the beginning of the run and one after harm.xls. The two workbooks counted
        // below are a.xls and z.xls.
        EXPECT_EQ(factory.starts, 2);
        EXPECT_EQ(summary.workbooks, 2);
        EXPECT_EQ(ReadBytes(out / "harm.xls"), bytes);
        EXPECT_EQ(ReadWorkbook(out / "z.xls").sheets.at(0).name, "見積_A-1");
        // An exact comparison, so a leftover working copy or lock file fails the test too.
        EXPECT_EQ(Tree(out), (std::set<std::string>{"a.xls", "harm.xls", "z.xls"}));
    }
}

// While LibreOffice has a file open, the output folder holds only the files finished before it:
// never the file under its final name before it is replaced, nor a copy of ours or LibreOffice's
// lock files.
TEST_F(OfficeRunRecoveryTest, AFileReachesItsNameOnlyOnceReplacedAndLibreOfficeLeavesNothingThere) {
    stdfs::rename(Make("workbook.fods", "book.xls"), tpl / "a.xls");
    stdfs::rename(Make("document.fodt", "letter.doc"), tpl / "b.doc");
    HarmingFactory factory(0, out);

    const BatchSummary summary = Run(factory);

    EXPECT_TRUE(summary.Succeeded());
    // One entry per file: nothing is there while a.xls is open, not even a.xls itself, and just
    // a.xls while b.doc is open.
    EXPECT_EQ(factory.seen, (std::vector<std::set<std::string>>{{}, {"a.xls"}}));
    EXPECT_EQ(Tree(out), (std::set<std::string>{"a.xls", "b.doc"}));
}

// A workbook in the format of Excel 2.1 (BIFF2: a bare stream of records), which LibreOffice reads
// but cannot write.
std::string Excel2Workbook() {
    // Puts four bytes before the data: type and length, two bytes each, low byte first. Type
    // 0x0009 with 4 bytes of data starts 09 00 04 00. Data must stay below 65536 bytes for its
    // length to fit.
    auto record = [](unsigned type, const std::string& data) {
        std::string bytes = {static_cast<char>(type & 0xFF), static_cast<char>(type >> 8),
                             static_cast<char>(data.size() & 0xFF),
                             static_cast<char>(data.size() >> 8)};
        return bytes + data;
    };
    // Plain ASCII, so one byte per character: the 10 characters make a length byte of 10 and, with
    // the seven zeros, 18 bytes of data.
    const std::string text = "$#$#No$#$#";
    // The explicit 7 is needed, as a string built from the bare literal would end at its first
    // zero byte. The same goes for the 4 below.
    const std::string label =
        std::string("\0\0\0\0\0\0\0", 7) + static_cast<char>(text.size()) + text;
    return record(0x0009, std::string("\x02\x00\x10\x00", 4)) + record(0x0004, label) +
           record(0x000A, "");
}

TEST_F(OfficeRunRecoveryTest, AFormatLibreOfficeCannotWriteIsReportedAndLeftAsItIs) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* format;
    };
    const stdfs::path fixtures = TROVANE_OFFICE_FIXTURES;
    const Case cases[] = {
        {"old.xls", Excel2Workbook(), "Excel 2.x-4.0"},
        {"見積.xls", ReadBytes(fixtures / "excel95_japanese.xls"), "Excel 95"},
        {"案内.doc", ReadBytes(fixtures / "word95_japanese.doc"), "Word 95"},
    };
    // Filled along with the templates: each old format is expected as a problem at its output
    // path, with the format's name at the end of the message.
    std::vector<BatchProblem> problems;
    for (const Case& c : cases) {
        std::ofstream(tpl / c.name, std::ios::binary) << c.bytes;
        problems.push_back(
            {(out / c.name).string(), std::string(texts::kOfficeCannotStoreFormat) + c.format});
    }
    stdfs::rename(Make("workbook.fods", "book.xls"), tpl / "new.xls");
    // Creates the file with no bytes in it. It is not among the expected problems.
    std::ofstream(tpl / "empty.doc", std::ios::binary).flush();
    HarmingFactory factory(0, out);

    BatchSummary summary = Run(factory);

    EXPECT_FALSE(summary.failure);
    // Both lists are sorted by path, so the test does not depend on the order in which the run met
    // the files.
    std::sort(summary.problems.begin(), summary.problems.end(),
              [](const BatchProblem& a, const BatchProblem& b) { return a.path < b.path; });
    std::sort(problems.begin(), problems.end(),
              [](const BatchProblem& a, const BatchProblem& b) { return a.path < b.path; });
    EXPECT_EQ(summary.problems, problems);
    for (const Case& c : cases) {
        EXPECT_EQ(ReadBytes(out / c.name), c.bytes) << c.name;
    }
    // A file that holds nothing is no document: it is copied as it is.
    EXPECT_EQ(stdfs::file_size(out / "empty.doc"), 0u);
    // Just new.xls counts as done: the old formats are reported instead, and empty.doc is not
    // counted as a document.
    EXPECT_EQ(summary.workbooks, 1);
    EXPECT_EQ(summary.documents, 0);
    EXPECT_EQ(ReadWorkbook(out / "new.xls").sheets.at(0).name, "見積_A-1");
}

// Unless a placeholder is in it.
TEST_F(OfficeRunRecoveryTest, WhoWroteAndLastSavedAFileStaysAsItWas) {
    struct Case {
        const char* placeholder;
        const char* value;
        const char* body;
        const char* savedBy;
    };
    // The first placeholder stands in the body, so the name of the last saver stays. The second is
    // part of that name, so 佐藤 花子 becomes 鈴木 花子 while the body keeps its text.
    const Case cases[] = {
        {"$#$#番号$#$#", "A-1", "番号 A-1", "佐藤 花子"},
        {"佐藤", "鈴木", "番号 $#$#番号$#$#", "鈴木 花子"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const stdfs::path document = Make("saved_by.fodt", "letter.doc");
        // Source and target are the same path, so the result is stored over the file it was read
        // from.
        std::unique_ptr<OfficeFile> file =
            Must(engine->Open(OfficeFileKind::kDocument, document, document));
        Must(file->ReplaceText(Utf16(c.placeholder), Utf16(c.value)));
        Must(StoreAt(*file, document));
        // Lets go of the file before the same session opens its path again for reading.
        file.reset();

        // Read through UNO directly, because PropertiesContent holds neither the last saver nor
        // the date.
        ReadOnlyFile stored(engine->Session(), document);
        const css::uno::Reference<css::document::XDocumentProperties> properties =
            css::uno::Reference<css::document::XDocumentPropertiesSupplier>(
                *stored, css::uno::UNO_QUERY_THROW)
                ->getDocumentProperties();
        EXPECT_EQ(libreoffice::ToUtf8(properties->getAuthor()), "山田 太郎");
        EXPECT_EQ(libreoffice::ToUtf8(properties->getModifiedBy()), c.savedBy);
        // The date must be the one from the fixture; a store that stamped the file anew would show
        // the current day.
        const css::util::DateTime saved = properties->getModificationDate();
        EXPECT_EQ(saved.Year, 2021);
        EXPECT_EQ(saved.Month, 6);
        EXPECT_EQ(saved.Day, 15);
        EXPECT_EQ(ReadDocument(document).body, c.body);
    }
}

// The name is turned into a std::string before the file closes at the end of the scope.
std::string LastSavedBy(libreoffice::UnoSession& uno, const stdfs::path& path) {
    ReadOnlyFile file(uno, path);
    return libreoffice::ToUtf8(css::uno::Reference<css::document::XDocumentPropertiesSupplier>(
                                   *file, css::uno::UNO_QUERY_THROW)
                                   ->getDocumentProperties()
                                   ->getModifiedBy());
}

// A chart that follows a renamed sheet makes the workbook count as changed when it is stored.
TEST_F(OfficeRunRecoveryTest, WhoLastSavedAWorkbookStaysAlsoWhenItsChartFollowsARenamedSheet) {
    using css::uno::Reference;
    using css::uno::UNO_QUERY_THROW;
    const stdfs::path made = Make("workbook.fods", "made.xls");
    const stdfs::path book = dir / "book.xls";
    {
        // Loaded hidden but not read-only, unlike ReadOnlyFile, since the workbook is changed here
        // before it is stored.
        const Reference<css::lang::XComponent> workbook =
            engine->Session().desktop->loadComponentFromURL(
                libreoffice::Utf8ToOUString(libreoffice::FileUrl(made)), "_blank", 0,
                Properties({{"Hidden", css::uno::Any(true)}}));
        const Reference<css::container::XIndexAccess> sheets(
            Reference<css::sheet::XSpreadsheetDocument>(workbook, UNO_QUERY_THROW)->getSheets(),
            UNO_QUERY_THROW);
        const Reference<css::table::XTableCharts> charts =
            Reference<css::table::XTableChartsSupplier>(sheets->getByIndex(1), UNO_QUERY_THROW)
                ->getCharts();
        css::uno::Sequence<css::table::CellRangeAddress> data(1);
        // Sheet 1, column 0, row 0 to column 0, row 0: cell A1 of the second sheet, counted from
        // 0. The chart takes its data from the sheet it stands on, whose renaming it must follow.
        data.getArray()[0] = css::table::CellRangeAddress(1, 0, 0, 0, 0);
        charts->addNewByName("chart", css::awt::Rectangle(0, 0, 5000, 5000), data, false, false);
        // The chart is a document of its own with its own modified flag, so it is cleared
        // separately from the workbook's.
        Reference<css::util::XModifiable>(Reference<css::document::XEmbeddedObjectSupplier>(
                                              charts->getByName("chart"), UNO_QUERY_THROW)
                                              ->getEmbeddedObject(),
                                          UNO_QUERY_THROW)
            ->setModified(false);
        Reference<css::document::XDocumentPropertiesSupplier>(workbook, UNO_QUERY_THROW)
            ->getDocumentProperties()
            ->setModifiedBy(libreoffice::Utf8ToOUString("佐藤 花子"));
        // Comes after the chart and the name are set, as such changes can raise the flag again. A
        // workbook that counts as changed would get a new last saver when stored.
        Reference<css::util::XModifiable>(workbook, UNO_QUERY_THROW)->setModified(false);
        Reference<css::frame::XStorable>(workbook, UNO_QUERY_THROW)
            ->storeToURL(libreoffice::Utf8ToOUString(libreoffice::FileUrl(book)),
                         Properties({{"FilterName", css::uno::Any(rtl::OUString("MS Excel 97"))}}));
        // Dropping the reference would not close the document. With true, whoever objects to the
        // closing takes over the duty to close it later.
        Reference<css::util::XCloseable>(workbook, UNO_QUERY_THROW)->close(true);
    }
    // Stops the test if the prepared file lacks the name, as the final check would then prove
    // nothing.
    ASSERT_EQ(LastSavedBy(engine->Session(), book), "佐藤 花子");

    std::unique_ptr<OfficeFile> file = Must(engine->Open(OfficeFileKind::kWorkbook, book, book));
    Must(file->ReplaceText(Utf16("$#$#番号$#$#"), Utf16("A-1")));
    Must(StoreAt(*file, book));
    file.reset();

    // Shows that the chart's sheet really was renamed, without which the unchanged name below
    // would say little.
    EXPECT_EQ(ReadWorkbook(book).sheets.at(1).name, "表_A-1");
    EXPECT_EQ(LastSavedBy(engine->Session(), book), "佐藤 花子");
}

}  // namespace
}  // namespace trovane::testing
