/*
 * Checks which copied files go to the office suite and what comes back when the suite works,
 * refuses or fails. ProcessOfficeCopy drives a session whose recording factory logs open, replace,
 * save and close in order, so the tests compare that log with the returned OfficeHandOff. The
 * copies are plain text in a temporary directory, and no real suite is needed.
 */
#include "batch/office_handoff.h"

#include <gtest/gtest.h>

#include <fstream>

#include "batch/recording_office_engine.h"
#include "support/temp_dir.h"
#include "texts.h"

namespace trovane {
namespace {

TEST(OfficeHandOffTest, TheExtensionAfterTheLastDotDecidesIgnoringAsciiCase) {
    struct Case {
        const char* target;
        std::optional<OfficeFileKind> kind;
    };
    // A bare ".doc" counts as a document here, although std::filesystem's extension() returns
    // nothing for such a name.
    const Case cases[] = {
        {"/out/a.doc", OfficeFileKind::kDocument},
        {"/out/a.DOC", OfficeFileKind::kDocument},
        {"/out/b.Xls", OfficeFileKind::kWorkbook},
        {"/out/.doc", OfficeFileKind::kDocument},
        {"/out/c.docx", std::nullopt},
        {"/out/d.xlsx", std::nullopt},
        {"/out/e.doc.bak", std::nullopt},
        {"/out/readme", std::nullopt},
        {"/out.old/readme", std::nullopt},   // "old/readme" is no extension of ours
        {"/out/見積.ｘｌｓ", std::nullopt},  // full-width letters are not ASCII
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(OfficeKindOf(c.target), c.kind);
    }
}

// Each test gets a new directory, factory and session, so the log holds only that test's calls.
class OfficeHandOffRunTest : public ::testing::Test {
  protected:
    std::string Copy(const std::string& name, const std::string& text) {
        std::string path = (dir / name).string();
        // The temporary stream is destroyed at the end of this statement, so the text is on disk
        // before the path is handed out.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    testing::TempDir dir;
    testing::RecordingOfficeFactory factory;
    // Declared after the factory it points to, so it is destroyed first; recording engines and
    // files write to the factory's log even in their destructors.
    OfficeSession session{&factory};
};

TEST_F(OfficeHandOffRunTest, HandsOverOnlyPairsThatChangeTextAndStoresTheFile) {
    std::string target = Copy("a.xls", "[A] [B] [C]");
    OfficeHandOff result =
        ProcessOfficeCopy(target, {{"[A]", "1"}, {"[B]", "[B]"}, {"[C]", ""}}, session);

    EXPECT_TRUE(result.goOn);
    EXPECT_EQ(result.processed, OfficeFileKind::kWorkbook);
    // [B] is left out because its value equals it, while the empty value of [C] is a real deletion
    // and leaves a trailing blank in the log. The close entry comes from the file object's
    // destructor, so the object is gone by the time the call returns.
    EXPECT_EQ(factory.log.calls,
              (std::vector<std::string>{"open workbook a.xls", "replace [A] 1", "replace [C] ",
                                        "save a.xls", "close a.xls"}));
}

TEST_F(OfficeHandOffRunTest, AFileWithNoPairIsStillOpenedAndStored) {
    ProcessOfficeCopy(Copy("b.doc", "text"), {{"[A]", "[A]"}}, session);
    EXPECT_EQ(factory.log.calls,
              (std::vector<std::string>{"open document b.doc", "save b.doc", "close b.doc"}));
}

TEST_F(OfficeHandOffRunTest, OtherFilesNeverStartTheSuite) {
    OfficeHandOff result = ProcessOfficeCopy(Copy("c.docx", "text"), {{"[A]", "1"}}, session);
    EXPECT_TRUE(result.goOn);
    EXPECT_FALSE(result.processed);
    // Creating a session starts nothing; the engine is started only once a file needs it.
    EXPECT_FALSE(session.Started());
    EXPECT_EQ(factory.log.starts, 0);
}

TEST_F(OfficeHandOffRunTest, EveryFailureOfTheSuiteEndsTheRunWithItsCause) {
    struct Case {
        const char* failOn;
        const char* cause;
        const char* lastCall;
        bool suiteMissing;
    };
    // A failing start leaves no calls, hence the null lastCall. A failing open is logged before it
    // throws and yields no file object, so no close follows it.
    const Case cases[] = {
        {"start", "the suite does not start", nullptr, true},
        {"open d.doc", "cannot open d.doc", "open document d.doc", false},
        {"replace [A]", "failed: replace [A] 1", "close d.doc", false},  // closed, never stored
        {"save d.doc", "failed: save d.doc", "close d.doc", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failOn);
        // The fixture's factory would carry calls and a started engine from one case to the next.
        testing::RecordingOfficeFactory failing;
        failing.log.failOn = c.failOn;
        OfficeSession failingSession(&failing);
        std::string target = Copy("d.doc", "[A]");

        OfficeHandOff result = ProcessOfficeCopy(target, {{"[A]", "1"}}, failingSession);

        EXPECT_FALSE(result.goOn);
        EXPECT_EQ(result.suiteMissing, c.suiteMissing);
        EXPECT_FALSE(result.processed);
        EXPECT_EQ(result.cause, c.cause);
        if (c.lastCall != nullptr) {
            ASSERT_FALSE(failing.log.calls.empty());
            EXPECT_EQ(failing.log.calls.back(), c.lastCall);
        }
    }
}

TEST_F(OfficeHandOffRunTest, ARefusedReplacementIsListedAndTheFileIsStillStored) {
    // Where failOn makes the engine throw, refuse makes ReplaceText return a problem, so [B] is
    // still replaced and the file saved.
    factory.log.refuse = "[A]";
    OfficeHandOff result =
        ProcessOfficeCopy(Copy("e.xls", "[A] [B]"), {{"[A]", "1"}, {"[B]", "2"}}, session);

    EXPECT_TRUE(result.goOn);
    EXPECT_EQ(result.processed, OfficeFileKind::kWorkbook);
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0].text, "text [A]");
    EXPECT_EQ(result.problems[0].reason, "refused");
    EXPECT_EQ(factory.log.calls.back(), "close e.xls");
    EXPECT_EQ(factory.log.calls[factory.log.calls.size() - 2], "save e.xls");
}

TEST(OfficeHandOffNoEngineTest, WithoutAnEngineAWorkbookCannotBeProcessed) {
    OfficeSession session(nullptr);
    OfficeHandOff result = ProcessOfficeCopy("/out/a.xls", {}, session);
    EXPECT_FALSE(result.goOn);
    EXPECT_TRUE(result.suiteMissing);
    EXPECT_EQ(result.cause, texts::kNoOfficeEngine);
    // A .txt file needs no engine, so a missing one does not stop the run.
    EXPECT_TRUE(ProcessOfficeCopy("/out/a.txt", {}, session).goOn);
}

}  // namespace
}  // namespace trovane
