/*
 * Takes single files through ProcessOfficeCopy and checks what reaches the office suite and what
 * ends up at the target. The extension gives the format; if a suite is needed, the OfficeSession
 * starts it on first use, the pairs are replaced, and a placer callback puts the saved file in
 * place. The recording factory logs the calls and can be told to refuse a placeholder or to fail.
 * A session serves several files and keeps count of suites lost in a row, so its state carries
 * over from one call to the next.
 */
#include "core/batch/office_handoff.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/file_tree.h"
#include "support/recording_office_engine.h"
#include "support/temp_dir.h"
#include "texts.h"

namespace trovane {
namespace {

// A row's pairs as the run hands them over.
std::vector<OfficePair> Pairs(const std::vector<ReplacePair>& pairs) {
    // OfficePairs gives a result that has to be unwrapped; value() relies on the tests passing
    // only texts that can be converted.
    return OfficePairs(pairs).value();
}

// Puts the stored file at target as a batch run does, by a plain copy.
StoredFilePlacer CopyTo(const std::string& target) {
    // The lambda holds its own copy of target, so it can still be called after CopyTo has
    // returned.
    return [target](const std::filesystem::path& stored) { return fs::CopyFile(stored, target); };
}

TEST(OfficeHandOffTest, TheExtensionAfterTheLastDotDecidesIgnoringAsciiCase) {
    struct Case {
        const char* target;
        std::optional<OfficeFormat> format;
    };
    // Only what follows the last dot counts: "e.doc.bak" is no Word file, while ".doc" is one even
    // with nothing before the dot.
    const Case cases[] = {
        {"/out/a.doc", OfficeFormat::kWordBinary},
        {"/out/a.DOC", OfficeFormat::kWordBinary},
        {"/out/b.Xls", OfficeFormat::kExcelBinary},
        {"/out/.doc", OfficeFormat::kWordBinary},
        {"/out/c.docx", OfficeFormat::kWordprocessing},
        {"/out/d.XLSM", OfficeFormat::kSpreadsheet},
        {"/out/p.pptx", OfficeFormat::kPresentation},
        {"/out/t.ods", OfficeFormat::kOpenDocumentSpreadsheet},
        {"/out/メモ.Txt", OfficeFormat::kText},
        {"/out/e.doc.bak", std::nullopt},
        {"/out/image.png", std::nullopt},
        {"/out/readme", std::nullopt},
        {"/out.old/readme", std::nullopt},   // "old/readme" is no extension of ours
        {"/out/見積.ｘｌｓ", std::nullopt},  // full-width letters are not ASCII
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(OfficeFormatOf(c.target), c.format);
    }
    // Needing the suite is a matter of the format, not of the kind of file: of the two spreadsheet
    // formats asked about here, only the binary one needs it.
    EXPECT_TRUE(NeedsSuite(OfficeFormat::kExcelBinary));
    EXPECT_FALSE(NeedsSuite(OfficeFormat::kSpreadsheet));
    EXPECT_EQ(KindOf(OfficeFormat::kOpenDocumentPresentation), OfficeFileKind::kPresentation);
}

// Gives each test its own directory, call log and session. The session holds a pointer to the
// factory, so the factory is declared before it and is destroyed after it.
class OfficeHandOffRunTest : public ::testing::Test {
  protected:
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is returned. Binary mode keeps the bytes as given, and a second call with
    // the same name overwrites the file.
    std::string Copy(const std::string& name, const std::string& text) {
        std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    testing::TempDir dir;
    testing::RecordingOfficeFactory factory;
    OfficeSession session{&factory};
};

TEST_F(OfficeHandOffRunTest, HandsOverOnlyPairsThatChangeTextAndStoresTheFileAtItsTarget) {
    std::string source = Copy("a.xls", "[A] [B] [C]");
    std::string target = (dir / "out.xls").string();
    OfficeHandOff result =
        ProcessOfficeCopy(source, target, Pairs({{"[A]", "1"}, {"[B]", "[B]"}, {"[C]", ""}}),
                          session, CopyTo(target));

    EXPECT_EQ(result.outcome, OfficeOutcome::kReplaced);
    EXPECT_EQ(result.kind, OfficeFileKind::kWorkbook);
    // There are two counts for three pairs: "[B]" to "[B]" changes nothing and is dropped, so the
    // counts line up with the pairs handed over and not with the row's. An empty value still
    // counts as a replacement.
    EXPECT_EQ(result.replaced, (std::vector<int>{1, 1}));
    // The calls name out.xls though the source is a.xls: the suite works on a copy that bears the
    // target's name, which is why the source keeps its text.
    EXPECT_EQ(factory.log.calls,
              (std::vector<std::string>{"open workbook out.xls", "replace [A] 1", "replace [C] ",
                                        "save out.xls", "close out.xls"}));
    EXPECT_EQ(testing::ReadText(source), "[A] [B] [C]");
    EXPECT_EQ(testing::ReadText(target), "1 [B] ");
}

// A file in which nothing was replaced is never stored by the suite, which might lose parts of
// it: the caller copies it as it is. It is still opened, so that a file the suite cannot use is
// told all the same.
TEST_F(OfficeHandOffRunTest, AFileInWhichNothingIsReplacedIsOpenedButNeitherStoredNorPlaced) {
    struct Case {
        const char* what;
        std::vector<ReplacePair> pairs;
        const char* refuse;
        std::vector<std::string> calls;
        std::vector<int> replaced;
        std::size_t problems;
    };
    // The file holds "text [R]" in each case. Here [A] and [B] are simply not found, which gives
    // zeros and no problem, while [R] is there but refused, which gives a zero and one problem. A
    // pair that changes nothing leaves no count at all.
    const Case cases[] = {
        {"no pair", {{"[A]", "[A]"}}, "", {"open document out.doc", "close out.doc"}, {}, 0},
        {"no placeholder found",
         {{"[A]", "1"}, {"[B]", "2"}},
         "",
         {"open document out.doc", "replace [A] 1", "replace [B] 2", "close out.doc"},
         {0, 0},
         0},
        {"only a refused one",
         {{"[R]", "1"}},
         "[R]",
         {"open document out.doc", "replace [R] 1", "close out.doc"},
         {0},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A factory and session for each case keep the calls of one case out of the log of the
        // next.
        testing::RecordingOfficeFactory office;
        office.log.refuse = c.refuse;
        OfficeSession officeSession(&office);
        std::string source = Copy("b.doc", "text [R]");
        std::string target = (dir / "out.doc").string();
        // The flag tells a placer that was never called from one that was called but failed to
        // copy; a missing target alone would not.
        bool placed = false;

        OfficeHandOff result = ProcessOfficeCopy(source, target, Pairs(c.pairs), officeSession,
                                                 [&](const std::filesystem::path& stored) {
                                                     placed = true;
                                                     return fs::CopyFile(stored, target);
                                                 });

        EXPECT_EQ(result.outcome, OfficeOutcome::kUnchanged);
        EXPECT_EQ(result.kind, OfficeFileKind::kDocument);
        EXPECT_EQ(office.log.calls, c.calls);
        EXPECT_EQ(result.replaced, c.replaced);
        EXPECT_EQ(result.problems.size(), c.problems);
        EXPECT_FALSE(placed);
        EXPECT_FALSE(std::filesystem::exists(target));
    }
}

TEST_F(OfficeHandOffRunTest, OtherFilesAndEmptyOnesNeverStartTheSuite) {
    for (const char* name : {"c.png", "empty.doc", "empty.xls", "empty.docx"}) {
        SCOPED_TRACE(name);
        // The empty files have office extensions, so it is their size that turns them away; c.png
        // has text, and there the extension decides.
        std::string file = Copy(name, std::string(name).starts_with("empty") ? "" : "text");
        OfficeHandOff result =
            ProcessOfficeCopy(file, file, Pairs({{"[A]", "1"}}), session, CopyTo(file));
        EXPECT_EQ(result.outcome, OfficeOutcome::kNotOffice);
        EXPECT_EQ(result.cause, "");
    }
    // Making the session starts nothing. The suite is started by the first file that needs it, so
    // a run without such files does not pay for it.
    EXPECT_FALSE(session.Started());
    EXPECT_EQ(factory.log.starts, 0);
}

TEST_F(OfficeHandOffRunTest, AFileTheSuiteCannotFinishIsNotStoredAndTheRunGoesOn) {
    struct Case {
        const char* failOn;
        const char* cause;
        const char* lastCall;
    };
    // How far the work got decides the last call: a file that never opened has nothing to close,
    // while a failed replacement or save is still followed by a close.
    const Case cases[] = {
        {"open d.doc", "cannot open d.doc", "open document d.doc"},
        {"replace [A]", "failed: replace [A] 1", "close d.doc"},  // closed, never stored
        {"save d.doc", "failed: save d.doc", "close d.doc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failOn);
        testing::RecordingOfficeFactory failing;
        failing.log.failOn = c.failOn;
        OfficeSession failingSession(&failing);
        std::string source = Copy("d.doc", "[A]");
        std::string target = (dir / "out" / "d.doc").string();

        OfficeHandOff result = ProcessOfficeCopy(source, target, Pairs({{"[A]", "1"}}),
                                                 failingSession, CopyTo(target));

        EXPECT_EQ(result.outcome, OfficeOutcome::kFileFailed);
        EXPECT_EQ(result.cause, c.cause);
        ASSERT_FALSE(failing.log.calls.empty());
        EXPECT_EQ(failing.log.calls.back(), c.lastCall);
        EXPECT_FALSE(std::filesystem::exists(target));
        // The suite is still there for the next file.
        ProcessOfficeCopy(source, target, Pairs({}), failingSession, CopyTo(target));
        // Both calls share one start: a failure of the file alone leaves the suite running, unlike
        // a failure that loses it.
        EXPECT_EQ(failing.log.starts, 1);
    }
}

TEST_F(OfficeHandOffRunTest, ASuiteThatCannotStartEndsTheRun) {
    testing::RecordingOfficeFactory failing;
    failing.log.failOn = "start";
    OfficeSession failingSession(&failing);
    std::string file = Copy("d.doc", "[A]");

    OfficeHandOff result =
        ProcessOfficeCopy(file, file, Pairs({{"[A]", "1"}}), failingSession, CopyTo(file));

    // This outcome is kept apart from kFileFailed because it concerns the suite and not this one
    // file.
    EXPECT_EQ(result.outcome, OfficeOutcome::kSuiteMissing);
    EXPECT_EQ(result.cause, "the suite does not start");
}

// A crash or a hang loses the suite on that one file: a new one serves the next, until it is lost
// on too many files in a row.
TEST_F(OfficeHandOffRunTest, ALostSuiteIsStartedAgainForTheNextFileUntilItIsLostTooOften) {
    factory.log.failOn = "replace [A]";
    // With this set, a failing call also takes the suite down, as a crash would, so the session
    // has to start a new one.
    factory.log.failureLoses = true;
    std::string crashing = Copy("crash.xls", "[A]");
    std::string fine = Copy("fine.xls", "[B]");
    auto process = [&](const std::string& file, const std::string& placeholder) {
        // Source and target are the same path, so a file that goes well is replaced in place and a
        // failed one must keep its text.
        return ProcessOfficeCopy(file, file, Pairs({{placeholder, "1"}}), session, CopyTo(file));
    };

    // Stops one loss short of the limit. With a limit of 3 this would be two files, each with its
    // own start and shutdown, and both still reported as kFileFailed.
    for (int file = 1; file < OfficeSession::kLostInARowLimit; ++file) {
        OfficeHandOff result = process(crashing, "[A]");
        EXPECT_EQ(result.outcome, OfficeOutcome::kFileFailed);
        EXPECT_EQ(result.cause, "failed: replace [A] 1");
    }
    EXPECT_EQ(factory.log.starts, OfficeSession::kLostInARowLimit - 1);
    EXPECT_EQ(factory.log.shutdowns, OfficeSession::kLostInARowLimit - 1);
    // A file that goes well starts the count again.
    EXPECT_EQ(process(fine, "[B]").outcome, OfficeOutcome::kReplaced);
    for (int file = 1; file < OfficeSession::kLostInARowLimit; ++file) {
        EXPECT_EQ(process(crashing, "[A]").outcome, OfficeOutcome::kFileFailed);
    }
    // This loss reaches the limit only because the fine file set the count back to zero; otherwise
    // the first crash of the second loop would already have ended in kLostTooOften.
    OfficeHandOff last = process(crashing, "[A]");
    EXPECT_EQ(last.outcome, OfficeOutcome::kLostTooOften);
    EXPECT_EQ(last.cause, "failed: replace [A] 1");
    EXPECT_EQ(testing::ReadText(crashing), "[A]");
    EXPECT_EQ(testing::ReadText(fine), "1");
}

TEST_F(OfficeHandOffRunTest, ARefusedReplacementIsListedAndTheFileIsStillStored) {
    factory.log.refuse = "[A]";
    std::string file = Copy("e.xls", "[A] [B]");
    OfficeHandOff result =
        ProcessOfficeCopy(file, file, Pairs({{"[A]", "1"}, {"[B]", "2"}}), session, CopyTo(file));

    EXPECT_EQ(result.outcome, OfficeOutcome::kReplaced);
    EXPECT_EQ(result.kind, OfficeFileKind::kWorkbook);
    // The refused pair keeps its place with a zero. One replacement elsewhere is enough for the
    // file to be saved, whereas a file with nothing but refusals is left unchanged.
    EXPECT_EQ(result.replaced, (std::vector<int>{0, 1}));
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0].text, "text [A]");
    EXPECT_EQ(result.problems[0].reason, "refused");
    EXPECT_EQ(factory.log.calls.back(), "close e.xls");
    EXPECT_EQ(factory.log.calls[factory.log.calls.size() - 2], "save e.xls");
}

TEST(OfficeHandOffNoEngineTest, WithoutAnEngineAWorkbookCannotBeProcessed) {
    testing::TempDir dir;
    std::ofstream(dir / "a.xls") << "x";
    // A session may be made without a factory. Files that need the suite then end in
    // kSuiteMissing, even with no pairs to apply, while the .png is still kNotOffice because its
    // format is looked at first.
    OfficeSession session(nullptr);
    OfficeHandOff result = ProcessOfficeCopy((dir / "a.xls").string(), (dir / "b.xls").string(),
                                             Pairs({}), session, CopyTo((dir / "b.xls").string()));
    EXPECT_EQ(result.outcome, OfficeOutcome::kSuiteMissing);
    EXPECT_EQ(result.cause, texts::kNoOfficeEngine);
    EXPECT_EQ(
        ProcessOfficeCopy("/out/a.png", "/out/a.png", Pairs({}), session, CopyTo("/out/a.png"))
            .outcome,
        OfficeOutcome::kNotOffice);
}

}  // namespace
}  // namespace trovane
