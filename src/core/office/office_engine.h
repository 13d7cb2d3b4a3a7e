// The office suite as the batch run sees it: it opens one workbook or document at a time, replaces
// placeholders throughout it, and stores it in place in its own format. An engine for a real suite
// lives behind this interface; the batch run never knows which one it has.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/error/error.h"
#include "core/office/placeholder_marks.h"

namespace trovane {

enum class OfficeFileKind { kWorkbook, kDocument, kPresentation, kText };

// A failure of the office suite inside an engine, or at its start. A file that cannot be finished
// reaches the batch run as an Error in a Result; the start of a suite that cannot start throws
// OfficeStartError.
class OfficeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
    explicit OfficeError(const Error& error) : std::runtime_error(error.Text()) {}
};

// The suite cannot be found or does not start: no file was opened.
class OfficeStartError : public OfficeError {
  public:
    using OfficeError::OfficeError;
};

// The suite went away while it worked on a file: it crashed, or it was killed because the file
// took longer than its limit. Its engine serves no more files (IsLost); a new one can be started.
class OfficeLostError : public OfficeError {
  public:
    using OfficeError::OfficeError;
};

// One replacement that the suite refused inside a file, such as a sheet name it does not accept.
// The file's other replacements are made, and the file can still be stored. Both texts are for the
// user, in the platform's encoding.
struct OfficeProblem {
    std::string text;    // what was not replaced, and where
    std::string reason;  // why
};

// What one pair did in a file.
struct ReplaceOutcome {
    // Occurrences replaced, each once wherever it was: a name, a cell, a header, a property.
    int replaced = 0;
    std::vector<OfficeProblem> problems;  // replacements the suite refused
};

// One workbook or document, open in the suite. Destroying it closes it; the suite never writes
// anywhere but in its own folders, so that the caller alone decides where a stored file goes and
// how it gets there.
//
// A file is stored only when something in it was replaced: one whose every ReplaceText gave no
// replacement is closed unstored, by destroying it, and the caller places the copy it already
// has, byte for byte, rather than have the suite rewrite (and maybe lose parts of) a file it did
// not change. So an engine must count every change it made to the file, also one it made before
// a refusal or an error.
class OfficeFile {
  public:
    virtual ~OfficeFile() = default;

    // Replaces every occurrence of placeholder by value throughout the file. Both are UTF-16, as
    // a batch run converts a row's pairs once from CP932 for all its files. Gives how many
    // occurrences were replaced and what the suite refused; the work went on past a refusal. An
    // error means that the file cannot be finished (it must not be stored), and the engine's
    // IsLost() then tells whether the suite went too.
    virtual Result<ReplaceOutcome> ReplaceText(std::u16string_view placeholder,
                                               std::u16string_view value) = 0;

    // Stores the file in the format it was read in, in a folder of the engine's own, and closes
    // it. Gives the stored file, which stays there until this object is destroyed. Called only
    // after a replacement (see above).
    virtual Result<std::filesystem::path> StoreAndClose() = 0;

    // For a preview, which never stores the file: how many times ReplaceText would replace text
    // (the occurrences of a replacement the suite would refuse not counted). The file stays as it
    // was.
    virtual Result<std::int64_t> Count(std::u16string_view text) = 0;

    // Also for a preview: the texts in the file between the marks, marks included
    // (placeholder_marks.h), as candidates for placeholders that no column holds, each then
    // confirmed with Count. An engine that reads the file's texts as a run does lists what a run
    // would find; one that can only look at the file's bytes may miss a text split inside the
    // file. Nothing, when the file has none.
    virtual Result<std::vector<std::u16string>> MarkedTexts(const PlaceholderMarks& marks) = 0;
};

// A running office suite. Destroying it shuts the suite down; that never throws.
class OfficeEngine {
  public:
    virtual ~OfficeEngine() = default;

    // Opens the file at source, which is only read. target is where the caller will put the
    // stored file: the suite sees the file under the target's name (a field that shows the file's
    // name shows that one), and never touches the target itself. An error: the file cannot be
    // used, or the suite has gone (IsLost).
    virtual Result<std::unique_ptr<OfficeFile>> Open(OfficeFileKind kind,
                                                     const std::filesystem::path& source,
                                                     const std::filesystem::path& target) = 0;

    // True once the suite has gone (see OfficeLostError): it opens no more files.
    virtual bool IsLost() const { return false; }
};

// Starts the suite. A batch run calls it only when it meets its first workbook or document.
class OfficeEngineFactory {
  public:
    virtual ~OfficeEngineFactory() = default;

    // Throws OfficeStartError when the suite cannot be found or started.
    virtual std::unique_ptr<OfficeEngine> Start() = 0;
};

// The engines of a batch run: the office suite for the binary workbooks and documents, the
// package engine for the packages and text files (office_format.h). Without a suite, a run that
// meets a binary file ends there; without a package engine, packages and text files are copied as
// they are.
struct OfficeEngines {
    OfficeEngines(OfficeEngineFactory* suiteFactory = nullptr,
                  OfficeEngineFactory* packageFactory = nullptr)
        : suite(suiteFactory), package(packageFactory) {}

    OfficeEngineFactory* suite;
    OfficeEngineFactory* package;
};

}  // namespace trovane
