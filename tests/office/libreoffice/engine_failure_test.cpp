/*
 * Checks what a caller sees, and what is left on disk, when LibreOffice cannot start, cannot use a
 * file, cannot have its result put in place, or dies or hangs with a file open. The start tests
 * steer the factory through environment variables and compare the exception's text. The later
 * tests send a workbook through open, replace and store, and compare the first error's text with
 * the one expected. Each test also looks at the files afterwards: inputs and targets must keep
 * their bytes, and temporary folders must end up empty.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "core/batch/batch_run.h"
#include "office/libreoffice/libreoffice_engine_factory.h"
#include "office_test_support.h"
#include "support/results.h"
#include "support/sjis.h"
#include "texts.h"

namespace trovane::testing {
namespace {

using testing::Must;

namespace stdfs = std::filesystem;
using libreoffice::LibreOfficeEngine;

// Sets an environment variable for the length of a scope.
class ScopedEnv {
  public:
    // The name is kept as a pointer, so it must outlive the object, as the string literals used
    // here do. The old value is copied before setenv, which may invalidate what getenv returned.
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name); old != nullptr) {
            m_old = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    // A variable that was unset before is removed again rather than set to "", since getenv tells
    // the two apart.
    ~ScopedEnv() {
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }

  private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// Turns the outcome of a start into one string, so that a test checks the kind of exception and
// its text in a single comparison. An engine that does start is destroyed at the end of the
// statement that started it.
std::string StartFailure() {
    try {
        LibreOfficeEngineFactory().Start();
    } catch (const OfficeStartError& e) {
        return e.what();
    } catch (const OfficeError& e) {
        return std::string("not a start failure: ") + e.what();
    }
    return "started";
}

TEST(OfficeStartTest, WhatIsTriedIsNamedWhenLibreOfficeCannotBeFoundOrStarted) {
    TempDir dir;
    // The profiles go here, so that a failed start is seen to leave none behind.
    ScopedEnv tmp("TMPDIR", dir.path().string());
    {
        // The folder is new and nothing creates "none" in it, so this path names no file.
        ScopedEnv soffice("TROVANE_SOFFICE", (dir / "none").string());
        EXPECT_EQ(StartFailure(), std::string(texts::kSofficeTried) + (dir / "none").string());
    }
    {
        // This program runs but exits at once with status 1, which is the 1 at the end of the
        // expected text.
        ScopedEnv soffice("TROVANE_SOFFICE", "/bin/false");
        EXPECT_EQ(StartFailure(), std::string("/bin/false: ") + texts::kOfficeEndedAtStart + " (" +
                                      texts::kOfficeExitCode + "1)");
    }
    {
        // A limit that is no number is reported as the other exception type, hence the prefix in
        // the expected text.
        ScopedEnv limit("TROVANE_OFFICE_TIMEOUT", "soon");
        EXPECT_EQ(StartFailure(),
                  std::string("not a start failure: ") + texts::kOfficeBadTimeout + "soon");
    }
    EXPECT_TRUE(stdfs::is_empty(dir.path()));
}

class EngineFailureTest : public OfficeTest {
  protected:
    // Opens, replaces, stores: the first failure as the user reads it, or "" when all went well.
    std::string Process(const stdfs::path& path, OfficeFileKind kind) {
        // The file is opened from and stored back to the same path, so a failure at any step must
        // leave that path's bytes alone for the callers' checks to hold.
        Result<std::unique_ptr<OfficeFile>> file = engine->Open(kind, path, path);
        if (!file) {
            return file.error().Text();
        }
        if (const auto replaced = file.value()->ReplaceText(Utf16("$#$#番号$#$#"), Utf16("A-1"));
            !replaced) {
            return replaced.error().Text();
        }
        if (const Result<void> stored = StoreAt(*file.value(), path); !stored) {
            return stored.error().Text();
        }
        return "";
    }
};

TEST_F(EngineFailureTest, AFileThatCannotBeUsedIsLeftAsItWasAndTheEngineGoesOn) {
    const stdfs::path book = Make("workbook.fods", "book.xls");
    const std::string bookBytes = ReadBytes(book);
    const std::string secretBytes = ReadBytes(Make("workbook.fods", "secret.xls", nullptr, "pw"));
    // Bytes of no format at all: LibreOffice reads them as text, which must not be stored.
    std::string noise(4096, ' ');
    // Gives printable characters from '!' to 'z' only, without blanks or line breaks. As 7919 % 90
    // is 89, each step goes down by one and wraps: i = 0 gives 13, '.', i = 1 gives 12, '-', i =
    // 13 gives 0, '!', and i = 14 gives 89, 'z'.
    for (std::size_t i = 0; i < noise.size(); ++i) {
        noise[i] = static_cast<char>('!' + (i * 7919 + 13) % 90);
    }
    struct Case {
        const char* name;
        std::string bytes;
        OfficeFileKind kind;
        std::string failure;  // how the failure begins
    };
    // The cases cover text under two extensions, a whole workbook opened as a document, a workbook
    // cut in half, and one that needs a password.
    const Case cases[] = {
        {"noise.xls", noise, OfficeFileKind::kWorkbook,
         std::string(texts::kOfficeCannotLoad) + ": " + texts::kOfficeNoFormat},
        {"noise.doc", noise, OfficeFileKind::kDocument,
         std::string(texts::kOfficeNotDocument) + "Text"},
        {"book.doc", bookBytes, OfficeFileKind::kDocument,
         std::string(texts::kOfficeNotDocument) + "MS Excel 97"},
        {"cut.xls", bookBytes.substr(0, bookBytes.size() / 2), OfficeFileKind::kWorkbook,
         texts::kOfficeCannotLoad},
        {"locked.xls", secretBytes, OfficeFileKind::kWorkbook,
         std::string(texts::kOfficeCannotLoad) + ": " + texts::kOfficePassword},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const stdfs::path path = dir / c.name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the engine opens it.
        std::ofstream(path, std::ios::binary) << c.bytes;

        const std::string failure = Process(path, c.kind);
        EXPECT_TRUE(failure.starts_with(c.failure)) << failure;
        EXPECT_EQ(ReadBytes(path), c.bytes);
    }
    // The same engine has now been through all the failures above and must still do a whole file.
    // The new sheet name shows that the result was really stored.
    EXPECT_EQ(Process(book, OfficeFileKind::kWorkbook), "");
    EXPECT_EQ(ReadWorkbook(book).sheets.at(0).name, "見積_A-1");
}

// Makes a file immutable, the one way to refuse a write to root, and makes it writable again.
class Immutable {
  public:
    // Setting the flag can fail, for lack of privilege or of support in the file system, so the
    // result is kept for IsSet and the destructor.
    explicit Immutable(const stdfs::path& path) : m_path(path) { m_set = Set(true); }
    // An immutable file cannot be deleted, so the flag has to go before the test's folder is
    // removed.
    ~Immutable() {
        if (m_set) {
            Set(false);
        }
    }
    bool IsSet() const { return m_set; }

  private:
    // Reads the flags first and changes just one bit, so that the file's other attributes survive.
    // Each step runs only if those before it succeeded, so flags that could not be read are never
    // written back.
    bool Set(bool on) {
        const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
        int flags = 0;
        bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0) {
            ::close(fd);
        }
        return done;
    }

    stdfs::path m_path;
    bool m_set = false;
};

// The suite writes only in its own folders; putting the stored file at a target that refuses
// it (immutable, which stops root too) ends the run, and the target keeps what it held.
TEST_F(EngineFailureTest, AWorkbookWhoseTargetCannotBeWrittenEndsTheRunAndTheTargetKeepsItsBytes) {
    stdfs::create_directories(dir / "template");
    stdfs::create_directories(dir / "output");
    stdfs::rename(Make("workbook.fods", "book.xls"), dir / "template" / "book.xls");
    const stdfs::path target = dir / "output" / "book.xls";
    // The content must be written and the stream closed before the flag is set, as an immutable
    // file cannot be opened for writing.
    std::ofstream(target) << "an earlier copy";
    const Immutable immutable(target);
    if (!immutable.IsSet()) {
        GTEST_SKIP() << "this file system cannot refuse a write to root";
    }
    std::vector<GridRow> rows = {
        {Sjis("番号"), Sjis("番号[置換]")}, {Sjis("A-1"), Sjis("$#$#番号$#$#")}, {"", ""}};
    LibreOfficeEngineFactory office(TestOptions());
    BatchProgress progress;

    const BatchSummary summary = RunBatch(GridTable::FromRows(2, rows), (dir / "template").string(),
                                          (dir / "output").string(), &office, progress);

    // Stops the test here when there is no failure, as the next lines dereference it.
    ASSERT_TRUE(summary.failure);
    EXPECT_EQ(summary.failure->message, texts::kCannotCopyFile);
    // Opening or replacing an immutable file gives EPERM, even for root, and the detail must name
    // the target and not a temporary file.
    EXPECT_EQ(summary.failure->detail, target.string() + ": " + std::strerror(EPERM));
    EXPECT_EQ(ReadBytes(target), "an earlier copy");
    EXPECT_EQ(std::distance(stdfs::directory_iterator(dir / "output"), {}), 1);  // no temporary
}

// A killed or a stopped LibreOffice, each with a temporary folder of its own: whatever
// LibreOffice put there (its profile, its own temporary files) is gone with it.
class LostEngineTest : public EngineFailureTest {
  protected:
    // Starts an engine of its own, opens a workbook, lets harm act on the process group, then
    // replaces and stores. Returns the first failure's text, and checks that the workbook, the
    // processes, the temporary folder and the pipes are as they should be once the engine is
    // destroyed.
    std::string ProcessWhile(const std::function<void(pid_t)>& harm) {
        const stdfs::path book = Make("workbook.fods", "book.xls");
        const std::string bytes = ReadBytes(book);
        stdfs::create_directory(dir / "tmp");
        std::unique_ptr<OfficeEngine> lost;
        {
            // TMPDIR is changed for the start alone, so that only this engine's files land in the
            // folder checked below.
            const ScopedEnv tmp("TMPDIR", (dir / "tmp").string());
            lost = LibreOfficeEngineFactory().Start();
        }
        auto& lo = dynamic_cast<LibreOfficeEngine&>(*lost);
        // Group and pipes are noted now because the engine is gone when they are checked.
        const pid_t group = lo.ProcessGroup();
        const std::vector<stdfs::path> pipes = lo.PipeFiles();

        // Stays in place if both steps succeed, so that a harm without effect fails the caller's
        // comparison.
        std::string failure = "stored";
        std::unique_ptr<OfficeFile> file = Must(lost->Open(OfficeFileKind::kWorkbook, book, book));
        // The harm comes after a successful open, so the loss is met in the middle of a file.
        harm(group);
        if (const auto replaced = file->ReplaceText(Utf16("$#$#番号$#$#"), Utf16("A-1"));
            !replaced) {
            failure = replaced.error().Text();
        } else if (const Result<void> stored = StoreAt(*file, book); !stored) {
            failure = stored.error().Text();
        }
        // The file goes before the engine it was opened by.
        file.reset();
        EXPECT_EQ(ReadBytes(book), bytes);
        lost.reset();
        // Signal 0 is never delivered. The call fails with -1 when the group has no process left.
        EXPECT_EQ(::kill(-group, 0), -1) << "a process of soffice's group still runs";
        EXPECT_TRUE(stdfs::is_empty(dir / "tmp"));
        for (const stdfs::path& pipe : pipes) {
            EXPECT_FALSE(stdfs::exists(pipe)) << pipe;
        }
        return failure;
    }
};

TEST_F(LostEngineTest, AKilledLibreOfficeEndsTheFileWhichStaysAsCopied) {
    EXPECT_EQ(ProcessWhile([](pid_t group) { ASSERT_EQ(::kill(-group, SIGKILL), 0); }),
              texts::kOfficeCrashed);
}

TEST_F(LostEngineTest, AHungLibreOfficeIsKilledOnceTheFileTakesLongerThanTheLimit) {
    // Set before ProcessWhile starts its engine and kept until it has returned. The 2 appears
    // again in the expected message.
    const ScopedEnv limit("TROVANE_OFFICE_TIMEOUT", "2");
    // SIGSTOP cannot be caught or ignored, so the processes exist but answer nothing.
    EXPECT_EQ(ProcessWhile([](pid_t group) { ASSERT_EQ(::kill(-group, SIGSTOP), 0); }),
              std::string(texts::kOfficeTimedOutBefore) + "2" + texts::kOfficeTimedOutAfter);
}

}  // namespace
}  // namespace trovane::testing
